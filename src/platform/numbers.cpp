#include "platform/numbers.h"

#include <cstdint>
#include <iterator>
#include <limits>

namespace numbers {

namespace {

// Ten to the powers 0..kMaxDigits, every one exact in a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
static_assert(std::size(kPowersOfTen) == kMaxDigits + 1);

// A blank around a number: the space, the tab and the other space separators of
// Unicode (the no-break space among them). Line breaks and zero-width characters
// are not blanks.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

// Takes the sign off the front of the text; true when it was a minus.
bool takeSign(QStringView &t, const QLocale &locale)
{
    if (t.startsWith(u'-')) {
        t = t.sliced(1);
        return true;
    }
    if (t.startsWith(u'+')) {
        t = t.sliced(1);
        return false;
    }
    const QString minus = locale.negativeSign();
    if (!minus.isEmpty() && t.startsWith(minus)) {
        t = t.sliced(minus.size());
        return true;
    }
    const QString plus = locale.positiveSign();
    if (!plus.isEmpty() && t.startsWith(plus))
        t = t.sliced(plus.size());
    return false;
}

// A number read from a text: its digits as one whole number and how many of them
// stand after the separator.
struct Reading
{
    bool numeric = false;
    bool negative = false;
    std::int64_t digits = 0;
    int fractionDigits = 0;
};

Reading read(QStringView text, const QLocale &locale)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    QStringView t = text.sliced(begin, end - begin);

    Reading r;
    r.negative = takeSign(t, locale);
    const QString separator = locale.decimalPoint();
    int count = 0;
    bool separated = false;
    while (!t.isEmpty()) {
        const char16_t c = t.front().unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > kMaxDigits)
                return {};
            r.digits = r.digits * 10 + (c - u'0');
            if (separated)
                ++r.fractionDigits;
            t = t.sliced(1);
        } else if (!separated && !separator.isEmpty() && t.startsWith(separator)) {
            separated = true;
            t = t.sliced(separator.size());
        } else {
            return {};
        }
    }
    r.numeric = count > 0;
    return r;
}

} // namespace

bool isNumeric(const QString &text, const QLocale &locale)
{
    return read(text, locale).numeric;
}

double value(const QString &text, const QLocale &locale)
{
    const Reading r = read(text, locale);
    if (!r.numeric)
        return std::numeric_limits<double>::quiet_NaN();
    // Both numbers are exact in a double (below 2^53), so the one division rounds
    // the decimal number correctly.
    const double v = double(r.digits) / kPowersOfTen[r.fractionDigits];
    return r.negative ? -v : v;
}

} // namespace numbers
