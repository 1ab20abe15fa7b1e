#pragma once
// What the program keeps while it runs: the number of exercises made, carried from
// drill to drill and shown on the choice window. It is 16-bit, as the minute
// counts it, and the minute saturates it at the top.
#include <QObject>

class Session : public QObject
{
    Q_OBJECT
public:
    qint16 exercisesMade() const { return exercisesMade_; }
    void setExercisesMade(qint16 count)
    {
        if (count == exercisesMade_)
            return;
        exercisesMade_ = count;
        emit exercisesMadeChanged(count);
    }

signals:
    void exercisesMadeChanged(qint16 count);

private:
    qint16 exercisesMade_ = 0;
};
