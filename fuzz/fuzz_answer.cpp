// libFuzzer harness for the answer path. Every keystroke in the drill window's
// answer box goes through numbers::isNumeric and numbers::value; here they get
// arbitrary bytes, read as UTF-8 (QString::fromUtf8, which turns broken sequences
// into U+FFFD) and as raw UTF-16, in a comma locale (nl_NL), a point locale (en_US)
// and the C locale that the drill window reads its score and the hundred-field
// with. Besides the sanitizers' own checks, each text must keep these:
//
//   - isNumeric(t) exactly when value(t) is finite; NaN for every other text;
//   - blanks around a text change neither whether it is numeric nor its value;
//   - a text without a separator means the same in every locale;
//   - for ASCII texts, a second reading written apart from numbers.cpp agrees;
//   - the drill's own answer check (DrillMinute::answer) gives one outcome for every
//     text: nothing for an empty box, the message for a text that is not numeric, a
//     point exactly for a numeric text whose value is the expected answer, counted
//     once, and otherwise waiting for more keys; before the first Start nothing
//     counts.
#include "drill/minute.h"
#include "platform/numbers.h"
#include "platform/randomsource.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const QString &text, const QLocale &locale)
{
    std::fprintf(stderr, "\nanswer path: %s\n  locale %s, text of %lld UTF-16 units:", what,
                 qPrintable(locale.name()), static_cast<long long>(text.size()));
    for (qsizetype i = 0; i < std::min<qsizetype>(text.size(), 80); ++i)
        std::fprintf(stderr, " %04X", unsigned(text[i].unicode()));
    std::fprintf(stderr, "\n");
    std::abort();
}

bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The rule of numbers.h read once more for ASCII texts, the way one would by hand:
// cut spaces and tabs off both ends, take one sign off the front, cut the rest at
// the first separator and let strtod, which rounds correctly, give the value when
// both pieces are digits and there are 1 to 15 of them.
constexpr std::size_t kReferenceMaxDigits = 15;
static_assert(kReferenceMaxDigits == numbers::kMaxDigits);

std::optional<double> referenceValue(std::string s, char separator)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    std::string sign;
    if (s.front() == '+' || s.front() == '-') {
        sign = s.substr(0, 1);
        s.erase(0, 1);
    }
    const std::size_t cut = s.find(separator);
    const std::string whole = s.substr(0, cut);
    const std::string fraction = cut == std::string::npos ? std::string() : s.substr(cut + 1);
    const auto digitsOnly = [](const std::string &piece) {
        return std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction))
        return std::nullopt;
    const std::size_t count = whole.size() + fraction.size();
    if (count == 0 || count > kReferenceMaxDigits)
        return std::nullopt;
    const std::string c = sign + (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    return std::strtod(c.c_str(), nullptr);
}

// The drill's own answer check: a minute of "TE tot 40", started with a fixed
// seed, and one before its first Start.
DrillMinute &runningMinute()
{
    static DrillMinute *minute = [] {
        setRandomSource(std::make_unique<ClockRandom>(7, [] { return quint64(1); }));
        auto *m = new DrillMinute(*findKind(QStringLiteral("train40")));
        m->setFallingArea({.width = 5715, .height = 4275, .problemWidth = 3135, .problemHeight = 495});
        m->start();
        return m;
    }();
    return *minute;
}

DrillMinute &minuteBeforeStart()
{
    static DrillMinute minute(*findKind(QStringLiteral("train40")));
    return minute;
}

void checkAnswerCheck(const QString &text, const QLocale &locale, bool numeric, double v)
{
    using Answer = DrillMinute::Answer;
    DrillMinute &m = runningMinute();
    const qint16 expected = m.expectedAnswer();
    const qint16 correct = m.correct();
    const Answer a = m.answer(text, locale);
    const bool isAnswer = numeric && v == expected;
    switch (a) {
    case Answer::Ignored:
        if (!text.isEmpty())
            fail("a text that is not empty is ignored in a running minute", text, locale);
        break;
    case Answer::NotNumeric:
        if (text.isEmpty() || numeric)
            fail("the message for an empty or a numeric text", text, locale);
        break;
    case Answer::Correct:
        if (!isAnswer)
            fail("a point for a text that is not the answer", text, locale);
        if (m.correct() != correct + 1 && correct != std::numeric_limits<qint16>::max())
            fail("a point that is not counted", text, locale);
        break;
    case Answer::Wrong:
        if (!numeric || isAnswer)
            fail("a wrong answer for a text that is not numeric or is the answer", text, locale);
        break;
    }
    if (a != Answer::Correct && m.correct() != correct)
        fail("the score changed without a point", text, locale);
    // Before the first Start nothing counts, and only the message can come.
    const Answer before = minuteBeforeStart().answer(text, locale);
    if (before == Answer::Correct || before == Answer::Wrong || (before == Answer::NotNumeric) != (!text.isEmpty() && !numeric))
        fail("the answer before the first Start", text, locale);
    if (minuteBeforeStart().correct() != 0)
        fail("a point before the first Start", text, locale);
}

void checkText(const QString &text, const QLocale &locale, const std::string *ascii)
{
    const bool numeric = numbers::isNumeric(text, locale);
    const double v = numbers::value(text, locale);
    if (numeric != std::isfinite(v))
        fail("isNumeric and a finite value disagree", text, locale);
    if (!numeric && !std::isnan(v))
        fail("a text that is not numeric has a value", text, locale);
    if (numeric && !(std::fabs(v) < 1e15))
        fail("a value beyond 15 digits", text, locale);

    for (const char16_t *blanks : {u" ", u"\t", u"\u00a0", u" \u2007\t\u3000"}) {
        const QString pad = QString::fromUtf16(blanks);
        const QString padded = pad + text + pad;
        if (numbers::isNumeric(padded, locale) != numeric)
            fail("blanks around change whether the text is numeric", text, locale);
        if (!same(numbers::value(padded, locale), v))
            fail("blanks around change the value", text, locale);
    }

    if (ascii) {
        const std::optional<double> expected = referenceValue(*ascii, locale.decimalPoint().at(0).toLatin1());
        if (expected.has_value() != numeric)
            fail("the second reading disagrees on whether the text is numeric", text, locale);
        if (numeric && !same(*expected, v))
            fail("the second reading disagrees on the value", text, locale);
    }

    checkAnswerCheck(text, locale, numeric, v);
}

void checkEverywhere(const QString &text, const std::string *ascii)
{
    static const QLocale locales[] = {QLocale(QStringLiteral("nl_NL")), QLocale(QStringLiteral("en_US")),
                                      QLocale::c()};
    for (const QLocale &locale : locales)
        checkText(text, locale, ascii);

    // Without a separator of either kind a text reads the same in every locale.
    if (!text.contains(u',') && !text.contains(u'.')) {
        const double v = numbers::value(text, locales[0]);
        for (const QLocale &locale : locales)
            if (!same(numbers::value(text, locale), v))
                fail("a text without a separator differs between locales", text, locale);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);

    const QString utf8 = QString::fromUtf8(bytes, qsizetype(size));
    const bool asciiBytes = std::all_of(data, data + size, [](std::uint8_t b) { return b < 0x80; });
    const std::string asciiText(bytes, size);
    checkEverywhere(utf8, asciiBytes ? &asciiText : nullptr);

    // The same bytes as UTF-16 code units, kept as they are: a QString may hold a
    // byte order mark or a lone surrogate as well.
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const QString utf16(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
    const bool asciiUnits = std::all_of(units.begin(), units.end(), [](char16_t u) { return u < 0x80; });
    std::string narrowed;
    if (asciiUnits)
        narrowed.assign(units.begin(), units.end());
    checkEverywhere(utf16, asciiUnits ? &narrowed : nullptr);
    return 0;
}
