#pragma once
// The catalogue of the 24 kinds of exercise: one constant row per drill window, and
// the rules that draw a problem of each kind.
#include <QString>
#include <QtGlobal>
#include <span>

class RandomSource;

enum class Operation { Addition, Subtraction };

enum class DrawRule {
    SumBelow,
    DifferenceBelow,
    BridgeSum30,
    BridgeDifference30,
    TensPlusUnits,
    TensMinusUnits,
    TensPlusTens,
    TensMinusTens,
    TwoDigitPlusTens,
    TwoDigitMinusTens,
    TwoDigitPlusUnits,
    TwoDigitMinusUnits,
};

enum class MenuId { Addition, Subtraction }; // frmbasis, frmbasis2

struct MenuButton
{
    MenuId menu;
    const char *button;  // objectName of the button on the menu
    const char *caption; // its caption
};

struct ExerciseKind
{
    const char *formName;
    Operation operation;
    DrawRule rule;
    qint16 limit; // the bound N of SumBelow and DifferenceBelow, 0 otherwise
    char endMark; // '.' or '?'
    bool hasHundredField;
    MenuButton menuButton;
};

struct Problem
{
    qint16 getal1 = 0;
    qint16 getal2 = 0;
    bool operator==(const Problem &) const = default;
};

// Draws getal1 and getal2 by the rule; every draw takes a fresh number of the
// random source, in the order the rule names them.
Problem drawProblem(DrawRule rule, int limit, RandomSource &random);

qint16 answerOf(Operation operation, const Problem &p);

// "34 + 20 = ." : getal1, the operator, getal2, " = " and the end mark.
QString problemText(const ExerciseKind &kind, const Problem &p);

std::span<const ExerciseKind> catalogue();
// The row of a drill window, or nullptr for a name that is no drill window.
const ExerciseKind *findKind(const QString &formName);

const char *menuName(MenuId menu);
