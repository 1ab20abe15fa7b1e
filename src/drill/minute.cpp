/*
 * Runs one drill minute as a state machine. start moves BeforeFirstMinute or Judged to Running,
 * draws a problem and resets the countdown and score. The window's timers call countdownTick and
 * fallTick, which act only while Running. A correct answer draws a new problem and raises both
 * counts, and the tick after the last second judges the minute and offers Stop.
 */
#include "drill/minute.h"

#include "platform/counts.h"
#include "platform/numbers.h"
#include "platform/randomsource.h"

DrillMinute::DrillMinute(const ExerciseKind &kind, QObject *parent)
    : QObject(parent), kind_(kind)
{
}

void DrillMinute::setState(State state)
{
    // Setting the same state again emits nothing, so the window only redraws on real changes.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state_);
}

void DrillMinute::setStopOffered(bool offered)
{
    if (stopOffered_ == offered)
        return;
    stopOffered_ = offered;
    emit stopOfferedChanged();
}

void DrillMinute::activate(qint16 exercisesMade)
{
    // Kinds that offer Stop before the first minute keep the offer as it stands; the others hide
    // Stop whenever the window comes to the front.
    if (!kind_.minute.stopBeforeFirstMinute)
        setStopOffered(false);
    exercisesMade_ = exercisesMade;
}

void DrillMinute::start()
{
    if (state_ != State::BeforeFirstMinute && state_ != State::Judged)
        return;
    setStopOffered(false);
    setState(State::Running);
    newProblem();
    secondsLeft_ = secondsPerMinute; // the countdown label keeps its text until the first tick
    correct_ = 0;
    shownScore_ = 0;
    emit scoreChanged();
}

void DrillMinute::countdownTick()
{
    if (state_ != State::Running)
        return;
    // With 60 seconds, ticks count 60 down to 0, and the 61st tick ends the minute.
    if (secondsLeft_ != 0) {
        --secondsLeft_;
        emit secondsChanged();
    } else {
        endOfMinute();
    }
}

void DrillMinute::fallTick()
{
    if (state_ != State::Running)
        return;
    top_ += kind_.minute.fallStep;
    emit problemMoved();
    // With area height 3000 and problem height 400, a top of 2700 gives 3100 > 3000, so a new
    // problem starts at the top.
    if (top_ + area_.problemHeight > area_.height)
        newProblem();
}

DrillMinute::Answer DrillMinute::answer(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return Answer::Ignored;
    if (!numbers::isNumeric(text, locale))
        return Answer::NotNumeric;
    // Before the first Start there is no problem to answer, and after the minute
    // the answer box takes no input: nothing counts then.
    if (state_ != State::Running)
        return Answer::Ignored;
    if (numbers::value(text, locale) != expectedAnswer_)
        return Answer::Wrong;
    newProblem();
    exercisesMade_ = counts::increment(exercisesMade_);
    correct_ = counts::increment(correct_);
    shownScore_ = correct_;
    emit scoreChanged();
    return Answer::Correct;
}

void DrillMinute::openHelp()
{
    if (state_ == State::Running && kind_.hasHundredField)
        setState(State::HelpShown);
}

void DrillMinute::closeHelp()
{
    if (state_ == State::HelpShown)
        setState(State::Running);
}

qint16 DrillMinute::stop()
{
    // Without the offer nothing is reset, but the count is still handed back.
    if (!stopOffered_)
        return exercisesMade_;
    shownScore_ = 0; // correct itself keeps its value until the next Start
    emit scoreChanged();
    return exercisesMade_;
}

void DrillMinute::setCounts(qint16 exercisesMade, qint16 correct)
{
    exercisesMade_ = exercisesMade;
    correct_ = correct;
}

void DrillMinute::newProblem()
{
    RandomSource &random = randomSource();
    random.reseedFromClock();
    problem_ = drawProblem(kind_.problem, random);
    expectedAnswer_ = answerOf(kind_.problem.operation, problem_);
    problemText_ = ::problemText(kind_.problem, problem_);
    const float r = random.next();
    // With width 5000, problem width 1000 and r 0.5, the problem starts at 2000.
    left_ = static_cast<float>((area_.width - area_.problemWidth) * r);
    top_ = 0;
    emit problemChanged();
}

void DrillMinute::endOfMinute()
{
    // Stop is not offered while Running, so the shown score here equals this minute's correct
    // answers.
    judgement_ = judge(shownScore_, kind_.judgement);
    setStopOffered(true);
    setState(State::Judged);
}
