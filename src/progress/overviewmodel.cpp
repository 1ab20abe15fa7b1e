/*
 * Turns a child's recorded minutes into what the overview shows: table rows, plot points, band
 * limits, day totals and CSV bytes. Most functions first put the minutes in time order with byTime
 * and then read them from there. DrillTableModel only holds rows that drillRows made and serves
 * them to the view, with band colours from the judgement.
 */
#include "progress/overviewmodel.h"

#include "catalogue/judgement.h"

#include <QHash>
#include <QSaveFile>
#include <QTimeZone>
#include <algorithm>

namespace progress {

namespace {

// Stable, so minutes with the same time keep the order they were given in.
QList<RecordedMinute> byTime(QList<RecordedMinute> minutes)
{
    std::stable_sort(minutes.begin(), minutes.end(),
                     [](const RecordedMinute &a, const RecordedMinute &b) { return a.at < b.at; });
    return minutes;
}

QString csvField(QString text)
{
    // A field with a separator, a quote or a line break is quoted. A field that a
    // spreadsheet would take for a formula is prefixed with a quote mark.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        // Inner quotes are doubled: a"b becomes "a""b".
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

} // namespace

std::ptrdiff_t catalogueIndex(const QString &drill)
{
    const ExerciseKind *kind = findKind(drill);
    // The index is the pointer distance into the catalogue; an unknown drill gets size(), which
    // sorts after every known one.
    return kind ? kind - catalogue().data() : std::ptrdiff_t(catalogue().size());
}

QString drillLabel(const QString &drill, const QString &caption)
{
    const QString c = caption.simplified();
    const ExerciseKind *kind = findKind(drill);
    // A caption that already has + or -, or a drill the catalogue does not know, is returned
    // simplified without a menu suffix.
    if (!kind || c.contains(u'+') || c.contains(u'-'))
        return c;
    return c + (kind->problem.operation == Operation::Addition ? QLatin1String(" (plus)") : QLatin1String(" (min)"));
}

QList<DrillRow> drillRows(const QList<RecordedMinute> &minutes)
{
    QList<DrillRow> rows;
    QHash<QString, QList<int>> scores;
    // Because the minutes come in time order, last, lastJudgement, lastBand and lastAt end up
    // taken from the newest minute.
    for (const RecordedMinute &m : byTime(minutes)) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const DrillRow &r) { return r.drill == m.drill; });
        if (it == rows.end()) {
            DrillRow row;
            row.drill = m.drill;
            rows.append(row);
            it = rows.end() - 1;
        }
        it->caption = drillLabel(m.drill, m.caption); // the latest caption
        ++it->minutes;
        it->last = m.rightAnswers;
        // The first minute sets best, and each later one can only raise it.
        it->best = it->minutes == 1 ? m.rightAnswers : std::max(it->best, m.rightAnswers);
        it->lastJudgement = m.judgement.trimmed();
        it->lastBand = m.band;
        it->lastAt = m.at;
        scores[m.drill] << m.rightAnswers;
    }
    for (DrillRow &r : rows) {
        const QList<int> &s = scores[r.drill];
        // For scores 4, 6, 8, 10, 12 and 14, n is 5 and the average is (6+8+10+12+14)/5 = 10.
        const qsizetype n = std::min<qsizetype>(5, s.size());
        double sum = 0;
        for (qsizetype i = s.size() - n; i < s.size(); ++i)
            sum += s[i];
        r.averageOfLastFive = n ? sum / double(n) : 0;
    }
    // Known drills have their own indices; unknown ones share size(), so among them the caption
    // decides.
    std::stable_sort(rows.begin(), rows.end(), [](const DrillRow &a, const DrillRow &b) {
        const std::ptrdiff_t ia = catalogueIndex(a.drill), ib = catalogueIndex(b.drill);
        return ia != ib ? ia < ib : a.caption < b.caption;
    });
    return rows;
}

QList<PlotPoint> plotSeries(const QList<RecordedMinute> &minutes, const QString &drill)
{
    QList<RecordedMinute> ofDrill;
    for (const RecordedMinute &m : minutes)
        if (m.drill == drill)
            ofDrill << m;
    QList<PlotPoint> points;
    for (const RecordedMinute &m : byTime(ofDrill))
        points << PlotPoint{m.at, m.rightAnswers, m.band};
    return points;
}

namespace {
const QStringList kHeaders{QStringLiteral("Oefening"),      QStringLiteral("Minuten"),
                           QStringLiteral("Laatste"),       QStringLiteral("Beste"),
                           QStringLiteral("Gem. laatste 5"), QStringLiteral("Laatste oordeel")};
} // namespace

void DrillTableModel::setRows(QList<DrillRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int DrillTableModel::rowOf(const QString &drill) const
{
    for (qsizetype r = 0; r < rows_.size(); ++r)
        if (rows_[r].drill == drill)
            return int(r);
    return -1;
}

Qt::Alignment DrillTableModel::alignmentOf(int column)
{
    return (column == 0 || column == judgementColumn ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
}

int DrillTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int DrillTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kHeaders.size());
}

QVariant DrillTableModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty QVariant instead of reading past rows_.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const DrillRow &r = rows_[index.row()];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        case 0: return r.caption;
        case 1: return QString::number(r.minutes);
        case 2: return QString::number(r.last);
        case 3: return QString::number(r.best);
        // With one decimal, 10.0 is shown as "10,0".
        case 4: return dutchNumber(r.averageOfLastFive);
        case judgementColumn: return r.lastJudgement;
        }
        break;
    case Qt::TextAlignmentRole:
        return int(alignmentOf(c));
    case Qt::BackgroundRole:
        if (c == judgementColumn)
            return bandColour(r.lastBand);
        break;
    case Qt::ForegroundRole:
        if (c == judgementColumn)
            return bandTextColour(r.lastBand);
        break;
    }
    return {};
}

QVariant DrillTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kHeaders.size())
        return {};
    if (role == Qt::DisplayRole)
        return kHeaders[section];
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(section));
    return {};
}

QColor bandColour(int band)
{
    // The band's text is left empty here, since only the colour is used.
    return judgementRow(band, {}).background;
}

QColor bandTextColour(int band)
{
    return judgementRow(band, {}).textColour;
}

QList<ThresholdLine> thresholdLines(const QString &drill)
{
    const ExerciseKind *kind = findKind(drill);
    const JudgementRule rule = kind ? kind->judgement : JudgementRule{};
    const JudgementThresholds &t = thresholdsOf(rule);
    // Band 2 is the top score exactly, band 1 above it; from L4 up band 3, and so on.
    const double limits[] = {t.T, t.L4, t.L5, t.L6, t.L7, t.L8, t.L9};
    QList<ThresholdLine> lines;
    // This gives seven lines, for bands 2 to 8: limits[band - 2] pairs band 2 with T and band 8
    // with L9.
    for (int band = 2; band <= 8; ++band) {
        const JudgementBand row = judgementRow(band, exactTopText(rule));
        lines << ThresholdLine{limits[band - 2], band, row.text.trimmed(), row.background};
    }
    return lines;
}

QList<DayTotal> minutesPerDay(const QList<RecordedMinute> &minutes, const QDate &today, int days)
{
    QList<DayTotal> totals;
    if (days <= 0)
        return totals;
    // For 7 days up to the 10th, first is the 4th and the totals run from the 4th to the 10th.
    const QDate first = today.addDays(-(days - 1));
    for (int i = 0; i < days; ++i)
        totals << DayTotal{first.addDays(i), 0};
    for (const RecordedMinute &m : minutes) {
        // The day is taken in local time; minutes before first or after today fall outside
        // 0..days-1 and are not counted.
        const qint64 index = first.daysTo(m.at.toLocalTime().date());
        if (index >= 0 && index < days)
            ++totals[index].minutes;
    }
    return totals;
}

bool saveFile(const QString &path, const QByteArray &contents)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(contents);
    // Nothing reaches the path unless commit() succeeds; its result is the function's result.
    return f.commit();
}

QString dutchNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

QByteArray csvTable(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &field : row)
            fields << csvField(field);
        // Fields are joined by ';' and every row ends in CRLF, the last one as well.
        text += fields.join(u';') + QLatin1String("\r\n");
    }
    // The UTF-8 byte order mark goes before the text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray csv(const QList<RecordedMinute> &minutes)
{
    QList<QStringList> rows{{QStringLiteral("Datum"), QStringLiteral("Tijd"), QStringLiteral("Leerling"),
                             QStringLiteral("Oefening"), QStringLiteral("Venster"), QStringLiteral("Juist"),
                             QStringLiteral("Oordeel"), QStringLiteral("Band"), QStringLiteral("Gemaakte oefeningen")}};
    for (const RecordedMinute &m : byTime(minutes)) {
        // The date and time columns show the moment in local time.
        const QDateTime local = m.at.toLocalTime();
        rows << QStringList{local.date().toString(QStringLiteral("yyyy-MM-dd")),
                            local.time().toString(QStringLiteral("HH:mm:ss")),
                            m.child,
                            drillLabel(m.drill, m.caption),
                            m.drill,
                            QString::number(m.rightAnswers),
                            m.judgement.trimmed(),
                            QString::number(m.band),
                            QString::number(m.exercisesMade)};
    }
    return csvTable(rows);
}

} // namespace progress
