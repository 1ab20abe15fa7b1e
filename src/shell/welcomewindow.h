#pragma once
// The welcome window with its big start button.
#include "platform/form.h"

class QToolButton;
class EtchedFrame;

class WelcomeWindow : public Form
{
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int clientWidthTw = 11160, clientHeightTw = 6720;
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
