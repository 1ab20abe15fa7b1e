#pragma once
// The overview's two pictures, painted with QPainter so that the window and the
// PDF draw the very same thing: the right answers per minute of one drill with the
// judgement's limits, and the minutes practised per day.
#include "progress/overviewmodel.h"

#include <QWidget>

class QPainter;

namespace progress {

// The overview's ink: lines and bars navy, edges dark red.
inline const QColor kNavy(0, 0, 128);
inline const QColor kEdge(128, 0, 0);

void paintScorePlot(QPainter &p, const QRectF &area, const QList<PlotPoint> &points,
                    const QList<ThresholdLine> &limits, const QString &title);
void paintDayBars(QPainter &p, const QRectF &area, const QList<DayTotal> &days, const QString &title);

class ScorePlot : public QWidget
{
public:
    explicit ScorePlot(QWidget *parent = nullptr);
    void setData(const QList<PlotPoint> &points, const QList<ThresholdLine> &limits, const QString &title);
    const QList<PlotPoint> &points() const { return points_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<PlotPoint> points_;
    QList<ThresholdLine> limits_;
    QString title_;
};

class DayBars : public QWidget
{
public:
    explicit DayBars(QWidget *parent = nullptr);
    void setData(const QList<DayTotal> &days, const QString &title);
    const QList<DayTotal> &days() const { return days_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<DayTotal> days_;
    QString title_;
};

} // namespace progress
