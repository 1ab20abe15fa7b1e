#pragma once
// The drill's counters are signed 16-bit integers. Counting saturates at the top of
// the range instead of failing: a child who keeps going simply stays at 32767.
#include <QString>
#include <QtGlobal>

namespace counts {

qint16 increment(qint16 value);

inline QString text(qint64 value) { return QString::number(value); }

} // namespace counts
