// The 24 kinds of exercise: what each rule can draw, how often, in which order it
// takes its random numbers, and how a problem is written.
#include "allowed.h"
#include "catalogue/exercisekind.h"
#include "platform/randomsource.h"
#include "scripted.h"

#include <QtTest>
#include <cmath>
#include <functional>
#include <map>

using fixture::pick;

namespace {

using Pair = std::pair<int, int>;
using Distribution = std::map<Pair, double>;

// Uniform over the pairs for which the predicate holds.
Distribution uniform(int g1max, int g2max, const std::function<bool(int, int)> &allowed)
{
    Distribution d;
    for (int a = 0; a <= g1max; ++a)
        for (int b = 0; b <= g2max; ++b)
            if (allowed(a, b))
                d[{a, b}] = 1;
    for (auto &[k, v] : d)
        v /= double(d.size());
    return d;
}

// A bridge rule: tens drawn once from the given values, then unit pairs; the first
// attempt takes the units from 0 to 8, every later one from 1 to 9.
Distribution bridge(const QList<int> &tens, const std::function<bool(int, int)> &accept)
{
    std::map<Pair, double> units;
    int firstAccepted = 0, laterAccepted = 0;
    for (int u1 = 0; u1 <= 8; ++u1)
        for (int u2 = 0; u2 <= 8; ++u2)
            firstAccepted += accept(u1, u2);
    for (int u1 = 1; u1 <= 9; ++u1)
        for (int u2 = 1; u2 <= 9; ++u2)
            laterAccepted += accept(u1, u2);
    const double rejectFirst = 1.0 - firstAccepted / 81.0;
    for (int u1 = 0; u1 <= 9; ++u1)
        for (int u2 = 0; u2 <= 9; ++u2) {
            if (!accept(u1, u2))
                continue;
            double p = 0;
            if (u1 <= 8 && u2 <= 8)
                p += 1.0 / 81.0;
            if (u1 >= 1 && u2 >= 1)
                p += rejectFirst / laterAccepted;
            units[{u1, u2}] = p;
        }
    Distribution d;
    for (int t : tens)
        for (const auto &[u, p] : units)
            d[{t + u.first, u.second}] = p / tens.size();
    return d;
}

// What each rule may produce and how likely each problem is: the bridges draw
// their first units from 0 to 8 and later ones from 1 to 9, every other rule is
// uniform over the problems it allows.
Distribution expected(const ExerciseKind &k)
{
    switch (k.problem.rule) {
    case DrawRule::BridgeSum30:
        return bridge({0, 10}, [](int u1, int u2) { return u1 + u2 >= 11; });
    case DrawRule::BridgeDifference30:
        return bridge({10, 20}, [](int u1, int u2) { return u1 + u2 >= 11 && u1 < u2; });
    default:
        return uniform(99, 99, [&k](int a, int b) { return fixture::allowed(k.problem, a, b); });
    }
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void everyRowIsFoundByItsName();
    void drawsFollowTheRule_data();
    void drawsFollowTheRule();
    void drawOrder_data();
    void drawOrder();
    void problemTexts_data();
    void problemTexts();
};

// Unique names, twelve buttons per menu and consistent rows are checked when the
// catalogue compiles; here: the counts of the program, and finding a row by name.
void TestCatalogue::everyRowIsFoundByItsName()
{
    QCOMPARE(catalogue().size(), size_t(24));
    int withHelp = 0;
    for (const ExerciseKind &k : catalogue()) {
        withHelp += k.hasHundredField;
        QCOMPARE(findKind(QString::fromLatin1(k.formName)), &k);
    }
    QCOMPARE(withHelp, 16);
    QVERIFY(!findKind(QStringLiteral("frmSplash")));
    QVERIFY(!findKind(QString()));
}

void TestCatalogue::drawsFollowTheRule_data()
{
    QTest::addColumn<QString>("form");
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName);
}

void TestCatalogue::drawsFollowTheRule()
{
    QFETCH(QString, form);
    const ExerciseKind &kind = *findKind(form);
    const Distribution want = expected(kind);
    QVERIFY(!want.empty());

    const int draws = 60 * int(want.size()) + 20000;
    ClockRandom random(0xC0FFEE, [] { return quint64(1234); });
    std::map<Pair, int> seen;
    for (int i = 0; i < draws; ++i) {
        random.reseedFromClock();
        const Problem p = drawProblem(kind.problem.rule, kind.problem.limit, random);
        ++seen[{p.firstNumber, p.secondNumber}];
        const int answer = answerOf(kind.problem.operation, p);
        QVERIFY2(answer >= 1 && answer <= 99, qPrintable(problemText(kind.problem, p)));
    }
    // Exactly the problems the rule allows, each of them seen.
    for (const auto &[pair, count] : seen)
        QVERIFY2(want.count(pair), qPrintable(QStringLiteral("%1 %2 is not allowed").arg(pair.first).arg(pair.second)));
    QCOMPARE(seen.size(), want.size());

    // As often as the rule makes them: a chi-square test far from its usual range
    // would mean a bias.
    double chi2 = 0;
    for (const auto &[pair, p] : want) {
        const double e = p * draws;
        const double d = seen[pair] - e;
        chi2 += d * d / e;
    }
    const double k = double(want.size()) - 1;
    QVERIFY2(chi2 < k + 6 * std::sqrt(2 * k) + 10, qPrintable(QStringLiteral("chi2 %1 for %2 problems").arg(chi2).arg(want.size())));
}

void TestCatalogue::drawOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<float>>("randoms");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<int>("secondNumber");

    QTest::newRow("sum below: a pair too large is drawn again") << "train40"
        << QList<float>{pick(20, 1, 39), pick(20, 1, 39), pick(38, 1, 39), pick(1, 1, 39)} << 38 << 1;
    QTest::newRow("difference below: equal numbers are drawn again, not swapped") << "mintrain40"
        << QList<float>{pick(7, 1, 39), pick(7, 1, 39), pick(5, 1, 39), pick(9, 1, 39), pick(31, 1, 39), pick(7, 1, 39)}
        << 31 << 7;
    QTest::newRow("bridge sum: first units from 0 to 8") << "train30"
        << QList<float>{pick(1, 0, 1), pick(8, 0, 8), pick(3, 0, 8)} << 18 << 3;
    QTest::newRow("bridge sum: later units from 1 to 9, tens kept") << "train30"
        << QList<float>{pick(0, 0, 1), pick(2, 0, 8), pick(2, 0, 8), pick(9, 1, 9), pick(9, 1, 9)} << 9 << 9;
    QTest::newRow("bridge difference: 28 - 9") << "mintrain30"
        << QList<float>{pick(2, 1, 2), pick(0, 0, 8), pick(0, 0, 8), pick(8, 1, 9), pick(9, 1, 9)} << 28 << 9;
    QTest::newRow("tens plus units") << "frmsom10" << QList<float>{pick(4, 1, 9), pick(7, 1, 9)} << 40 << 7;
    QTest::newRow("tens minus units") << "frmminsom100" << QList<float>{pick(1, 1, 9), pick(9, 1, 9)} << 10 << 9;
    QTest::newRow("tens plus tens: the second may be 0") << "teleen" << QList<float>{pick(9, 1, 9), pick(0, 0, 8)} << 90 << 0;
    QTest::newRow("tens minus tens: redraw") << "frmminde"
        << QList<float>{pick(4, 1, 9), pick(4, 1, 9), pick(7, 1, 9), pick(5, 1, 9)} << 70 << 50;
    QTest::newRow("two-digit plus tens: a, b, then the units; units kept") << "frmtene"
        << QList<float>{pick(6, 1, 9), pick(5, 1, 9), pick(3, 1, 9), pick(4, 1, 9), pick(3, 1, 9)} << 43 << 30;
    QTest::newRow("two-digit minus tens: a, the units, then b; units kept") << "frmmindt"
        << QList<float>{pick(2, 1, 9), pick(8, 1, 9), pick(5, 1, 9), pick(7, 1, 9), pick(5, 1, 9)} << 78 << 50;
    QTest::newRow("two-digit plus units: tens kept") << "frmde"
        << QList<float>{pick(5, 1, 9), pick(7, 1, 9), pick(3, 1, 9), pick(4, 1, 9), pick(3, 1, 9)} << 54 << 3;
    QTest::newRow("two-digit minus units: tens kept") << "frmminsom10"
        << QList<float>{pick(6, 1, 9), pick(4, 1, 9), pick(4, 1, 9), pick(9, 1, 9), pick(5, 1, 9)} << 69 << 5;
}

void TestCatalogue::drawOrder()
{
    QFETCH(QString, form);
    QFETCH(QList<float>, randoms);
    QFETCH(int, firstNumber);
    QFETCH(int, secondNumber);
    // Exactly these numbers, then real random ones; a rule that takes one number
    // too many or too few ends on another problem or with another count.
    class Script : public RandomSource
    {
    public:
        explicit Script(QList<float> v) : v_(std::move(v)) {}
        void reseedFromClock() override {}
        float next() override
        {
            ++used;
            return used <= v_.size() ? v_[used - 1] : rest_.next();
        }
        qsizetype used = 0;

    private:
        QList<float> v_;
        ClockRandom rest_{1};
    } script(randoms);
    const ExerciseKind &kind = *findKind(form);
    const Problem p = drawProblem(kind.problem.rule, kind.problem.limit, script);
    QCOMPARE(int(p.firstNumber), firstNumber);
    QCOMPARE(int(p.secondNumber), secondNumber);
    QCOMPARE(script.used, randoms.size());
}

void TestCatalogue::problemTexts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<int>("secondNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::newRow("addition") << "train40" << 12 << 5 << "12 + 5 = ." << 17;
    QTest::newRow("bridge addition asks") << "train30" << 17 << 5 << "17 + 5 = ?" << 22;
    QTest::newRow("subtraction asks") << "mintrain40" << 31 << 7 << "31 - 7 = ?" << 24;
    QTest::newRow("place-value subtraction") << "frmminsom100" << 10 << 9 << "10 - 9 = ." << 1;
    QTest::newRow("a zero is written") << "teleen" << 50 << 0 << "50 + 0 = ." << 50;
    QTest::newRow("two digits") << "mintrain100" << 99 << 98 << "99 - 98 = ?" << 1;
}

void TestCatalogue::problemTexts()
{
    QFETCH(QString, form);
    QFETCH(int, firstNumber);
    QFETCH(int, secondNumber);
    QFETCH(QString, text);
    QFETCH(int, answer);
    const ExerciseKind &kind = *findKind(form);
    const Problem p{qint16(firstNumber), qint16(secondNumber)};
    QCOMPARE(problemText(kind.problem, p), text);
    QCOMPARE(int(answerOf(kind.problem.operation, p)), answer);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
