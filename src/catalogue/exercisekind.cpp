/*
 * Holds the constant table of the 24 exercise kinds and the functions that draw, answer and write
 * a problem, list the table and look a row up by its window name. The table lives in static
 * storage, so the span from catalogue() and the pointers from findKind stay valid for the whole
 * run. drawProblem redraws pairs of numbers until its rule's condition holds; answerOf and
 * problemText then work on the drawn Problem with the kind's operation and end mark.
 */
#include "catalogue/exercisekind.h"

#include "platform/randomsource.h"

#include <array>

namespace {

using enum Operation;
using enum DrawRule;

// Columns: window name, operation, draw rule, limit (used only by SumBelow and DifferenceBelow, 0
// elsewhere), end mark, whether the hundred-field help is offered, then the menu, the button's
// object name and its caption. Button names repeat across the two menus, as Cmd60 does, but each
// of the 12 on one menu is different.
constexpr std::array<ExerciseKind, 24> kCatalogue{{
    // Timed kinds: the hundred-field help is offered.
    {"train30", Addition, BridgeSum30, 0, '?', true, {MenuId::Addition, "Cmd50", "brug tot 30"}},
    {"train40", Addition, SumBelow, 40, '.', true, {MenuId::Addition, "Cmd60", "TE tot 40"}},
    {"train50", Addition, SumBelow, 50, '.', true, {MenuId::Addition, "Cmd20", "TE tot 50"}},
    {"train60", Addition, SumBelow, 60, '.', true, {MenuId::Addition, "cmd60b", "TE tot 60"}},
    {"train70", Addition, SumBelow, 70, '.', true, {MenuId::Addition, "Cmd90", "TE tot 70"}},
    {"train80", Addition, SumBelow, 80, '.', true, {MenuId::Addition, "Cmd80", "TE tot 80"}},
    {"train90", Addition, SumBelow, 90, '.', true, {MenuId::Addition, "cmd90b", "TE tot 90"}},
    {"train100", Addition, SumBelow, 100, '.', true, {MenuId::Addition, "cmd100b", "TE tot 100"}},
    {"mintrain30", Subtraction, BridgeDifference30, 0, '?', true, {MenuId::Subtraction, "Cmd60", "brug tot 30"}},
    {"mintrain40", Subtraction, DifferenceBelow, 40, '?', true, {MenuId::Subtraction, "Cmd100", "TE tot 40"}},
    {"mintrain50", Subtraction, DifferenceBelow, 50, '?', true, {MenuId::Subtraction, "Command1", "TE tot 50"}},
    {"mintrain60", Subtraction, DifferenceBelow, 60, '?', true, {MenuId::Subtraction, "Cmd70", "TE tot 60"}},
    {"mintrain70", Subtraction, DifferenceBelow, 70, '?', true, {MenuId::Subtraction, "Cmd80", "TE tot 70"}},
    {"mintrain80", Subtraction, DifferenceBelow, 80, '?', true, {MenuId::Subtraction, "Cmd90", "TE tot 80"}},
    {"mintrain90", Subtraction, DifferenceBelow, 90, '?', true, {MenuId::Subtraction, "Command2", "TE tot 90"}},
    {"mintrain100", Subtraction, DifferenceBelow, 100, '?', true, {MenuId::Subtraction, "Cmd20", "TE tot 100"}},
    // Place-value kinds: tens and units apart, no help.
    {"frmsom10", Addition, TensPlusUnits, 0, '.', false, {MenuId::Addition, "Cmd70", "T + E = TE"}},
    {"frmminsom100", Subtraction, TensMinusUnits, 0, '.', false, {MenuId::Subtraction, "cmdminE", "T - E = TE"}},
    {"teleen", Addition, TensPlusTens, 0, '.', false, {MenuId::Addition, "Cmd40", "T + T = T"}},
    {"frmminde", Subtraction, TensMinusTens, 0, '.', false, {MenuId::Subtraction, "Cmd30", "T - T = T"}},
    {"frmtene", Addition, TwoDigitPlusTens, 0, '.', false, {MenuId::Addition, "Cmd100", "TE + T = TE"}},
    {"frmmindt", Subtraction, TwoDigitMinusTens, 0, '.', false, {MenuId::Subtraction, "Cmd50", "TE - T= TE"}},
    {"frmde", Addition, TwoDigitPlusUnits, 0, '.', false, {MenuId::Addition, "Cmd30", " TE + E = TE"}},
    {"frmminsom10", Subtraction, TwoDigitMinusUnits, 0, '.', false, {MenuId::Subtraction, "Cmd40", "TE - E = TE"}},
}};

// Narrows to qint16; every rule here gives numbers of at most 99.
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
        int a = d(1, n - 1), b = d(1, n - 1);
        while (a + b >= n) {
            a = d(1, n - 1);
            b = d(1, n - 1);
        }
        return make(a, b);
    }
    case DifferenceBelow: {
        int a = d(1, n - 1), b = d(1, n - 1);
        // The first number must be strictly larger, so the difference is at least 1: with n = 50,
        // 31 and 31 are redrawn, while 31 and 14 give 31 - 14 = 17.
        while (a <= b) {
            a = d(1, n - 1);
            b = d(1, n - 1);
        }
        return make(a, b);
    }
    case BridgeSum30: {
        const int tens = 10 * d(0, 1);
        int u1 = d(0, 8), u2 = d(0, 8);
        while (u1 + u2 <= 10) {
            u1 = d(1, 9);
            u2 = d(1, 9);
        }
        return make(tens + u1, u2);
    }
    case BridgeDifference30: {
        // The first number has 1 or 2 tens and fewer units than the second takes away, so the
        // subtraction crosses down through a ten: tens 20 with units 3 and 9 give 23 - 9 = 14.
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
        // The units are drawn once and kept; only the tens are redrawn until they add up to less
        // than 10, as in 34 + 50 = 84.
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
        // Strictly more units on top than are taken away, so no ten is broken: 47 - 3 = 44.
        while (u1 <= u2) {
            u1 = d(1, 9);
            u2 = d(1, 9);
        }
        return make(10 * t + u1, u2);
    }
    }
    // Reached only for a value outside DrawRule; the Problem is then 0 and 0.
    return {};
}

qint16 answerOf(Operation operation, const Problem &p)
{
    // Cast back to qint16; the subtraction rules draw a larger first number, so their answers are
    // positive.
    return static_cast<qint16>(operation == Addition ? p.getal1 + p.getal2 : p.getal1 - p.getal2);
}

QString problemText(const ExerciseKind &kind, const Problem &p)
{
    // For example "31 - 14 = ?": the numbers, the spaced operator, " = " and the kind's end mark.
    return QString::number(p.getal1) + (kind.operation == Addition ? QLatin1String(" + ") : QLatin1String(" - "))
        + QString::number(p.getal2) + QLatin1String(" = ") + QLatin1Char(kind.endMark);
}

std::span<const ExerciseKind> catalogue()
{
    return kCatalogue;
}

const ExerciseKind *findKind(const QString &formName)
{
    // Linear search over the 24 rows; window names are unique, so the first match is the only one.
    for (const ExerciseKind &k : kCatalogue)
        if (formName == QLatin1String(k.formName))
            return &k;
    return nullptr;
}

const char *menuName(MenuId menu)
{
    // Any MenuId other than Addition maps to the second menu.
    return menu == MenuId::Addition ? "frmbasis" : "frmbasis2";
}
