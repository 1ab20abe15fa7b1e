// The shell: the start-up chain, the show/hide/enable protocol of every transition,
// the count on the choice window, centring, and windows that must not be closed.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"
#include "process/program.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

using fixture::child;

namespace {

bool closeRefused(QWidget *w)
{
    QCloseEvent e;
    QApplication::sendEvent(w, &e);
    return !e.isAccepted() && w->isVisible();
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase runs once for the whole suite; init runs before every test function and every
    // data row, so each case begins from fixture::freshWindows().
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }

    void startUpShowsTheAdditionMenuFirst();
    void transitions_data();
    void transitions();
    void countAtTheChoiceWindow();
    void drillBeforeTheChoiceWindowWasShown();
    void centring_data();
    void centring();
    void shellLayout_data();
    void shellLayout();
    void choiceWindowLook();
    void welcomeWindowClipsItsFrame();
    void menusAndDrillsRefuseToClose();
    void closingTheMainWindowEndsTheProgram();
    void theEndClosesEveryWindow_data();
    void theEndClosesEveryWindow();
};

// Right after Forms::start the addition menu is visible and enabled as a child widget of the main
// window, not a window of its own. The main window is shown but takes no input. The welcome window
// sits in the client area, and the choice window has not been made yet.
void TestShell::startUpShowsTheAdditionMenuFirst()
{
    Forms::start();
    MenuWindow &menu = Forms::additionMenuWindow();
    QVERIFY(menu.isVisible());
    QVERIFY(menu.isEnabled());
    MainWindow &main = Forms::mainWindow();
    QVERIFY(!menu.isWindow());
    QCOMPARE(menu.parentWidget(), &main); // floating above the menu bar and the client area
    QVERIFY(main.isVisible());
    QVERIFY(!main.inputEnabled());
    // The expected title begins with a space and is compared exactly.
    QCOMPARE(main.windowTitle(), QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));
    QCOMPARE(child<QMenu>(&main, QStringLiteral("aftrek"))->title(), QStringLiteral("OPENEN "));
    QCOMPARE(main.basisItem()->text(), QStringLiteral("&Basis"));
    QCOMPARE(main.area()->palette().color(QPalette::Window), QColor(234, 226, 138));
    QVERIFY(!main.windowIcon().isNull());
    // Forms::existing gives null for a form not yet made; qobject_cast also fails if it is some
    // other form, so the QVERIFY below covers both.
    WelcomeWindow *welcome = qobject_cast<WelcomeWindow *>(Forms::existing(QStringLiteral("frmmecenaat1")));
    QVERIFY(welcome && welcome->isVisible());
    QCOMPARE(welcome->parentWidget(), main.area());
    QVERIFY(child<QWidget>(welcome, QStringLiteral("Frame1(1)"))->isVisible());
    QCOMPARE(child<QToolButton>(welcome, QStringLiteral("cmdkombinnen"))->text(), QStringLiteral("Klik hier en start !"));
    QVERIFY(!Forms::existing(QStringLiteral("frmSplash")));
}

// Each row names one step and the forms expected shown, hidden, taking input and not taking input
// after it. MDIForm2 is judged by inputEnabled, any other form by isEnabled (see takesInput
// below).
void TestShell::transitions_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    using L = QStringList;
    QTest::newRow("welcome button") << "welcome" << L{"frmSplash", "MDIForm2"} << L{"frmmecenaat1"} << L{"MDIForm2"} << L{};
    QTest::newRow("menu item Basis") << "basis" << L{"frmSplash"} << L{"frmmecenaat1"} << L{"MDIForm2"} << L{};
    // Plus opens frmbasis over the choice window, which stays visible, and shuts off the main
    // window's input while the menu is up.
    QTest::newRow("plus") << "plus" << L{"frmbasis", "frmSplash"} << L{} << L{"frmbasis"} << L{"MDIForm2"};
    QTest::newRow("min") << "min" << L{"frmbasis2", "frmSplash"} << L{} << L{"frmbasis2"} << L{"MDIForm2"};
    QTest::newRow("stop sign") << "info" << L{"frminfo"} << L{"frmSplash"} << L{"MDIForm2"} << L{};
    QTest::newRow("addition menu end") << "end1" << L{"frmSplash"} << L{"frmbasis"} << L{"MDIForm2"} << L{};
    QTest::newRow("subtraction menu end") << "end2" << L{"frmSplash"} << L{"frmbasis2"} << L{"MDIForm2"} << L{};
}

void TestShell::transitions()
{
    QFETCH(QString, step);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    Forms::start();
    // Every step starts from the choice window in front, but the first two.
    // Every step starts with the main window taking input, the choice window in
    // front; the first two with the welcome window in front.
    Forms::additionMenuWindow().onEndClicked();
    // The end click left the choice window in front, so these two steps bring the welcome window
    // back in front of it first.
    if (step == QLatin1String("welcome") || step == QLatin1String("basis"))
        Forms::welcomeWindow().present();
    if (step == QLatin1String("welcome"))
        child<QToolButton>(&Forms::welcomeWindow(), QStringLiteral("cmdkombinnen"))->click();
    else if (step == QLatin1String("basis"))
        Forms::mainWindow().basisItem()->trigger();
    else if (step == QLatin1String("plus"))
        child<QToolButton>(&Forms::choiceWindow(), QStringLiteral("cmdplus"))->click();
    else if (step == QLatin1String("min"))
        child<QToolButton>(&Forms::choiceWindow(), QStringLiteral("cmdmin"))->click();
    else if (step == QLatin1String("info"))
        child<QToolButton>(&Forms::choiceWindow(), QStringLiteral("Command1"))->click();
    else if (step == QLatin1String("end1")) {
        // The menu is opened through the choice window first, so that its end button closes a menu
        // that is actually showing.
        Forms::choiceWindow().onPlusClicked();
        child<QToolButton>(&Forms::additionMenuWindow(), QStringLiteral("Cmdeinde"))->click();
    } else if (step == QLatin1String("end2")) {
        Forms::choiceWindow().onMinClicked();
        child<QToolButton>(&Forms::subtractionMenuWindow(), QStringLiteral("Cmdeinde"))->click();
    }
    // A form that was never made fails here, since it cannot count as shown.
    for (const QString &n : shown)
        QVERIFY2(Forms::existing(n) && Forms::existing(n)->isVisible(), qPrintable(n));
    // Hidden, or gone: a menu closed by its end button gives its widgets back.
    for (const QString &n : hidden)
        QVERIFY2(!Forms::existing(n) || !Forms::existing(n)->isVisible(), qPrintable(n));
    // The main window takes input through its menu bar and client area.
    auto takesInput = [](const QString &n) {
        Form *f = Forms::existing(n);
        // Only the main window is judged by inputEnabled, its menu bar and client area; any other
        // form by its own enabled state.
        auto *main = qobject_cast<MainWindow *>(f);
        return main ? main->inputEnabled() : f->isEnabled();
    };
    for (const QString &n : enabled)
        QVERIFY2(takesInput(n), qPrintable(n));
    for (const QString &n : disabled)
        QVERIFY2(!takesInput(n), qPrintable(n));
}

// The label follows the session's count, not the moment of presenting. After setExercisesMade(7)
// it reads 7 straight away, and the same 7 survives a fresh present, the Basis item, and a trip
// through the addition menu and back.
void TestShell::countAtTheChoiceWindow()
{
    Forms::start();
    Forms::additionMenuWindow().onEndClicked();
    ChoiceWindow &splash = Forms::choiceWindow();
    QCOMPARE(splash.countLabel()->text(), QStringLiteral("0")); // written when the window is made

    Forms::session().setExercisesMade(7); // as a drill's Stop leaves it
    QCOMPARE(splash.countLabel()->text(), QStringLiteral("7"));
    splash.present(); // activated again
    QCOMPARE(splash.countLabel()->text(), QStringLiteral("7"));
    Forms::mainWindow().onBasisTriggered();
    QCOMPARE(splash.countLabel()->text(), QStringLiteral("7"));
    splash.onPlusClicked();
    Forms::additionMenuWindow().onEndClicked();
    QCOMPARE(splash.countLabel()->text(), QStringLiteral("7"));

    // The stop sign leaves the count untouched, gives the main window its input back and puts the
    // information window in its client area.
    splash.onStopSignClicked();
    QCOMPARE(Forms::session().exercisesMade(), qint16(7));
    QVERIFY(Forms::mainWindow().inputEnabled());
    QCOMPARE(Forms::infoWindow().parentWidget(), Forms::mainWindow().area());
}

// A drill opened from the menu before the choice window ever showed makes that window on the way.
// This test fixes where it stands and that its count keeps up with the drill.
void TestShell::drillBeforeTheChoiceWindowWasShown()
{
    Forms::start();
    QVERIFY(!Forms::existing(QStringLiteral("frmSplash")));
    child<QAbstractButton>(&Forms::additionMenuWindow(), QStringLiteral("Cmd20"))->click();
    // Reading the count makes the choice window: it stands in the disabled main
    // window, in front of the welcome window.
    auto *choice = qobject_cast<ChoiceWindow *>(Forms::existing(QStringLiteral("frmSplash")));
    QVERIFY(choice && choice->isVisible());
    QVERIFY(Forms::welcomeWindow().isVisible());
    // In Qt a later place in the parent's children list means stacked above, so the choice window
    // lies over the welcome window.
    QVERIFY(choice->parentWidget()->children().indexOf(choice)
            > choice->parentWidget()->children().indexOf(&Forms::welcomeWindow()));
    QVERIFY(!Forms::mainWindow().inputEnabled());
    QCOMPARE(choice->countLabel()->text(), QStringLiteral("0"));
    DrillWindow &d = Forms::drill(QStringLiteral("train50"));
    QCOMPARE(d.minute().exercisesMade(), qint16(0));
    d.onStartClicked();
    // The answer is set with setText rather than typed. The minute then runs out on 61 countdown
    // ticks before Stop, after which the label reads 1.
    child<QLineEdit>(&d, QStringLiteral("txtAntwoord"))->setText(QString::number(d.minute().expectedAnswer()));
    for (int i = 0; i < 61; ++i)
        d.onCountdownTick();
    d.onStopClicked();
    // After Stop it shows the drill's count, still behind the menu.
    QCOMPARE(choice->countLabel()->text(), QStringLiteral("1"));
    // Stop changes only the count: the choice window stays behind the menu and the main window
    // stays without input.
    QVERIFY(choice->isVisible() && !Forms::mainWindow().inputEnabled());
    Forms::additionMenuWindow().onEndClicked();
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("1"));
}

// onActivation true means every present centres the form again; false means it is centred once and
// then keeps wherever it was moved.
void TestShell::centring_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("onActivation"); // centred again by every activation
    QTest::newRow("addition menu") << "frmbasis" << false;
    QTest::newRow("drill") << "train40" << true;
    QTest::newRow("choice window, in the main window") << "frmSplash" << true;
    QTest::newRow("welcome window, wider than the main window") << "frmmecenaat1" << true;
}

void TestShell::centring()
{
    QFETCH(QString, window);
    QFETCH(bool, onActivation);
    Forms::start();
    Form *f = nullptr;
    if (window == QLatin1String("train40"))
        f = &Forms::drill(window);
    else if (window == QLatin1String("frmSplash"))
        f = &Forms::choiceWindow();
    else
        f = Forms::existing(window);
    // A menu or drill in screen terms; a child window inside the client area.
    auto centred = [f](int slack) {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const QRect outer = f->kind() == Form::Kind::Floating ? fixture::onScreen(f)
                                                              : f->geometry();
        const QPoint want(twips::toPx((twips::fromPx(screen.width()) - twips::fromPx(outer.width())) * 0.5),
                          twips::toPx((twips::fromPx(screen.height()) - twips::fromPx(outer.height())) * 0.5));
        return qAbs(outer.x() - want.x()) <= slack && qAbs(outer.y() - want.y()) <= slack;
    };
    // Right after opening, the form must be within a pixel of centre; after a present, only the
    // re-centring kinds must be exactly there.
    QVERIFY(centred(1));
    // Moving to (3, 4) first shows whether present moves the form back to the centre or leaves it
    // where it was put.
    f->move(3, 4);
    f->present();
    QCOMPARE(centred(0), onActivation);
    QCOMPARE(f->pos() == QPoint(3, 4), !onActivation);
}

// Rows give each control's expected rectangle in twips and, where it matters, its background; an
// invalid QColor skips the colour check.
void TestShell::shellLayout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<TwipRect>("twips");
    QTest::addColumn<QColor>("background"); // invalid: not checked
    // Row names join window and control, for example "frmSplash cmdplus".
    auto row = [](const char *w, const char *c, TwipRect r, QColor bg = QColor()) {
        QTest::addRow("%s %s", w, c) << w << c << r << bg;
    };
    row("frmmecenaat1", "Frame1(1)", {0, 0, 11520, 19530}, QColor(255, 255, 192));
    row("frmmecenaat1", "cmdkombinnen", {3600, 1080, 3855, 3495});
    row("frmmecenaat1", "Image1(1)", {9480, 3960, 1635, 1710});
    row("frmmecenaat1", "Image1(0)", {120, 3960, 1635, 1710});
    row("frmmecenaat1", "Image1(3)", {0, 5640, 480, 420});
    row("frmmecenaat1", "Image1(2)", {10560, 5640, 480, 420});
    row("frmmecenaat1", "lblpartner2", {1920, 4920, 7455, 615}, QColor(0, 0, 128));
    row("frmmecenaat1", "Label5", {0, 6120, 11415, 375}, QColor(0, 0, 128));
    row("frmmecenaat1", "Label11", {1320, 360, 8415, 255}, QColor(255, 255, 192));
    row("frmmecenaat1", "Label4", {1920, 5520, 7455, 495}, QColor(0, 0, 128));
    row("frmmecenaat1", "Shape3", {1920, 720, 7455, 4215});
    row("frmSplash", "Frame1", {360, 240, 7320, 4170}, QColor(255, 255, 255));
    row("frmSplash", "Command1", {3240, 1440, 1215, 1215});
    row("frmSplash", "cmdmin", {1920, 1440, 1215, 1215});
    row("frmSplash", "cmdplus", {600, 1440, 1215, 1215});
    row("frmSplash", "Label1", {240, 3000, 4455, 375}, QColor(192, 192, 255));
    row("frmSplash", "lblgemaakt", {240, 3360, 4455, 375}, QColor(192, 192, 255));
    row("frmSplash", "imgLogo", {120, 120, 6975, 3825});
}

void TestShell::shellLayout()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(TwipRect, twips);
    QFETCH(QColor, background);
    Forms::start();
    // Ending the addition menu brings up the choice window, so controls in both frmmecenaat1 and
    // frmSplash exist to be measured.
    Forms::additionMenuWindow().onEndClicked();
    QWidget *w = child<QWidget>(Forms::existing(window), control);
    QVERIFY(w);
    const TwipRect got = fixture::twipsOf(w);
    // nearTwips allows for pixel rounding; on failure the message gives the rectangle actually
    // found.
    QVERIFY2(fixture::nearTwips(got, twips),
             fixture::describe(got).constData());
    if (background.isValid())
        QCOMPARE(w->palette().color(QPalette::Window), background);
}

void TestShell::choiceWindowLook()
{
    Forms::start();
    Forms::additionMenuWindow().onEndClicked();
    ChoiceWindow &s = Forms::choiceWindow();
    QCOMPARE(s.client()->palette().color(QPalette::Window), QColor(0, 0, 192));
    QVERIFY(fixture::nearTwips(twips::fromPx(s.client()->width()), 8085));
    QVERIFY(fixture::nearTwips(twips::fromPx(s.client()->height()), 4695));
    QCOMPARE(child<QToolButton>(&s, QStringLiteral("cmdplus"))->toolTip(), QStringLiteral("alle optellingen"));
    QCOMPARE(child<QToolButton>(&s, QStringLiteral("cmdmin"))->toolTip(), QStringLiteral("alle aftrekkingen"));
    QCOMPARE(child<QToolButton>(&s, QStringLiteral("Command1"))->toolTip(), QStringLiteral("tot de volgende keer"));
    QCOMPARE(child<QLabel>(&s, QStringLiteral("Label1"))->text(), QStringLiteral("Aantal gemaakte oefeningen"));
    auto *product = child<QLabel>(&s, QStringLiteral("lblProductName"));
    QCOMPARE(product->text(), QStringLiteral("kies hier"));
    // The x position is compared exactly in twips, not through nearTwips.
    QCOMPARE(twips::fromPx(product->x()), 360);
    QCOMPARE(product->width(), product->sizeHint().width()); // sized to its text

    // The buttons and "kies hier" stand on the teacher's board, above the picture.
    const QWidget *logo = child<QWidget>(&s, QStringLiteral("imgLogo"));
    // stack is the logo's parent's children list. A control not in it gets index -1 and fails the
    // check, so this also requires each control to share the logo's parent. That parent is also
    // what makes the geometry comparison below meaningful.
    const QObjectList &stack = logo->parentWidget()->children();
    for (const char *front : {"cmdplus", "cmdmin", "Command1", "lblProductName", "lblgemaakt"}) {
        const QWidget *w = child<QWidget>(&s, QLatin1String(front));
        QVERIFY2(stack.indexOf(w) > stack.indexOf(logo), front);
        QVERIFY(logo->geometry().contains(w->geometry().center()));
    }

    // Walks the focus chain once round from cmdplus, keeping widgets inside the choice window that
    // accept Tab. Only the three buttons may appear, in that order, so no label or picture is a
    // tab stop.
    QStringList chain;
    QWidget *start = child<QWidget>(&s, QStringLiteral("cmdplus"));
    QWidget *w = start;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->window() == s.window() && s.isAncestorOf(w))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(chain, (QStringList{"cmdplus", "cmdmin", "Command1"}));
}

// The frame is taller than the welcome window's client area, yet only as much of it as the
// client's height is visible.
void TestShell::welcomeWindowClipsItsFrame()
{
    Forms::start();
    WelcomeWindow &welcome = Forms::welcomeWindow();
    QWidget *frame = child<QWidget>(&welcome, QStringLiteral("Frame1(1)"));
    QCOMPARE(welcome.client()->palette().color(QPalette::Window), QColor(112, 101, 109));
    QVERIFY(fixture::nearTwips(twips::fromPx(welcome.client()->width()), 11160));
    QVERIFY(fixture::nearTwips(twips::fromPx(welcome.client()->height()), 6720));
    QVERIFY(frame->height() > welcome.client()->height()); // larger than the window ...
    QCOMPARE(frame->visibleRegion().boundingRect().height(), welcome.client()->height()); // ... which clips it
}

// Sending a close event is refused both by the addition menu and by the drill its Cmd70 button
// opens, fetched as frmsom10. endCount stays at 0, so the program does not end.
void TestShell::menusAndDrillsRefuseToClose()
{
    Forms::start();
    QVERIFY(closeRefused(&Forms::additionMenuWindow()));
    child<QAbstractButton>(&Forms::additionMenuWindow(), QStringLiteral("Cmd70"))->click();
    QVERIFY(closeRefused(&Forms::drill(QStringLiteral("frmsom10"))));
    QCOMPARE(fixture::endCount(), 0);
}

// A close event on the main window ends the program exactly once.
void TestShell::closingTheMainWindowEndsTheProgram()
{
    Forms::start();
    Forms::additionMenuWindow().onEndClicked();
    QCloseEvent e;
    QApplication::sendEvent(&Forms::mainWindow(), &e);
    QCOMPARE(fixture::endCount(), 1);
}

// Two ways of ending times four moments give eight rows.
void TestShell::theEndClosesEveryWindow_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("how");
    for (const char *how : {"information window", "main window closed"})
        for (const char *moment : {"choice window", "minute running", "help open", "message box open"})
            QTest::addRow("%s, %s", how, moment) << moment << how;
}

void TestShell::theEndClosesEveryWindow()
{
    QFETCH(QString, moment);
    QFETCH(QString, how);
    program::setEndHook({}); // the real end: every window closes and the event loop ends
    Forms::start();
    InfoWindow *info = nullptr;
    // The information window path goes from the choice window's stop sign; its own ticks end the
    // program later.
    if (how == QLatin1String("information window")) {
        Forms::additionMenuWindow().onEndClicked();
        Forms::choiceWindow().onStopSignClicked();
        info = &Forms::infoWindow();
    }
    // The drill is made in every row but is shown and started only when the moment is not the
    // choice window.
    DrillWindow &d = Forms::drill(QStringLiteral("train70"));
    if (moment != QLatin1String("choice window")) {
        d.present();
        d.onStartClicked();
        if (moment == QLatin1String("help open"))
            d.onHelpClicked();
    }
    // Ends through 151 information window ticks when that window is open, else by closing the main
    // window.
    const auto end = [info] {
        if (info)
            for (int i = 0; i <= 150; ++i)
                info->onTick();
        else
            Forms::mainWindow().close();
    };
    // Queued with a zero delay so it runs only once QApplication::exec has started the event loop
    // that the end must stop.
    QTimer::singleShot(0, [&] {
        if (moment != QLatin1String("message box open")) {
            end();
            return;
        }
        // The end is queued before the keystroke so that it fires while the message box raised by
        // the typed "x" is running its own loop.
        QTimer::singleShot(0, end); // from inside the message box
        QTest::keyClicks(child<QLineEdit>(&d, QStringLiteral("txtAntwoord")), QStringLiteral("x"));
    });
    // exec returning 0 shows the event loop ended. Afterwards the program reports ending, and no
    // top-level widget, message box included, is still visible.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(program::ending());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
