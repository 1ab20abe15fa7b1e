#pragma once
// The choice window: plus, min, the stop sign, and the number of exercises made.
#include "platform/form.h"

class Navigation;
class QLabel;
class QToolButton;

class ChoiceWindow : public Form
{
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int clientWidthTw = 8085, clientHeightTw = 4695;
    ChoiceWindow(QWidget *area, Navigation &navigation);

    // Shows the number of exercises made, and says what it counts to a screen reader.
    QLabel *countLabel() const { return countLabel_; }
    void showExercisesMade(qint16 count);

public slots:
    void onPlusClicked();
    void onMinClicked();
    void onStopSignClicked();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    Navigation &navigation_;
    QLabel *countLabel_;
};
