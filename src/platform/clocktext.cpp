/*
 * Formats the clock texts with the locale's month names: the date as a long date, the time on a
 * 24-hour clock.
 */
#include "platform/clocktext.h"

namespace clocktext {

QString date(const QDate &d, const QLocale &locale)
{
    return locale.toString(d, QStringLiteral("dd  MMMM  yyyy"));
}

QString time(const QTime &t, const QLocale &locale)
{
    return locale.toString(t, QStringLiteral("HH:mm:ss"));
}

} // namespace clocktext
