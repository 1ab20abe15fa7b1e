#pragma once
// One summary per child and drill of a class's minutes, which the class's server
// and the local record both deliver: how many minutes, and how the newest were
// judged. Without widgets or printing, so that the class's server can make it.
#include "progress/record.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace progress {

// One child's practice of one drill.
struct DrillSummary
{
    QString child;
    QString drill;      // the drill window's name
    int minutes = 0;
    int lastBand = 0;   // of the newest minute, 1 (best) to 9
    QDateTime lastAt;   // when the newest minute was judged
    QList<int> recentBands; // of the newest minutes, at most three, newest first
    bool operator==(const DrillSummary &) const = default;
};

// How many of the newest minutes recentBands holds.
constexpr int kRecentMinutes = 3;
// The summaries of the minutes, one per child and drill (the newest minute is the
// one judged last; of two at the same moment, the one recorded last here, either
// of them on the class's server).
QList<DrillSummary> summarize(const QList<RecordedMinute> &minutes);
// The key of a child's drill, for looking summaries up.
QString summaryKey(const QString &child, const QString &drill);
// The summaries in their one order: by child, then by drill window.
void sortSummaries(QList<DrillSummary> &summaries);

} // namespace progress
