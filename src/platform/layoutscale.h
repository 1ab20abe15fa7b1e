#pragma once
// The layout scale: on a screen where the windows do not fit at full size (a
// netbook, a projector at a low resolution, a large scale factor), every window is
// drawn smaller in proportion, so that every button stays on the screen. Positions,
// sizes, borders, fonts, pictures and the fall all follow the scale; the model
// keeps working in twips.
#include <QList>
#include <QSize>

namespace layoutscale {

// The largest scale, up to full size, at which windows of these outer sizes (at
// full size, in pixels) fit the area.
double fitting(const QSize &area, const QList<QSize> &fullSizes);

// Sets the scale and brings every window made so far to it: the windows'
// controls, fonts and pictures, and the toolkit's own texts.
void apply(double scale);

} // namespace layoutscale
