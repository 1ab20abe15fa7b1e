#include "platform/layoutscale.h"

#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/twips.h"

#include <QApplication>

namespace twips {

namespace {
double g_scale = 1.0;
}

double scale()
{
    return g_scale;
}

void setScale(double scale)
{
    g_scale = scale;
}

} // namespace twips

namespace layoutscale {

double fitting(const QSize &area, const QList<QSize> &fullSizes)
{
    // The parts of a window are rounded to whole pixels one by one; a window made
    // smaller may come out a pixel or two larger than its share.
    constexpr int rounding = 3;
    double s = 1.0;
    for (const QSize &size : fullSizes) {
        if (size.width() > area.width())
            s = std::min(s, double(area.width() - rounding) / size.width());
        if (size.height() > area.height())
            s = std::min(s, double(area.height() - rounding) / size.height());
    }
    // Never so small that nothing can be read: on a screen smaller than a quarter
    // of the windows, a window too large for it keeps its top left corner in view.
    return std::clamp(s, 0.25, 1.0);
}

void apply(double scale)
{
    const double from = twips::scale();
    if (qFuzzyCompare(from, scale))
        return;
    twips::setScale(scale);
    fonts::setToolkitFont(); // the menu bar and the message box follow too
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<Form *>(w); f && f->kind() != Form::Kind::Main)
            f->followScale(from, scale);
}

} // namespace layoutscale
