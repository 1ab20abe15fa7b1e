#include "process/program.h"

#include <QApplication>
#include <QString>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace program {

namespace {
bool g_ending = false;
std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}

std::function<void()> &lastWork()
{
    static std::function<void()> w;
    return w;
}

void doLastWork()
{
    // Taken out first: whatever happens while it runs, it runs once.
    if (const std::function<void()> work = std::exchange(lastWork(), nullptr))
        work();
}

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // Only what is safe inside a signal handler: a byte down the pipe, which the
    // event loop picks up.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}
} // namespace

void end()
{
    g_ending = true;
    if (hook()) {
        hook()();
        return;
    }
    QApplication::closeAllWindows();
    // Leaves every event loop, also that of a message box that is open.
    QCoreApplication::exit(0);
}

bool ending()
{
    return g_ending;
}

void setEndHook(std::function<void()> h)
{
    g_ending = false;
    hook() = std::move(h);
}

void setLastWork(std::function<void()> work)
{
    lastWork() = std::move(work);
}

int run()
{
    const int status = QApplication::exec();
    doLastWork();
    return status;
}

void endWithoutDisplay(const QString &why)
{
    static bool underway = false;
    if (!underway) {
        underway = true;
        g_ending = true;
        std::fprintf(stderr, "%s\n", qPrintable(why));
        std::fflush(stderr);
        doLastWork();
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

void endOnTerminationSignals()
{
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        notifier->setEnabled(false);
        end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace program
