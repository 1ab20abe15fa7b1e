// hoofdrekenen: a trainer for mental arithmetic for the second grade.
#include "platform/display.h"
#include "platform/firstframe.h"
#include "platform/application.h"
#include "platform/program.h"
#include "shell/forms.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("hoofdrekenen");
    if (const QString problem = display::missing(program); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    display::explainPlatformFailure(program);
    QApplication app(argc, argv);
    display::platformReady();
    firstframe::installIfAsked();
    program::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("hoofdrekenen"));
    // Ties the windows to the desktop entry and its icon (id set in packaging/).
    QApplication::setDesktopFileName(QStringLiteral(HOOFDREKENEN_APP_ID));
    application::prepare();
    Forms::start();
    const int rc = QApplication::exec();
    Forms::reset();
    return rc;
}
