#pragma once
// The answer box accepts a number as the locale writes it: digits with an optional
// sign, at most one decimal separator of the locale and blanks around it.
#include <QLocale>
#include <QString>

namespace numbers {

bool isNumeric(const QString &text, const QLocale &locale = QLocale());

// The value of a text for which isNumeric() holds; NaN for any other text.
double value(const QString &text, const QLocale &locale = QLocale());

// The shortest decimal text of a number: "20", "-34", "0", "2.5".
QString shortest(double value);

} // namespace numbers
