#!/usr/bin/env python3
"""Reads screenshots of an X screen as `xwd -root -silent` writes them.

  screen.py colour SHOT X Y                 the pixel's colour as "R G B"
  screen.py changed SHOT1 SHOT2 X Y W H     the smallest rectangle "X Y W H" that holds
                                            every pixel that differs inside the region,
                                            or nothing when none differs
  screen.py differ SHOT1 SHOT2 X Y W H [MX MY MW MH]
                                            where the region of SHOT1 lies in SHOT2
                                            ("DX DY", 0 0 when it has not moved or is
                                            not found) and how many of its pixels
                                            differ there, leaving out the rectangle M:
                                            "DX DY COUNT"
"""
import struct
import sys


class Shot:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        # The header is 25 big-endian 32-bit fields, then the window name, then the
        # colour map; the pixels follow.
        h = struct.unpack(">25I", data[:100])
        header_size, version, pixmap_format = h[0], h[1], h[2]
        self.width, self.height = h[4], h[5]
        byte_order, bits_per_pixel, self.stride = h[7], h[11], h[12]
        ncolours = h[19]
        if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
            sys.exit(f"{path}: not a screenshot of a 24-bit screen")
        self.size = bits_per_pixel // 8
        self.little = byte_order == 0
        self.offset = header_size + 12 * ncolours
        self.data = data

    def row(self, x, y, w):
        start = self.offset + y * self.stride + self.size * x
        return self.data[start:start + self.size * w]

    def colour(self, x, y):
        b = self.row(x, y, 1)
        return (b[2], b[1], b[0]) if self.little else tuple(b[-3:])


def moved(a, b, x, y, w, h, mask):
    """Where the region of a lies in b, as an offset: its rows outside the mask are
    looked for, whole, in b's rows (a window moved whole by the desktop)."""
    mx, my, mw, mh = mask
    rows = [r for r in range(y, y + h, max(1, h // 8)) if not (my <= r < my + mh)]
    if not rows or a.row(x, rows[0], w) == b.row(x, rows[0], w):
        return 0, 0
    first = a.row(x, rows[0], w)
    for r in range(b.height):
        line = b.row(0, r, b.width)
        at = line.find(first)
        while at >= 0:
            if at % a.size == 0:
                dx, dy = at // a.size - x, r - rows[0]
                if all(0 <= q + dy < b.height and a.row(x, q, w) == b.row(x + dx, q + dy, w) for q in rows):
                    return dx, dy
            at = line.find(first, at + 1)
    return 0, 0


def differing(a, b, x, y, w, h, dx=0, dy=0):
    """Yields (column, row) of every pixel of the region of a that differs in b,
    where b holds it moved by dx, dy."""
    for r in range(y, y + h):
        if not (0 <= r + dy < b.height and 0 <= x + dx and x + dx + w <= b.width):
            yield from ((x + c, r) for c in range(w))
            continue
        ra, rb = a.row(x, r, w), b.row(x + dx, r + dy, w)
        if ra == rb:
            continue
        n = a.size
        for c in range(w):
            # Of four bytes a pixel, one is padding.
            pa, pb = ra[n * c:n * c + n], rb[n * c:n * c + n]
            if (pa[:3] != pb[:3]) if a.little else (pa[-3:] != pb[-3:]):
                yield x + c, r


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "colour":
        shot, x, y = Shot(args[0]), int(args[1]), int(args[2])
        print(*shot.colour(x, y))
    elif command == "changed":
        a, b = Shot(args[0]), Shot(args[1])
        points = list(differing(a, b, *map(int, args[2:6])))
        if points:
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    elif command == "differ":
        a, b = Shot(args[0]), Shot(args[1])
        region = tuple(map(int, args[2:6]))
        mask = tuple(map(int, args[6:10])) if len(args) >= 10 else (0, 0, 0, 0)
        mx, my, mw, mh = mask
        dx, dy = moved(a, b, *region, mask)
        outside = [(c, r) for c, r in differing(a, b, *region, dx, dy)
                   if not (mx <= c < mx + mw and my <= r < my + mh)]
        print(dx, dy, len(outside))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
