#include "platform/display.h"

#include <QFileInfo>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace display {

namespace {

QString advice(const QString &program)
{
    return QStringLiteral(" To run it anyway, start it under a virtual display: xvfb-run -a %1").arg(program);
}

QString &programName()
{
    static QString name = QStringLiteral("hoofdrekenen");
    return name;
}

// What the toolkit said while it looked for its platform; shown only when the
// platform came up after all.
struct Pending
{
    QtMsgType type;
    int line;
    QByteArray file, function, category;
    QString message;
};

QtMessageHandler g_previous = nullptr;
QList<Pending> &pending()
{
    static QList<Pending> p;
    return p;
}

void duringStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // The platform could not be initialised: tell it the way a missing display
        // is told, and end as a missing display ends, instead of aborting.
        std::fprintf(stderr, "%s\n", qPrintable(unreachable(programName())));
        std::fflush(stderr);
        std::_Exit(1);
    }
    pending().append({type, context.line, context.file, context.function, context.category, message});
}

} // namespace

QString missing(const QString &program)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QString x = qEnvironmentVariable("DISPLAY");
    if (x.isEmpty())
        return unreachable(program);
    // A local display ":N" has its socket in /tmp/.X11-unix; a missing socket means
    // no X server answers there.
    if (x.startsWith(u':')) {
        const QString number = x.mid(1).section(u'.', 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QStringLiteral("hoofdrekenen needs a graphical display, but no X server runs on display %1.").arg(x)
                + advice(program);
    }
    return {};
}

QString unreachable(const QString &program)
{
    const QString x = qEnvironmentVariable("DISPLAY");
    if (x.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("hoofdrekenen needs a graphical display, but none is set (DISPLAY is empty).")
            + advice(program);
    return QStringLiteral("hoofdrekenen needs a graphical display, but the one set (%1) cannot be reached.")
               .arg(x.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : x)
        + advice(program);
}

void explainPlatformFailure(const QString &program)
{
    programName() = program;
    pending().clear();
    g_previous = qInstallMessageHandler(duringStart);
}

void platformReady()
{
    qInstallMessageHandler(g_previous);
    for (const Pending &p : std::as_const(pending())) {
        const QMessageLogContext context(p.file.constData(), p.line, p.function.constData(),
                                         p.category.constData());
        if (g_previous)
            g_previous(p.type, context, p.message);
    }
    pending().clear();
}

} // namespace display
