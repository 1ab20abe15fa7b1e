#pragma once
// What the overview shows, computed from the minutes without any widget: the
// table of drills, the plot of one drill, the minutes per day and the CSV text.
#include "catalogue/exercisekind.h"
#include "progress/record.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

namespace progress {

// The drill as the overview names it: the caption of its menu button, and for the
// drills whose caption is on both menus ("TE tot 40") the menu: "TE tot 40 (plus)".
QString drillLabel(const QString &drill, const QString &caption);

// Where a drill stands in the catalogue; drills it does not know after every one
// it knows.
std::ptrdiff_t catalogueIndex(const QString &drill);

// One row of the overview's table: one drill of one child.
struct DrillRow
{
    QString drill;   // the window's name
    QString caption; // drillLabel(): "TE tot 40 (min)"
    int minutes = 0;
    int last = 0;
    int best = 0;
    double averageOfLastFive = 0; // of the last five minutes, or of all when fewer
    QString lastJudgement;        // trimmed
    int lastBand = 0;
    QDateTime lastAt;
    bool operator==(const DrillRow &) const = default;
};

// The drills the child played, in the order of the catalogue (drills that are no
// longer in it come last, by caption).
QList<DrillRow> drillRows(const QList<RecordedMinute> &minutes);

// The table of one child's drills, one row each: caption, minutes, last, best,
// average of the last five and the last judgement on its band's colours. The
// overview's table shows it and its PDF prints it, so each figure is written once.
class DrillTableModel final : public QAbstractTableModel
{
public:
    static constexpr int judgementColumn = 5;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<DrillRow> rows);
    const QList<DrillRow> &rows() const { return rows_; }
    // The row of the drill, or -1.
    int rowOf(const QString &drill) const;
    // How the column's texts are aligned: the caption and the judgement left, the
    // numbers in the middle.
    static Qt::Alignment alignmentOf(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<DrillRow> rows_;
};

struct PlotPoint
{
    QDateTime at;
    int rightAnswers = 0;
    int band = 0;
    bool operator==(const PlotPoint &) const = default;
};

// The right answers per minute of one drill, oldest first.
QList<PlotPoint> plotSeries(const QList<RecordedMinute> &minutes, const QString &drill);

// A limit of the drill's judgement: from this score up the band is `band` or
// better. `text` names that band, `colour` is its pencil's.
struct ThresholdLine
{
    double score = 0;
    int band = 0;
    QString text;
    QColor colour;
    bool operator==(const ThresholdLine &) const = default;
};

// The limits between the nine bands of the drill, best first; the drill's own
// thresholds from the catalogue (standard ones for a drill the catalogue does not
// know).
QList<ThresholdLine> thresholdLines(const QString &drill);

// The colour of a band's pencil: green, blue, yellow or red.
QColor bandColour(int band);
// The colour of the judgement's text on it: white on blue and red, black otherwise.
QColor bandTextColour(int band);

struct DayTotal
{
    QDate day;
    int minutes = 0;
    bool operator==(const DayTotal &) const = default;
};

// The minutes practised on each of the `days` days up to and including `today`,
// oldest first, days without practice included.
QList<DayTotal> minutesPerDay(const QList<RecordedMinute> &minutes, const QDate &today, int days);

// The minutes as CSV for a spreadsheet: UTF-8 with a byte order mark, separated by
// semicolons, lines ended by CRLF, a header row first.
QByteArray csv(const QList<RecordedMinute> &minutes);

// Rows of fields as CSV, the header first, in the same form: a field with a
// separator, a quote or a line break quoted, one that a spreadsheet would take for
// a formula marked as text.
QByteArray csvTable(const QList<QStringList> &rows);

// Writes the file whole or not at all (through a temporary file beside it).
bool saveFile(const QString &path, const QByteArray &contents);

// A number with a decimal comma, as a Dutch spreadsheet reads it: "12,4".
QString dutchNumber(double value, int decimals = 1);

} // namespace progress
