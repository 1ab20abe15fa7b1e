// The minute of a drill window as a model, without any window: its states, the
// answer check, the countdown, the fall, the help's pause, Stop and the judgement
// of every one of the 24 kinds, the counts at their top.
#include "drill/minute.h"
#include "scripted.h"

#include <QSignalSpy>
#include <QtTest>

using State = DrillMinute::State;
using Answer = DrillMinute::Answer;
using fixture::pick;

namespace {

// The falling area of the reference window: 381 x 285 pixels inside its border,
// a problem label of 209 x 33 pixels.
constexpr DrillMinute::FallingArea kArea{.width = 5715, .height = 4275, .problemWidth = 3135, .problemHeight = 495};

// Wraps one DrillMinute for the kind found by its form name and gives it the reference falling
// area at once, so the problem's left edge and the bottom of the fall have bounds.
struct Minute
{
    explicit Minute(const char *form) : minute(*findKind(QLatin1String(form))) { minute.setFallingArea(kArea); }
    // Answers with the expected answer each time. Every such answer must count as Correct, which
    // also brings the next problem.
    void answerCorrectly(int times)
    {
        for (int i = 0; i < times; ++i)
            QCOMPARE(minute.answer(QString::number(minute.expectedAnswer())), Answer::Correct);
    }
    // Ticks once more than secondsPerMinute. The first 60 ticks count down to 0 and the last one
    // judges the minute, as countdownEndsOnTheSixtyFirstTick checks.
    void runOut()
    {
        for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
            minute.countdownTick();
    }
    DrillMinute minute;
};

} // namespace

class TestMinute : public QObject
{
    Q_OBJECT
private slots:
    // Before each test function, the random source is replaced by a ClockRandom built from fixed
    // values. The default locale is set to Dutch, under which the answers row 12,0 counts as
    // Correct.
    void init()
    {
        setRandomSource(std::make_unique<ClockRandom>(777, [] { return quint64(42); }));
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    }

    void startBeginsTheMinute();
    void answers_data();
    void answers();
    void nothingCountsBeforeTheFirstStart_data();
    void nothingCountsBeforeTheFirstStart();
    void countdownEndsOnTheSixtyFirstTick();
    void fallReplacesTheProblemAtTheBottom_data();
    void fallReplacesTheProblemAtTheBottom();
    void helpPausesTheMinute();
    void stopIsOfferedAfterAMinute_data();
    void stopIsOfferedAfterAMinute();
    void judgementOfEveryKind_data();
    void judgementOfEveryKind();
    void countsStopAtTheTop();
};

// Start moves from BeforeFirstMinute to Running with exactly one state signal and one problem
// signal. The countdown is at 60 but not yet announced, and the problem sits at the top; train50
// draws sums below 50.
void TestMinute::startBeginsTheMinute()
{
    Minute m("train50");
    QSignalSpy states(&m.minute, &DrillMinute::stateChanged);
    QSignalSpy problems(&m.minute, &DrillMinute::problemChanged);
    QSignalSpy seconds(&m.minute, &DrillMinute::secondsChanged);
    QCOMPARE(m.minute.state(), State::BeforeFirstMinute);
    m.minute.start();
    QCOMPARE(m.minute.state(), State::Running);
    QCOMPARE(states.size(), 1);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(seconds.size(), 0); // the countdown's label keeps its text until the first tick
    QCOMPARE(m.minute.secondsLeft(), qint16(60));
    QCOMPARE(m.minute.correct(), qint16(0));
    QCOMPARE(m.minute.shownScore(), qint16(0));
    QCOMPARE(m.minute.problemTop(), 0.0);
    // The left edge lies between 0 and 5715 − 3135 = 2580, so the whole label fits across the
    // area.
    QVERIFY(m.minute.problemLeft() >= 0 && m.minute.problemLeft() <= kArea.width - kArea.problemWidth);
    QCOMPARE(m.minute.expectedAnswer(), qint16(m.minute.firstNumber() + m.minute.secondNumber()));
    QVERIFY(m.minute.expectedAnswer() < 50);
    QCOMPARE(m.minute.problemText(), QStringLiteral("%1 + %2 = .").arg(m.minute.firstNumber()).arg(m.minute.secondNumber()));
    // A second start while running draws no new problem.
    m.minute.start(); // no second start while the minute runs
    QCOMPARE(problems.size(), 1);
}

void TestMinute::answers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DrillMinute::Answer>("result");
    // The problem is 7 + 5 = . (answer 12).
    QTest::newRow("empty") << "" << Answer::Ignored;
    QTest::newRow("right") << "12" << Answer::Correct;
    QTest::newRow("leading zero") << "012" << Answer::Correct;
    QTest::newRow("decimal comma") << "12,0" << Answer::Correct;
    // A prefix of the answer is judged at once as Wrong; nothing waits for more digits.
    QTest::newRow("prefix") << "1" << Answer::Wrong;
    QTest::newRow("wrong") << "13" << Answer::Wrong;
    QTest::newRow("letter") << "1a" << Answer::NotNumeric;
    QTest::newRow("lone sign") << "-" << Answer::NotNumeric;
}

void TestMinute::answers()
{
    QFETCH(QString, text);
    QFETCH(DrillMinute::Answer, result);
    // The scripted draws give 7 + 5 for the first problem and 30 + 2 for the next, so the problem
    // text after a correct answer is known.
    setRandomSource(std::make_unique<fixture::ScriptedRandom>(
        std::initializer_list<float>{pick(7, 1, 39), pick(5, 1, 39), 0.5f, pick(30, 1, 39), pick(2, 1, 39), 0.5f}));
    Minute m("train40");
    // activate(5) puts the exercises made at 5. Only a Correct answer adds one (5 + 1 = 6), raises
    // correct and the shown score, emits scoreChanged and moves on to 30 + 2.
    m.minute.activate(5);
    m.minute.start();
    QSignalSpy score(&m.minute, &DrillMinute::scoreChanged);
    QCOMPARE(m.minute.answer(text), result);
    // point is 1 for Correct and 0 for every other result, so the same comparisons cover all rows.
    const int point = result == Answer::Correct;
    QCOMPARE(int(m.minute.correct()), point);
    QCOMPARE(int(m.minute.exercisesMade()), 5 + point);
    QCOMPARE(int(m.minute.shownScore()), point);
    QCOMPARE(score.size(), point);
    QCOMPARE(m.minute.problemText(), point ? QStringLiteral("30 + 2 = .") : QStringLiteral("7 + 5 = ."));
}

void TestMinute::nothingCountsBeforeTheFirstStart_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("a timed drill") << "train40";
    QTest::newRow("the drill with Stop before Start") << "frmtene";
}

void TestMinute::nothingCountsBeforeTheFirstStart()
{
    QFETCH(QString, form);
    Minute m(form.toLatin1().constData());
    m.minute.activate(3);
    QSignalSpy problems(&m.minute, &DrillMinute::problemChanged);
    // The expected answer is still 0 before the first problem.
    QCOMPARE(m.minute.expectedAnswer(), qint16(0));
    // Even 0, the expected answer while there is no problem, is ignored before the first start.
    QCOMPARE(m.minute.answer(QStringLiteral("0")), Answer::Ignored);
    QCOMPARE(m.minute.answer(QStringLiteral("x")), Answer::NotNumeric); // still told that only digits count
    // Neither tick draws a problem or changes the state before start.
    m.minute.fallTick();
    m.minute.countdownTick();
    QCOMPARE(problems.size(), 0);
    QCOMPARE(m.minute.exercisesMade(), qint16(3));
    QCOMPARE(m.minute.correct(), qint16(0));
    QCOMPARE(m.minute.state(), State::BeforeFirstMinute);
    // Where Stop is offered before the first minute, it hands back the count unchanged.
    QCOMPARE(m.minute.stopOffered(), form == QLatin1String("frmtene"));
    // stop returns the exercises made, 3, whether or not Stop is offered.
    QCOMPARE(m.minute.stop(), qint16(3));
}

void TestMinute::countdownEndsOnTheSixtyFirstTick()
{
    Minute m("mintrain70");
    m.minute.start();
    m.answerCorrectly(2);
    QSignalSpy seconds(&m.minute, &DrillMinute::secondsChanged);
    // Ticks 1 to 60 lower secondsLeft one by one, from 59 down to 0, and each emits secondsChanged
    // while the minute keeps running.
    for (int s = 59; s >= 0; --s) {
        m.minute.countdownTick();
        QCOMPARE(m.minute.secondsLeft(), qint16(s));
        QCOMPARE(m.minute.state(), State::Running);
    }
    QCOMPARE(seconds.size(), 60);
    // The 61st tick emits no seconds signal and judges the minute; two correct answers give band
    // 9.
    m.minute.countdownTick();
    QCOMPARE(m.minute.state(), State::Judged);
    QCOMPARE(seconds.size(), 60);
    QCOMPARE(m.minute.judgement().band, 9);
    // Nothing runs after the minute: no tick, no fall, no answer.
    const QString problem = m.minute.problemText();
    m.minute.countdownTick();
    m.minute.fallTick();
    QCOMPARE(m.minute.answer(QString::number(m.minute.expectedAnswer())), Answer::Ignored);
    QCOMPARE(m.minute.problemText(), problem);
    QCOMPARE(m.minute.correct(), qint16(2));
    QCOMPARE(m.minute.exercisesMade(), qint16(2)); // handed back only by Stop
    // A new minute starts from 60 with a score of 0.
    m.minute.start();
    QCOMPARE(m.minute.secondsLeft(), qint16(60));
    QCOMPARE(m.minute.shownScore(), qint16(0));
}

void TestMinute::fallReplacesTheProblemAtTheBottom_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("ticks"); // until the problem no longer fits
    // The problem stays while its top is at most 4275 − 495 = 3780. At 20 twips a tick, 189 ticks
    // reach 3780 and the 190th would pass it; at 30, 126 ticks reach 3780 and the 127th would pass
    // it.
    QTest::newRow("20 twips") << "train70" << 20 << 190;
    QTest::newRow("30 twips in frmsom10") << "frmsom10" << 30 << 127;
}

void TestMinute::fallReplacesTheProblemAtTheBottom()
{
    QFETCH(QString, form);
    QFETCH(int, step);
    QFETCH(int, ticks);
    Minute m(form.toLatin1().constData());
    m.minute.start();
    QSignalSpy problems(&m.minute, &DrillMinute::problemChanged);
    QSignalSpy moves(&m.minute, &DrillMinute::problemMoved);
    const double left = m.minute.problemLeft();
    // Ticks 1 to ticks − 1 only move the problem down, e.g. 189 × 20 = 3780, keeping its left edge
    // and drawing no new problem.
    for (int i = 1; i < ticks; ++i)
        m.minute.fallTick();
    QCOMPARE(m.minute.problemTop(), double((ticks - 1) * step));
    QCOMPARE(m.minute.problemLeft(), left);
    QCOMPARE(problems.size(), 0);
    // The tick that would push the label past the bottom also emits problemMoved, so moves counts
    // every tick. It then places a new problem at the top without counting one as made or correct.
    m.minute.fallTick();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(moves.size(), ticks);
    QCOMPARE(m.minute.problemTop(), 0.0);
    QCOMPARE(m.minute.correct(), qint16(0)); // a problem at the bottom costs nothing
    QCOMPARE(m.minute.exercisesMade(), qint16(0));
}

void TestMinute::helpPausesTheMinute()
{
    Minute m("train90");
    m.minute.start();
    // 48 ticks leave 12 of the 60 seconds.
    for (int i = 0; i < 48; ++i)
        m.minute.countdownTick();
    m.minute.fallTick();
    const double top = m.minute.problemTop();
    const QString problem = m.minute.problemText();
    m.minute.openHelp();
    QCOMPARE(m.minute.state(), State::HelpShown);
    // While help is shown, neither tick changes the seconds or the problem's place, and the answer
    // below is ignored.
    for (int i = 0; i < 100; ++i) {
        m.minute.countdownTick();
        m.minute.fallTick();
    }
    QCOMPARE(m.minute.answer(QString::number(m.minute.expectedAnswer())), Answer::Ignored);
    QCOMPARE(m.minute.secondsLeft(), qint16(12));
    QCOMPARE(m.minute.problemTop(), top);
    QCOMPARE(m.minute.problemText(), problem);
    // Closing help resumes where the minute paused: the next tick goes from 12 to 11.
    m.minute.closeHelp();
    QCOMPARE(m.minute.state(), State::Running);
    m.minute.countdownTick();
    QCOMPARE(m.minute.secondsLeft(), qint16(11));

    // The place-value kinds have no help.
    Minute placeValue("frmde");
    placeValue.minute.start();
    placeValue.minute.openHelp();
    QCOMPARE(placeValue.minute.state(), State::Running);
}

void TestMinute::stopIsOfferedAfterAMinute_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("beforeTheFirstMinute");
    // One row per catalogue kind; only frmtene offers Stop before its first minute.
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName) << (qstrcmp(k.formName, "frmtene") == 0);
}

void TestMinute::stopIsOfferedAfterAMinute()
{
    QFETCH(QString, form);
    QFETCH(bool, beforeTheFirstMinute);
    Minute m(form.toLatin1().constData());
    // activate(0) puts the count of exercises made at 0.
    m.minute.activate(0);
    QCOMPARE(m.minute.stopOffered(), beforeTheFirstMinute);
    m.minute.start();
    QVERIFY(!m.minute.stopOffered());
    m.answerCorrectly(3);
    // While running, Stop is not offered but still returns the exercises made: 0 at activation
    // plus 3 correct answers.
    QCOMPARE(m.minute.stop(), qint16(3)); // not offered: nothing happens
    QCOMPARE(m.minute.shownScore(), qint16(3));
    m.runOut();
    QVERIFY(m.minute.stopOffered());
    // After the minute, Stop returns the same count and clears the shown score to 0.
    QCOMPARE(m.minute.stop(), qint16(3));
    QCOMPARE(m.minute.shownScore(), qint16(0));
    QCOMPARE(m.minute.correct(), qint16(3)); // kept until the next Start
    // Shown again, the window offers Stop only where it does before a minute.
    m.minute.activate(3);
    QCOMPARE(m.minute.stopOffered(), beforeTheFirstMinute);
    QCOMPARE(m.minute.state(), State::Judged);
}

// Five scores per kind: 24, 22, 21, 20 and 3. Most kinds write the exact top, 24, as Dat is SUPER
// with no trailing space, 22 and 21 as turbosnel with a blue pencil, and 20 as uitstekend.
// frmminsom100 moves each step down, so its 24 and 22 give Dat is SUPER with a trailing space. At
// 3 every kind gives te traag and red.
void TestMinute::judgementOfEveryKind_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pencil");
    // The windows that write the exact top score with a small d, and the one with
    // the lower thresholds (its exact top score is 21).
    const QStringList lowerCase{"mintrain30", "mintrain50", "mintrain60", "mintrain70", "mintrain80", "mintrain90",
                                "mintrain100", "frmminsom10", "frmmindt", "frmminsom100"};
    const QString lowered = QStringLiteral("frmminsom100");
    const QString green = QStringLiteral("Imgpotloodgroen"), blue = QStringLiteral("Imgpotloodblauw"),
                  red = QStringLiteral("Imgpotloodrood");
    for (const ExerciseKind &k : catalogue()) {
        const QString form = QString::fromLatin1(k.formName);
        const QString exactTop = lowerCase.contains(form) ? QStringLiteral("dat is SUPER") : QStringLiteral("Dat is SUPER");
        const bool low = form == lowered;
        // Names rows by form and score, e.g. train50 24.
        auto row = [&](int score, const QString &text, const QString &pencil) {
            QTest::addRow("%s %d", k.formName, score) << form << score << text << pencil;
        };
        row(24, low ? QStringLiteral("Dat is SUPER ") : exactTop, green);
        row(22, low ? QStringLiteral("Dat is SUPER ") : QStringLiteral("Dat is turbosnel "), low ? green : blue);
        row(21, low ? exactTop : QStringLiteral("Dat is turbosnel "), low ? green : blue);
        row(20, low ? QStringLiteral("Dat is turbosnel ") : QStringLiteral("Dat is uitstekend "), blue);
        row(3, QStringLiteral(" Dat is te traag"), red);
    }
}

void TestMinute::judgementOfEveryKind()
{
    QFETCH(QString, form);
    QFETCH(int, score);
    QFETCH(QString, text);
    QFETCH(QString, pencil);
    Minute m(form.toLatin1().constData());
    m.minute.start();
    // Gives score correct answers, then lets the minute run out so it is judged.
    m.answerCorrectly(score);
    m.runOut();
    QCOMPARE(m.minute.state(), State::Judged);
    QCOMPARE(m.minute.judgement().text, text);
    QCOMPARE(QLatin1String(m.minute.judgement().pencil), pencil);
}

void TestMinute::countsStopAtTheTop()
{
    // A count that can go no higher stays there: no wrap to a negative count, the
    // judgement still the best, Stop hands on the top.
    Minute m("train90");
    m.minute.start();
    // Both counts start at 32767, the largest qint16, so the next correct answer would be 32768,
    // one past what the type holds.
    m.minute.setCounts(32767, 32767);
    m.answerCorrectly(1);
    QCOMPARE(m.minute.exercisesMade(), qint16(32767));
    QCOMPARE(m.minute.correct(), qint16(32767));
    QCOMPARE(m.minute.shownScore(), qint16(32767));
    m.runOut();
    // A score above the top gives Dat is SUPER with its trailing space, the same text frmminsom100
    // gives at 22 and 24.
    QCOMPARE(m.minute.judgement().text, QStringLiteral("Dat is SUPER "));
    QCOMPARE(m.minute.stop(), qint16(32767));
}

// QTEST_GUILESS_MAIN starts only a QCoreApplication, since DrillMinute is tested without any
// window.
QTEST_GUILESS_MAIN(TestMinute)
#include "tst_minute.moc"
