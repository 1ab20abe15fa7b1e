#pragma once
// The choice window: plus, min, the stop sign, and the number of exercises made.
#include "platform/form.h"

class QLabel;
class QToolButton;

class ChoiceWindow : public Form
{
    Q_OBJECT
public:
    explicit ChoiceWindow(QWidget *area);

    // The number of exercises made lives in this label's caption.
    QLabel *countLabel() const { return countLabel_; }
    // Writes the number into the label, and what it counts for a screen reader.
    void setExercisesMade(const QString &count);

    qint16 SplashCount = 0;

public slots:
    void onPlusClicked();
    void onMinClicked();
    void onStopSignClicked();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    QLabel *countLabel_;
};
