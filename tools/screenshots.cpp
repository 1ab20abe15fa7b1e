// Walks through the trainer's windows and saves a picture of each state in the
// folder given as the argument. Run it under a display (scripts/screenshots.sh runs
// it under Xvfb); the timers stand still and the handlers are driven directly, so
// every run shows the same states.
#include "catalogue/judgement.h"
#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "process/startup.h"
#include "platform/messagebox.h"
#include "process/program.h"
#include "platform/ticker.h"
#include "progress/classlistwindow.h"
#include "progress/overviewwindow.h"
#include "progress/recorder.h"
#include "progress/store.h"
#include "shell/forms.h"
#include "shell/infowindow.h"
#include "shell/choicewindow.h"
#include "shell/namewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

QString g_dir;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(40);
    }
}

void saveScreen(const QString &name)
{
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(g_dir + u'/' + name + QLatin1String(".png"));
    std::printf("%s/%s.png\n", qPrintable(g_dir), qPrintable(name));
}

void saveWindow(QWidget *w, const QString &name)
{
    settle();
    w->grab().save(g_dir + u'/' + name + QLatin1String(".png"));
    std::printf("%s/%s.png\n", qPrintable(g_dir), qPrintable(name));
}

void drill(const QString &form, bool help)
{
    const ExerciseKind &kind = *findKind(form);
    MenuWindow &menu = Forms::menu(kind.menuButton.menu);
    menu.present();
    menu.setEnabled(true);
    menu.findChild<QAbstractButton *>(QLatin1String(kind.menuButton.button))->click();
    DrillWindow &d = Forms::drill(form);
    d.onClockTick();
    d.onMouseOverStart();
    saveWindow(&d, form + QLatin1String("-1-before"));

    d.onStartClicked();
    auto *answer = d.findChild<QLineEdit *>(QStringLiteral("txtAntwoord"));
    for (int i = 0; i < 14; ++i)
        answer->setText(QString::number(d.minute().expectedAnswer()));
    for (int i = 0; i < 23; ++i)
        d.onCountdownTick();
    for (int i = 0; i < 60; ++i)
        d.onFallTick();
    answer->setText(QString::number(d.minute().expectedAnswer() / 10));
    saveWindow(&d, form + QLatin1String("-2-running"));
    if (form == QLatin1String("train40")) {
        // The message box for a letter, taken while it is open over the drill, then closed.
        QTimer::singleShot(300, [&d] {
            if (auto *box = messagebox::shown()) {
                const QRect around = d.geometry().united(box->geometry());
                settle();
                box->window()->grab(around).save(g_dir + QLatin1String("/train40-2b-message-box.png"));
                std::printf("%s/train40-2b-message-box.png\n", qPrintable(g_dir));
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer->setText(QStringLiteral("x"));
    }

    if (help) {
        d.onHelpClicked();
        d.onCellHovered(qMin(100, d.minute().firstNumber() + 23));
        saveWindow(&d, form + QLatin1String("-3-help"));
        d.onIKnowClicked();
    }
    for (int i = 0; i < 40; ++i)
        d.onCountdownTick();
    saveWindow(&d, form + QLatin1String("-4-judged"));
    d.onStopClicked();
}

// A teacher's window of that size, or as large as the screen allows.
QSize onScreen(QSize size)
{
    return size.boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size());
}

// A minute of the child in the drill with that many right answers (none when
// fewer), judged by the drill's rule.
progress::RecordedMinute judgedMinute(const QString &child, const ExerciseKind &kind, const QDateTime &at, int right)
{
    progress::RecordedMinute m;
    m.at = at;
    m.child = child;
    m.drill = QLatin1String(kind.formName);
    m.caption = captionOf(kind);
    m.rightAnswers = std::max(0, right);
    const JudgementBand judged = judge(m.rightAnswers, kind.judgement);
    m.band = judged.band;
    m.judgement = judged.text;
    m.exercisesMade = m.rightAnswers;
    return m;
}

// "Wie ben jij?" on a school computer, with the class list its record keeps: a
// class of 24 with a long name, a small one, and one too large for the window.
void names()
{
    const QStringList first{
        QStringLiteral("Eva"),     QStringLiteral("Daan"),    QStringLiteral("Noor"),   QStringLiteral("Sem"),
        QStringLiteral("Émile"),   QStringLiteral("Fatima"),  QStringLiteral("Lucas"),  QStringLiteral("Yara"),
        QStringLiteral("Mees"),    QStringLiteral("Zoë"),     QStringLiteral("Bram"),   QStringLiteral("Anouk"),
        QStringLiteral("Julia"),   QStringLiteral("Tim"),     QStringLiteral("Sophie"), QStringLiteral("Mohammed"),
        QStringLiteral("Lotte"),   QStringLiteral("Jesse"),   QStringLiteral("Liv"),    QStringLiteral("Finn"),
        QStringLiteral("IJsbrand"), QStringLiteral("Sara"),   QStringLiteral("Milan"),
        QStringLiteral("Anna-Sophia van den Berg-Hoogeveen de Groot")};
    QStringList large;
    for (int i = 1; i <= 40; ++i)
        large << QStringLiteral("Kind %1").arg(i);
    const QList<std::pair<QString, QStringList>> classes{
        {QStringLiteral("00-who-are-you"), first},
        {QStringLiteral("00b-who-are-you-few"), first.mid(0, 5)},
        {QStringLiteral("00c-who-are-you-many"), large},
    };
    for (const auto &[shot, list] : classes) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("resultaten.sqlite"));
        {
            progress::Store store(file);
            store.open();
            store.keepClassList(QStringLiteral("groep 4b"), list);
        }
        progress::Recorder recorder(file, QString());
        recorder.deliverTo(QStringLiteral("geen-klasserver"), QStringLiteral("groep 4b"), 60000);
        namechoice::askThenStart(recorder, [] {});
        for (int i = 0; i < 100 && !namechoice::shown(); ++i)
            settle();
        if (NameWindow *w = namechoice::shown()) {
            if (shot == QLatin1String("00-who-are-you"))
                saveScreen(shot);
            else
                saveWindow(w, shot);
        }
        Forms::reset();
        recorder.close(0);
    }
}

// A record of six weeks of practice of two children, made up with a fixed seed,
// and the overview of it; then the overview of a damaged record.
void overview()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("resultaten.sqlite"));
    const QDate today(2025, 3, 21);
    {
        progress::Store store(file);
        store.open();
        QRandomGenerator random(7);
        const struct
        {
            const char *child, *drill;
            int start, gain;
        } plans[] = {{"Eva", "train40", 7, 16}, {"Eva", "mintrain40", 4, 11}, {"Eva", "frmminsom100", 9, 10},
                     {"Eva", "teleen", 12, 8},  {"Daan", "train30", 5, 14}};
        for (int day = 42; day >= 0; --day) {
            const QDate date = today.addDays(-day);
            if (date.dayOfWeek() >= 6 && random.bounded(3) != 0)
                continue;
            for (const auto &plan : plans) {
                if (random.bounded(2) == 0)
                    continue;
                const ExerciseKind *kind = findKind(QLatin1String(plan.drill));
                const int tries = 1 + int(random.bounded(3));
                for (int t = 0; t < tries; ++t) {
                    const QDateTime at(date, QTime(8, 30 + 2 * t, int(random.bounded(60))));
                    store.append(judgedMinute(QLatin1String(plan.child), *kind, at,
                                              plan.start + plan.gain * (42 - day) / 42 + int(random.bounded(7)) - 3));
                }
            }
        }
    }
    {
        progress::OverviewWindow window(file);
        window.setToday(today);
        window.chooseChild(QStringLiteral("Eva"));
        window.chooseDrill(QStringLiteral("train40"));
        window.resize(onScreen(QSize(960, 780)));
        window.showClassPage(false);
        window.show();
        saveWindow(&window, QStringLiteral("08-overview"));
        window.chooseDrill(QStringLiteral("frmminsom100"));
        saveWindow(&window, QStringLiteral("09-overview-lowered-thresholds"));
        // What "Opslaan als PDF…" writes, to look at beside the pictures.
        window.exportPdf(g_dir + QLatin1String("/08-overview.pdf"));
        std::printf("%s/08-overview.pdf\n", qPrintable(g_dir));
    }
    {
        QFile f(file);
        f.open(QIODevice::ReadWrite);
        f.seek(4096 * 2);
        f.write(QByteArray(4096, '\x5a'));
    }
    progress::OverviewWindow damaged(file);
    damaged.setToday(today);
    damaged.resize(onScreen(QSize(960, 780)));
    damaged.show();
    saveWindow(&damaged, QStringLiteral("10-overview-damaged"));
}

// The class list of a made-up class on a class's server, in the overview on the
// teacher's account, and the preview of a file from the school's administration
// (Windows-1252, with a name twice, one on the list already, an empty line and an
// over-long one). Only under tests/classserver.sh, which starts the server and
// names its services.
void classList()
{
    const progress::ClassSettings teacher{QStringLiteral("klas-juf"), QStringLiteral("groep 4b"), {}, {}};
    progress::ClassServer(teacher.service)
        .addToClassList(teacher.name, {QStringLiteral("Eva de Vries"), QStringLiteral("Daan Jansen"), QStringLiteral("Noor Bakker"),
                                       QStringLiteral("Sem O'Brien"), QStringLiteral("Zoë Visser"), QStringLiteral("Ömer Yılmaz"),
                                       QStringLiteral("Lotte van Dijk"), QStringLiteral("Bram de Jong"), QStringLiteral("Fenna Smit"),
                                       QStringLiteral("Jip Mulder"), QStringLiteral("Liam Bos"), QStringLiteral("Mila Peters")});
    QTemporaryDir dir;
    progress::OverviewWindow overview(dir.filePath(QStringLiteral("resultaten.sqlite")), teacher);
    overview.resize(onScreen(QSize(960, 780)));
    overview.show();
    saveWindow(&overview, QStringLiteral("11-overview-class"));
    auto *list = new progress::ClassListWindow(teacher, &overview);
    list->show();
    list->choose(QStringLiteral("Noor Bakker"));
    saveWindow(list, QStringLiteral("12-class-list"));

    const QString file = dir.filePath(QStringLiteral("groep4b-export.csv"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("Roepnaam;Tussenvoegsel;Achternaam;Groep\r\nTeun;;Willems;4b\r\nSaar;van der;Meer;4b\r\n"
            "Eva;de;Vries;4b\r\nJo\xEBl;;Fran\xE7ois;4b\r\n;;;\r\nSaar;van der;Meer;4b\r\nYara;;El Amrani;4b\r\n"
            + QByteArray(210, 'x') + ";;;4b\r\n");
    f.close();
    QTimer::singleShot(300, [] {
        if (auto *preview = qobject_cast<progress::ImportPreviewDialog *>(QApplication::activeModalWidget())) {
            saveWindow(preview, QStringLiteral("13-class-list-import"));
            preview->reject();
        }
    });
    list->importFile(file);
}

// A made-up class of 30 over three weeks, fixed by a seed: most practise every
// school day, some stopped a week or more ago, some keep failing one drill; the
// overview's page of the class, as large as the screen allows, and its PDF.
void classOverview()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("resultaten.sqlite"));
    const QDate today(2025, 3, 21);
    const QStringList names{"Anouk", "Bram", "Daan", "Emma", "Eva", "Finn", "Fleur", "Gijs", "Isa", "Jesse",
                            "Julia", "Lars", "Lieke", "Luuk", "Maud", "Milan", "Nina", "Noah", "Noor", "Olivier",
                            "Pien", "Ruben", "Sara", "Sem", "Sophie", "Stijn", "Tess", "Thijs", "Vera", "Zoë"};
    {
        progress::Store store(file);
        store.open();
        QRandomGenerator random(11);
        for (qsizetype c = 0; c < names.size(); ++c) {
            const int skill = 8 + int(random.bounded(12));
            const int stoppedDaysAgo = c % 11 == 3 ? 8 + int(random.bounded(10)) : 0;
            const int drills = 4 + int(random.bounded(14));
            for (int day = 20; day >= stoppedDaysAgo; --day) {
                const QDate date = today.addDays(-day);
                if (date.dayOfWeek() >= 6 || random.bounded(4) == 0)
                    continue;
                for (int n = 0; n < 3; ++n) {
                    const ExerciseKind &kind = catalogue()[random.bounded(drills)];
                    const QDateTime at(date, QTime(9, 10 * n, int(random.bounded(60))));
                    // Every child finds the subtractions harder; a few of them a lot harder.
                    const int penalty = kind.problem.operation == Operation::Subtraction ? (c % 7 == 2 ? 9 : 2) : 0;
                    store.append(judgedMinute(names[c], kind, at,
                                              skill + (20 - day) / 3 - penalty + int(random.bounded(7)) - 3));
                }
            }
        }
    }
    progress::OverviewWindow window(file);
    window.setToday(today);
    window.resize(onScreen(QSize(1060, 800)));
    window.showClassPage(true);
    window.show();
    saveWindow(&window, QStringLiteral("14-overview-class-grid"));
    window.exportClassPdf(g_dir + QLatin1String("/14-overview-class-grid.pdf"));
    std::printf("%s/14-overview-class-grid.pdf\n", qPrintable(g_dir));
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's own start, with the timers held.
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    Ticker::setManualMode(true);
    program::setEndHook([] {});
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(g_dir);

    names();
    Forms::start();
    saveScreen(QStringLiteral("01-startup"));
    saveWindow(&Forms::additionMenuWindow(), QStringLiteral("02-addition-menu"));

    drill(QStringLiteral("train40"), true);
    drill(QStringLiteral("frmsom10"), false);
    Forms::additionMenuWindow().onEndClicked();
    saveScreen(QStringLiteral("03-choice"));

    Forms::choiceWindow().onMinClicked();
    saveWindow(&Forms::subtractionMenuWindow(), QStringLiteral("04-subtraction-menu"));
    drill(QStringLiteral("mintrain80"), true);
    Forms::subtractionMenuWindow().onEndClicked();
    saveScreen(QStringLiteral("05-choice-with-count"));

    Forms::choiceWindow().onStopSignClicked();
    InfoWindow &info = Forms::infoWindow();
    for (int i = 0; i < 60; ++i)
        info.onTick();
    saveScreen(QStringLiteral("06-information"));
    saveWindow(&info, QStringLiteral("07-information-window"));
    Forms::reset();

    overview();
    if (qEnvironmentVariableIsSet("CLASS_SERVER"))
        classList();
    classOverview();
    return 0;
}
