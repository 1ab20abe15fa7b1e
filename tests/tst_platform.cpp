// The small pure pieces every window relies on: number texts, 16-bit counting,
// clock texts, the random source and the display check.
#include "platform/clocktext.h"
#include "platform/counts.h"
#include "process/display.h"
#include "platform/numbers.h"
#include "platform/randomsource.h"
#include "platform/ticker.h"

#include <QtTest>
#include <cmath>

// Checks of pure helpers that run without a window system, as the file ends with
// QTEST_GUILESS_MAIN; each *_data function feeds its test one row per newRow or addRow.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void manualModeStopsEveryTicker();
    void numericAnswers_data();
    void numericAnswers();
    void counting16_data();
    void counting16();
    void clockTexts_data();
    void clockTexts();
    void drawCoversTheWholeRange();
    void reseedWithTheSameClockContinues();
    void missingDisplayIsExplained();
};

// Each shared row is added twice, once for a comma-decimal and once for a point-decimal locale, so
// the locale code in the row name keeps the names unique; rows for one locale only follow the
// loop.
void TestPlatform::numericAnswers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    const double no = 0;
    for (const char *loc : {"nl_NL", "en_US"}) {
        const QString l = QString::fromLatin1(loc);
        QTest::addRow("%s digits", loc) << l << "12" << true << 12.0;
        QTest::addRow("%s leading zero", loc) << l << "012" << true << 12.0;
        QTest::addRow("%s blanks around", loc) << l << " 7 " << true << 7.0;
        QTest::addRow("%s minus", loc) << l << "-3" << true << -3.0;
        QTest::addRow("%s plus", loc) << l << "+4" << true << 4.0;
        QTest::addRow("%s lone sign", loc) << l << "-" << false << no;
        QTest::addRow("%s letter", loc) << l << "a" << false << no;
        QTest::addRow("%s digit and letter", loc) << l << "1a" << false << no;
        QTest::addRow("%s blank inside", loc) << l << "1 2" << false << no;
        QTest::addRow("%s symbol", loc) << l << "#" << false << no;
        QTest::addRow("%s empty", loc) << l << "" << false << no;
        // Ordinary and Unicode spaces around the digits are allowed, yet a line break, a
        // zero-width space, a NUL or a control character makes the whole text non-numeric.
        QTest::addRow("%s no-break spaces around", loc) << l << "\u00a07\u00a0" << true << 7.0;
        QTest::addRow("%s tab and Unicode spaces around", loc) << l << "\t +4\u2007\u3000" << true << 4.0;
        QTest::addRow("%s minus zero", loc) << l << "-0" << true << 0.0;
        QTest::addRow("%s blank after the sign", loc) << l << "- 3" << false << no;
        QTest::addRow("%s line break after", loc) << l << "7\n" << false << no;
        QTest::addRow("%s zero-width space", loc) << l << "\u200b7" << false << no;
        // The NUL is appended as QChar(0) because a string literal would end at it and drop the
        // second 7.
        QTest::addRow("%s NUL inside", loc) << l << (QStringLiteral("7") + QChar(0) + u'7') << false << no;
        QTest::addRow("%s NUL after", loc) << l << (QStringLiteral("7") + QChar(0)) << false << no;
        QTest::addRow("%s control character", loc) << l << "\x01" "7" << false << no;
        QTest::addRow("%s Unicode minus sign", loc) << l << "\u22123" << false << no;
        // Only ASCII digits count: the Arabic-Indic, Eastern Arabic-Indic and full-width forms are
        // refused.
        QTest::addRow("%s Arabic-Indic digits", loc) << l << "\u0661\u0662" << false << no;
        QTest::addRow("%s Eastern Arabic-Indic digits", loc) << l << "\u06f1\u06f2" << false << no;
        QTest::addRow("%s full-width digits", loc) << l << "\uff11\uff12" << false << no;
        QTest::addRow("%s broken UTF-8", loc) << l << QString::fromUtf8("1\xff") << false << no;
        QTest::addRow("%s exponent", loc) << l << "1e3" << false << no;
        // The limit is fifteen digits with leading zeros included: the sixteen-character text of
        // zeros ending in 12 is refused although its value is only 12.
        QTest::addRow("%s fifteen digits", loc) << l << "123456789012345" << true << 123456789012345.0;
        QTest::addRow("%s sixteen digits", loc) << l << "1234567890123456" << false << no;
        QTest::addRow("%s leading zeros count", loc) << l << "0000000000000012" << false << no;
        QTest::addRow("%s four hundred digits", loc) << l << QString(400, u'9') << false << no;
        // A text of over a million digits must still come back as refused, with NaN as its value.
        QTest::addRow("%s a pasted megabyte of digits", loc) << l << QString(1 << 20, u'7') << false << no;
    }
    QTest::newRow("nl comma decimal") << "nl_NL" << "12,0" << true << 12.0;
    QTest::newRow("nl comma fraction") << "nl_NL" << ",5" << true << 0.5;
    QTest::newRow("nl point is no decimal") << "nl_NL" << "12.5" << false << no;
    QTest::newRow("nl two commas") << "nl_NL" << "1,2,3" << false << no;
    QTest::newRow("en point decimal") << "en_US" << "12.0" << true << 12.0;
    QTest::newRow("en comma is no decimal") << "en_US" << "12,5" << false << no;
    QTest::newRow("nl trailing comma") << "nl_NL" << "12," << true << 12.0;
    QTest::newRow("nl lone comma") << "nl_NL" << "," << false << no;
    QTest::newRow("nl sign and comma") << "nl_NL" << "-,5" << true << -0.5;
    // Fifteen significant digits after the comma still pass; with seventeen nines after the
    // separator the nearest double would be 7.0, so such a text is refused instead of being read
    // as a different number.
    QTest::newRow("nl fifteen digits with a comma") << "nl_NL" << "6,99999999999999" << true << 6.99999999999999;
    QTest::newRow("nl nearly seven is not seven") << "nl_NL" << "6,99999999999999999" << false << no;
    QTest::newRow("en trailing point") << "en_US" << "12." << true << 12.0;
    QTest::newRow("en nearly seven is not seven") << "en_US" << "6.99999999999999999" << false << no;
    QTest::newRow("C point decimal") << "C" << "2.5" << true << 2.5;
}

void TestPlatform::numericAnswers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    const QLocale l(locale);
    QCOMPARE(numbers::isNumeric(text, l), numeric);
    // A refused text gives NaN from value, which is why the other branch uses std::isnan: NaN
    // never compares equal, not even to itself.
    if (numeric)
        QCOMPARE(numbers::value(text, l), value);
    else
        QVERIFY(std::isnan(numbers::value(text, l)));
}

// counts::increment saturates: 32767, the top of qint16, stays 32767 instead of wrapping to
// -32768, while -1 steps to 0 like any other value.
void TestPlatform::counting16_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("below the top") << 32766 << 32767;
    QTest::newRow("at the top it stays") << 32767 << 32767;
    QTest::newRow("negative") << -1 << 0;
}

void TestPlatform::counting16()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QCOMPARE(int(counts::increment(qint16(before))), after);
}

// Dutch dates put two spaces on each side of the month name and pad the day, so a day of 5 reads
// 05; times are 24-hour with seconds.
void TestPlatform::clockTexts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("timeText");
    QTest::newRow("december") << QDate(2026, 12, 13) << QTime(14, 5, 9) << "13  december  2026" << "14:05:09";
    QTest::newRow("one-digit day") << QDate(2026, 3, 5) << QTime(9, 0, 0) << "05  maart  2026" << "09:00:00";
    QTest::newRow("long month") << QDate(2027, 2, 28) << QTime(23, 59, 59) << "28  februari  2027" << "23:59:59";
}

void TestPlatform::clockTexts()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, dateText);
    QFETCH(QString, timeText);
    // The locale is fixed here so the month names do not depend on the machine's own settings.
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    QCOMPARE(clocktext::date(date, dutch), dateText);
    QCOMPARE(clocktext::time(time, dutch), timeText);
}

void TestPlatform::drawCoversTheWholeRange()
{
    // Fixed returns whatever r holds, so draw can be checked at the very ends of the range next
    // may return.
    class Fixed : public RandomSource
    {
    public:
        float r = 0;
        void reseedFromClock() override {}
        float next() override { return r; }
    } fixed;
    fixed.r = 0.0f;
    // The results fit lo plus the whole part of r times the number of outcomes: 0 gives 1 on
    // 1..39, nearly 1 gives 39, and 0.5 on 0..1 gives 0 + floor(0.5 × 2) = 1.
    QCOMPARE(draw(fixed, 1, 39), 1);
    // The largest float below 1, the highest value next may return.
    fixed.r = std::nextafter(1.0f, 0.0f);
    QCOMPARE(draw(fixed, 1, 39), 39);
    QCOMPARE(draw(fixed, 1, 99), 99);
    fixed.r = 0.5f;
    QCOMPARE(draw(fixed, 0, 1), 1);

    // A real generator seeded with 7 must keep every draw in [0, 1), the range the Fixed cases
    // assume.
    ClockRandom random(7);
    for (int i = 0; i < 100000; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
    }
}

void TestPlatform::reseedWithTheSameClockContinues()
{
    // The clock is passed in as a function, here one that always reads 1000, so both reseeds see
    // the same reading.
    ClockRandom a(99, [] { return quint64(1000); });
    a.reseedFromClock();
    const float first = a.next();
    a.reseedFromClock(); // the same clock reading again
    const float second = a.next();
    // Reseeding from an unchanged clock must not restart the sequence, so the draw after it
    // differs from the first.
    QVERIFY(first != second);

    // The same start and the same clock give the same sequence: tests can rely on it.
    ClockRandom b(99, [] { return quint64(1000); });
    b.reseedFromClock();
    QCOMPARE(b.next(), first);
}

void TestPlatform::missingDisplayIsExplained()
{
    // The three variables are saved first and put back before any check, so a failing check does
    // not leave the environment changed for the tests after it.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), x = qgetenv("DISPLAY"), w = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    // Three states in turn: nothing set, a DISPLAY naming a display that is assumed not to run,
    // and QT_QPA_PLATFORM chosen, for which the text must be empty.
    const QString none = display::missing();
    qputenv("DISPLAY", ":4711");
    const QString dead = display::missing();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString chosen = display::missing();
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("DISPLAY", x);
    qputenv("WAYLAND_DISPLAY", w);

    QVERIFY(none.contains(QLatin1String("xvfb-run")));
    QVERIFY(none.contains(QLatin1String("display")));
    QVERIFY(dead.contains(QLatin1String(":4711")));
    QVERIFY(chosen.isEmpty());
}

void TestPlatform::manualModeStopsEveryTicker()
{
    // Manual mode is one switch for all tickers, so it is cleared before the tickers are made; the
    // third constructor argument decides whether a ticker starts.
    Ticker::setManualMode(false);
    Ticker running(QStringLiteral("running"), 1000, true, nullptr);
    Ticker off(QStringLiteral("off"), 1000, false, nullptr);
    QVERIFY(running.isActive());
    // A ticker that runs already stops; its state stays for the test to read.
    Ticker::setManualMode(true);
    QVERIFY(!running.isActive());
    // isTicking keeps the started state while isActive reports the stopped timer; clearing manual
    // mode restarts only the ticker that was started.
    QVERIFY(running.isTicking());
    Ticker::setManualMode(false);
    QVERIFY(running.isActive());
    QVERIFY(!off.isActive());
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
