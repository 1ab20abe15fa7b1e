#pragma once
// The drill's counters are signed 16-bit integers. Counting saturates at the top of
// the range instead of failing: a child who keeps going simply stays at 32767.
#include <QString>
#include <QtGlobal>

namespace counts {

qint16 increment(qint16 value);

// The text-to-integer conversion used for counts travelling as label captions:
// blanks around the digits are allowed, a fraction is rounded (half to even), a
// value outside the range is clamped and a text that is no number reads as 0.
qint16 fromText(const QString &text);

inline QString text(qint64 value) { return QString::number(value); }

} // namespace counts
