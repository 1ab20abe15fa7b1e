/*
 * Paints the overview's charts and printed table rows with a QPainter, so the same functions serve
 * the widgets' paintEvent and a PDF page. Each chart starts with beginChart, which saves the
 * painter state that every return path restores, and then works out its plot rectangle from the
 * label font's metrics before mapping values to pixels. ScorePlot and DayBars only hold what
 * setData gives them and hand their whole rectangle to the painting function. beginPdf prepares a
 * printer and painter so that the same pixel-based drawing lands on an A4 page.
 */
#include "progress/charts.h"

#include "platform/fonts.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QLabel>
#include <QPrinter>
#include <QPainterPath>

#include <climits>
#include <algorithm>
#include <cmath>

namespace progress {

namespace {

// The paper every chart is filled with, also behind the framed sentence shown when there are no
// minutes.
const QColor kPaper(255, 250, 240);

// A copy of the colour with the given alpha; 40 out of 255 gives the faint zones behind the score
// plot.
QColor pale(const QColor &c, int alpha)
{
    QColor p = c;
    p.setAlpha(alpha);
    return p;
}

// A darker shade for lines and texts on the pale zones; yellow and green are hard
// to read as they are.
QColor ink(const QColor &c)
{
    // Pure blue is darkened by a factor of 110, every other colour by 160; QColor::darker divides
    // the brightness by that factor over 100.
    return c.darker(c == QColor(0, 0, 255) ? 110 : 160);
}

void paintTitle(QPainter &p, const QRectF &area, const QString &title)
{
    // Bold, in the dark red of the edges, flush with the top of the area and 4 pixels in from its
    // left.
    p.setPen(kEdge);
    p.setFont(fonts::sansSerif(9.75, true));
    p.drawText(area.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

double niceTop(int highest)
{
    // The top of the scale is a multiple of 5, always above the highest score and never below 5:
    // 12 gives ceil(13/5)*5 = 15, 15 gives 20 and 0 gives 5.
    return std::max(5.0, std::ceil((highest + 1) / 5.0) * 5.0);
}

// Every chart: saved painter state, its paper, its title, and the small face of
// its labels, whose metrics come back.
QFontMetricsF beginChart(QPainter &p, const QRectF &area, const QString &title)
{
    // Each caller restores this saved state on every return, so the antialiasing and fonts set
    // here do not stay on the widget's or the PDF's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, kPaper);
    paintTitle(p, area, title);
    const QFont small = fonts::sansSerif(8.25);
    p.setFont(small);
    return QFontMetricsF(small);
}

} // namespace

void paintScorePlot(QPainter &p, const QRectF &area, const QList<PlotPoint> &points,
                    const QList<ThresholdLine> &limits, const QString &title)
{
    const QFontMetricsF fm = beginChart(p, area, title);

    // Room on the right for the limit labels, measured on a long label text, and on the left for
    // two digits of the scale; room above for the title and below for the dates.
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("Dat gaat al aardig")) + 12;
    const QRectF plot = area.adjusted(fm.horizontalAdvance(QStringLiteral("00")) + 14, fm.height() * 1.8 + 6,
                                      -labelWidth, -fm.height() * 1.6 - 6);
    // Too small a plot leaves only the paper and the title.
    if (plot.width() < 40 || plot.height() < 40) {
        p.restore();
        return;
    }
    int highest = 0;
    for (const PlotPoint &pt : points)
        highest = std::max(highest, pt.rightAnswers);
    // The scale reaches at least 2 above each limit, so every dashed line lies inside the plot.
    for (const ThresholdLine &l : limits)
        highest = std::max(highest, int(std::ceil(l.score)) + 2);
    const double top = niceTop(highest);
    // Score 0 maps to the plot's bottom edge and top to its top edge: with top 20, a score of 10
    // lands halfway up.
    auto yOf = [&](double score) { return plot.bottom() - score / top * plot.height(); };

    // The zones of the pencils' colours, pale, and the limits as dashed lines with
    // the band that begins there.
    double zoneBottom = plot.bottom();
    int zoneBand = 9;
    // Walking the limits backwards fills the zones from the bottom up when the list holds the
    // highest score first. The zone under the last line takes band 9, each zone between two lines
    // takes the band of the line at its bottom edge, and what stays above the first line is
    // painted with band 1 after the loop.
    for (auto it = limits.crbegin(); it != limits.crend(); ++it) {
        const double y = yOf(it->score);
        p.fillRect(QRectF(plot.left(), y, plot.width(), zoneBottom - y), pale(bandColour(zoneBand), 40));
        zoneBottom = y;
        zoneBand = it->band;
    }
    p.fillRect(QRectF(plot.left(), plot.top(), plot.width(), zoneBottom - plot.top()), pale(bandColour(1), 40));
    // Labels also go bottom-up. A label that would come less than one line's height above the last
    // label drawn is left out, while its dashed line is still drawn, so close limits do not print
    // over each other.
    double lastLabelY = 1e9;
    for (auto it = limits.crbegin(); it != limits.crend(); ++it) {
        const double y = yOf(it->score);
        p.setPen(QPen(ink(it->colour), 1, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (lastLabelY - y >= fm.height() - 1) {
            p.setPen(ink(it->colour));
            p.drawText(QPointF(plot.right() + 6, y + fm.ascent() / 2 - 1), it->text);
            lastLabelY = y;
        }
    }

    // The axes and the scale of scores.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // A tick and a number every 5 points from 0 to top; because top is a multiple of 5, the last
    // tick is on the top edge.
    for (int s = 0; s <= int(top); s += 5) {
        const double y = yOf(s);
        p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        p.drawText(QRectF(area.left(), y - fm.height() / 2, plot.left() - area.left() - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(s));
    }

    // Without minutes the axes and limits stay, and a framed sentence sits in the middle of the
    // plot.
    if (points.isEmpty()) {
        const QString none = QStringLiteral("Nog geen minuten van deze oefening.");
        const QRectF box(plot.center().x() - fm.horizontalAdvance(none) / 2 - 10, plot.center().y() - fm.height(),
                         fm.horizontalAdvance(none) + 20, fm.height() * 2);
        p.setPen(QPen(kNavy, 1));
        p.setBrush(kPaper);
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, none);
        p.restore();
        return;
    }

    // One step per minute, oldest on the left; the date under the first minute of
    // each day, where there is room.
    const int n = int(points.size());
    // The width is shared into one slot per minute, and each minute sits in the middle of its
    // slot: 4 minutes on 400 pixels fall at 50, 150, 250 and 350.
    const double step = n > 1 ? plot.width() / (n - 1 + 1.0) : plot.width();
    auto xOf = [&](int i) { return plot.left() + step * (i + 0.5); };
    double lastDateRight = -1e9;
    QDate lastDate;
    for (int i = 0; i < n; ++i) {
        // Dates are taken in local time, so the minutes of one local day share one tick.
        const QDate d = points[i].at.toLocalTime().date();
        if (d == lastDate)
            continue;
        lastDate = d;
        const QString text = d.toString(QStringLiteral("d-M"));
        const double w = fm.horizontalAdvance(text);
        const double x = xOf(i);
        p.setPen(Qt::black);
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        // A date is written only when its left edge lies more than 6 pixels right of the previous
        // date written; the tick is drawn either way.
        if (x - w / 2 > lastDateRight + 6) {
            p.drawText(QPointF(x - w / 2, plot.bottom() + 4 + fm.ascent()), text);
            lastDateRight = x + w / 2;
        }
    }
    if (step < 2) {
        // More minutes than the plot has pixels for them (a child who played a drill
        // for years): per column of pixels one line from the lowest score to the
        // highest, which is what the eye would see of the dots and their line, drawn
        // in a moment instead of seconds.
        QVector<QLineF> columns;
        // column is the whole-pixel x being gathered, and INT_MIN means none yet. The extra pass
        // with i == n and x = INT_MAX closes the last column.
        int column = INT_MIN;
        double low = 0, high = 0;
        for (int i = 0; i <= n; ++i) {
            const int x = i < n ? int(xOf(i)) : INT_MAX;
            // A change of pixel closes the previous column as one vertical line through its
            // pixel's centre; the 0.01 keeps a column with a single score from being a line of
            // zero length.
            if (x != column && column != INT_MIN)
                columns << QLineF(column + 0.5, low, column + 0.5, high + 0.01);
            if (i == n)
                break;
            const double y = yOf(points[i].rightAnswers);
            if (x != column)
                column = x, low = high = y;
            low = std::min(low, y), high = std::max(high, y);
        }
        p.setPen(QPen(kNavy, 1.5));
        p.drawLines(columns);
        p.restore();
        return;
    }
    QPainterPath line;
    for (int i = 0; i < n; ++i) {
        const QPointF pt(xOf(i), yOf(points[i].rightAnswers));
        i == 0 ? line.moveTo(pt) : line.lineTo(pt);
    }
    p.setPen(QPen(kNavy, 2));
    p.drawPath(line);
    // The dot's radius is a third of the step, kept between 2.5 and 5 pixels: a step of 9 gives 3.
    const double r = std::clamp(step / 3, 2.5, 5.0);
    for (int i = 0; i < n; ++i) {
        p.setPen(QPen(kNavy, 1));
        // Each dot, drawn over the navy line, is filled with the colour of its minute's band.
        p.setBrush(bandColour(points[i].band));
        p.drawEllipse(QPointF(xOf(i), yOf(points[i].rightAnswers)), r, r);
    }
    p.restore();
}

void paintDayBars(QPainter &p, const QRectF &area, const QList<DayTotal> &days, const QString &title)
{
    const QFontMetricsF fm = beginChart(p, area, title);
    const QRectF plot = area.adjusted(fm.horizontalAdvance(QStringLiteral("00")) + 14, fm.height() * 1.8 + 6, -8,
                                      -fm.height() * 1.6 - 6);
    // No days, or too little room, leaves only the paper and the title.
    if (plot.width() < 40 || plot.height() < 20 || days.isEmpty()) {
        p.restore();
        return;
    }
    int highest = 0;
    for (const DayTotal &d : days)
        highest = std::max(highest, d.minutes);
    // Unlike the score plot, the top may equal the highest total, so the longest bar can reach the
    // top edge: 23 minutes give 25, and 25 give 25.
    const double top = std::max(5.0, std::ceil(highest / 5.0) * 5.0);
    auto yOf = [&](double v) { return plot.bottom() - v / top * plot.height(); };
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // Five steps of top/5 each. Since top is a multiple of 5 and at least 5, the step is at least
    // 1: a top of 40 gives lines at 0, 8, 16, 24, 32 and 40.
    for (int s = 0; s <= int(top); s += int(top) / 5) {
        const double y = yOf(s);
        p.setPen(QPen(QColor(0, 0, 0, 40), 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - fm.height() / 2, plot.left() - area.left() - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(s));
    }
    // Every day gets an equal slot, in list order, and its bar takes the middle 70 percent of it.
    const double slot = plot.width() / days.size();
    for (int i = 0; i < days.size(); ++i) {
        const QDate d = days[i].day;
        const QRectF bar(plot.left() + slot * i + slot * 0.15, yOf(days[i].minutes), slot * 0.7,
                         plot.bottom() - yOf(days[i].minutes));
        // A day of zero minutes draws no bar but still gets its Monday mark.
        if (days[i].minutes > 0)
            p.fillRect(bar, kNavy);
        // A mark under every Monday, with its date.
        if (d.dayOfWeek() == 1) {
            p.setPen(Qt::black);
            const double x = plot.left() + slot * i + slot / 2;
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
            // The date text starts at the left edge of the Monday's slot.
            p.drawText(QPointF(x - slot / 2, plot.bottom() + 4 + fm.ascent()), d.toString(QStringLiteral("d-M")));
        }
    }
    p.restore();
}

void paintModelRow(QPainter &p, const QAbstractItemModel &model, int row, const QRectF &first,
                   const QList<double> &widths)
{
    p.save();
    double x = first.left();
    // Cells stop at whichever runs out first, the model's columns or the widths.
    for (int c = 0; c < model.columnCount() && c < widths.size(); ++c) {
        const QRectF cell(x, first.top(), widths[c], first.height());
        const QModelIndex at = model.index(row, c);
        // The header row has no model index: its background is kBox, and because an invalid index
        // gives no foreground, its ink stays black and its text comes from headerData.
        const QVariant background = row < 0 ? QVariant(kBox) : at.data(Qt::BackgroundRole);
        if (background.isValid())
            p.fillRect(cell, background.value<QColor>());
        p.setPen(QColor(160, 160, 160));
        p.drawRect(cell);
        const QVariant ink = at.data(Qt::ForegroundRole);
        p.setPen(ink.isValid() ? ink.value<QColor>() : QColor(Qt::black));
        const QVariant align = row < 0 ? model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                                       : at.data(Qt::TextAlignmentRole);
        // Without an alignment from the model the text is centred, with 4 pixels kept free on each
        // side.
        p.drawText(cell.adjusted(4, 0, -4, 0), align.isValid() ? align.toInt() : int(Qt::AlignCenter),
                   row < 0 ? model.headerData(c, Qt::Horizontal).toString() : at.data().toString());
        x += cell.width();
    }
    p.restore();
}

QLabel *messageLine(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The object name makes the line findable by name; it starts hidden and is shown only when
    // there is a message.
    label->setObjectName(QStringLiteral("lblMelding"));
    label->setWordWrap(true);
    label->setFont(fonts::sansSerif(9.75, true));
    label->setAutoFillBackground(true);
    label->setMargin(6);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    p.setColor(QPalette::WindowText, kEdge);
    label->setPalette(p);
    label->hide();
    return label;
}

QRectF beginPdf(QPrinter &printer, QPainter &p, const QString &path, QPageLayout::Orientation orientation,
                const QString &title, const QDate &today)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Hoofdrekenen – %1").arg(title));
    printer.setCreator(QStringLiteral("Hoofdrekenen"));
    // An empty rectangle comes back when the painter cannot begin on the file, and callers take
    // that as failure.
    if (!p.begin(&printer))
        return {};
    // One painter unit becomes one pixel of a 96 dpi screen: at 1200 dpi the scale is 12.5, and
    // the page rectangle is the paint area in device pixels divided by that scale.
    const double scale = printer.resolution() / 96.0;
    p.scale(scale, scale);
    const QRectF page(QPointF(0, 0), QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()) / scale);
    p.setPen(kTitleInk);
    p.setFont(fonts::make(QStringLiteral("Baskerville Old Face"), 20, true, true));
    p.drawText(QRectF(0, 0, page.width(), 40), Qt::AlignLeft | Qt::AlignTop, title);
    p.setPen(Qt::black);
    p.setFont(fonts::sansSerif(8.25));
    p.drawText(QRectF(0, 40, page.width(), 20), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Hoofdrekenen, gemaakt op %1").arg(QLocale(QLocale::Dutch).toString(today, QLocale::LongFormat)));
    // The title takes 40 units, the line with the date the next 20, and 8 more separate the
    // content from them.
    return page.adjusted(0, 68, 0, 0);
}

ScorePlot::ScorePlot(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(360, 220);
}

void ScorePlot::setData(const QList<PlotPoint> &points, const QList<ThresholdLine> &limits, const QString &title)
{
    points_ = points;
    limits_ = limits;
    title_ = title;
    // The accessible description gives the title and how many minutes are plotted; update() only
    // schedules the repaint.
    setAccessibleDescription(QStringLiteral("%1: %2 minuten").arg(title).arg(points.size()));
    update();
}

void ScorePlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The whole widget is the chart's area, painted afresh from the stored data each time.
    paintScorePlot(p, rect(), points_, limits_, title_);
}

DayBars::DayBars(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(360, 140);
}

void DayBars::setData(const QList<DayTotal> &days, const QString &title)
{
    days_ = days;
    title_ = title;
    // Stores the data and schedules a repaint; nothing is drawn until paintEvent.
    update();
}

void DayBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintDayBars(p, rect(), days_, title_);
}

} // namespace progress
