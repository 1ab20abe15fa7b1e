#include "platform/display.h"

#include <QFileInfo>
#include <QtGlobal>

namespace display {

QString missing()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QString x = qEnvironmentVariable("DISPLAY");
    const QString advice = QStringLiteral(
        " To run it anyway, start it under a virtual display: xvfb-run -a build/hoofdrekenen");
    if (x.isEmpty())
        return QStringLiteral("hoofdrekenen needs a graphical display, but none is set (DISPLAY is empty).") + advice;
    // A local display ":N" has its socket in /tmp/.X11-unix; a missing socket means
    // no X server answers there.
    if (x.startsWith(u':')) {
        const QString number = x.mid(1).section(u'.', 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QStringLiteral("hoofdrekenen needs a graphical display, but no X server runs on display %1.").arg(x)
                + advice;
    }
    return {};
}

} // namespace display
