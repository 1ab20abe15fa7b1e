// The two exercise menus: every button opens its drill and colours the frame, the
// description box follows the mouse, and the end button leads to the choice window.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "catalogue/maker.h"
#include "platform/frames.h"
#include "platform/widgets.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

using fixture::child;
using fixture::moveOver;

namespace {

// The colour the menu's frame of exercise buttons shows.
QColor frameColourOf(const MenuWindow &m)
{
    // Looks the frame up by its object name frameTE as an EtchedFrame and reads the colour it
    // paints. everyButton and buttonWithoutColourKeepsTheLastOne compare this colour after a
    // click.
    return child<EtchedFrame>(&m, QStringLiteral("frameTE"))->background();
}

// Returns the menu named by name. frmbasis starts the forms and hands back the addition menu. Any
// other name hands back the subtraction menu, reached the way a user reaches it: through the
// addition menu's end handler, then the choice window's minus handler. Callers here pass only
// frmbasis or frmbasis2.
MenuWindow &showMenu(const QString &name)
{
    if (name == QLatin1String("frmbasis")) {
        Forms::start();
        return Forms::additionMenuWindow();
    }
    // Leaving the addition menu brings the choice window up, as endButtonReturnsToTheChoiceWindow
    // checks, and only then is the minus handler called.
    Forms::additionMenuWindow().onEndClicked();
    Forms::choiceWindow().onMinClicked();
    return Forms::subtractionMenuWindow();
}

// Line break used inside the menus' descriptions. The description box shows each one as a single
// newline, which everyButton counts and descriptions replaces.
const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Qt Test runs initTestCase once, then init before each test function and each data row, so every
// row starts from the windows fixture::freshWindows gives rather than from the previous row's
// clicks.
class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }

    void menuAtCreation_data();
    void menuAtCreation();
    void everyButton_data();
    void everyButton();
    void buttonWithoutColourKeepsTheLastOne_data();
    void buttonWithoutColourKeepsTheLastOne();
    void descriptions_data();
    void descriptions();
    void mouseOverElsewhere_data();
    void mouseOverElsewhere();
    void sameDrillWindowAgain();
    void endButtonReturnsToTheChoiceWindow_data();
    void endButtonReturnsToTheChoiceWindow();
    // Runs on the same two rows as endButtonReturnsToTheChoiceWindow, one per menu.
    void aClosedMenuIsBuiltAgainAsItWas_data() { endButtonReturnsToTheChoiceWindow_data(); }
    void aClosedMenuIsBuiltAgainAsItWas();
    void keyboardOrder_data();
    void keyboardOrder();
};

void TestMenus::menuAtCreation_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QSize>("client"); // twips
    // Each menu's window title, starting frame colour and client size in twips. The starting
    // colours 192, 64, 0 and 0, 128, 0 come back in everyButton for the buttons that set no colour
    // of their own.
    QTest::newRow("addition") << "frmbasis" << "KIES OM DE OPTELLING TE OEFENEN" << QColor(192, 64, 0) << QSize(9930, 6960);
    QTest::newRow("subtraction") << "frmbasis2" << "KIES OM DE AFTREKKING TE OEFENEN" << QColor(0, 128, 0)
                                 << QSize(9960, 6720);
}

void TestMenus::menuAtCreation()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QColor, frame);
    QFETCH(QSize, client);
    MenuWindow &m = showMenu(menu);
    QCOMPARE(m.objectName(), menu);
    QCOMPARE(m.windowTitle(), caption);
    QCOMPARE(frameColourOf(m), frame);
    QCOMPARE(m.infoText(), QString());
    QCOMPARE(child<QTextEdit>(&m, QStringLiteral("txtinfo"))->toPlainText(), QString());
    // The client area is measured in pixels and converted with twips::fromPx before comparing, so
    // the expected sizes stay in the layout's unit.
    QCOMPARE(QSize(twips::fromPx(m.client()->width()), twips::fromPx(m.client()->height())), client);
    // A fixed border and a title bar of the window's own, without buttons.
    QCOMPARE(m.height(), m.client()->height() + 2 * Form::floatingBorder + Form::captionHeight);
    // Keyboard focus starts on the end button, not on an exercise button.
    QCOMPARE(m.focusWidget(), child<QWidget>(&m, QStringLiteral("Cmdeinde")));
    QVERIFY(m.isVisible());
    QVERIFY(m.isEnabled());
    // While a menu is up the main window takes no input; endButtonReturnsToTheChoiceWindow shows
    // the end button giving it back.
    QVERIFY(!Forms::mainWindow().inputEnabled());
    QVERIFY(!m.isWindow()); // it floats inside the main window: no window manager controls it
}

// Twelve rows per menu, one per exercise button: its caption, tooltip, the drill form it opens,
// the frame colour after the click and its top-left corner in twips. The places form a
// three-column grid, e.g. addition columns at x 1800, 4080 and 6240. Rows whose colour equals the
// menu's starting colour (cmd60b, cmdminE) are buttons that set none;
// buttonWithoutColourKeepsTheLastOne covers them.
void TestMenus::everyButton_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QPoint>("place"); // on the window, twips
    // A local table of plain C strings keeps each row on one line; the loop below turns it into Qt
    // Test rows.
    const struct
    {
        const char *menu, *button, *caption, *tip, *drill;
        QColor frame;
        QPoint place;
    } rows[] = {
        {"frmbasis", "Cmd40", "T + T = T", "50 + 30 ", "teleen", {128, 128, 0}, {1800, 1560}},
        {"frmbasis", "Cmd50", "brug tot 30", "tot 30", "train30", {0, 192, 0}, {4080, 1560}},
        {"frmbasis", "Cmd90", "TE tot 70", "tot 70", "train70", {0, 64, 0}, {6240, 1560}},
        {"frmbasis", "Cmd70", "T + E = TE", "30 + 4", "frmsom10", {128, 128, 128}, {1800, 2360}},
        {"frmbasis", "Cmd60", "TE tot 40", "tot 40", "train40", {0, 64, 0}, {4080, 2360}},
        {"frmbasis", "Cmd80", "TE tot 80", "tot 80", "train80", {0, 64, 0}, {6240, 2360}},
        {"frmbasis", "Cmd30", " TE + E = TE", "54 + 3", "frmde", {255, 192, 128}, {1800, 3120}},
        {"frmbasis", "Cmd20", "TE tot 50", "tot 50", "train50", {128, 0, 0}, {4080, 3120}},
        {"frmbasis", "cmd90b", "TE tot 90", "tot 90", "train90", {0, 64, 0}, {6240, 3120}},
        {"frmbasis", "Cmd100", "TE + T = TE", "46 + 30", "frmtene", {224, 224, 224}, {1800, 3960}},
        {"frmbasis", "cmd60b", "TE tot 60", "tot 60", "train60", {192, 64, 0}, {4080, 3960}},
        {"frmbasis", "cmd100b", "TE tot 100", "tot 100", "train100", {128, 0, 0}, {6240, 3960}},
        {"frmbasis2", "Cmd30", "T - T = T", "70 - 50 ", "frmminde", {192, 64, 0}, {1440, 1560}},
        {"frmbasis2", "Cmd60", "brug tot 30", "tot 30", "mintrain30", {192, 64, 0}, {3840, 1560}},
        {"frmbasis2", "Cmd80", "TE tot 70", "tot 70", "mintrain70", {192, 192, 192}, {6240, 1560}},
        {"frmbasis2", "cmdminE", "T - E = TE", "70 - 4", "frmminsom100", {0, 128, 0}, {1440, 2280}},
        {"frmbasis2", "Cmd100", "TE tot 40", "tot 40", "mintrain40", {128, 64, 0}, {3840, 2280}},
        {"frmbasis2", "Cmd90", "TE tot 80", "tot 80", "mintrain80", {255, 0, 0}, {6240, 2280}},
        {"frmbasis2", "Cmd40", "TE - E = TE", "69 - 5", "frmminsom10", {128, 64, 0}, {1440, 3000}},
        {"frmbasis2", "Command1", "TE tot 50", "tot 50", "mintrain50", {0, 128, 128}, {3840, 3000}},
        {"frmbasis2", "Command2", "TE tot 90", "tot 90", "mintrain90", {128, 128, 128}, {6240, 3000}},
        {"frmbasis2", "Cmd50", "TE - T= TE", "78 - 50", "frmmindt", {0, 128, 128}, {1440, 3720}},
        {"frmbasis2", "Cmd70", "TE tot 60", "tot 60", "mintrain60", {0, 128, 128}, {3840, 3720}},
        {"frmbasis2", "Cmd20", "TE tot 100", "tot 100", "mintrain100", {128, 128, 128}, {6240, 3720}},
    };
    // Row names join menu and button, e.g. frmbasis Cmd40, since the same button names occur in
    // both menus.
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.menu, r.button) << r.menu << r.button << r.caption << r.tip << r.drill << r.frame
                                                 << r.place;
}

void TestMenus::everyButton()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QString, drill);
    QFETCH(QColor, frame);
    QFETCH(QPoint, place);
    MenuWindow &m = showMenu(menu);
    auto *b = child<QPushButton>(&m, button);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), tip);
    // Within half a pixel: the grid has places that are no whole number of pixels.
    const QPoint at = b->mapTo(m.client(), QPoint(0, 0)) * twips::perPixel;
    // The corner is mapped into the client area and scaled to twips. It may be off by at most 7
    // twips summed over x and y; on failure the message prints the measured place.
    QVERIFY2((at - place).manhattanLength() <= 7, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

    // Hovering a button fills the description. The CRLF count in the model must equal the newline
    // count in txtinfo, so each CRLF shows as exactly one line break.
    moveOver(b);
    QVERIFY(!m.infoText().isEmpty());
    QCOMPARE(m.infoText().count(CRLF), child<QTextEdit>(&m, QStringLiteral("txtinfo"))->toPlainText().count(u'\n'));

    // Clicking opens the drill found by its form name. The menu is then hidden and disabled, its
    // frame shows the row's colour, and the main window still takes no input.
    b->click();
    DrillWindow *d = qobject_cast<DrillWindow *>(Forms::existing(drill));
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QVERIFY(!m.isVisible());
    QVERIFY(!m.isEnabled());
    QCOMPARE(frameColourOf(m), frame);
    QVERIFY(!Forms::mainWindow().inputEnabled());
}

// Shows that some buttons leave the frame colour as it was. The addition row clicks Cmd20, which
// sets 128, 0, 0, then cmd60b, and the frame stays 128, 0, 0 instead of showing the menu's
// starting 192, 64, 0.
void TestMenus::buttonWithoutColourKeepsTheLastOne_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("addition") << "frmbasis" << "Cmd20" << "cmd60b" << QColor(128, 0, 0);
    QTest::newRow("subtraction") << "frmbasis2" << "Command2" << "cmdminE" << QColor(128, 128, 128);
}

void TestMenus::buttonWithoutColourKeepsTheLastOne()
{
    QFETCH(QString, menu);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QColor, frame);
    MenuWindow &m = showMenu(menu);
    child<QPushButton>(&m, before)->click();
    // The first click hides and disables the menu, so it is presented and enabled again; clicking
    // a disabled button does nothing, so the second click needs this.
    m.present();
    m.setEnabled(true);
    child<QPushButton>(&m, button)->click();
    QCOMPARE(frameColourOf(m), frame);
}

// Expected descriptions with their exact leading and trailing spaces and CRLF breaks, covering
// both menus.
void TestMenus::descriptions_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("T + T") << "frmbasis" << "Cmd40"
                           << " Tientallen " + CRLF + "plus " + CRLF + "tientallen " + CRLF + "is gelijk aan T ";
    QTest::newRow("brug") << "frmbasis" << "Cmd50"
                          << " brugoefeningen " + CRLF + "over de 10 of de 20" + CRLF + " som kleiner dan 30";
    QTest::newRow("60 on the addition menu") << "frmbasis" << "cmd60b"
                                             << " Allerlei optellingen" + CRLF + " met getallen kleiner dan 60";
    QTest::newRow("90 on the subtraction menu") << "frmbasis2" << "Command2"
                                                << " Allerlei aftrekkingen" + CRLF + " met getallen kleiner dan 90";
    QTest::newRow("T - E") << "frmbasis2" << "cmdminE"
                           << " Tientallen" + CRLF + " min " + CRLF + "eenheden " + CRLF + "is gelijk aan TE ";
}

void TestMenus::descriptions()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);
    QFETCH(QString, text);
    MenuWindow &m = showMenu(menu);
    moveOver(child<QWidget>(&m, button));
    QCOMPARE(m.infoText(), text);
    // QString::replace works in place, so this copy is turned into the plain text the box shows,
    // each CRLF becoming one newline.
    QString shown = text;
    QCOMPARE(child<QTextEdit>(&m, QStringLiteral("txtinfo"))->toPlainText(), shown.replace(CRLF, QStringLiteral("\n")));
}

// Eleven rows per menu for what happens to the description when the mouse moves from Cmd60 to
// another place. An empty over means the client area itself, an empty text means the description
// is cleared, and <kept> means it stays the one Cmd60 set.
void TestMenus::mouseOverElsewhere_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("over"); // empty: the window background
    QTest::addColumn<QString>("text"); // "<kept>": the description stays
    const QString kept = QStringLiteral("<kept>");
    for (const char *menu : {"frmbasis", "frmbasis2"}) {
        // Chooses the frame's text, which differs between the addition and subtraction menus.
        const bool add = qstrcmp(menu, "frmbasis") == 0;
        QTest::addRow("%s background", menu) << menu << "" << "";
        QTest::addRow("%s shape counts as background", menu) << menu << "shpinfo" << "";
        QTest::addRow("%s frame", menu) << menu << "frameTE"
                                        << (add ? " Optellen in het tweede leerjaar "
                                                : " Aftrekkingen maken in het tweede leerjaar ");
        QTest::addRow("%s end button", menu) << menu << "Cmdeinde" << " Tot de volgende keer. ";
        // The maker's text is built around makerAddress(), so this row follows whatever that
        // function returns.
        QTest::addRow("%s maker", menu) << menu << "imgzolder"
                                        << " Zolderlab maakte van 1999 - 2006 software" + CRLF
                                               + "vanuit de praktijk van taakklas en zorgteam " + CRLF + CRLF + " "
                                               + makerAddress() + " ";
        // Six widgets that leave the description as it was; imgvoet(3) is matched by its object
        // name as written.
        for (const char *inert : {"txtinfo", "Lblinfo", "txtdoel", "Lblidee", "Image8", "imgvoet(3)"})
            QTest::addRow("%s %s keeps", menu, inert) << menu << inert << kept;
    }
}

void TestMenus::mouseOverElsewhere()
{
    QFETCH(QString, menu);
    QFETCH(QString, over);
    QFETCH(QString, text);
    MenuWindow &m = showMenu(menu);
    // Cmd60 exists in both menus. Hovering it first gives a non-empty description, so clearing,
    // replacing and keeping can be told apart.
    moveOver(child<QWidget>(&m, QStringLiteral("Cmd60")));
    const QString description = m.infoText();
    // An empty name stands for the window background, the client area.
    QWidget *target = over.isEmpty() ? m.client() : child<QWidget>(&m, over);
    // A QTextEdit receives mouse moves on its viewport, so the move is sent there rather than to
    // the edit's frame.
    if (auto *edit = qobject_cast<QTextEdit *>(target))
        target = edit->viewport();
    if (target->testAttribute(Qt::WA_TransparentForMouseEvents))
        target = m.client(); // a shape takes no mouse input: the move reaches the window
    moveOver(target);
    // <kept> rows expect the Cmd60 description; the rest expect their own text.
    QCOMPARE(m.infoText(), text == QLatin1String("<kept>") ? description : text);
}

// Opening the same drill twice reuses one window. After the first train50 window is dismissed and
// Cmd20 is clicked again, Forms::drill returns the same pointer.
void TestMenus::sameDrillWindowAgain()
{
    MenuWindow &m = showMenu(QStringLiteral("frmbasis"));
    child<QPushButton>(&m, QStringLiteral("Cmd20"))->click();
    DrillWindow *first = qobject_cast<DrillWindow *>(Forms::existing(QStringLiteral("train50")));
    first->dismiss();
    // As in buttonWithoutColourKeepsTheLastOne, the hidden and disabled menu is shown and enabled
    // before the second click.
    m.present();
    m.setEnabled(true);
    child<QPushButton>(&m, QStringLiteral("Cmd20"))->click();
    QCOMPARE(&Forms::drill(QStringLiteral("train50")), first);
    // Twelve push buttons remain, the exercise buttons only, since the end button is a
    // QToolButton. The second click adds none.
    QCOMPARE(m.findChildren<QPushButton *>().size(), 12);
}

void TestMenus::endButtonReturnsToTheChoiceWindow_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("addition") << "frmbasis";
    QTest::newRow("subtraction") << "frmbasis2";
}

// Ending hides the menu, shows the choice window and gives input back to the main window.
void TestMenus::endButtonReturnsToTheChoiceWindow()
{
    QFETCH(QString, menu);
    MenuWindow &m = showMenu(menu);
    // The end button is a QToolButton, unlike the QPushButton exercise buttons.
    child<QToolButton>(&m, QStringLiteral("Cmdeinde"))->click();
    QVERIFY(!m.isVisible());
    QVERIFY(Forms::choiceWindow().isVisible());
    QVERIFY(Forms::mainWindow().inputEnabled());
}

void TestMenus::aClosedMenuIsBuiltAgainAsItWas()
{
    // A drill opened from the menu, played and stopped, the mouse over the frame: the
    // frame's colour, the description and the button that takes the keyboard are
    // the model's. The end button gives the widgets back; the menu opened again from
    // the choice window looks as it did to the pixel.
    QFETCH(QString, menu);
    MenuWindow &m = showMenu(menu);
    // The id is read now because the menu is deleted below and m no longer refers to a live
    // object.
    const MenuId id = m.table().id;
    // The menu's last exercise kind; its button is clicked by the name the kind records.
    const ExerciseKind &kind = *m.kinds().back();
    child<QPushButton>(&m, QLatin1String(kind.menuButton.button))->click();
    DrillWindow &d = Forms::drill(kind);
    d.onStartClicked();
    // secondsPerMinute + 1 ticks end the minute, and only then is Stop offered.
    for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
        d.onCountdownTick();
    d.onStopClicked();
    m.onMouseOverFrame();
    // Pending events are processed first so focus changes the windows posted have taken effect
    // before the name is read. With no focus widget the name is empty.
    auto focusName = [] {
        QApplication::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    const QString focusBefore = focusName();
    const QImage before = m.grab().toImage();
    // Focus is back on the button of the drill that was just played.
    QCOMPARE(focusBefore, QLatin1String(kind.menuButton.button));

    // A QPointer becomes null when the menu is deleted, so the deletion is checked without
    // touching freed memory.
    const QPointer<MenuWindow> closed(&m);
    m.onEndClicked();
    // The end handler's deletion is deferred. Sending the pending DeferredDelete events carries it
    // out now, before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    QVERIFY(!Forms::existing(menu));

    // The menu is reopened through the choice window handler matching its id, so it is built again
    // by the application, not by showMenu.
    id == MenuId::Addition ? Forms::choiceWindow().onPlusClicked() : Forms::choiceWindow().onMinClicked();
    MenuWindow &again = Forms::menu(id);
    QVERIFY(again.isVisible());
    QCOMPARE(focusName(), focusBefore);
    // The rebuilt menu must match the earlier grab pixel for pixel: same frame colour, description
    // and focus.
    QCOMPARE(again.grab().toImage(), before);
}

// Thirteen names per menu, starting at the end button. The addition order does not follow the grid
// of everyButton; for example, Cmd80 comes right after Cmdeinde.
void TestMenus::keyboardOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("addition") << "frmbasis"
                              << QStringList{"Cmdeinde", "Cmd80", "Cmd90", "Cmd40", "Cmd70", "Cmd100", "Cmd30",
                                             "cmd90b", "cmd60b", "cmd100b", "Cmd20", "Cmd50", "Cmd60"};
    QTest::newRow("subtraction") << "frmbasis2"
                                 << QStringList{"Cmdeinde", "Cmd20", "Cmd30", "Cmd40", "Cmd50", "Cmd60", "Cmd70",
                                                "Cmd80", "Cmd90", "Cmd100", "cmdminE", "Command1", "Command2"};
}

void TestMenus::keyboardOrder()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, order);
    MenuWindow &m = showMenu(menu);
    // Every button of the window, in the order the keyboard walks through them.
    QStringList chain;
    // Walks the focus chain from the end button until it comes back round. It keeps only buttons
    // that are descendants of this menu; QAbstractButton covers both push and tool buttons.
    QWidget *start = child<QWidget>(&m, QStringLiteral("Cmdeinde"));
    QWidget *w = start;
    do {
        if (qobject_cast<QAbstractButton *>(w) && m.isAncestorOf(w))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(chain, order);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
