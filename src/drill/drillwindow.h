#pragma once
// A drill window: one minute of problems of one kind that fall down the dark area
// while the child types the answers. All 24 drill windows are this class, each fed
// by its catalogue row and its settings row.
#include "catalogue/exercisekind.h"
#include "drill/drilltable.h"
#include "drill/judgement.h"
#include "platform/form.h"

class HundredField;
class ImageBox;
class PictureArea;
class QLabel;
class QLineEdit;
class QToolButton;
class ShapeBox;
class VbTimer;

class DrillWindow : public Form
{
    Q_OBJECT
public:
    explicit DrillWindow(const ExerciseKind &kind);

    const ExerciseKind &kind() const { return kind_; }
    const DrillSettings &settings() const { return settings_; }

    // The state of the window; it lives as long as the window.
    qint16 gemaakt = 0;   // running copy of the number of exercises made
    qint16 juist = 0;     // correct answers in this minute
    qint16 resterend = 0; // seconds left
    qint16 getal1 = 0;
    qint16 getal2 = 0;
    qint16 uitkomst = 0;

    // Where the falling problem stands inside the falling area, in twips.
    double problemLeft() const { return problemLeft_; }
    double problemTop() const { return problemTop_; }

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

private:
    void activate();
    void NieuwProbleem();
    void EndOfMinute();
    void placeProblem();
    void build();
    void buildHelp(QWidget *falling);

    const ExerciseKind &kind_;
    const DrillSettings &settings_;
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
    VbTimer *Tmrchrono_, *tmrval_, *Timer1_;

    double problemLeft_ = 0;
    double problemTop_ = 0;
};
