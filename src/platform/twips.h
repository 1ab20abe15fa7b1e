#pragma once
// Geometry of the windows is written in twips (1/1440 inch); the toolkit works in
// logical pixels. One logical pixel is 15 twips; the device pixel ratio of the
// screen takes care of high-density displays.
#include <QRect>
#include <QWidget>
#include <cmath>

namespace twips {

constexpr int perPixel = 15;

inline int toPx(double tw) { return static_cast<int>(std::lround(tw / perPixel)); }
inline int fromPx(int px) { return px * perPixel; }

// Left, Top, Width, Height in twips to a pixel rectangle.
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

// A widget's geometry (relative to its parent) read back in twips.
inline QRect of(const QWidget *w)
{
    const QRect g = w->geometry();
    return QRect(fromPx(g.x()), fromPx(g.y()), fromPx(g.width()), fromPx(g.height()));
}

} // namespace twips

// Left, Top, Width, Height in twips to a pixel rectangle.
inline QRect twRect(int left, int top, int width, int height)
{
    return twips::rect(left, top, width, height);
}
