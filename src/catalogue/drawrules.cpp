/*
 * Draws the two numbers of a drill problem for each draw rule, works out its answer and writes its
 * text. Every rule draws through draw(rnd, lo, hi), and where a pair must meet a condition it
 * redraws until it does, so the number of random draws per problem varies. A caller draws a
 * Problem with drawProblem, then passes it with the rule's operation to answerOf and with its
 * ProblemRule to problemText; none of the three keeps state.
 */
#include "catalogue/exercisekind.h"

#include "platform/randomsource.h"

namespace {

using enum Operation;
using enum DrawRule;

Problem make(int a, int b)
{
    return {static_cast<qint16>(a), static_cast<qint16>(b)};
}

} // namespace

Problem drawProblem(DrawRule rule, int n, RandomSource &rnd)
{
    auto d = [&rnd](int lo, int hi) { return draw(rnd, lo, hi); };
    switch (rule) {
    case SumBelow: {
        // Both numbers are redrawn together until their sum stays below n; with n = 40, 25 and 20
        // (45) are rejected, while 12 and 20 give 12 + 20.
        int a = d(1, n - 1), b = d(1, n - 1);
        while (a + b >= n) {
            a = d(1, n - 1);
            b = d(1, n - 1);
        }
        return make(a, b);
    }
    case DifferenceBelow: {
        int a = d(1, n - 1), b = d(1, n - 1);
        while (a <= b) {
            a = d(1, n - 1);
            b = d(1, n - 1);
        }
        return make(a, b);
    }
    case BridgeSum30: {
        // The units must make at least 11, so the sum crosses a ten: tens 10 with units 7 and 6
        // give 17 + 6 = 23.
        const int tens = 10 * d(0, 1);
        int u1 = d(0, 8), u2 = d(0, 8);
        while (u1 + u2 <= 10) {
            u1 = d(1, 9);
            u2 = d(1, 9);
        }
        return make(tens + u1, u2);
    }
    case BridgeDifference30: {
        const int tens = 10 * d(1, 2);
        int u1 = d(0, 8), u2 = d(0, 8);
        while (!(u1 + u2 >= 11 && u1 < u2)) {
            u1 = d(1, 9);
            u2 = d(1, 9);
        }
        return make(tens + u1, u2);
    }
    case TensPlusUnits:
    case TensMinusUnits: {
        // t is drawn in a statement of its own so that it takes its random number before the unit,
        // whose draw sits among make's arguments.
        const int t = d(1, 9);
        return make(10 * t, d(1, 9));
    }
    case TensPlusTens: {
        int a = d(1, 9), b = d(0, 8);
        while (a + b >= 10) {
            a = d(1, 9);
            b = d(0, 8);
        }
        return make(10 * a, 10 * b);
    }
    case TensMinusTens: {
        int a = d(1, 9), b = d(1, 9);
        while (a <= b) {
            a = d(1, 9);
            b = d(1, 9);
        }
        return make(10 * a, 10 * b);
    }
    case TwoDigitPlusTens: {
        int a = d(1, 9), b = d(1, 9);
        const int u = d(1, 9);
        while (a + b >= 10) {
            a = d(1, 9);
            b = d(1, 9);
        }
        return make(10 * a + u, 10 * b);
    }
    case TwoDigitMinusTens: {
        int a = d(1, 9);
        const int u = d(1, 9);
        int b = d(1, 9);
        while (a <= b) {
            a = d(1, 9);
            b = d(1, 9);
        }
        return make(10 * a + u, 10 * b);
    }
    case TwoDigitPlusUnits: {
        const int t = d(1, 9);
        int u1 = d(1, 9), u2 = d(1, 9);
        while (u1 + u2 >= 10) {
            u1 = d(1, 9);
            u2 = d(1, 9);
        }
        return make(10 * t + u1, u2);
    }
    case TwoDigitMinusUnits: {
        const int t = d(1, 9);
        int u1 = d(1, 9), u2 = d(1, 9);
        while (u1 <= u2) {
            u1 = d(1, 9);
            u2 = d(1, 9);
        }
        return make(10 * t + u1, u2);
    }
    }
    return {};
}

qint16 answerOf(Operation operation, const Problem &p)
{
    return static_cast<qint16>(operation == Addition ? p.firstNumber + p.secondNumber : p.firstNumber - p.secondNumber);
}

QString problemText(const ProblemRule &rule, const Problem &p)
{
    return QString::number(p.firstNumber) + (rule.operation == Addition ? QLatin1String(" + ") : QLatin1String(" - "))
        + QString::number(p.secondNumber) + QLatin1String(" = ") + QLatin1Char(rule.endMark);
}
