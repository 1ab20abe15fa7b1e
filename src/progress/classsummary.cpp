/*
 * Makes one DrillSummary per child and drill by walking the minutes newest first. The first minute
 * seen for a key sets lastBand and lastAt, and the first three fill recentBands.
 */
#include "progress/classsummary.h"

#include <QHash>

#include <algorithm>

namespace progress {

QString summaryKey(const QString &child, const QString &drill)
{
    // The NUL between the two keeps ("ab", "c") apart from ("a", "bc").
    return child + QChar(0) + drill;
}

QList<DrillSummary> summarize(const QList<RecordedMinute> &minutes)
{
    // Newest first; of two at the same moment the one recorded last.
    QList<const RecordedMinute *> newestFirst;
    // Reversing before the stable sort puts the later recorded of two equal times first.
    for (auto it = minutes.crbegin(); it != minutes.crend(); ++it)
        newestFirst << &*it;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const RecordedMinute *a, const RecordedMinute *b) { return a->at > b->at; });
    QList<DrillSummary> summaries;
    QHash<QString, qsizetype> where;
    for (const RecordedMinute *m : newestFirst) {
        const QString key = summaryKey(m->child, m->drill);
        auto it = where.constFind(key);
        if (it == where.constEnd()) {
            it = where.insert(key, summaries.size());
            // minutes starts at 0; this first minute is counted just below, like every other.
            summaries << DrillSummary{m->child, m->drill, 0, m->band, m->at, {}};
        }
        DrillSummary &s = summaries[*it];
        ++s.minutes;
        if (s.recentBands.size() < kRecentMinutes)
            s.recentBands << m->band;
    }
    sortSummaries(summaries);
    return summaries;
}

void sortSummaries(QList<DrillSummary> &summaries)
{
    std::sort(summaries.begin(), summaries.end(), [](const DrillSummary &a, const DrillSummary &b) {
        return a.child != b.child ? a.child < b.child : a.drill < b.drill;
    });
}

} // namespace progress
