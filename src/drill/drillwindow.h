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

    DrillWindow(const ExerciseKind &kind, Navigation &navigation);

    const ExerciseKind &kind() const { return kind_; }
    DrillMinute &minute() { return minute_; }
    const DrillMinute &minute() const { return minute_; }

    // The state of the minute, under the names the handlers use.
    qint16 gemaakt() const { return minute_.gemaakt(); }
    qint16 juist() const { return minute_.juist(); }
    qint16 resterend() const { return minute_.resterend(); }
    qint16 getal1() const { return minute_.getal1(); }
    qint16 getal2() const { return minute_.getal2(); }
    qint16 uitkomst() const { return minute_.uitkomst(); }
    // Where the falling problem stands inside the falling area, in twips.
    double problemLeft() const { return minute_.problemLeft(); }
    double problemTop() const { return minute_.problemTop(); }

    // The clock labels at that moment (the clock's tick shows the current one).
    void showClock(const QDateTime &moment);

public slots:
    void cmdStart_Click();
    void Tmrchrono_Timer();
    void tmrval_Timer();
    void txtAntwoord_Change();
    void cmdoeifout_Click();
    void Cmdstop_Click();
    void Timer1_Timer();
    void cmdStart_MouseMove();
    void cmdoeifout_MouseMove();
    void cmdhelp_Click();
    void cmdweethet_Click();
    void Label3_MouseMove(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QWidget *preferredFocus() const override;
    void scaleChanged() override { placeProblem(); }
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
    void placeProblem();
    void showScore();
    void showSeconds(const QString &seconds);
    void showStop();
    void activate();
    TwipRect rightColumn(const TwipRect &reference) const;

    const ExerciseKind &kind_;
    Navigation &navigation_;
    DrillMinute minute_;
    bool help_;

    QToolButton *cmdoeifout_ = nullptr, *cmdhelp_ = nullptr, *cmdweethet_ = nullptr, *Cmdstop_ = nullptr,
                *cmdStart_ = nullptr;
    QLineEdit *txtmemohulp_ = nullptr, *txtAntwoord_ = nullptr;
    PictureArea *Picture1_ = nullptr, *Picpaddestoel_ = nullptr;
    HundredField *frame100veld_ = nullptr;
    QLabel *lblhint_ = nullptr, *Lbltotaal_ = nullptr, *Lblchrono_ = nullptr, *lblTip1_ = nullptr,
           *Lblmemo_ = nullptr, *lblvalprobleem_ = nullptr, *Lblmoment_ = nullptr, *Lblnu_ = nullptr;
    ShapeBox *shpTip1_ = nullptr;
    QList<ImageBox *> pencils_;
    Ticker *Tmrchrono_, *tmrval_, *Timer1_;
};
