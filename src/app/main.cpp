// hoofdrekenen: a trainer for mental arithmetic for the second grade.
//
//   hoofdrekenen                  the trainer; the minutes are kept for the account's name
//   hoofdrekenen --leerling NAAM  the trainer; the minutes are kept for NAAM
//   hoofdrekenen --overzicht      the overview of the kept minutes, for grown-ups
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

namespace {

struct Options
{
    bool overview = false;
    QString child;
};

constexpr const char *kUsage = "usage: hoofdrekenen [--leerling NAAM | --overzicht]\n";

// The program's own options; Qt has taken its own out of the list already.
std::optional<Options> parse(const QStringList &arguments)
{
    Options o;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--overzicht")) {
            o.overview = true;
        } else if ((a == QLatin1String("--leerling") && i + 1 < arguments.size())
                   || a.startsWith(QLatin1String("--leerling="))) {
            o.child = (a.contains(u'=') ? a.mid(a.indexOf(u'=') + 1) : arguments[++i]).simplified();
            if (o.child.isEmpty())
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (o.overview && !o.child.isEmpty())
        return std::nullopt;
    if (o.child.size() > progress::kLongestName) {
        std::fprintf(stderr, "hoofdrekenen: the name after --leerling is longer than %d characters.\n",
                     progress::kLongestName);
        return std::nullopt;
    }
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    const std::optional<Options> options = parse(QCoreApplication::arguments());
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }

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
