#pragma once
// The catalogue of the 24 kinds of exercise. Each kind is one constant row that says
// everything that makes its drill window differ from the others: how a problem is
// drawn and written, whether the hundred-field help is offered, the rules of its
// minute, its judgement, its layout and the menu button that opens it. The rules
// that draw a problem are pure functions over a random source.
#include <QString>
#include <QtGlobal>
#include <optional>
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

enum class MenuId { Addition, Subtraction }; // additionMenuWindow, subtractionMenuWindow

// A colour as red, green and blue, 0 to 255 each.
struct Rgb
{
    int r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb &) const = default;
};

// How a problem is drawn and written.
struct ProblemRule
{
    Operation operation = Operation::Addition;
    DrawRule rule = DrawRule::SumBelow;
    qint16 limit = 0;   // the bound N of SumBelow and DifferenceBelow, 0 for every other rule
    char endMark = '.'; // the last character of the problem text: '.' or '?'
};

// The rules of the drill's minute that differ between windows.
struct MinuteRule
{
    int fallStep = 20;                    // twips the problem falls per fall tick
    bool stopBeforeFirstMinute = false;   // Stop is offered before the first minute
    bool emptyAnswerOnActivation = false; // the answer box is emptied whenever the window comes back
};

// The judgement at the end of a minute.
struct JudgementRule
{
    enum class Thresholds { Standard, Lowered };
    enum class ExactTop { Capital, LowerCase }; // "Dat is SUPER" or "dat is SUPER" for an exact top score
    Thresholds thresholds = Thresholds::Standard;
    ExactTop exactTop = ExactTop::Capital;
};

// The limits of the judgement's nine tests: band 1 above T, band 2 at T, then
// bands 3 to 9 each below the limit before it (L4 ... L9).
struct JudgementThresholds
{
    double T, L4, L5, L6, L7, L8, L9;
};

constexpr JudgementThresholds kStandardThresholds{24, 21, 18, 15, 12, 9, 6};
constexpr JudgementThresholds kLoweredThresholds{21, 19, 16, 13, 10, 7, 4};

constexpr const JudgementThresholds &thresholdsOf(const JudgementRule &rule)
{
    return rule.thresholds == JudgementRule::Thresholds::Lowered ? kLoweredThresholds : kStandardThresholds;
}

// Where the drill window's layout differs from the reference window train40, in
// twips.
struct LayoutRule
{
    enum class RightColumn {
        Reference,    // as in train40
        Lower,        // 120 twips lower
        ToTheRight,   // 120 twips further right
        ToTheLeft,    // 360 twips further left, with the clock frame at 6480 and a short date label
    };
    enum class AnswerBox {
        Reference, // top 4920, 795 high
        Lower,     // top 4980
        Taller,    // 855 high
    };
    int clientHeight = 6255;
    int problemWidth = 3135; // the falling problem label
    RightColumn rightColumn = RightColumn::Reference;
    AnswerBox answerBox = AnswerBox::Reference;
    int memoWidth = 4095;             // the problem copy above the hundred-field
    bool paleKnowButton = false;      // "ik weet het !" on (128, 255, 128) instead of (0, 255, 0)
    bool largeHundredField = false;   // the field 5895 x 4455, clipped by the falling area
    bool clearTipChangesText = false; // a mouse move over "Oei een fout !" changes the tip beside the answer box
};

// The button of a menu that opens the window.
struct MenuButton
{
    MenuId menu = MenuId::Addition;
    const char *button = "";  // objectName of the button on the menu
    const char *caption = ""; // its caption
    int row = 0, column = 0;  // its place in the menu's grid of four rows and three columns, from 1
    bool inFrame = false;     // it lies inside the menu's frame rather than on the window
    const char *toolTip = "";
    std::optional<Rgb> frameColour; // the colour the menu's frame takes; none: the frame keeps its colour
    const char *description = "";   // written into the description box on a mouse move; lines joined by CRLF
};

struct ExerciseKind
{
    const char *formName = ""; // the drill window's name, unique
    ProblemRule problem;
    bool hasHundredField = false;
    MinuteRule minute;
    JudgementRule judgement;
    LayoutRule layout;
    MenuButton menuButton;
};

struct Problem
{
    qint16 firstNumber = 0;
    qint16 secondNumber = 0;
    bool operator==(const Problem &) const = default;
};

// Draws firstNumber and secondNumber by the rule; every draw takes a fresh number of the
// random source, in the order the rule names them.
Problem drawProblem(DrawRule rule, int limit, RandomSource &random);
inline Problem drawProblem(const ProblemRule &rule, RandomSource &random)
{
    return drawProblem(rule.rule, rule.limit, random);
}

qint16 answerOf(Operation operation, const Problem &p);

// "34 + 20 = ." : firstNumber, the operator, secondNumber, " = " and the end mark.
QString problemText(const ProblemRule &rule, const Problem &p);

// The 24 rows, the timed kinds first.
std::span<const ExerciseKind> catalogue();
// The row of a drill window, or nullptr for a name that is no drill window.
const ExerciseKind *findKind(const QString &formName);
// The caption of the drill's menu button on one line, as the record names the drill.
QString captionOf(const ExerciseKind &kind);

