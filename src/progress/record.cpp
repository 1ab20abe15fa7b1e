/*
 * Turns a query row into a RecordedMinute and a minute back into values, both in the same fixed
 * column order.
 */
#include "progress/record.h"

#include <QSqlQuery>
#include <QVariant>

namespace progress {

RecordedMinute minuteOfRow(const QSqlQuery &q, int first, const QDateTime &at)
{
    RecordedMinute m;
    // The time is supplied by the caller, not read from the row.
    m.at = at;
    m.child = q.value(first).toString();
    m.drill = q.value(first + 1).toString();
    m.caption = q.value(first + 2).toString();
    m.rightAnswers = q.value(first + 3).toInt();
    m.judgement = q.value(first + 4).toString();
    m.band = q.value(first + 5).toInt();
    m.exercisesMade = q.value(first + 6).toInt();
    return m;
}

QVariantList valuesOf(const RecordedMinute &m)
{
    return {m.child, m.drill, m.caption, m.rightAnswers, m.judgement, m.band, m.exercisesMade};
}

} // namespace progress
