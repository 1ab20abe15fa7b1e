#pragma once
// A drill window: one minute of problems of one kind that fall down the dark area
// while the child types the answers. All 24 drill windows are this class, each fed
// by its catalogue row. The minute itself lives in a DrillMinute; the window
// builds the controls, passes the events on and shows what the minute emits.
#include "catalogue/exercisekind.h"
#include "drill/minute.h"
#include "platform/form.h"
#include "platform/twips.h"

#include <QDateTime>

class HundredField;
class ImageBox;
class Navigation;
class PictureArea;
class QLabel;
class QLineEdit;
class QToolButton;
class ShapeBox;
class Ticker;

// What a drill shows that outlives its window: the minute, and what the child did
// to the window besides. Whoever keeps the drills owns it, so that a drill that is
// closed can give its widgets back and be built again, as it was, when it opens.
struct DrillModel
{
    explicit DrillModel(const ExerciseKind &kind) : minute(kind) {}

    DrillMinute minute;
    QString typedAnswer;        // what the answer box holds
    bool tipShown = false;      // the tip beside the answer box, once the mouse was over Start
    bool clearTipShown = false; // the tip tells of the clear button since the mouse was over it
    bool clockShown = false;    // the clock showed a time once; before, it shows "#"
};

class DrillWindow : public Form
{
    Q_OBJECT
public:
    // How often the timers tick, in milliseconds.
    static constexpr int countdownMs = 1000;
    static constexpr int fallMs = 100;
    static constexpr int clockMs = 1000;
    // Every drill window's client area is this wide, in twips.
    static constexpr int clientWidthTw = 10185;

    // Built from the model, which it renders and writes to; the model outlives it.
    DrillWindow(DrillModel &model, Navigation &navigation);

    const ExerciseKind &kind() const { return kind_; }
    DrillMinute &minute() { return minute_; }
    const DrillMinute &minute() const { return minute_; }

    // The clock labels at that moment (the clock's tick shows the current one).
    void showClock(const QDateTime &moment);

public slots:
    // The handlers, each with the control or timer (its object name) it serves.
    void onStartClicked();          // cmdStart
    void onCountdownTick();         // Tmrchrono, every second
    void onFallTick();              // tmrval, every tenth of a second
    void onAnswerChanged();         // txtAntwoord, on every change of its text
    void onClearClicked();          // cmdoeifout
    void onStopClicked();           // Cmdstop
    void onClockTick();             // Timer1, the clock
    void onMouseOverStart();        // the mouse over cmdStart
    void onMouseOverClear();        // the mouse over cmdoeifout
    void onHelpClicked();           // cmdhelp, the hundred-field
    void onIKnowClicked();          // cmdweethet, back from the hundred-field
    void onCellHovered(int index);  // the mouse, or the arrow keys, over Label3(index)

protected:
    void onLoad() override;
    void onActivate() override;
    QWidget *preferredFocus() const override;
    void scaleChanged() override
    {
        placeProblem();
        fitDate();
    }
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The parts of the window, built in the order the layout lists them (front to
    // back); each returns its controls for the stacking order.
    QList<QWidget *> buildButtons();
    QList<QWidget *> buildHelpControls();
    QWidget *buildClock();
    QList<QWidget *> buildAnswerAndFallingArea();
    QList<QWidget *> buildRightColumn();
    QList<QWidget *> buildTip();
    QList<QWidget *> buildJudgement();
    void buildFocusOrder();
    HundredField *hundredField();

    // Shows the controls of the minute's state, and what it says.
    void showState();
    void showProblem();
    void writeProblem(); // the problem's text and place, without a word to a screen reader
    void placeProblem();
    void fitDate(); // the date label to its text
    void showScore();
    void showSeconds(const QString &seconds);
    void showStop();
    void activate();
    TwipRect rightColumn(const TwipRect &reference) const;

    DrillModel &model_;
    const ExerciseKind &kind_;
    Navigation &navigation_;
    DrillMinute &minute_;
    bool help_;

    QToolButton *clearButton_ = nullptr, *helpButton_ = nullptr, *iKnowButton_ = nullptr, *stopButton_ = nullptr,
                *startButton_ = nullptr;
    QLineEdit *problemCopy_ = nullptr, *answerBox_ = nullptr;
    PictureArea *fallingArea_ = nullptr, *coverPicture_ = nullptr;
    HundredField *hundredField_ = nullptr;
    QLabel *hintLabel_ = nullptr, *scoreLabel_ = nullptr, *secondsLabel_ = nullptr, *tipLabel_ = nullptr,
           *judgementLabel_ = nullptr, *problemLabel_ = nullptr, *dateLabel_ = nullptr, *timeLabel_ = nullptr;
    ShapeBox *tipShape_ = nullptr;
    QList<ImageBox *> pencils_;
    QString shownDate_; // the date the clock shows, once it showed one
    Ticker *countdown_, *fallTimer_, *clockTimer_;
};
