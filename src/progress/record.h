#pragma once
// One judged minute as the record keeps it.
#include <QDateTime>
#include <QString>
#include <QVariantList>

class QSqlQuery;

namespace progress {

struct RecordedMinute
{
    QDateTime at;      // when the pencil was shown, local time with its offset
    QString child;     // who practised
    QString drill;     // the drill window's name, "train40"
    QString caption;   // the caption of its menu button, "TE tot 40"
    int rightAnswers = 0;
    QString judgement; // the text on the pencil, as shown
    int band = 0;      // 1 (best) to 9
    int exercisesMade = 0;

    bool operator==(const RecordedMinute &) const = default;
};

// A minute read from the current row of a query whose columns, from `first` on,
// are child, drill, caption, right answers, judgement, band and exercises made,
// in that order (the local record and the class's server both select so).
RecordedMinute minuteOfRow(const QSqlQuery &q, int first, const QDateTime &at);
// The same values of a minute, in that order, to bind to a statement.
QVariantList valuesOf(const RecordedMinute &m);

// What makes a minute one of a kind beyond this computer: its unique id (a UUID,
// made when the minute is handed to the record), the computer that kept it, and
// the class it belongs to (empty: none, the minute stays on this computer).
struct Stamp
{
    QString id;
    QString computer;
    QString className;

    // A new id, this computer's name and the class.
    static Stamp fresh(const QString &className = {});
    bool operator==(const Stamp &) const = default;
};

// A minute of a class on its way to the class's server.
struct ClassMinute
{
    RecordedMinute minute;
    Stamp stamp;
    bool operator==(const ClassMinute &) const = default;
};

} // namespace progress
