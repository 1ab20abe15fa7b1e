/*
 * Keeps 16-bit counters from overflowing.
 */
#include "platform/counts.h"

#include <limits>

namespace counts {

qint16 increment(qint16 value)
{
    // At 32767 the value stays unchanged; below it, the sum is computed as int before narrowing.
    return value == std::numeric_limits<qint16>::max() ? value : static_cast<qint16>(value + 1);
}

} // namespace counts
