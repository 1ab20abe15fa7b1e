/*
 * Builds the class overview. ClassGridModel has one row per child and one column per catalogue
 * drill, and each cell is the DrillSummary found under summaryKey(child, drill). From the same
 * summaries, idleChildren and lowDrills pick out the children and drills that need attention, and
 * attentionList turns them into sections of lines. ClassPage ties these together: setClass resets
 * the model, refits the view's width and rebuilds the attention text, setToday rebuilds only the
 * attention, and a chosen cell is passed on as cellChosen. The same model and sections are painted
 * onto PDF pages by paintClassGrid and paintAttentionList, and written as CSV by csv.
 */
#include "progress/classgrid.h"

#include "catalogue/judgement.h"
#include "platform/fonts.h"
#include "progress/charts.h"
#include "progress/overviewmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace progress {

namespace {

QString dutchDate(const QDateTime &at)
{
    // Only the date, in local time, written the Dutch way with the month's name.
    return QLocale(QLocale::Dutch).toString(at.toLocalTime().date(), QStringLiteral("d MMMM yyyy"));
}

QString columnLabel(int column)
{
    // Column numbers follow the catalogue's order; the caption is drillLabel of the drill's form
    // name and its caption.
    const ExerciseKind &kind = catalogue()[column];
    return drillLabel(QLatin1String(kind.formName), captionOf(kind));
}

} // namespace

// A child is idle when its latest minute over all drills falls before firstDay, or when no summary
// names it. With kIdleDays at 7 and today the 10th, firstDay is the 4th, so a last minute on the
// 3rd counts as idle and one on the 4th does not. Children come back in the given order, each with
// its last moment, or an invalid one for never.
QList<IdleChild> idleChildren(const QStringList &children, const QList<DrillSummary> &summaries, const QDate &today)
{
    QHash<QString, QDateTime> latest;
    for (const DrillSummary &s : summaries) {
        // operator[] makes an invalid QDateTime for a child seen for the first time, so that
        // child's first summary always sets it.
        QDateTime &l = latest[s.child];
        if (!l.isValid() || s.lastAt > l)
            l = s.lastAt;
    }
    const QDate firstDay = today.addDays(-(kIdleDays - 1));
    QList<IdleChild> idle;
    for (const QString &child : children) {
        const QDateTime last = latest.value(child);
        if (!last.isValid() || last.toLocalTime().date() < firstDay)
            idle << IdleChild{child, last};
    }
    return idle;
}

// A drill is low only when its recent bands hold exactly kRecentMinutes entries, all of them
// kFirstLowBand or higher; fewer minutes never count. Results are grouped by child in the order of
// children, and each child's drills are in catalogue order, with ties keeping the summaries' order
// through stable_sort.
QList<LowDrill> lowDrills(const QStringList &children, const QList<DrillSummary> &summaries)
{
    // These pointers point into summaries and are used only before this function returns; the
    // results hold copies.
    QHash<QString, QList<const DrillSummary *>> low;
    for (const DrillSummary &s : summaries) {
        if (s.recentBands.size() == kRecentMinutes
            && std::all_of(s.recentBands.begin(), s.recentBands.end(), [](int band) { return band >= kFirstLowBand; }))
            low[s.child] << &s;
    }
    QList<LowDrill> result;
    for (const QString &child : children) {
        QList<const DrillSummary *> drills = low.value(child);
        std::stable_sort(drills.begin(), drills.end(), [](const DrillSummary *a, const DrillSummary *b) {
            return catalogueIndex(a->drill) < catalogueIndex(b->drill);
        });
        for (const DrillSummary *s : drills)
            result << LowDrill{child, s->drill, s->recentBands};
    }
    return result;
}

QList<AttentionSection> attentionList(const QStringList &children, const QList<DrillSummary> &summaries,
                                      const QDate &today)
{
    AttentionSection idle{QStringLiteral("Een week niet geoefend"),
                          QStringLiteral("Geen minuut in de laatste %1 dagen, of nog nooit.").arg(kIdleDays),
                          {}};
    for (const IdleChild &c : idleChildren(children, summaries, today))
        idle.lines << (c.lastAt.isValid() ? QStringLiteral("%1 – laatst op %2").arg(c.child, dutchDate(c.lastAt))
                                          : QStringLiteral("%1 – nog nooit").arg(c.child));

    QStringList lowest;
    // The texts of every band from kFirstLowBand through 9, in Dutch quotation marks, go into the
    // explanation as a list whose last item follows "of".
    for (int band = kFirstLowBand; band <= 9; ++band)
        lowest << QStringLiteral("„%1”").arg(judgementRow(band, {}).text.trimmed());
    AttentionSection low{QStringLiteral("Drie keer laag op rij"),
                         QStringLiteral("De laatste drie minuten van deze oefeningen waren %1 of %2.")
                             .arg(lowest.mid(0, lowest.size() - 1).join(QStringLiteral(", ")), lowest.last()),
                         {}};
    // One line per child, the drills in the catalogue's order.
    QString child;
    QStringList drills;
    // endLine writes the gathered drills as one line for the current child; it relies on lowDrills
    // giving each child's drills one after another.
    const auto endLine = [&] {
        if (!drills.isEmpty())
            low.lines << QStringLiteral("%1 – %2").arg(child, drills.join(QStringLiteral(", ")));
        drills.clear();
    };
    for (const LowDrill &d : lowDrills(children, summaries)) {
        if (d.child != child)
            endLine();
        child = d.child;
        const ExerciseKind *kind = findKind(d.drill);
        // A drill name that is not in the catalogue is shown as it stands.
        drills << (kind ? drillLabel(d.drill, captionOf(*kind)) : d.drill);
    }
    endLine();
    // A section with nothing to report still gets one line, so it never shows as empty.
    for (AttentionSection *s : {&idle, &low})
        if (s->lines.isEmpty())
            s->lines << QStringLiteral("Niemand.");
    return {idle, low};
}

void ClassGridModel::setGrid(QStringList children, const QList<DrillSummary> &summaries)
{
    // The reset makes attached views drop all indexes and counts before the rows and cells change.
    beginResetModel();
    children_ = std::move(children);
    cells_.clear();
    for (const DrillSummary &s : summaries)
        cells_.insert(summaryKey(s.child, s.drill), s);
    endResetModel();
}

QString ClassGridModel::drillAt(int column)
{
    // A column out of range gives an empty name, which matches no cell in summaryAt.
    return column >= 0 && column < int(catalogue().size()) ? QLatin1String(catalogue()[column].formName) : QString();
}

const DrillSummary *ClassGridModel::summaryAt(int row, int column) const
{
    // A row outside the children and a cell with no summary both give nullptr, which every role
    // below reads as not yet practised.
    if (row < 0 || row >= children_.size())
        return nullptr;
    const auto it = cells_.constFind(summaryKey(children_[row], drillAt(column)));
    return it == cells_.constEnd() ? nullptr : &*it;
}

int ClassGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(children_.size());
}

int ClassGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(catalogue().size());
}

QVariant ClassGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const DrillSummary *s = summaryAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return s ? QString::number(s->minutes) : QString();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return s ? QVariant(bandColour(s->lastBand)) : QVariant();
    case Qt::ForegroundRole:
        return s ? QVariant(bandTextColour(s->lastBand)) : QVariant();
    case BandRole:
        // 0 for an empty cell, which csv turns into an empty field.
        return s ? s->lastBand : 0;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        // Tooltip and accessible text share one sentence: the child and the drill, then the
        // minutes ("minuut" for exactly one), the day of the last minute and its judgement.
        const QString where = QStringLiteral("%1, %2").arg(childAt(index.row()), columnLabel(index.column()));
        if (!s)
            return QStringLiteral("%1: nog niet geoefend").arg(where);
        return QStringLiteral("%1: %2 %3, de laatste op %4: %5")
            .arg(where)
            .arg(s->minutes)
            .arg(s->minutes == 1 ? QStringLiteral("minuut") : QStringLiteral("minuten"), dutchDate(s->lastAt),
                 judgementRow(s->lastBand, {}).text.trimmed());
    }
    }
    return {};
}

QVariant ClassGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only display and tooltip text: the vertical header gives the child's name, the horizontal
    // header the drill's caption.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (orientation == Qt::Vertical)
        return childAt(section);
    return section >= 0 && section < columnCount() ? columnLabel(section) : QVariant();
}

QByteArray csv(const ClassGridModel &grid)
{
    // The first column holds the child, then two columns for every drill, minutes and last band,
    // both empty for a drill not yet practised.
    QStringList header{QStringLiteral("Leerling")};
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString label = grid.headerData(c, Qt::Horizontal).toString();
        header << label + QStringLiteral(": minuten") << label + QStringLiteral(": laatste band");
    }
    QList<QStringList> rows{header};
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row{grid.childAt(r)};
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QModelIndex cell = grid.index(r, c);
            const int band = cell.data(ClassGridModel::BandRole).toInt();
            row << cell.data().toString() << (band ? QString::number(band) : QString());
        }
        rows << row;
    }
    return csvTable(rows);
}

namespace {

// How wide the child's names and how high the upright captions are printed.
struct GridLayout
{
    // nameWidth is the name column; headerHeight is the height of the upright captions, that is,
    // the longest caption's width plus 10; cellWidth is each drill column.
    double nameWidth, headerHeight, cellWidth;
};

GridLayout gridLayout(const QRectF &area, const ClassGridModel &grid)
{
    const QFontMetricsF names(fonts::sansSerif(8.25));
    const QFontMetricsF captions(fonts::sansSerif(8.25, true));
    double nameWidth = names.horizontalAdvance(QStringLiteral("Leerling")) + 10;
    for (const QString &child : grid.children())
        nameWidth = std::max(nameWidth, names.horizontalAdvance(child) + 10);
    // Names wider than a quarter of the area are elided when painted.
    nameWidth = std::min(nameWidth, area.width() / 4);
    double headerHeight = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        headerHeight = std::max(headerHeight, captions.horizontalAdvance(grid.headerData(c, Qt::Horizontal).toString()) + 10);
    // Columns share the width left after the names, at most 40 units each: 700 wide with a name
    // column of 120 and 20 drills gives 29.
    const double cellWidth = std::min(40.0, (area.width() - nameWidth) / std::max(1, grid.columnCount()));
    return {nameWidth, headerHeight, cellWidth};
}

} // namespace

int paintClassGrid(QPainter &p, const QRectF &area, const ClassGridModel &grid, int firstRow, double *bottom)
{
    const GridLayout l = gridLayout(area, grid);
    p.save();
    // Antialiasing goes off for the grid only; the painter state is restored before returning.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The captions, upright over their columns.
    p.setFont(fonts::sansSerif(8.25, true));
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QRectF cell(area.left() + l.nameWidth + c * l.cellWidth, area.top(), l.cellWidth, l.headerHeight);
        p.fillRect(cell, kBox);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(cell);
        p.save();
        // Moving the origin to the cell's bottom-left and turning by -90 degrees makes the text
        // run upward; in the turned frame the text box is as wide as the cell is high and as high
        // as the cell is wide.
        p.translate(cell.bottomLeft());
        p.rotate(-90);
        p.setPen(Qt::black);
        p.drawText(QRectF(5, 0, cell.height() - 5, cell.width()), Qt::AlignLeft | Qt::AlignVCenter,
                   grid.headerData(c, Qt::Horizontal).toString());
        p.restore();
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left() + 2, area.top(), l.nameWidth - 4, l.headerHeight - 3), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Leerling"));
    // As high as lets a class of 30 and more fit, at most 18 pixels a row.
    const double rowHeight = std::clamp((area.height() - l.headerHeight) / std::max(1, grid.rowCount() - firstRow), 12.0, 18.0);
    QList<double> widths;
    for (int c = 0; c < grid.columnCount(); ++c)
        widths << l.cellWidth;
    p.setFont(fonts::sansSerif(8.25));
    double y = area.top() + l.headerHeight;
    int row = firstRow;
    // Rows are painted while a whole row still fits; the 0.01 lets a row ending exactly on the
    // bottom edge pass despite rounding.
    for (; row < grid.rowCount() && y + rowHeight <= area.bottom() + 0.01; ++row, y += rowHeight) {
        p.setPen(QColor(160, 160, 160));
        const QRectF name(area.left(), y, l.nameWidth, rowHeight);
        p.drawRect(name);
        p.setPen(Qt::black);
        p.drawText(name.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(grid.childAt(row), Qt::ElideRight, int(name.width() - 6)));
        paintModelRow(p, grid, row, QRectF(area.left() + l.nameWidth, y, l.cellWidth, rowHeight), widths);
    }
    p.restore();
    if (bottom)
        *bottom = y;
    // Returns the first row not painted, which is rowCount when all rows fit, and through bottom
    // the y under the last row, where the legend goes.
    return row;
}

// area is taken by value, so the loop's changes to its bottom stay local.
void paintAttentionList(QPainter &p, QRectF area, const QList<AttentionSection> &sections)
{
    p.save();
    const QFont heading = fonts::sansSerif(9.75, true), note = fonts::sansSerif(8.25, false, true),
                plain = fonts::sansSerif(8.25);
    double y = area.top();
    // A text wrapped to the area's width, if it fits below y; false when it does not.
    auto write = [&](const QFont &font, const QColor &ink, const QString &text, double gapAfter) {
        p.setFont(font);
        const QRectF room(area.left(), y, area.width(), area.bottom() - y);
        const QRectF needed = p.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        // When the text would pass the bottom, nothing is drawn and y stays where it was.
        if (needed.bottom() > area.bottom())
            return false;
        p.setPen(ink);
        p.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        y = needed.bottom() + gapAfter;
        return true;
    };
    for (const AttentionSection &s : sections) {
        // A section whose heading or explanation does not fit ends the whole list, later sections
        // included.
        if (!write(heading, kEdge, s.heading, 2) || !write(note, Qt::black, s.explanation, 4))
            break;
        // A line that leaves no room for one more says how many do not fit.
        const double lineHeight = QFontMetricsF(plain).lineSpacing();
        for (qsizetype i = 0; i < s.lines.size(); ++i) {
            const bool last = i + 1 == s.lines.size();
            const double bottom = area.bottom();
            const double before = y;
            // For every line but the last, the bottom is raised by one line, so that a refused
            // line still leaves room for the count. If the fifth of 10 lines would not leave that
            // room, it is refused and "… en nog 6." is written in its place.
            area.setBottom(bottom - (last ? 0 : lineHeight + 1));
            const bool fits = write(plain, Qt::black, s.lines[i], 1);
            area.setBottom(bottom);
            if (!fits) {
                y = before;
                write(plain, Qt::black, QStringLiteral("… en nog %1.").arg(s.lines.size() - i), 1);
                break;
            }
        }
        // 12 units between sections.
        y += 12;
    }
    p.restore();
}

UprightHeader::UprightHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Fixed sections keep each column at the default size the page sets.
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(true);
}

void UprightHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // An invalid rectangle or a missing model paints nothing.
    if (!rect.isValid() || !model())
        return;
    painter->save();
    // Drawn by hand: the button colour, a line on the right and at the bottom, and the caption
    // turned upward as in the printed grid.
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->translate(rect.bottomLeft());
    painter->rotate(-90);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(QRect(5, 0, rect.height() - 5, rect.width()), Qt::AlignLeft | Qt::AlignVCenter,
                      model()->headerData(logicalIndex, orientation()).toString());
    painter->restore();
}

QSize UprightHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics fm(font());
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // Width and height are swapped for upright text: a section is one line of text plus 8 wide,
    // and the caption's length plus 12 high.
    return {fm.height() + 8, fm.horizontalAdvance(text) + 12};
}

QString gridLegend()
{
    return QStringLiteral("In elk vakje het aantal minuten, op de kleur van het potlood van de laatste minuut: groen "
                          "het best, dan blauw, geel en rood. Leeg: nog niet geoefend.");
}

ClassPage::ClassPage(QWidget *parent)
    : QWidget(parent),
      today_(QDate::currentDate())
{
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("grdKlas"));
    view_->setAccessibleName(QStringLiteral("Oefeningen per leerling"));
    // The header gets the view as its parent, which owns it.
    view_->setHorizontalHeader(new UprightHeader(view_));
    view_->setModel(&grid_);
    view_->setFont(fonts::sansSerif(8.25));
    view_->horizontalHeader()->setFont(fonts::sansSerif(8.25, true));
    view_->verticalHeader()->setFont(fonts::sansSerif(8.25));
    view_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(20);
    view_->horizontalHeader()->setDefaultSectionSize(26);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setWordWrap(false);
    view_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // A mouse click and activation by keyboard both choose the cell.
    connect(view_, &QTableView::clicked, this, &ClassPage::chooseCell);
    connect(view_, &QTableView::activated, this, &ClassPage::chooseCell);

    auto *legend = new QLabel(gridLegend(), this);
    legend->setWordWrap(true);
    legend->setFont(fonts::sansSerif(8.25, false, true));

    attentionLabel_ = new QLabel(this);
    attentionLabel_->setObjectName(QStringLiteral("lblAandacht"));
    attentionLabel_->setAccessibleName(QStringLiteral("Aandacht"));
    attentionLabel_->setWordWrap(true);
    // Rich text, so that showAttention can style the headings; the texts themselves are escaped
    // there.
    attentionLabel_->setTextFormat(Qt::RichText);
    attentionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attentionLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    attentionLabel_->setFont(fonts::sansSerif(8.25));
    attentionLabel_->setMargin(6);
    // The attention list scrolls when it is longer than the page is high.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(attentionLabel_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(230);

    auto *left = new QVBoxLayout;
    left->addWidget(view_, 1);
    left->addWidget(legend);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    // The room left over goes to the grid first, up to its width.
    layout->addLayout(left, 3);
    layout->addWidget(scroll, 1);
}

void ClassPage::setClass(QStringList children, const QList<DrillSummary> &summaries)
{
    // The summaries are kept so that setToday can compute the attention list again without a new
    // class.
    summaries_ = summaries;
    grid_.setGrid(std::move(children), summaries);
    // After the reset, so that the header's length counts the new columns.
    fitGridWidth();
    showAttention();
}

void ClassPage::fitGridWidth()
{
    // No wider than its names, its columns and a scroll bar; the attention list
    // takes the rest.
    view_->setMaximumWidth(view_->verticalHeader()->sizeHint().width() + view_->horizontalHeader()->length()
                           + view_->verticalScrollBar()->sizeHint().width() + 2 * view_->frameWidth() + 2);
}

void ClassPage::showEvent(QShowEvent *event)
{
    // The names' width is known for sure once the view is polished for showing.
    QWidget::showEvent(event);
    fitGridWidth();
}

void ClassPage::setToday(const QDate &day)
{
    today_ = day;
    showAttention();
}

void ClassPage::showAttention()
{
    // attention_ is kept for exportPdf, which paints the same sections.
    attention_ = attentionList(grid_.children(), summaries_, today_);
    QString html;
    for (const AttentionSection &s : attention_) {
        // Heading, explanation and lines are all escaped, since the label reads its text as rich
        // text.
        html += QStringLiteral("<p style=\"margin-bottom:2px\"><b style=\"color:%1; font-size:large\">%2</b><br><i>%3</i></p><p>")
                    .arg(kEdge.name(), s.heading.toHtmlEscaped(), s.explanation.toHtmlEscaped());
        QStringList lines;
        for (const QString &line : s.lines)
            lines << line.toHtmlEscaped();
        html += lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    }
    attentionLabel_->setText(html);
}

void ClassPage::chooseCell(const QModelIndex &cell)
{
    // Only indexes of this page's own model are passed on.
    if (cell.isValid() && cell.model() == &grid_)
        emit cellChosen(grid_.childAt(cell.row()), ClassGridModel::drillAt(cell.column()));
}

bool ClassPage::exportCsv(const QString &path) const
{
    return saveFile(path, csv(grid_));
}

bool ClassPage::exportPdf(const QString &path, const QString &title) const
{
    // A high-resolution printer, which beginPdf scales back to screen pixels.
    QPrinter printer(QPrinter::HighResolution);
    QPainter p;
    const QRectF page = beginPdf(printer, p, path, QPageLayout::Landscape, title, today_);
    if (page.isEmpty())
        return false;
    // The grid on the left with its legend under it, the attention list on the right
    // of the first page; a class too large for one page goes on on the next.
    const double legendHeight = 28;
    // The right 28 percent is for attention and the left 70 percent for the grid, with 2 percent
    // between them; the grid leaves legendHeight free at the bottom.
    const QRectF attention(page.left() + page.width() * 0.72, page.top(), page.width() * 0.28, page.height());
    QRectF gridArea(page.left(), page.top(), page.width() * 0.70, page.height() - legendHeight);
    // The attention list is painted on the first page only.
    paintAttentionList(p, attention, attention_);
    double bottom = gridArea.top();
    for (int row = 0;;) {
        const int next = paintClassGrid(p, gridArea, grid_, row, &bottom);
        // Stops when every row is printed, or when not a single row fitted, which would otherwise
        // add empty pages without end.
        if (next >= grid_.rowCount() || next == row)
            break;
        printer.newPage();
        // Later pages have no title, so the grid starts at the top and reaches down to
        // legendHeight above the page's bottom; the captions are painted again on each page.
        gridArea.moveTop(0);
        gridArea.setHeight(page.bottom() - legendHeight);
        row = next;
    }
    p.setFont(fonts::sansSerif(8.25, false, true));
    p.setPen(Qt::black);
    // The legend goes under the rows of the last page.
    p.drawText(QRectF(gridArea.left(), bottom + 6, gridArea.width(), legendHeight),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, gridLegend());
    // The result of end() tells whether the PDF was finished.
    return p.end();
}

} // namespace progress

// Its meta-object code here, not with the library's others: a program that keeps
// minutes but shows no overview links none of the overview.
#include "moc_classgrid.cpp"
