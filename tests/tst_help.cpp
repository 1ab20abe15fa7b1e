// The hundred-field help of the timed drills: it pauses the minute, marks the first
// number, shows differences on mouse-over and lets the minute run on.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "help/hundredfield.h"
#include "menus/menuwindow.h"
#include "platform/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using fixture::child;
using fixture::moveOver;
using fixture::pick;

// Tests the hundred-field help of the timed drills, opening each drill window directly instead of
// through its menu.
class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    // Runs before every test function, so each one starts from freshly made windows rather than
    // one left over from the previous test.
    void init() { fixture::freshWindows(); }

    void differences_data();
    void differences();
    void pausesAndResumesTheMinute();
    void lastDifferenceStaysForTheNextOpening();
    void onlyWhileAMinuteRuns();
    void placeValueDrillsHaveNoHelp_data();
    void placeValueDrillsHaveNoHelp();

private:
    // The scripted random source has to be installed before Start, because Start draws the first
    // problem from it; the last of the given numbers places the problem.
    DrillWindow &startWith(const QString &form, std::initializer_list<float> randoms)
    {
        DrillWindow &d = Forms::drill(form);
        d.present();
        setRandomSource(std::make_unique<fixture::ScriptedRandom>(randoms));
        d.onStartClicked();
        return d;
    }
    // Not made yet counts as not shown: the hundred-field is made on the first help.
    static bool shown(DrillWindow &d, const char *name)
    {
        const QWidget *w = d.findChild<QWidget *>(QLatin1String(name));
        return w && w->isVisible();
    }
    // The cells are named Label3(0) up to Label3(100), 101 in all, as the loops over 0..100 below
    // rely on.
    static QLabel *cell(DrillWindow &d, int i) { return child<QLabel>(&d, QStringLiteral("Label3(%1)").arg(i)); }
    static QString hint(DrillWindow &d) { return child<QLabel>(&d, QStringLiteral("lblhint"))->text(); }
};

// The hint is the hovered cell minus the first number; the second number plays no part. For
// example, 14 - 34 gives -20, 100 - 34 gives 66, and 1 - 57 gives -56.
void TestHelp::differences_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<int>("secondNumber");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QString>("difference");
    QTest::newRow("34 + 20, at 54") << "train100" << 34 << 20 << "34 + 20 = ." << 54 << "20";
    QTest::newRow("34 + 20, at 14") << "train100" << 34 << 20 << "34 + 20 = ." << 14 << "-20";
    QTest::newRow("34 + 20, at 34") << "train100" << 34 << 20 << "34 + 20 = ." << 34 << "0";
    QTest::newRow("34 + 20, at 0") << "train100" << 34 << 20 << "34 + 20 = ." << 0 << "-34";
    QTest::newRow("34 + 20, at 100") << "train100" << 34 << 20 << "34 + 20 = ." << 100 << "66";
    QTest::newRow("57 - 23, at 34") << "mintrain100" << 57 << 23 << "57 - 23 = ?" << 34 << "-23";
    QTest::newRow("57 - 23, at 1") << "mintrain100" << 57 << 23 << "57 - 23 = ?" << 1 << "-56";
}

void TestHelp::differences()
{
    QFETCH(QString, form);
    QFETCH(int, firstNumber);
    QFETCH(int, secondNumber);
    QFETCH(QString, problem);
    QFETCH(int, hovered);
    QFETCH(QString, difference);
    // The first two values draw the two numbers in the range 1..99; 0.3 places the problem.
    DrillWindow &d = startWith(form, {pick(firstNumber, 1, 99), pick(secondNumber, 1, 99), 0.3f});
    child<QToolButton>(&d, QStringLiteral("cmdhelp"))->click();
    QCOMPARE(child<QLineEdit>(&d, QStringLiteral("txtmemohulp"))->text(), problem);
    // Only the cell of the first number is red; every other cell is yellow.
    for (int i = 0; i <= 100; ++i)
        QCOMPARE(backgroundOf(cell(d, i)), i == firstNumber ? QColor(255, 0, 0) : QColor(255, 255, 0));
    QCOMPARE(hint(d), QString()); // nothing until the mouse is over a cell
    moveOver(cell(d, hovered));
    QCOMPARE(hint(d), difference);
    // Off the cells the last difference stands.
    for (const char *elsewhere : {"lblhint1", "Image4", "frame100veld"})
        moveOver(child<QWidget>(&d, QLatin1String(elsewhere)));
    // Moving onto the label, the image or the frame itself does not clear the hint.
    QCOMPARE(hint(d), difference);
}

void TestHelp::pausesAndResumesTheMinute()
{
    DrillWindow &d = startWith(QStringLiteral("train40"), {pick(12, 1, 39), pick(5, 1, 39), 0.5f});
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    auto *chrono = child<Ticker>(&d, QStringLiteral("Tmrchrono"));
    auto *fall = child<Ticker>(&d, QStringLiteral("tmrval"));
    // 48 countdown ticks from 60 leave 12 seconds. The typed "1" is only the start of 17 (12 + 5),
    // so it stays in the box and is not judged.
    for (int i = 0; i < 48; ++i)
        d.onCountdownTick();
    for (int i = 0; i < 10; ++i)
        d.onFallTick();
    answer->setText(QStringLiteral("1"));
    QCOMPARE(d.minute().secondsLeft(), qint16(12));
    // Kept so the check after the help can show that the pause did not move the falling problem.
    const double top = d.minute().problemTop();

    d.onHelpClicked();
    QVERIFY(!chrono->isTicking());
    QVERIFY(!fall->isTicking());
    QVERIFY(shown(d, "frame100veld"));
    QVERIFY(shown(d, "txtmemohulp"));
    QVERIFY(shown(d, "lblhint"));
    QVERIFY(shown(d, "cmdweethet"));
    QVERIFY(!shown(d, "cmdhelp"));
    QVERIFY(!shown(d, "cmdoeifout"));
    QVERIFY(!answer->isVisible());
    QCOMPARE(d.minute().secondsLeft(), qint16(12));
    // While the help is open, the clock label keeps the paused 12.
    QCOMPARE(child<QLabel>(&d, QStringLiteral("Lblchrono"))->text(), QStringLiteral("12"));

    child<QToolButton>(&d, QStringLiteral("cmdweethet"))->click();
    QVERIFY(chrono->isTicking());
    QVERIFY(fall->isTicking());
    QVERIFY(!shown(d, "frame100veld"));
    QVERIFY(!shown(d, "txtmemohulp"));
    QVERIFY(!shown(d, "lblhint"));
    QVERIFY(!shown(d, "cmdweethet"));
    QVERIFY(shown(d, "cmdhelp"));
    QVERIFY(shown(d, "cmdoeifout"));
    QVERIFY(answer->isVisible());
    QCOMPARE(d.focusWidget(), answer);
    // What was typed before the help survives it, and focus returns to the box.
    QCOMPARE(answer->text(), QStringLiteral("1"));
    // Closing the help clears the red mark, so every cell is yellow again.
    for (int i = 0; i <= 100; ++i)
        QCOMPARE(backgroundOf(cell(d, i)), QColor(255, 255, 0));
    QCOMPARE(d.minute().problemTop(), top);
    QCOMPARE(int(d.minute().firstNumber()), 12);
    d.onCountdownTick();
    QCOMPARE(child<QLabel>(&d, QStringLiteral("Lblchrono"))->text(), QStringLiteral("11"));
    d.onFallTick();
    // One fall tick after resuming adds 20 to the top, so the fall continues from where it paused.
    QCOMPARE(d.minute().problemTop(), top + 20);
}

void TestHelp::lastDifferenceStaysForTheNextOpening()
{
    // Random values for two problems: 31 - 7 first, then 40 - 9, which the correct answer 24
    // brings on.
    DrillWindow &d = startWith(QStringLiteral("mintrain50"), {pick(31, 1, 49), pick(7, 1, 49), 0.5f,
                                                              pick(40, 1, 49), pick(9, 1, 49), 0.5f});
    d.onHelpClicked();
    moveOver(cell(d, 24));
    // Hovering cell 24 gives 24 - 31 = -7.
    QCOMPARE(hint(d), QStringLiteral("-7"));
    d.onIKnowClicked();
    child<QLineEdit>(&d, QStringLiteral("txtAntwoord"))->setText(QStringLiteral("24")); // the next problem: 40 - 9
    d.onHelpClicked();
    // The hint still shows -7 from the earlier problem, even though the first number is now 40,
    // while the red mark has moved from 31 to 40.
    QCOMPARE(hint(d), QStringLiteral("-7"));
    QCOMPARE(child<QLineEdit>(&d, QStringLiteral("txtmemohulp"))->text(), QStringLiteral("40 - 9 = ?"));
    QCOMPARE(backgroundOf(cell(d, 40)), QColor(255, 0, 0));
    QCOMPARE(backgroundOf(cell(d, 31)), QColor(255, 255, 0));
}

// The help button appears only once Start is pressed. 61 countdown ticks end the minute, which
// hides both help buttons again.
void TestHelp::onlyWhileAMinuteRuns()
{
    DrillWindow &d = Forms::drill(QStringLiteral("train30"));
    d.present();
    QVERIFY(!shown(d, "cmdhelp"));
    QVERIFY(!shown(d, "cmdweethet"));
    QVERIFY(!shown(d, "frame100veld"));
    QVERIFY(!shown(d, "lblhint"));
    d.onStartClicked();
    QVERIFY(shown(d, "cmdhelp"));
    for (int i = 0; i < 61; ++i)
        d.onCountdownTick();
    QVERIFY(!shown(d, "cmdhelp"));
    QVERIFY(!shown(d, "cmdweethet"));
}

void TestHelp::placeValueDrillsHaveNoHelp_data()
{
    QTest::addColumn<QString>("form");
    // Only drills whose catalogue entry has no hundred field are listed here.
    for (const ExerciseKind &k : catalogue())
        if (!k.hasHundredField)
            QTest::newRow(k.formName) << QString::fromLatin1(k.formName);
}

void TestHelp::placeValueDrillsHaveNoHelp()
{
    QFETCH(QString, form);
    DrillWindow &d = Forms::drill(form);
    d.present();
    d.onStartClicked();
    // findChild must return null, so these widgets are never made at all rather than made and
    // hidden; Label3(1) stands for the cells.
    for (const char *name : {"cmdhelp", "cmdweethet", "txtmemohulp", "lblhint", "frame100veld", "Label3(1)"})
        QVERIFY2(!d.findChild<QWidget *>(QLatin1String(name)), name);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
