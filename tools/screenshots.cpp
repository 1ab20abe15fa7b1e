// Walks through the trainer's windows and saves a picture of each state in the
// folder given as the argument. Run it under a display (scripts/screenshots.sh runs
// it under Xvfb); the timers stand still and the handlers are driven directly, so
// every run shows the same states.
#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/ticker.h"
#include "shell/forms.h"
#include "shell/infowindow.h"
#include "shell/choicewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QScreen>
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
        answer->setText(QString::number(d.expectedAnswer()));
    for (int i = 0; i < 23; ++i)
        d.onCountdownTick();
    for (int i = 0; i < 60; ++i)
        d.onFallTick();
    answer->setText(QString::number(d.expectedAnswer() / 10));
    saveWindow(&d, form + QLatin1String("-2-running"));
    if (form == QLatin1String("train40")) {
        // The message box for a letter, taken while it is open, then closed.
        QTimer::singleShot(300, [] {
            if (auto *box = messagebox::shown()) {
                saveWindow(box, QStringLiteral("train40-2b-message-box"));
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer->setText(QStringLiteral("x"));
    }

    if (help) {
        d.onHelpClicked();
        d.onCellHovered(qMin(100, d.firstNumber() + 23));
        saveWindow(&d, form + QLatin1String("-3-help"));
        d.onIKnowClicked();
    }
    for (int i = 0; i < 40; ++i)
        d.onCountdownTick();
    saveWindow(&d, form + QLatin1String("-4-judged"));
    d.onStopClicked();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    application::prepare();
    Ticker::setManualMode(true);
    program::setEndHook([] {});
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(g_dir);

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
    return 0;
}
