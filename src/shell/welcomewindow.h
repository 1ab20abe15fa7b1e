#pragma once
// The welcome window with its big start button.
#include "platform/form.h"

class QToolButton;
class EtchedFrame;

class WelcomeWindow : public Form
{
    Q_OBJECT
public:
    explicit WelcomeWindow(QWidget *area);

public slots:
    void onContinueClicked();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void centreAndShowFrame();

    EtchedFrame *frame1_;
    QToolButton *continueButton_;
};
