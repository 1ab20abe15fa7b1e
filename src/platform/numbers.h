#pragma once
// The answer box accepts a number as the locale writes it, and nothing else. After
// blanks around it, a numeric text is
//
//     [sign] digits [separator [digits]]    or    [sign] separator digits
//
// with at least one and at most 15 digits in all. In detail:
//
//   what            nl_NL (decimal comma)          en_US and C (decimal point)
//   --------------  -----------------------------  -----------------------------
//   digits          0-9 only, in every locale; "012" is 12. Digits of other
//                   scripts (Arabic-Indic U+0660.., Eastern Arabic-Indic
//                   U+06F0.., full-width U+FF10..) are not numeric
//   separator       at most one comma:             at most one point:
//                   "12,0" 12, ",5" 0.5, "12," 12  "12.0" 12, ".5" 0.5, "12." 12
//                   "12.5" is not numeric          "12,5" is not numeric
//   sign            one leading '+' or '-' (or the locale's own signs, which are
//                   the same here); the minus sign U+2212 and a lone sign are not
//   blanks around   any number of spaces, tabs and Unicode space separators
//                   (no-break space U+00A0, U+2000..U+200A, U+202F, U+3000, ...);
//                   none inside, none between the sign and the digits
//   length          at most 15 digits, leading zeros included:
//                   "123456789012345" is numeric, "0000000000000012" is not
//   never           the empty text, letters, exponents ("1e3"), group separators,
//                   line breaks and other control characters (NUL too), zero-width
//                   and other format characters, U+FFFD from broken UTF-8
//
// Why so strict: a child types with a keyboard that gives 0-9, the space bar and,
// depending on the layout, the no-break space; everything else got into the box by
// accident or by pasting, and the message that only digits are allowed, followed
// by an empty box, is the right answer to it. A separator at the end stays numeric
// because the box is checked on every keystroke, so "12," is on its way to "12,5".
// Fifteen digits is what a double holds exactly: every numeric text has a finite
// value of its own, so a value equals a whole answer exactly when the text says
// that answer ("6,99999999999999999" would round to 7), and a pasted row of
// thousands of digits is not numeric instead of infinite, and is refused after its
// sixteenth digit without reading the rest.
#include <QLocale>
#include <QString>

namespace numbers {

// At most this many digits make a number; see above.
inline constexpr int kMaxDigits = 15;

bool isNumeric(const QString &text, const QLocale &locale = QLocale());

// The value of a text for which isNumeric() holds, always finite; NaN for any
// other text.
double value(const QString &text, const QLocale &locale = QLocale());

} // namespace numbers
