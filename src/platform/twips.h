#pragma once
// Geometry of the windows is written in twips (1/1440 inch); the toolkit works in
// logical pixels. At full size one logical pixel is 15 twips; the device pixel
// ratio of the screen takes care of high-density displays. On a screen too small
// for the windows, the layout scale makes every window smaller in proportion (see
// layoutscale.h); this is the one place where twips become pixels. Twip rectangles
// have a type of their own, so that a twip value never reaches the toolkit
// unconverted.
#include <QDebug>
#include <QMetaType>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace twips {

constexpr int perPixel = 15; // at full size

// The layout scale: 1 at full size, smaller where the screen is too small.
double scale();
void setScale(double scale);

inline int toPx(double tw) { return static_cast<int>(std::lround(tw * scale() / perPixel)); }
// Twips in pixels at full size, whatever the layout scale.
inline int fullPx(int tw) { return static_cast<int>(std::lround(tw / double(perPixel))); }
inline int fromPx(int px) { return static_cast<int>(std::lround(px * perPixel / scale())); }
// A length written in pixels at full size (a border, a margin), at the layout
// scale; never less than one pixel.
inline int px(int fullSize) { return fullSize == 0 ? 0 : std::max(1, static_cast<int>(std::lround(fullSize * scale()))); }

} // namespace twips

// Left, Top, Width, Height in twips, relative to the container.
struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr TwipRect translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    constexpr bool operator==(const TwipRect &) const = default;

    // The same rectangle in logical pixels, each value rounded on its own.
    QRect toPixels() const
    {
        return QRect(twips::toPx(left), twips::toPx(top), twips::toPx(width), twips::toPx(height));
    }
    static TwipRect fromPixels(const QRect &px)
    {
        return {twips::fromPx(px.x()), twips::fromPx(px.y()), twips::fromPx(px.width()), twips::fromPx(px.height())};
    }
};
Q_DECLARE_METATYPE(TwipRect)

// A point in twips, in a container's coordinates.
struct TwipPoint
{
    int x = 0;
    int y = 0;
};

inline QDebug operator<<(QDebug d, const TwipRect &r)
{
    QDebugStateSaver saver(d);
    d.nospace() << "TwipRect(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ')';
    return d;
}

namespace twips {

// A widget's geometry (relative to its parent) read back in twips.
inline TwipRect of(const QWidget *w)
{
    return TwipRect::fromPixels(w->geometry());
}

} // namespace twips
