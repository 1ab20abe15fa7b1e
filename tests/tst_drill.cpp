// A drill minute driven through its handlers: Start, the answer check with its
// message box, the clear button, the fall and the replacement at the bottom, the
// countdown, the judgement, Stop and the count that travels from drill to drill.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "platform/widgets.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using fixture::child;
using fixture::pick;

class TestDrill : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init()
    {
        fixture::freshWindows();
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    }

    void startBeginsAMinute();
    void typedAnswers_data();
    void typedAnswers();
    void nonNumericAnswerShowsTheMessage();
    void clearButtonEmptiesTheBox();
    void problemFallsAndIsReplacedAtTheBottom_data();
    void problemFallsAndIsReplacedAtTheBottom();
    void problemStartsAtARandomPlaceInside();
    void wholeMinuteThenJudgement();
    void judgementPerWindow_data();
    void judgementPerWindow();
    void countTravelsFromDrillToDrill();
    void windowComesBackWithItsLastJudgement();
    void aClosedDrillIsBuiltAgainAsItWas_data();
    void aClosedDrillIsBuiltAgainAsItWas();
    void stopBeforeTheFirstMinuteOnlyInFrmtene_data();
    void stopBeforeTheFirstMinuteOnlyInFrmtene();
    void countingStopsAtTheTop();
    void realTimersDriveTheMinute();
    void noPointBeforeTheFirstStart_data();
    void noPointBeforeTheFirstStart();

private:
    DrillWindow &open(const QString &form);
    void setProblem(DrillWindow &d, const QList<float> &randoms);
    static QLineEdit *answer(DrillWindow &d) { return child<QLineEdit>(&d, QStringLiteral("txtAntwoord")); }
    static QString caption(DrillWindow &d, const char *name) { return child<QLabel>(&d, QLatin1String(name))->text(); }
    static bool shown(DrillWindow &d, const char *name) { return child<QWidget>(&d, QLatin1String(name))->isVisible(); }
    static void runOutTheMinute(DrillWindow &d)
    {
        for (int i = 0; i < 61; ++i)
            d.onCountdownTick();
    }
};

DrillWindow &TestDrill::open(const QString &form)
{
    const ExerciseKind &kind = *findKind(form);
    MenuWindow &menu = Forms::menu(kind.menuButton.menu);
    menu.present();
    child<QAbstractButton>(&menu, QLatin1String(kind.menuButton.button))->click();
    DrillWindow &d = Forms::drill(form);
    [&] { QVERIFY(d.isVisible()); }();
    return d;
}

// Makes the next problem of the window the one these random numbers draw (the
// last number places it), by a correct answer to the current one.
void TestDrill::setProblem(DrillWindow &d, const QList<float> &randoms)
{
    auto script = std::make_unique<fixture::ScriptedRandom>(std::initializer_list<float>{});
    for (float r : randoms)
        script->push(r);
    setRandomSource(std::move(script));
    answer(d)->setText(QString::number(d.minute().expectedAnswer()));
}

void TestDrill::startBeginsAMinute()
{
    DrillWindow &d = open(QStringLiteral("train50"));
    QVERIFY(shown(d, "cmdStart"));
    QVERIFY(!shown(d, "Cmdstop"));
    QVERIFY(shown(d, "Picpaddestoel"));
    QCOMPARE(d.minute().expectedAnswer(), qint16(0));

    d.onStartClicked();
    QVERIFY(!shown(d, "cmdStart"));
    QVERIFY(!shown(d, "Cmdstop"));
    QVERIFY(!shown(d, "Picpaddestoel"));
    QVERIFY(shown(d, "cmdoeifout"));
    QVERIFY(shown(d, "cmdhelp"));
    QVERIFY(shown(d, "lblvalprobleem"));
    QVERIFY(answer(d)->isEnabled());
    QCOMPARE(d.focusWidget(), answer(d));
    auto *chrono = child<Ticker>(&d, QStringLiteral("Tmrchrono"));
    QVERIFY(chrono->isTicking());
    QCOMPARE(chrono->interval(), 1000);
    QVERIFY(child<Ticker>(&d, QStringLiteral("tmrval"))->isTicking());
    QCOMPARE(d.minute().secondsLeft(), qint16(60));
    QCOMPARE(caption(d, "Lblchrono"), QStringLiteral("60")); // the first tick writes it
    QCOMPARE(caption(d, "Lbltotaal"), QStringLiteral("0"));
    QCOMPARE(caption(d, "lblvalprobleem"),
             QStringLiteral("%1 + %2 = .").arg(d.minute().firstNumber()).arg(d.minute().secondNumber()));
    QCOMPARE(d.minute().expectedAnswer(), qint16(d.minute().firstNumber() + d.minute().secondNumber()));
    QVERIFY(d.minute().expectedAnswer() < 50);
}

void TestDrill::typedAnswers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts"); // each typed key by key, or pasted whole
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("left");      // in the box afterwards
    QTest::addColumn<int>("correct");
    // The problem is 7 + 5 = . (answer 12).
    QTest::newRow("digit by digit") << "nl_NL" << QStringList{"1", "2"} << false << "" << 1;
    QTest::newRow("wrong stays") << "nl_NL" << QStringList{"1", "3"} << false << "13" << 0;
    QTest::newRow("prefix waits") << "nl_NL" << QStringList{"1"} << false << "1" << 0;
    QTest::newRow("leading zero") << "nl_NL" << QStringList{"0", "1", "2"} << false << "" << 1;
    QTest::newRow("answer, then a new one") << "nl_NL" << QStringList{"1", "2", "1"} << false << "1" << 1;
    QTest::newRow("comma decimal") << "nl_NL" << QStringList{"12,0"} << true << "" << 1;
    QTest::newRow("point decimal") << "en_US" << QStringList{"12.0"} << true << "" << 1;
    QTest::newRow("blanks around") << "nl_NL" << QStringList{" 12 "} << true << "" << 1;
    QTest::newRow("another number") << "nl_NL" << QStringList{"120"} << true << "120" << 0;
}

void TestDrill::typedAnswers()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    QFETCH(bool, pasted);
    QFETCH(QString, left);
    QFETCH(int, correct);
    QLocale::setDefault(QLocale(locale));
    DrillWindow &d = open(QStringLiteral("train40"));
    setRandomSource(std::make_unique<fixture::ScriptedRandom>(
        std::initializer_list<float>{pick(7, 1, 39), pick(5, 1, 39), 0.5f, pick(30, 1, 39), pick(2, 1, 39), 0.5f}));
    d.onStartClicked();
    QCOMPARE(caption(d, "lblvalprobleem"), QStringLiteral("7 + 5 = ."));
    const qint16 before = d.minute().exercisesMade();
    for (const QString &t : texts) {
        if (pasted)
            answer(d)->setText(t);
        else
            QTest::keyClicks(answer(d), t);
    }
    QCOMPARE(answer(d)->text(), left);
    QCOMPARE(int(d.minute().correct()), correct);
    QCOMPARE(int(d.minute().exercisesMade()), before + correct);
    QCOMPARE(caption(d, "Lbltotaal"), QString::number(correct));
    if (correct)
        QCOMPARE(caption(d, "lblvalprobleem"), QStringLiteral("30 + 2 = ."));
}

void TestDrill::nonNumericAnswerShowsTheMessage()
{
    DrillWindow &d = open(QStringLiteral("mintrain60"));
    d.onStartClicked();
    QTest::keyClicks(answer(d), QStringLiteral("1"));
    const QString problem = caption(d, "lblvalprobleem");
    fixture::MessageBoxSpy spy;
    spy.arm();
    QTest::keyClicks(answer(d), QStringLiteral("a"));
    QCOMPARE(spy.seen, 1);
    QCOMPARE(spy.text, QStringLiteral("Je mag alleen cijfers invoegen"));
    QCOMPARE(spy.title, QStringLiteral("Let eens op !!"));
    QCOMPARE(spy.icon, QMessageBox::Information);
    QVERIFY(spy.okHeldTheFocus); // the space bar closes it, with or without a window manager
    QCOMPARE(answer(d)->text(), QString());
    QCOMPARE(d.minute().correct(), qint16(0));
    QCOMPARE(d.minute().exercisesMade(), qint16(0));
    QCOMPARE(caption(d, "lblvalprobleem"), problem); // the minute goes on with the same problem
    QVERIFY(child<Ticker>(&d, QStringLiteral("Tmrchrono"))->isTicking());
}

void TestDrill::clearButtonEmptiesTheBox()
{
    DrillWindow &d = open(QStringLiteral("train60"));
    d.onStartClicked();
    answer(d)->setText(QStringLiteral("0"));
    child<QToolButton>(&d, QStringLiteral("cmdoeifout"))->click();
    QCOMPARE(answer(d)->text(), QString());
    QCOMPARE(d.focusWidget(), answer(d));
    QCOMPARE(d.minute().correct(), qint16(0));
}

void TestDrill::problemFallsAndIsReplacedAtTheBottom_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("ticks"); // until the problem no longer fits
    QTest::newRow("20 twips") << "train70" << 20 << 190;
    QTest::newRow("30 twips in frmsom10") << "frmsom10" << 30 << 127;
}

void TestDrill::problemFallsAndIsReplacedAtTheBottom()
{
    QFETCH(QString, form);
    QFETCH(int, step);
    QFETCH(int, ticks);
    DrillWindow &d = open(form);
    d.onStartClicked();
    answer(d)->setText(QStringLiteral("1")); // a half-typed answer
    const double left = d.minute().problemLeft();
    for (int i = 1; i < ticks; ++i) {
        d.onFallTick();
        QCOMPARE(d.minute().problemTop(), double(i * step));
    }
    QCOMPARE(d.minute().problemLeft(), left);
    QCOMPARE(child<QLabel>(&d, QStringLiteral("lblvalprobleem"))->y(), twips::toPx((ticks - 1) * step));
    QCOMPARE(answer(d)->text(), QStringLiteral("1"));

    d.onFallTick(); // now it would stick out at the bottom
    QCOMPARE(d.minute().problemTop(), 0.0);
    QCOMPARE(child<QLabel>(&d, QStringLiteral("lblvalprobleem"))->y(), 0);
    QCOMPARE(answer(d)->text(), QString()); // the new problem erases it
    QCOMPARE(d.minute().correct(), qint16(0));
    QCOMPARE(d.minute().exercisesMade(), qint16(0));
    QCOMPARE(caption(d, "Lbltotaal"), QStringLiteral("0"));
}

void TestDrill::problemStartsAtARandomPlaceInside()
{
    DrillWindow &d = open(QStringLiteral("train40"));
    auto *label = child<QLabel>(&d, QStringLiteral("lblvalprobleem"));
    auto *area = child<PictureArea>(&d, QStringLiteral("Picture1"));
    setRandomSource(std::make_unique<fixture::ScriptedRandom>(std::initializer_list<float>{0.1f, 0.1f, 0.0f}));
    d.onStartClicked();
    QCOMPARE(d.minute().problemLeft(), 0.0);
    QCOMPARE(label->x(), 0);
    setProblem(d, {0.1f, 0.1f, std::nextafter(1.0f, 0.0f)});
    QVERIFY(d.minute().problemLeft() > 0);
    QVERIFY(d.minute().problemLeft() + 3135 <= area->scaleWidth());
    QVERIFY(label->geometry().right() < area->inner()->width());
}

void TestDrill::wholeMinuteThenJudgement()
{
    DrillWindow &d = open(QStringLiteral("train80"));
    d.onStartClicked();
    for (int i = 0; i < 7; ++i)
        QTest::keyClicks(answer(d), QString::number(d.minute().expectedAnswer()));
    QCOMPARE(caption(d, "Lbltotaal"), QStringLiteral("7"));
    for (int s = 59; s >= 0; --s) {
        d.onCountdownTick();
        QCOMPARE(caption(d, "Lblchrono"), QString::number(s));
        QVERIFY(!shown(d, "Lblmemo"));
    }
    answer(d)->setText(QStringLiteral("3"));
    d.onCountdownTick(); // the 61st second ends the minute
    QVERIFY(shown(d, "Lblmemo"));
    QCOMPARE(caption(d, "Lblmemo"), QStringLiteral(" Nog wat oefenen"));
    QCOMPARE(backgroundOf(child<QLabel>(&d, QStringLiteral("Lblmemo"))), QColor(255, 0, 0));
    for (const char *p : {"Imgpotloodrood", "Imgpotloodgroen", "Imgpotloodgeel", "Imgpotloodblauw"})
        QCOMPARE(shown(d, p), qstrcmp(p, "Imgpotloodrood") == 0);
    QVERIFY(shown(d, "cmdStart"));
    QVERIFY(shown(d, "Cmdstop"));
    QVERIFY(shown(d, "Picpaddestoel"));
    QVERIFY(!shown(d, "lblvalprobleem"));
    QVERIFY(!shown(d, "cmdoeifout"));
    QVERIFY(!shown(d, "cmdhelp"));
    QVERIFY(!answer(d)->isEnabled());
    QCOMPARE(answer(d)->text(), QStringLiteral("3"));
    QVERIFY(!child<Ticker>(&d, QStringLiteral("Tmrchrono"))->isTicking());
    QVERIFY(!child<Ticker>(&d, QStringLiteral("tmrval"))->isTicking());
    QCOMPARE(d.minute().exercisesMade(), qint16(7)); // handed back only by Stop
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("0"));

    // A second minute: the old judgement goes, the clock reads 0 until it ticks.
    d.onStartClicked();
    QVERIFY(!shown(d, "Lblmemo"));
    QVERIFY(!shown(d, "Imgpotloodrood"));
    QCOMPARE(caption(d, "Lblchrono"), QStringLiteral("0"));
    QCOMPARE(caption(d, "Lbltotaal"), QStringLiteral("0"));
    d.onCountdownTick();
    QCOMPARE(caption(d, "Lblchrono"), QStringLiteral("59"));
}

void TestDrill::judgementPerWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pencil");
    QTest::newRow("25 super") << "train40" << 25 << "Dat is SUPER " << "Imgpotloodgroen";
    QTest::newRow("24 addition") << "train100" << 24 << "Dat is SUPER" << "Imgpotloodgroen";
    QTest::newRow("24 mintrain40") << "mintrain40" << 24 << "Dat is SUPER" << "Imgpotloodgroen";
    QTest::newRow("24 frmminde") << "frmminde" << 24 << "Dat is SUPER" << "Imgpotloodgroen";
    QTest::newRow("24 mintrain70") << "mintrain70" << 24 << "dat is SUPER" << "Imgpotloodgroen";
    QTest::newRow("24 frmmindt") << "frmmindt" << 24 << "dat is SUPER" << "Imgpotloodgroen";
    QTest::newRow("21 turbo") << "frmde" << 21 << "Dat is turbosnel " << "Imgpotloodblauw";
    QTest::newRow("14 yellow") << "teleen" << 14 << " Dat is zeer goed" << "Imgpotloodgeel";
    QTest::newRow("0 too slow") << "frmsom10" << 0 << " Dat is te traag" << "Imgpotloodrood";
    QTest::newRow("lowered 22") << "frmminsom100" << 22 << "Dat is SUPER " << "Imgpotloodgroen";
    QTest::newRow("lowered 21") << "frmminsom100" << 21 << "dat is SUPER" << "Imgpotloodgroen";
    QTest::newRow("lowered 20") << "frmminsom100" << 20 << "Dat is turbosnel " << "Imgpotloodblauw";
    QTest::newRow("lowered 3") << "frmminsom100" << 3 << " Dat is te traag" << "Imgpotloodrood";
}

void TestDrill::judgementPerWindow()
{
    QFETCH(QString, form);
    QFETCH(int, score);
    QFETCH(QString, text);
    QFETCH(QString, pencil);
    DrillWindow &d = open(form);
    d.onStartClicked();
    for (int i = 0; i < score; ++i)
        QTest::keyClicks(answer(d), QString::number(d.minute().expectedAnswer()));
    QCOMPARE(caption(d, "Lbltotaal"), QString::number(score));
    runOutTheMinute(d);
    QCOMPARE(caption(d, "Lblmemo"), text);
    for (const char *p : {"Imgpotloodrood", "Imgpotloodgroen", "Imgpotloodgeel", "Imgpotloodblauw"})
        QCOMPARE(shown(d, p), pencil == QLatin1String(p));
}

void TestDrill::countTravelsFromDrillToDrill()
{
    Forms::start();
    DrillWindow &a = open(QStringLiteral("train50"));
    a.onStartClicked();
    for (int i = 0; i < 3; ++i)
        QTest::keyClicks(answer(a), QString::number(a.minute().expectedAnswer()));
    runOutTheMinute(a);
    a.onStartClicked(); // a second minute in the same window adds on
    QTest::keyClicks(answer(a), QString::number(a.minute().expectedAnswer()));
    runOutTheMinute(a);
    child<QToolButton>(&a, QStringLiteral("Cmdstop"))->click();
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("4"));
    QCOMPARE(caption(a, "Lbltotaal"), QStringLiteral("0"));
    QCOMPARE(a.minute().correct(), qint16(1));
    QVERIFY(!a.isVisible());
    QVERIFY(Forms::additionMenuWindow().isVisible());
    QVERIFY(Forms::additionMenuWindow().isEnabled());

    // Another drill, on the other menu, continues from there.
    Forms::additionMenuWindow().onEndClicked();
    Forms::choiceWindow().onMinClicked();
    DrillWindow &b = open(QStringLiteral("mintrain30"));
    QCOMPARE(b.minute().exercisesMade(), qint16(4));
    b.onStartClicked();
    for (int i = 0; i < 2; ++i)
        QTest::keyClicks(answer(b), QString::number(b.minute().expectedAnswer()));
    runOutTheMinute(b);
    b.onStopClicked();
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("6"));
    QVERIFY(Forms::subtractionMenuWindow().isVisible());
    QVERIFY(Forms::subtractionMenuWindow().isEnabled());
    QVERIFY(!Forms::mainWindow().inputEnabled());

    // The first drill, opened again, reads the new count.
    Forms::subtractionMenuWindow().onEndClicked();
    Forms::choiceWindow().onPlusClicked();
    QCOMPARE(open(QStringLiteral("train50")).minute().exercisesMade(), qint16(6));
}

void TestDrill::windowComesBackWithItsLastJudgement()
{
    DrillWindow &d = open(QStringLiteral("frmminsom10"));
    d.onStartClicked();
    answer(d)->setText(QStringLiteral("1"));
    runOutTheMinute(d);
    d.onStopClicked();
    // The window gave its widgets back; it is built again from its model.
    QVERIFY(!Forms::existing(QStringLiteral("frmminsom10")));
    DrillWindow &again = open(QStringLiteral("frmminsom10"));
    QVERIFY(shown(again, "Lblmemo"));
    QVERIFY(shown(again, "Imgpotloodrood"));
    QVERIFY(shown(again, "Picpaddestoel"));
    QVERIFY(!answer(again)->isEnabled());
    QCOMPARE(answer(again)->text(), QString()); // this window empties its box on activation
    QCOMPARE(caption(again, "Lblchrono"), QStringLiteral("0"));
    QVERIFY(!shown(again, "Cmdstop"));
    QVERIFY(shown(again, "cmdStart"));
}

void TestDrill::aClosedDrillIsBuiltAgainAsItWas_data()
{
    QTest::addColumn<QString>("form");
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName);
}

void TestDrill::aClosedDrillIsBuiltAgainAsItWas()
{
    // The same minute twice from the same seed: once the window is kept over Stop
    // (its count handed over, hidden and shown again), once it gives its widgets
    // back at Stop and is built again from its model. The two look the same to the
    // pixel: score, seconds, judgement and pencil, the tip, what was typed, the clock.
    QFETCH(QString, form);
    const QDateTime moment(QDate(2026, 9, 30), QTime(10, 30, 0));
    auto play = [this](DrillWindow &d) {
        d.onStartClicked();
        for (int i = 0; i < 3; ++i)
            QTest::keyClicks(answer(d), QString::number(d.minute().expectedAnswer()));
        d.onMouseOverStart();
        d.onMouseOverClear();
        d.showClock(QDateTime(QDate(2026, 9, 29), QTime(9, 0, 0)));
        answer(d)->setText(QStringLiteral("1"));
        runOutTheMinute(d);
    };
    DrillWindow &kept = open(form);
    play(kept);
    Forms::session().setExercisesMade(kept.minute().stop());
    kept.dismiss();
    kept.present();
    kept.showClock(moment);
    const QImage keptLooks = kept.grab().toImage();

    fixture::freshWindows();
    DrillWindow &first = open(form);
    play(first);
    first.onStopClicked();
    DrillWindow &rebuilt = open(form);
    QVERIFY(&rebuilt != &first);
    rebuilt.showClock(moment);
    QCOMPARE(rebuilt.grab().toImage(), keptLooks);
}

void TestDrill::stopBeforeTheFirstMinuteOnlyInFrmtene_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("stop");
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName) << (qstrcmp(k.formName, "frmtene") == 0);
}

void TestDrill::stopBeforeTheFirstMinuteOnlyInFrmtene()
{
    QFETCH(QString, form);
    QFETCH(bool, stop);
    DrillWindow &d = open(form);
    QCOMPARE(shown(d, "Cmdstop"), stop);
    QVERIFY(shown(d, "cmdStart"));
    if (stop) {
        d.onStopClicked();
        QVERIFY(!d.isVisible());
        QVERIFY(Forms::additionMenuWindow().isVisible());
    }
}

void TestDrill::countingStopsAtTheTop()
{
    DrillWindow &d = open(QStringLiteral("train90"));
    d.onStartClicked();
    d.minute().setCounts(32767, 32767);
    QTest::keyClicks(answer(d), QString::number(d.minute().expectedAnswer()));
    QCOMPARE(d.minute().exercisesMade(), qint16(32767));
    QCOMPARE(d.minute().correct(), qint16(32767));
    QCOMPARE(caption(d, "Lbltotaal"), QStringLiteral("32767"));
    runOutTheMinute(d);
    QCOMPARE(caption(d, "Lblmemo"), QStringLiteral("Dat is SUPER "));
    d.onStopClicked();
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("32767"));
}

void TestDrill::realTimersDriveTheMinute()
{
    // The other tests call the tick handlers themselves; here the timers run, so
    // that a timer that is never started or never connected shows.
    Ticker::setManualMode(false);
    const auto manualAgain = qScopeGuard([] {
        Ticker::setManualMode(true);
        Forms::reset();
    });
    DrillWindow &d = open(QStringLiteral("train40"));
    auto *chrono = child<Ticker>(&d, QStringLiteral("Tmrchrono"));
    auto *fall = child<Ticker>(&d, QStringLiteral("tmrval"));
    auto *clock = child<Ticker>(&d, QStringLiteral("Timer1"));
    QVERIFY(clock->property("active").toBool());
    QVERIFY(!fall->property("active").toBool());
    QVERIFY(chrono->property("enabled").toBool());
    QVERIFY(!chrono->property("active").toBool()); // on, but silent without an interval
    QCOMPARE(chrono->property("interval").toInt(), 0);

    d.onStartClicked();
    QVERIFY(chrono->property("active").toBool());
    QCOMPARE(chrono->property("interval").toInt(), 1000);
    QVERIFY(fall->property("active").toBool());
    QCOMPARE(fall->property("interval").toInt(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(d.minute().problemTop() >= 40, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(caption(d, "Lblchrono"), QStringLiteral("59"), 3000);
    QVERIFY(caption(d, "Lblnu") != QLatin1String("#"));
    QVERIFY(caption(d, "Lblmoment") != QLatin1String("#"));

    d.onHelpClicked();
    QVERIFY(!chrono->property("active").toBool());
    QVERIFY(!fall->property("active").toBool());
}

void TestDrill::noPointBeforeTheFirstStart_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("stopOffered");
    QTest::newRow("a timed drill") << "train40" << false;
    QTest::newRow("Stop offered before Start") << "frmtene" << true;
}

void TestDrill::noPointBeforeTheFirstStart()
{
    QFETCH(QString, form);
    QFETCH(bool, stopOffered);
    Forms::start();
    Forms::session().setExercisesMade(5);
    DrillWindow &d = open(form);
    // The box takes input before the first minute, but the expected answer is
    // still 0 and no problem is shown: nothing may count.
    QVERIFY(answer(d)->isEnabled());
    QTest::keyClicks(answer(d), QStringLiteral("0"));
    QCOMPARE(d.minute().correct(), qint16(0));
    QCOMPARE(d.minute().exercisesMade(), qint16(5));
    QCOMPARE(caption(d, "Lbltotaal"), QStringLiteral("0"));
    QVERIFY(!shown(d, "lblvalprobleem"));
    QVERIFY(shown(d, "Picpaddestoel"));
    QVERIFY(!child<Ticker>(&d, QStringLiteral("tmrval"))->isTicking());
    QCOMPARE(shown(d, "Cmdstop"), stopOffered);
    if (stopOffered) {
        d.onStopClicked();
        QVERIFY(!d.isVisible());
        QCOMPARE(Forms::session().exercisesMade(), qint16(5));
    }
}

QTEST_MAIN(TestDrill)
#include "tst_drill.moc"
