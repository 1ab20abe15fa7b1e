#pragma once
// The class at a glance: for every child and every drill how many minutes were
// played and how the newest ones were judged, and what a teacher asks first of it:
// who has not practised for a week, and whose last minutes of a drill all fell in
// the lowest judgements. Computed without any widget from one summary per child
// and drill, which the class's server and the local record both deliver; the
// overview's grid, its PDF and its CSV show the same model.
#include "progress/classsummary.h"
#include "progress/record.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPainter;
class QTableView;

namespace progress {

// A child who played no minute on this many days up to and including today has
// not practised for a week.
constexpr int kIdleDays = 7;
// The three lowest judgements: "Dat gaat al aardig" (7), "Nog wat oefenen" (8) and
// "Dat is te traag" (9).
constexpr int kFirstLowBand = 7;

// A child without a minute in the last kIdleDays days, with the last minute's
// moment (invalid: never practised).
struct IdleChild
{
    QString child;
    QDateTime lastAt;
    bool operator==(const IdleChild &) const = default;
};
// In the order of `children`, which holds every child of the class.
QList<IdleChild> idleChildren(const QStringList &children, const QList<DrillSummary> &summaries, const QDate &today);

// A drill whose kRecentMinutes newest minutes all fell in the lowest bands.
struct LowDrill
{
    QString child;
    QString drill;
    QList<int> bands; // newest first
    bool operator==(const LowDrill &) const = default;
};
// In the order of `children`, then of the catalogue.
QList<LowDrill> lowDrills(const QStringList &children, const QList<DrillSummary> &summaries);

// The attention list as the overview and its PDF say it: a heading, one line under
// it that says what it means, and the children it names (a single line "Niemand."
// when none).
struct AttentionSection
{
    QString heading;
    QString explanation;
    QStringList lines;
    bool operator==(const AttentionSection &) const = default;
};
QList<AttentionSection> attentionList(const QStringList &children, const QList<DrillSummary> &summaries,
                                      const QDate &today);

// The grid of the class: one row per child, one column per drill of the catalogue
// (in its order). A cell shows the number of minutes on the colours of the newest
// minute's band, and is empty when the child never played the drill.
class ClassGridModel final : public QAbstractTableModel
{
public:
    // The newest minute's band of a cell, 0 when never practised.
    static constexpr int BandRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(QStringList children, const QList<DrillSummary> &summaries);
    const QStringList &children() const { return children_; }
    QString childAt(int row) const { return children_.value(row); }
    // The drill window of the column.
    static QString drillAt(int column);
    // The summary of the cell, or nullptr when the child never played the drill.
    const DrillSummary *summaryAt(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList children_;
    QHash<QString, DrillSummary> cells_; // by child and drill
};

// The grid as CSV for a spreadsheet: a row per child, per drill its minutes and
// the band of its newest minute.
QByteArray csv(const ClassGridModel &grid);

// The grid with its drills' captions upright over the columns, painted with
// QPainter for the PDF, from the row `firstRow` on, its rows as high as lets them
// fit (from 12 to 18 pixels); the row after the last that fitted, and in `bottom`
// where it ended.
int paintClassGrid(QPainter &p, const QRectF &area, const ClassGridModel &grid, int firstRow = 0,
                   double *bottom = nullptr);
// The attention list, wrapped to the area; what does not fit is counted on its
// last line.
void paintAttentionList(QPainter &p, QRectF area, const QList<AttentionSection> &sections);

// What the grid's colours and numbers mean, under the grid and the PDF's.
QString gridLegend();

// A header that writes its captions upright, bottom to top, so that 24 drills fit
// side by side.
class UprightHeader final : public QHeaderView
{
public:
    explicit UprightHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

// The overview's page of the class: the grid, and beside it the attention list.
// A click on a cell (or Enter on it) tells which child and drill it is.
class ClassPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ClassPage(QWidget *parent = nullptr);

    // The children of the class in the order shown, and their summaries.
    void setClass(QStringList children, const QList<DrillSummary> &summaries);
    // The day the attention list counts the week back from; today unless a test
    // says otherwise.
    void setToday(const QDate &day);

    const ClassGridModel &grid() const { return grid_; }
    const QList<AttentionSection> &attention() const { return attention_; }
    QTableView *view() const { return view_; }
    // The handler of a click on a cell.
    void chooseCell(const QModelIndex &cell);

    bool exportCsv(const QString &path) const;
    // One page of A4 landscape for a class of 30: the grid and the attention list.
    bool exportPdf(const QString &path, const QString &title) const;

signals:
    void cellChosen(const QString &child, const QString &drill);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAttention();
    void fitGridWidth();

    ClassGridModel grid_;
    QList<DrillSummary> summaries_;
    QDate today_;
    QList<AttentionSection> attention_;
    QTableView *view_ = nullptr;
    QLabel *attentionLabel_ = nullptr;
};

} // namespace progress
