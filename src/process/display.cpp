#include "process/display.h"

#include "platform/x11.h"
#include "process/program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QThread>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace display {

namespace {

QString advice(const QString &program)
{
    return QStringLiteral(" Start it from a desktop session, or, to run it anyway, under a virtual display: "
                          "xvfb-run -a %1").arg(program);
}

// Where the socket of the Wayland display that is set lies.
QString waylandSocket()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.startsWith(u'/'))
        return name;
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + name;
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

QtMessageHandler g_beforeWatch = nullptr;

void whileRunning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Whatever the message, the connection itself tells whether it broke: the
    // toolkit's own warning about it is not passed on, the program's sentence
    // replaces it.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && x11::connectionBroken())
        program::endWithoutDisplay(lost());
    if (g_beforeWatch)
        g_beforeWatch(type, context, message);
}

} // namespace

QString missing(const QString &program)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    const QString x = qEnvironmentVariable("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wayland && QFileInfo::exists(waylandSocket()))
        return {};
    if (x.isEmpty())
        return unreachable(program);
    // A local display ":N" has its socket in /tmp/.X11-unix; a missing socket means
    // no X server answers there.
    if (x.startsWith(u':')) {
        const QString number = x.mid(1).section(u'.', 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QStringLiteral("hoofdrekenen needs a graphical display, but no X server runs on display %1%2.")
                       .arg(x, wayland ? QStringLiteral(" and no Wayland compositor answers at %1").arg(waylandSocket())
                                       : QString())
                + advice(program);
    }
    return {};
}

QString unreachable(const QString &program)
{
    const QString x = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (x.isEmpty() && wayland.isEmpty())
        return QStringLiteral("hoofdrekenen needs a graphical display, but none is set (neither WAYLAND_DISPLAY nor "
                              "DISPLAY).")
            + advice(program);
    // The remedy of the display the toolkit tried: the Wayland one where the
    // platform is Wayland or only a Wayland display is set, the X one otherwise.
    const bool waylandTried = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("wayland"))
        || (x.isEmpty() && !wayland.isEmpty());
    if (waylandTried)
        return QStringLiteral("hoofdrekenen needs a graphical display, but the Wayland display set (%1) cannot be "
                              "reached: WAYLAND_DISPLAY and XDG_RUNTIME_DIR must be those of a running desktop "
                              "session.")
                   .arg(wayland.isEmpty() ? QStringLiteral("none") : wayland)
            + advice(program);
    return QStringLiteral("hoofdrekenen needs a graphical display, but the one set (%1) cannot be reached: DISPLAY "
                          "must name a running X server that lets this user in.")
               .arg(x.isEmpty() ? QStringLiteral("none") : x)
        + advice(program);
}

void explainPlatformFailure(const QString &program)
{
    programName() = program;
    pending().clear();
    g_previous = qInstallMessageHandler(duringStart);
}

QString lost()
{
    return QStringLiteral("hoofdrekenen ends because its display (%1) went away: the X server stopped or closed "
                          "the connection.")
        .arg(qEnvironmentVariable("DISPLAY"));
}

void endWhenLost()
{
    g_beforeWatch = qInstallMessageHandler(whileRunning);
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
