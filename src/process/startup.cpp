/*
 * Builds the application object in a fixed order: the check for a missing display runs before any
 * toolkit object exists, fatal platform errors are caught only while the object is made, and the
 * hooks after that need the object to exist.
 */
#include "process/startup.h"

#include "process/application.h"
#include "process/display.h"
#include "process/firstframe.h"
#include "process/program.h"

#include <cstdio>

namespace startup {

std::unique_ptr<QApplication> application(int &argc, char **argv)
{
    // argv[0] names the program in the advice; with no arguments the default name stands.
    const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("hoofdrekenen");
    if (const QString problem = display::missing(program); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return nullptr;
    }
    display::explainPlatformFailure(program);
    auto app = std::make_unique<QApplication>(argc, argv);
    display::platformReady();
    display::endWhenLost();
    firstframe::installIfAsked();
    program::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("hoofdrekenen"));
    // Ties the windows to the desktop entry and its icon (id set in the build).
    QApplication::setDesktopFileName(QStringLiteral(HOOFDREKENEN_APP_ID));
    application::prepare();
    return app;
}

} // namespace startup
