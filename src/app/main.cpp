// hoofdrekenen: a trainer for mental arithmetic for the second grade. Its command
// line is in commandline.h.
#include "commandline.h"
#include "process/startup.h"
#include "progress/classsettings.h"
#include "progress/overviewwindow.h"
#include "progress/recorder.h"
#include "progress/store.h"
#include "shell/forms.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The help, the version and a mistake in the program's own options need no display.
    if (const std::optional<int> status = commandline::answerBeforeDisplay(commandline::arguments(argc, argv)))
        return *status;
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    const std::optional<commandline::Options> options = commandline::options(QCoreApplication::arguments());
    if (!options)
        return 2;

    // A school computer's class, from the system's settings; at home there is none.
    const progress::ClassSettings school = progress::readClassSettings();
    if (!school.problem.isEmpty())
        std::fprintf(stderr, "hoofdrekenen: %s; the minutes stay on this computer.\n", qPrintable(school.problem));

    if (options->overview) {
        // The grown-up's window, alone: none of the child's windows is made.
        QApplication::setQuitOnLastWindowClosed(true);
        QApplication::setDesktopFileName(QStringLiteral(HOOFDREKENEN_APP_ID ".resultaten"));
        progress::OverviewWindow overview(progress::defaultFile(), school);
        overview.show();
        return QApplication::exec();
    }

    // Nothing of the record is opened or loaded before the first judged minute.
    progress::Recorder recorder(progress::defaultFile(), options->child);
    if (school.configured())
        recorder.deliverTo(school.service, school.name);
    const int rc = Forms::run(recorder);
    if (!recorder.close()) {
        // Every minute is in the record; a delivery still waiting for the server is
        // not waited for, and the libraries it is using are not torn down under it.
        std::fflush(nullptr);
        ::_exit(rc);
    }
    return rc;
}
