#pragma once
// The information window: who made the software and that it is free, a slogan that
// scrolls through the first panel of the status bar and a progress bar over the
// second; after 151 ticks of 75 ms it hides itself and ends the program.
#include "platform/form.h"

#include <functional>

class QLabel;
class QProgressBar;
class StatusBar;
class EtchedFrame;
class Ticker;

// The number of blanks that fill a panel of that width: the quotient rounded to the
// nearest whole number, a half going to the even neighbour. blankTwips must be > 0.
int slogPadding(int panelWidthTwips, int blankTwips);

class InfoWindow : public Form
{
    Q_OBJECT
public:
    explicit InfoWindow(QWidget *area);

    qint32 tickCount() const { return TickCount; }
    StatusBar *statusBar() const { return statusBar_; }
    QProgressBar *progressBar() const { return progressBar_; }
    Ticker *timer1() const { return tickTimer_; }
    QLabel *lblgeld() const { return giftLabel_; }

    // The width of one blank in twips; by default measured in the window's own font.
    // Tests put a measurement of their own in its place.
    void setBlankMeasure(std::function<int()> measure);

public slots:
    void onTick();
    // True: lays the progress bar over the second status-bar panel, visible, at 0.
    // False: puts it back onto the window, hidden.
    void dockProgressBar(bool dock);

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void prepareProgress();
    int blankTwips() const;

    QProgressBar *progressBar_;
    StatusBar *statusBar_;
    EtchedFrame *frame_;
    Ticker *tickTimer_;
    QLabel *giftLabel_;
    std::function<int()> blankMeasure_;

    qint32 TickCount = 0;
};
