// A drill window over its minute: what it shows in each state of the minute (the
// rules of the minute itself are the minute's own tests), the answer box with its
// message box, the clear button, Stop and the count that travels from drill to
// drill, the window given back and built again, and the real timers.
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

    void theWindowShowsItsMinute_data();
    void theWindowShowsItsMinute();
    void stopBeforeTheFirstMinute();
    void typedAnswers_data();
    void typedAnswers();
    void nonNumericAnswerShowsTheMessage();
    void clearButtonEmptiesTheBox();
    void problemStartsAtARandomPlaceInside();
    void countTravelsFromDrillToDrill();
    void windowComesBackWithItsLastJudgement();
    void aClosedDrillIsBuiltAgainAsItWas_data();
    void aClosedDrillIsBuiltAgainAsItWas();
    void realTimersDriveTheMinute();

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

void TestDrill::theWindowShowsItsMinute_data()
{
    // The minute is brought to a state through the window's own handlers: Start,
    // right answers, a typed text, fall ticks, countdown ticks, the help, Start again.
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("falls");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("startedAgain");
    // What the window shows of it.
    QTest::addColumn<QStringList>("seen"); // of the controls that come and go
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("clock");    // the seconds left
    QTest::addColumn<QString>("answer");   // left in the answer box
    QTest::addColumn<bool>("answerEnabled");
    QTest::addColumn<QString>("judgement");

    const QString start = QStringLiteral("cmdStart"), stop = QStringLiteral("Cmdstop"),
                  cover = QStringLiteral("Picpaddestoel"), problem = QStringLiteral("lblvalprobleem"),
                  clear = QStringLiteral("cmdoeifout"), help = QStringLiteral("cmdhelp"), box = QStringLiteral("txtAntwoord");
    const QStringList before{start, cover, box}, running{problem, clear, help, box};
    const QStringList helpShown{problem, QStringLiteral("cmdweethet"), QStringLiteral("frame100veld"),
                                QStringLiteral("txtmemohulp"), QStringLiteral("lblhint")};
    auto judged = [&](const char *pencil) { return before + QStringList{stop, QStringLiteral("Lblmemo"), QLatin1String(pencil)}; };

    //                                          form        started right typed falls secs  help   again
    QTest::newRow("before the first minute") << "train50" << false << 0 << "0" << 0 << 0 << false << false
        << before << start << "0" << "60" << "0" << true << "";
    QTest::newRow("before, Stop offered") << "frmtene" << false << 0 << "" << 0 << 0 << false << false
        << before + QStringList{stop} << start << "0" << "60" << "" << true << "";
    QTest::newRow("just started") << "train50" << true << 0 << "" << 0 << 0 << false << false
        << running << box << "0" << "60" << "" << true << "";
    QTest::newRow("running") << "train70" << true << 3 << "1" << 100 << 10 << false << false
        << running << box << "3" << "50" << "1" << true << "";
    QTest::newRow("a new problem at the bottom") << "train70" << true << 0 << "1" << 190 << 0 << false << false
        << running << box << "0" << "60" << "" << true << "";
    QTest::newRow("help") << "train90" << true << 2 << "" << 5 << 48 << true << false
        << helpShown << "frame100veld" << "2" << "12" << "" << true << "";
    QTest::newRow("judged red") << "train80" << true << 7 << "3" << 0 << 61 << false << false
        << judged("Imgpotloodrood") << start << "7" << "0" << "3" << false << " Nog wat oefenen";
    QTest::newRow("judged yellow") << "teleen" << true << 14 << "" << 0 << 61 << false << false
        << judged("Imgpotloodgeel") << start << "14" << "0" << "" << false << " Dat is zeer goed";
    QTest::newRow("judged blue") << "frmde" << true << 21 << "" << 0 << 61 << false << false
        << judged("Imgpotloodblauw") << start << "21" << "0" << "" << false << "Dat is turbosnel ";
    QTest::newRow("judged green") << "train40" << true << 25 << "" << 0 << 61 << false << false
        << judged("Imgpotloodgroen") << start << "25" << "0" << "" << false << "Dat is SUPER ";
    QTest::newRow("a second minute before its first tick") << "train80" << true << 7 << "" << 0 << 61 << false << true
        << running << box << "0" << "0" << "" << true << "";
}

void TestDrill::theWindowShowsItsMinute()
{
    QFETCH(QString, form);
    QFETCH(bool, started);
    QFETCH(int, rightAnswers);
    QFETCH(QString, typed);
    QFETCH(int, falls);
    QFETCH(int, seconds);
    QFETCH(bool, help);
    QFETCH(bool, startedAgain);
    QFETCH(QStringList, seen);
    QFETCH(QString, focus);
    QFETCH(QString, score);
    QFETCH(QString, clock);
    QFETCH(QString, answer);
    QFETCH(bool, answerEnabled);
    QFETCH(QString, judgement);

    DrillWindow &d = open(form);
    if (started)
        d.onStartClicked();
    for (int i = 0; i < rightAnswers; ++i)
        QTest::keyClicks(this->answer(d), QString::number(d.minute().expectedAnswer()));
    QTest::keyClicks(this->answer(d), typed);
    for (int i = 0; i < falls; ++i)
        d.onFallTick();
    for (int i = 0; i < seconds; ++i)
        d.onCountdownTick();
    if (help)
        d.onHelpClicked();
    if (startedAgain)
        d.onStartClicked();

    for (const char *name : {"cmdStart", "Cmdstop", "Picpaddestoel", "lblvalprobleem", "cmdoeifout", "cmdhelp",
                             "cmdweethet", "frame100veld", "txtmemohulp", "lblhint", "Lblmemo", "txtAntwoord",
                             "Imgpotloodrood", "Imgpotloodgroen", "Imgpotloodgeel", "Imgpotloodblauw"}) {
        const auto *w = d.findChild<QWidget *>(QLatin1String(name));
        if ((w && w->isVisible()) != seen.contains(QLatin1String(name)))
            QFAIL(qPrintable(QStringLiteral("%1 is %2").arg(QLatin1String(name), w && w->isVisible() ? "seen" : "not seen")));
    }
    QVERIFY(d.focusWidget());
    QCOMPARE(d.focusWidget()->objectName(), focus);
    QCOMPARE(caption(d, "Lbltotaal"), score);
    QCOMPARE(caption(d, "Lblchrono"), clock);
    QCOMPARE(this->answer(d)->text(), answer);
    QCOMPARE(this->answer(d)->isEnabled(), answerEnabled);

    // The problem where the minute has it, in its words; the clock and the fall run
    // only while the minute runs; the judgement in the minute's colours.
    const DrillMinute::State state = d.minute().state();
    const bool runs = state == DrillMinute::State::Running;
    auto *problemLabel = child<QLabel>(&d, QStringLiteral("lblvalprobleem"));
    if (state != DrillMinute::State::BeforeFirstMinute) {
        QCOMPARE(problemLabel->text(), d.minute().problemText());
        QCOMPARE(problemLabel->pos(), QPoint(twips::toPx(d.minute().problemLeft()), twips::toPx(d.minute().problemTop())));
    }
    QCOMPARE(child<Ticker>(&d, QStringLiteral("Tmrchrono"))->isTicking(), runs);
    QCOMPARE(child<Ticker>(&d, QStringLiteral("tmrval"))->isTicking(), runs);
    auto *judgementLabel = child<QLabel>(&d, QStringLiteral("Lblmemo"));
    QCOMPARE(judgementLabel->text(), judgement);
    if (state == DrillMinute::State::Judged) {
        QCOMPARE(backgroundOf(judgementLabel), d.minute().judgement().background);
        QCOMPARE(judgementLabel->palette().color(QPalette::WindowText), d.minute().judgement().textColour);
    }
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("0")); // handed on only by Stop
}

void TestDrill::stopBeforeTheFirstMinute()
{
    // The one drill that offers Stop before its first minute goes back to its menu
    // with the count it was given; nothing typed before Start counted.
    Forms::start();
    Forms::session().setExercisesMade(5);
    DrillWindow &d = open(QStringLiteral("frmtene"));
    QTest::keyClicks(answer(d), QStringLiteral("0"));
    child<QToolButton>(&d, QStringLiteral("Cmdstop"))->click();
    QVERIFY(!d.isVisible());
    QVERIFY(Forms::additionMenuWindow().isVisible());
    QCOMPARE(Forms::session().exercisesMade(), qint16(5));
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("5"));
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

QTEST_MAIN(TestDrill)
#include "tst_drill.moc"
