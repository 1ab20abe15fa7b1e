#pragma once
// The minute of one drill window, without any widget: its state, the counts, the
// seconds left, the current problem and where it stands in the falling area. The
// drill window drives it with the handlers' events and renders what it emits.
#include "catalogue/exercisekind.h"
#include "catalogue/judgement.h"

#include <QLocale>
#include <QObject>

class DrillMinute : public QObject
{
    Q_OBJECT
public:
    enum class State {
        BeforeFirstMinute, // created, never started
        Running,           // the countdown and the fall run
        HelpShown,         // paused under the hundred-field
        Judged,            // the minute is over and judged (also after Stop, until the next Start)
    };
    Q_ENUM(State)

    enum class Answer {
        Ignored,    // empty, or typed while no minute runs
        NotNumeric, // the child is told that only digits count
        Wrong,      // a number, but not the answer: it stays in the box
        Correct,    // a point and a new problem
    };
    Q_ENUM(Answer)

    // The falling area as the window lays it out, in twips: its inner width and
    // height, and the width and height of the problem label.
    struct FallingArea
    {
        int width = 0;
        int height = 0;
        int problemWidth = 0;
        int problemHeight = 0;
    };

    static constexpr qint16 secondsPerMinute = 60;

    explicit DrillMinute(const ExerciseKind &kind, QObject *parent = nullptr);

    void setFallingArea(const FallingArea &area) { area_ = area; }

    const ExerciseKind &kind() const { return kind_; }
    State state() const { return state_; }
    qint16 exercisesMade() const { return exercisesMade_; }
    qint16 correct() const { return correct_; }
    qint16 secondsLeft() const { return secondsLeft_; }
    qint16 firstNumber() const { return problem_.firstNumber; }
    qint16 secondNumber() const { return problem_.secondNumber; }
    qint16 expectedAnswer() const { return expectedAnswer_; }
    QString problemText() const { return problemText_; }
    double problemLeft() const { return left_; }
    double problemTop() const { return top_; }
    // The score the window shows: the correct answers of this minute, or 0 after Stop.
    qint16 shownScore() const { return shownScore_; }
    bool stopOffered() const { return stopOffered_; }
    // The judgement of the last minute; meaningful in Judged.
    const JudgementBand &judgement() const { return judgement_; }

    // The window comes to the front: it takes over the count of exercises made.
    void activate(qint16 exercisesMade);
    void start();
    // One second of the countdown; the second after the last one ends the minute.
    void countdownTick();
    // One step of the fall; a problem that would stick out at the bottom is replaced.
    void fallTick();
    // The answer box holds this text now.
    Answer answer(const QString &text, const QLocale &locale = QLocale());
    void openHelp();
    void closeHelp();
    // Leaves the window: the score shown goes back to 0 and the count of exercises
    // made is handed over. Only while Stop is offered; otherwise nothing happens and
    // the count is returned unchanged.
    qint16 stop();

    // For tests of the counters' top: the counts as they would be after many answers.
    void setCounts(qint16 exercisesMade, qint16 correct);

signals:
    void stateChanged(DrillMinute::State state);
    void problemChanged();  // a new problem stands at the top
    void problemMoved();    // the problem fell one step
    void scoreChanged();    // shownScore()
    void secondsChanged();  // secondsLeft(), on every countdown tick
    void stopOfferedChanged();

private:
    void setState(State state);
    void setStopOffered(bool offered);
    void newProblem();
    void endOfMinute();

    const ExerciseKind &kind_;
    FallingArea area_;
    State state_ = State::BeforeFirstMinute;
    qint16 exercisesMade_ = 0;
    qint16 correct_ = 0;
    qint16 secondsLeft_ = 0;
    qint16 expectedAnswer_ = 0;
    qint16 shownScore_ = 0;
    Problem problem_;
    QString problemText_;
    double left_ = 0;
    double top_ = 0;
    bool stopOffered_ = true;
    JudgementBand judgement_;
};
