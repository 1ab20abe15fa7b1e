#pragma once
// The choice window: plus, min, the stop sign, and the number of exercises made.
#include "platform/form.h"

class QLabel;
class QToolButton;

class FrmSplash : public Form
{
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int clientWidthTw = 8085, clientHeightTw = 4695;
    explicit FrmSplash(QWidget *area);

    // The number of exercises made lives in this label's caption.
    QLabel *lblgemaakt() const { return lblgemaakt_; }
    // Writes the number into the label, and what it counts for a screen reader.
    void setExercisesMade(const QString &count);

    qint16 SplashCount = 0;

public slots:
    void cmdplus_Click();
    void cmdmin_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLabel *lblgemaakt_;
};
