#pragma once
// One judged minute as the record keeps it.
#include <QDateTime>
#include <QString>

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

} // namespace progress
