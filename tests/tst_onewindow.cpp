// The program is one native window on every platform: the menus, the drill
// windows and the message box float inside the main window, centred on the screen
// and kept inside the main window; the message box is modal there. Runs offscreen
// in the suite, and under X11 and Wayland in tests/windowmanager.sh.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "shell/choicewindow.h"
#include "platform/x11.h"
#include "shell/mainwindow.h"

#include <QAccessible>
#include <QMessageBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QScreen>
#include <QWindow>

using fixture::child;
using fixture::onScreen;
using fixture::visibleNativeWindows;

class TestOneWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }
    void oneNativeWindowCentredOnTheScreen_data();
    void oneNativeWindowCentredOnTheScreen();
    void messageBoxIsModalInsideTheMainWindow();
    void nothingGetsPastTheMessageBox_data();
    void nothingGetsPastTheMessageBox();
    void keptInsideASmallerMainWindow();
    void centredInTheMainWindowWhereItsPlaceIsUnknown();
    void onlyAMenuMovesAndOnlyInsideTheMainWindow();
    void titleBarFollowsTheMainWindowsActivation();
    void shadedMainWindowUnshadesWhenActivated();
    void centredInTheMainWindowOnWayland_data();
    void centredInTheMainWindowOnWayland();

private:
    static void settle()
    {
        // A window manager maximises the main window in its own time.
        QTest::qWait(50);
        QApplication::processEvents();
    }
};

void TestOneWindow::oneNativeWindowCentredOnTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("frmbasis") << "frmbasis";
    QTest::newRow("frmbasis2") << "frmbasis2";
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName);
}

void TestOneWindow::oneNativeWindowCentredOnTheScreen()
{
    QFETCH(QString, window);
    Form &f = fixture::openAsAChild(window);
    MainWindow &main = Forms::mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    settle();
    QCOMPARE(Form::frontWindow(), &f);
    QCOMPARE(f.parentWidget(), &main);
    QCOMPARE(visibleNativeWindows(), QStringList{main.windowHandle()->objectName()});
    // The keyboard is in the window in front (as the main window's focus: a
    // compositor without a keyboard activates no window).
    QVERIFY(f.isAncestorOf(main.focusWidget()));

    // The outer rectangle in the middle of the screen, where the main window covers
    // that place; otherwise inside the main window. Where the platform does not say
    // where the main window is (Wayland), in the middle of the main window.
    const QRect screen = Form::screenPositionKnown() ? main.screen()->geometry() : onScreen(&main);
    const QRect want(screen.center() - QPoint(f.width() / 2, f.height() / 2), f.size());
    const QRect got = onScreen(&f);
    if (onScreen(&main).contains(want)) {
        QVERIFY2(qAbs(got.x() - want.x()) <= 1 && qAbs(got.y() - want.y()) <= 1,
                 qPrintable(QStringLiteral("at %1,%2, the middle is %3,%4")
                                .arg(got.x()).arg(got.y()).arg(want.x()).arg(want.y())));
    } else {
        QVERIFY(onScreen(&main).contains(got));
    }
}

void TestOneWindow::messageBoxIsModalInsideTheMainWindow()
{
    auto &d = static_cast<DrillWindow &>(fixture::openAsAChild(QStringLiteral("train40")));
    settle();
    // Qt 6.4's Wayland text input reads the keyboard of the seat on every key a
    // text box gets; a headless compositor has none.
    if (QGuiApplication::platformName() == QLatin1String("wayland") && !QGuiApplication::focusWindow())
        QSKIP("this Wayland display has no keyboard");
    d.onStartClicked();
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    QStringList windows;
    bool clickIgnored = false, keyStayed = false, tabStayed = false;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = messagebox::shown();
        if (!box)
            return;
        windows = visibleNativeWindows();
        // A screen reader finds an alert with the box's title, its text and OK.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
        role = a->role();
        name = a->text(QAccessible::Name);
        // A click on the drill behind and a key aimed at the answer box do nothing.
        QTest::mouseClick(child<QWidget>(&d, QStringLiteral("cmdhelp")), Qt::LeftButton);
        QTest::keyClick(answer, Qt::Key_5);
        clickIgnored = d.minute().state() == DrillMinute::State::Running;
        keyStayed = answer->text() == QLatin1String("x") || answer->text().isEmpty();
        // Tab stays on OK; Escape closes the box.
        QWidget *ok = box->button(QMessageBox::Ok);
        QTest::keyClick(ok, Qt::Key_Tab);
        tabStayed = box->window()->focusWidget() == ok;
        QTest::keyClick(box->window()->focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(answer, Qt::Key_X);
    QCOMPARE(windows, QStringList{Forms::mainWindow().windowHandle()->objectName()});
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, QStringLiteral("Let eens op !!"));
    QVERIFY(clickIgnored);
    QVERIFY(keyStayed);
    QVERIFY(tabStayed);
    QVERIFY(!messagebox::shown());
    QCOMPARE(Forms::mainWindow().focusWidget(), answer);
    QCOMPARE(answer->text(), QString());
}

namespace {
// What may reach a control under the message box without a key or a click: text
// dropped from another program, and what a screen reader does through the
// accessibility interface.
enum class Intrusion { DropLetters, DropTheAnswer, PressStart, PressStop, PressHelp, SetLetters, SetTheAnswer };

void intrude(DrillWindow &d, Intrusion how)
{
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    const QString rightAnswer = QString::number(d.minute().expectedAnswer());
    auto press = [&d](const char *button) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child<QWidget>(&d, QLatin1String(button)));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    auto set = [answer](const QString &text) {
        QAccessible::queryAccessibleInterface(answer)->editableTextInterface()->replaceText(0, 0, text);
    };
    switch (how) {
    case Intrusion::DropLetters: fixture::dropText(answer, QStringLiteral("abc")); break;
    case Intrusion::DropTheAnswer: fixture::dropText(answer, rightAnswer); break;
    case Intrusion::PressStart: press("cmdStart"); break;
    case Intrusion::PressStop: press("Cmdstop"); break;
    case Intrusion::PressHelp: press("cmdhelp"); break;
    case Intrusion::SetLetters: set(QStringLiteral("abc")); break;
    case Intrusion::SetTheAnswer: set(rightAnswer); break;
    }
}
} // namespace

void TestOneWindow::nothingGetsPastTheMessageBox_data()
{
    QTest::addColumn<Intrusion>("how");
    QTest::newRow("letters dropped on the answer box") << Intrusion::DropLetters;
    QTest::newRow("the right answer dropped on the answer box") << Intrusion::DropTheAnswer;
    QTest::newRow("Start pressed by a screen reader") << Intrusion::PressStart;
    QTest::newRow("Stop pressed by a screen reader") << Intrusion::PressStop;
    QTest::newRow("help pressed by a screen reader") << Intrusion::PressHelp;
    QTest::newRow("letters written by a screen reader") << Intrusion::SetLetters;
    QTest::newRow("the right answer written by a screen reader") << Intrusion::SetTheAnswer;
}

void TestOneWindow::nothingGetsPastTheMessageBox()
{
    QFETCH(Intrusion, how);
    auto &d = static_cast<DrillWindow &>(fixture::openAsAChild(QStringLiteral("train40")));
    settle();
    if (QGuiApplication::platformName() == QLatin1String("wayland") && !QGuiApplication::focusWindow())
        QSKIP("this Wayland display has no keyboard");
    d.onStartClicked();
    const int problem = d.minute().expectedAnswer();
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    int boxesUp = 0, stateChanges = 0;
    QString textUnderTheBox;
    auto *watch = new QTimer(&d);
    // Under a window manager the box may come a moment after the key.
    connect(watch, &QTimer::timeout, [&, watch] {
        QMessageBox *box = messagebox::shown();
        if (!box)
            return;
        watch->stop();
        intrude(d, how);
        QApplication::processEvents();
        // No second box, on top of this one or waiting behind it.
        for (QMessageBox *b : Forms::mainWindow().findChildren<QMessageBox *>())
            boxesUp += b->isVisible();
        textUnderTheBox = answer->text();
        QTest::keyClick(box->window()->focusWidget(), Qt::Key_Escape);
    });
    connect(&d.minute(), &DrillMinute::stateChanged, watch, [&] { ++stateChanges; });
    watch->start(5);
    QTest::keyClick(answer, Qt::Key_X);
    QVERIFY(!messagebox::shown());
    QCOMPARE(boxesUp, 1);
    QVERIFY2(textUnderTheBox.isEmpty() || textUnderTheBox == QLatin1String("x"), qPrintable(textUnderTheBox));
    // The drill answered nothing and goes on with the same problem, the keyboard back in it.
    QCOMPARE(stateChanges, 0);
    QCOMPARE(d.minute().state(), DrillMinute::State::Running);
    QCOMPARE(d.minute().correct(), qint16(0));
    QCOMPARE(d.minute().expectedAnswer(), problem);
    QCOMPARE(answer->text(), QString());
    QCOMPARE(Forms::mainWindow().focusWidget(), answer);
    QTest::keyClicks(answer, QString::number(problem));
    QCOMPARE(d.minute().correct(), qint16(1));
}

void TestOneWindow::keptInsideASmallerMainWindow()
{
    // The compositor decides the size of a Wayland window: the test cannot make it smaller.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QSKIP("a Wayland client does not size its maximised window itself");
    Form &menu = fixture::openAsAChild(QStringLiteral("frmbasis"));
    MainWindow &main = Forms::mainWindow();
    settle();
    const QSize before = menu.size();
    const QRect maximised = main.geometry();
    main.showNormal();
    // Tiled to half its size: the layout is drawn smaller, so the menu fits.
    main.resize(maximised.width() / 2, maximised.height());
    settle();
    QVERIFY(menu.width() < before.width());
    QVERIFY(main.rect().contains(menu.geometry()));
    // A drill shown now lies inside as well.
    child<QAbstractButton>(&menu, QStringLiteral("Cmd40"))->click();
    DrillWindow &drill = Forms::drill(QStringLiteral("train40"));
    QVERIFY(main.rect().contains(drill.geometry()));
    // With room again, every window is as large as before.
    main.setGeometry(maximised);
    settle();
    drill.onStopClicked();
    QCOMPARE(menu.size(), before);
    QVERIFY(main.rect().contains(menu.geometry()));
}

void TestOneWindow::centredInTheMainWindowWhereItsPlaceIsUnknown()
{
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QSKIP("a Wayland client does not size its maximised window itself");
    const bool known = Form::screenPositionKnown();
    Form::setScreenPositionKnown(false);
    auto restore = qScopeGuard([known] { Form::setScreenPositionKnown(known); });
    Form &menu = fixture::openAsAChild(QStringLiteral("frmbasis"));
    MainWindow &main = Forms::mainWindow();
    settle();
    // Away from the screen's middle, as a tiled window is.
    main.showNormal();
    const QRect screen = main.screen()->availableGeometry();
    main.setGeometry(QRect(screen.topLeft(), QSize(screen.width() * 3 / 4, screen.height())));
    settle();
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };
    QVERIFY(near(menu.geometry().center(), main.rect().center()));
    child<QAbstractButton>(&menu, QStringLiteral("Cmd40"))->click();
    QVERIFY(near(Forms::drill(QStringLiteral("train40")).geometry().center(), main.rect().center()));
}

void TestOneWindow::onlyAMenuMovesAndOnlyInsideTheMainWindow()
{
    Form &menu = fixture::openAsAChild(QStringLiteral("frmbasis"));
    MainWindow &main = Forms::mainWindow();
    settle();
    auto drag = [](Form &f, QPoint from, QPoint by) {
        QTest::mousePress(&f, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, from + by, f.mapToGlobal(from + by), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&f, &move);
        QTest::mouseRelease(&f, Qt::LeftButton, Qt::NoModifier, from + by);
    };
    // By its title bar, a few pixels.
    const QPoint titleBar(40, Form::floatingBorder + Form::captionHeight / 2);
    const QPoint before = menu.pos();
    drag(menu, titleBar, QPoint(-7, 5));
    QCOMPARE(menu.pos(), before + QPoint(-7, 5));
    // Not out of the main window.
    drag(menu, titleBar, QPoint(-5000, -5000));
    QCOMPARE(menu.pos(), QPoint(0, 0));
    QVERIFY(main.rect().contains(menu.geometry()));
    // A drill has no title bar: a drag at its top moves nothing.
    child<QAbstractButton>(&menu, QStringLiteral("Cmd40"))->click();
    Form &d = Forms::drill(QStringLiteral("train40"));
    const QPoint drillAt = d.pos();
    drag(d, QPoint(40, 2), QPoint(30, 30));
    QCOMPARE(d.pos(), drillAt);
}

// What the screen shows of the menu's title bar (not a fresh rendering): blue while
// the main window is active, grey while it is not.
void TestOneWindow::titleBarFollowsTheMainWindowsActivation()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("reads the screen through the offscreen platform");
    Form &menu = fixture::openAsAChild(QStringLiteral("frmbasis"));
    MainWindow &main = Forms::mainWindow();
    settle();
    const QPoint inTitleBar = menu.mapTo(&main, QPoint(menu.width() - 10, twips::px(Form::floatingBorder + 2)));
    auto shown = [&main, inTitleBar] {
        QApplication::processEvents();
        return main.screen()->grabWindow(main.winId()).toImage().pixelColor(inTitleBar);
    };
    QApplication::setActiveWindow(&main);
    const QColor active = shown();
    QApplication::setActiveWindow(nullptr);
    const QColor inactive = shown();
    QVERIFY2(inactive != active, qPrintable(active.name()));
    QApplication::setActiveWindow(&main);
    QCOMPARE(shown(), active);
}

// An X11 window manager shades the main window (rolls it up into its title bar);
// when the window is activated again, it asks the window manager to unshade it.
// The activation is the toolkit's own, as the window manager's focus brings it: a
// window manager that unshades on activation by itself (openbox, kwin_x11) is not
// asked first.
void TestOneWindow::shadedMainWindowUnshadesWhenActivated()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("shading is an X11 window manager's");
    if (QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty())
        QSKIP("shades the window with wmctrl");
    Forms::start();
    MainWindow &main = Forms::mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    settle();
    QCOMPARE(QProcess::execute(QStringLiteral("wmctrl"),
                               {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(main.winId()),
                                QStringLiteral("-b"), QStringLiteral("add,shaded")}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(x11::shaded(&main), 3000);
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&main);
    QTRY_VERIFY_WITH_TIMEOUT(!x11::shaded(&main), 3000);
    QTRY_VERIFY(main.windowHandle()->isExposed());
}

void TestOneWindow::centredInTheMainWindowOnWayland_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("frmbasis") << "frmbasis";
    QTest::newRow("train40") << "train40";
    QTest::newRow("frmbasis2") << "frmbasis2";
}

// A Wayland client does not know where its window lies on the screen: there a
// menu or drill lies in the middle of the main window (which, maximised, is the
// middle of the usable screen), to within 2 pixels.
void TestOneWindow::centredInTheMainWindowOnWayland()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QSKIP("where the platform knows the window's place, the middle of the screen counts");
    QFETCH(QString, window);
    Form &f = fixture::openAsAChild(window);
    MainWindow &main = Forms::mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The compositor maximises the main window in its own time.
    QTest::qWait(300);
    QApplication::processEvents();
    const QPoint middle = main.rect().center();
    const QPoint got = f.geometry().center();
    QVERIFY2(qAbs(got.x() - middle.x()) <= 2 && qAbs(got.y() - middle.y()) <= 2,
             qPrintable(QStringLiteral("the %1's middle at %2,%3, the main window's (%4 x %5) at %6,%7")
                            .arg(window).arg(got.x()).arg(got.y()).arg(main.width()).arg(main.height())
                            .arg(middle.x()).arg(middle.y())));
}

QTEST_MAIN(TestOneWindow)
#include "tst_onewindow.moc"
