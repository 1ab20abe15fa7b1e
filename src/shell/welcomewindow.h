#pragma once
// The welcome window with its big start button.
#include "platform/form.h"

class EtchedFrame;
class Navigation;
class QToolButton;

class WelcomeWindow : public Form
{
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int clientWidthTw = 11160, clientHeightTw = 6720;
    WelcomeWindow(QWidget *area, Navigation &navigation);

public slots:
    void onContinueClicked();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void centreAndShowFrame();

    Navigation &navigation_;
    EtchedFrame *frame1_;
    QToolButton *continueButton_;
};
