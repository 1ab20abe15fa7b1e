#include "platform/counts.h"

#include <cmath>
#include <limits>

namespace counts {

qint16 increment(qint16 value)
{
    return value == std::numeric_limits<qint16>::max() ? value : static_cast<qint16>(value + 1);
}

qint16 fromText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0;
    const double r = std::nearbyint(v); // the default rounding mode is half to even
    if (r >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (r <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(r);
}

} // namespace counts
