#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace numbers {

namespace {

// Splits a numeric text into sign, integer digits and fraction digits. Returns
// false for anything that is not a number of the locale.
bool parse(const QString &text, const QLocale &locale, QString *normalised)
{
    const QString t = text.trimmed();
    const QString decimal = locale.decimalPoint();
    int i = 0;
    QString out;
    if (t.startsWith(u'+')) {
        i = 1;
    } else if (t.startsWith(u'-') || t.startsWith(locale.negativeSign())) {
        out += u'-';
        i = t.startsWith(u'-') ? 1 : int(locale.negativeSign().size());
    }
    int digits = 0;
    bool seenDecimal = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            out += c;
            ++digits;
            ++i;
        } else if (!seenDecimal && t.mid(i, decimal.size()) == decimal) {
            out += u'.';
            seenDecimal = true;
            i += decimal.size();
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    if (normalised)
        *normalised = out;
    return true;
}

} // namespace

bool isNumeric(const QString &text, const QLocale &locale)
{
    return parse(text, locale, nullptr);
}

double value(const QString &text, const QLocale &locale)
{
    QString n;
    if (!parse(text, locale, &n))
        return std::numeric_limits<double>::quiet_NaN();
    if (n.endsWith(u'.'))
        n.chop(1);
    if (n.startsWith(u'.') || n.startsWith(QLatin1String("-.")))
        n.insert(n.indexOf(u'.'), u'0');
    return n.toDouble();
}

QString shortest(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace numbers
