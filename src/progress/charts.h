#pragma once
// The overview's two pictures, painted with QPainter so that the window and the
// PDF draw the very same thing: the right answers per minute of one drill with the
// judgement's limits, and the minutes practised per day.
#include "progress/overviewmodel.h"

#include <QPageLayout>
#include <QWidget>

class QLabel;

class QPainter;
class QPrinter;

namespace progress {

// The overview's ink: lines and bars navy, edges dark red.
inline const QColor kNavy(0, 0, 128);
inline const QColor kEdge(128, 0, 0);
// The window's boxes, and the headers of the printed tables.
inline const QColor kBox(255, 224, 192);
// The window's title.
inline const QColor kTitleInk(192, 64, 0);

void paintScorePlot(QPainter &p, const QRectF &area, const QList<PlotPoint> &points,
                    const QList<ThresholdLine> &limits, const QString &title);
void paintDayBars(QPainter &p, const QRectF &area, const QList<DayTotal> &days, const QString &title);

// One row of a table model as the overview prints it, from the left edge of
// `first` on, as high as it, each cell as wide as `widths` says: on the cell's
// background, in its ink and alignment, with a grey edge. Row -1 is the header, on
// the colour of the window's boxes.
void paintModelRow(QPainter &p, const QAbstractItemModel &model, int row, const QRectF &first,
                   const QList<double> &widths);

// Opens the PDF on A4 and paints its title and the day it was made; drawn in
// pixels of a 96 dpi screen, as the window is. The page's area below the title, in
// those pixels; empty when the file cannot be written.
// The yellow line of the overview's windows that says what went wrong, hidden
// until there is something to say.
QLabel *messageLine(QWidget *parent);

QRectF beginPdf(QPrinter &printer, QPainter &p, const QString &path, QPageLayout::Orientation orientation,
                const QString &title, const QDate &today);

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
