#pragma once
// The texts of the clock on the drill windows.
#include <QDate>
#include <QLocale>
#include <QTime>

namespace clocktext {

// "13  december  2026": two-digit day, two blanks, the full month name, two blanks,
// the year.
QString date(const QDate &date, const QLocale &locale = QLocale());
QString time(const QTime &time, const QLocale &locale = QLocale());

} // namespace clocktext
