/*
 * end() sets the flag that ending() reports, then runs the hook from setEndHook if one is set, and
 * only otherwise leaves the event loop.
 */
#include "platform/program.h"

#include <QCoreApplication>

namespace program {

namespace {
bool g_ending = false;
std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void end()
{
    g_ending = true;
    if (hook()) {
        hook()();
        return;
    }
    QCoreApplication::exit(0);
}

bool ending()
{
    return g_ending;
}

void setEndHook(std::function<void()> h)
{
    // A new hook clears the flag, so each test starts out not ending.
    g_ending = false;
    hook() = std::move(h);
}

} // namespace program
