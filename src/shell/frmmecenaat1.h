#pragma once
// The welcome window with its big start button.
#include "platform/form.h"

class QToolButton;
class EtchedFrame;

class FrmMecenaat1 : public Form
{
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int clientWidthTw = 11160, clientHeightTw = 6720;
    explicit FrmMecenaat1(QWidget *area);

public slots:
    void cmdkombinnen_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void centreAndShowFrame();

    EtchedFrame *frame1_;
    QToolButton *cmdkombinnen_;
};
