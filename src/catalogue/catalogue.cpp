// The catalogue: one row per drill window, read field by field. Everything that
// makes one drill window differ from another is written here, once.
#include "catalogue/exercisekind.h"

#include <array>
#include <string_view>

namespace {

using enum Operation;
using enum DrawRule;
using enum JudgementRule::Thresholds;
using enum JudgementRule::ExactTop;
using RightColumn = LayoutRule::RightColumn;
using AnswerBox = LayoutRule::AnswerBox;

// Twenty-four rows: twelve carry the Addition menu and twelve the Subtraction menu, as
// menusAreComplete below demands. The array's size must match the rows written, so a new kind also
// means giving up a place in its menu's grid of twelve. A button name may repeat across the two
// menus: "Cmd60" is train40's in the Addition menu and mintrain30's in the Subtraction menu. Only
// names within one menu must differ. The checks at the end of this namespace run while compiling,
// so a row that breaks them stops the build.
constexpr std::array<ExerciseKind, 24> kCatalogue{{
    // The timed kinds: sums and differences below a bound, and the bridges over a
    // ten. They offer the hundred-field help.
    {
        .formName = "train30",
        .problem = {.operation = Addition, .rule = BridgeSum30, .limit = 0, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd50", .caption = "brug tot 30", .row = 1, .column = 2,
                       .inFrame = false, .toolTip = "tot 30", .frameColour = Rgb{0, 192, 0},
                       .description = " brugoefeningen \r\n"
                                      "over de 10 of de 20\r\n"
                                      " som kleiner dan 30"},
    },
    {
        .formName = "train40",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 40, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd60", .caption = "TE tot 40", .row = 2, .column = 2,
                       .inFrame = false, .toolTip = "tot 40", .frameColour = Rgb{0, 64, 0},
                       .description = " Allerlei optellingen \r\n"
                                      "met getallen kleiner dan 40"},
    },
    {
        .formName = "train50",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 50, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd20", .caption = "TE tot 50", .row = 3, .column = 2,
                       .inFrame = false, .toolTip = "tot 50", .frameColour = Rgb{128, 0, 0},
                       .description = " Allerlei optellingen \r\n"
                                      "met getallen kleiner dan 50"},
    },
    {
        .formName = "train60",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 60, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "cmd60b", .caption = "TE tot 60", .row = 4, .column = 2,
                       .inFrame = true, .toolTip = "tot 60", .frameColour = std::nullopt,
                       .description = " Allerlei optellingen\r\n"
                                      " met getallen kleiner dan 60"},
    },
    {
        .formName = "train70",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 70, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd90", .caption = "TE tot 70", .row = 1, .column = 3,
                       .inFrame = false, .toolTip = "tot 70", .frameColour = Rgb{0, 64, 0},
                       .description = " Allerlei optellingen \r\n"
                                      "met getallen kleiner dan 70"},
    },
    {
        .formName = "train80",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 80, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd80", .caption = "TE tot 80", .row = 2, .column = 3,
                       .inFrame = false, .toolTip = "tot 80", .frameColour = Rgb{0, 64, 0},
                       .description = " Allerlei optellingen \r\n"
                                      "met getallen kleiner dan 80"},
    },
    {
        .formName = "train90",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 90, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3135, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "cmd90b", .caption = "TE tot 90", .row = 3, .column = 3,
                       .inFrame = true, .toolTip = "tot 90", .frameColour = Rgb{0, 64, 0},
                       .description = " Allerlei optellingen \r\n"
                                      "met getallen kleiner dan 90"},
    },
    {
        .formName = "train100",
        .problem = {.operation = Addition, .rule = SumBelow, .limit = 100, .endMark = '.'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6270, .problemWidth = 3015, .rightColumn = RightColumn::Lower, .answerBox = AnswerBox::Lower, .clearTipChangesText = true},
        .menuButton = {.menu = MenuId::Addition, .button = "cmd100b", .caption = "TE tot 100", .row = 4, .column = 3,
                       .inFrame = true, .toolTip = "tot 100", .frameColour = Rgb{128, 0, 0},
                       .description = " Allerlei optellingen \r\n"
                                      "met getallen kleiner dan 100"},
    },
    {
        .formName = "mintrain30",
        .problem = {.operation = Subtraction, .rule = BridgeDifference30, .limit = 0, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6270, .problemWidth = 3015, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Taller, .paleKnowButton = true, .largeHundredField = true},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd60", .caption = "brug tot 30", .row = 1, .column = 2,
                       .inFrame = false, .toolTip = "tot 30", .frameColour = Rgb{192, 64, 0},
                       .description = " brugoefeningen \r\n"
                                      "over de 10 of de 20\r\n"
                                      " som kleiner dan 30"},
    },
    {
        .formName = "mintrain40",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 40, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6255, .problemWidth = 3255, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Taller, .memoWidth = 3855},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd100", .caption = "TE tot 40", .row = 2, .column = 2,
                       .inFrame = false, .toolTip = "tot 40", .frameColour = Rgb{128, 64, 0},
                       .description = " Allerlei aftrekkingen \r\n"
                                      "met getallen kleiner dan 40"},
    },
    {
        .formName = "mintrain50",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 50, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6285, .problemWidth = 3015, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Taller, .memoWidth = 3855},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Command1", .caption = "TE tot 50", .row = 3, .column = 2,
                       .inFrame = true, .toolTip = "tot 50", .frameColour = Rgb{0, 128, 128},
                       .description = " Allerlei aftrekkingen \r\n"
                                      "met getallen kleiner dan 50"},
    },
    {
        .formName = "mintrain60",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 60, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6285, .problemWidth = 2895, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Taller},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd70", .caption = "TE tot 60", .row = 4, .column = 2,
                       .inFrame = false, .toolTip = "tot 60", .frameColour = Rgb{0, 128, 128},
                       .description = " Allerlei aftrekkingen \r\n"
                                      "met getallen kleiner dan 60"},
    },
    {
        .formName = "mintrain70",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 70, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6270, .problemWidth = 3015, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Taller, .memoWidth = 3975},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd80", .caption = "TE tot 70", .row = 1, .column = 3,
                       .inFrame = false, .toolTip = "tot 70", .frameColour = Rgb{192, 192, 192},
                       .description = " Allerlei aftrekkingen \r\n"
                                      "met getallen kleiner dan 70"},
    },
    {
        .formName = "mintrain80",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 80, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6285, .problemWidth = 2775, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Taller, .memoWidth = 3975, .paleKnowButton = true},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd90", .caption = "TE tot 80", .row = 2, .column = 3,
                       .inFrame = false, .toolTip = "tot 80", .frameColour = Rgb{255, 0, 0},
                       .description = " Allerlei aftrekkingen \r\n"
                                      "met getallen kleiner dan 80"},
    },
    {
        .formName = "mintrain90",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 90, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6285, .problemWidth = 2775, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Taller, .memoWidth = 3975, .paleKnowButton = true},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Command2", .caption = "TE tot 90", .row = 3, .column = 3,
                       .inFrame = true, .toolTip = "tot 90", .frameColour = Rgb{128, 128, 128},
                       .description = " Allerlei aftrekkingen\r\n"
                                      " met getallen kleiner dan 90"},
    },
    {
        .formName = "mintrain100",
        .problem = {.operation = Subtraction, .rule = DifferenceBelow, .limit = 100, .endMark = '?'},
        .hasHundredField = true,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6285, .problemWidth = 2775, .rightColumn = RightColumn::Reference, .answerBox = AnswerBox::Taller, .memoWidth = 3975, .paleKnowButton = true},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd20", .caption = "TE tot 100", .row = 4, .column = 3,
                       .inFrame = false, .toolTip = "tot 100", .frameColour = Rgb{128, 128, 128},
                       .description = " Allerlei aftrekkingen \r\n"
                                      "met getallen kleiner dan 100"},
    },
    // The place-value kinds: tens and units apart, no help.
    {
        .formName = "frmsom10",
        .problem = {.operation = Addition, .rule = TensPlusUnits, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 30, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = true},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6180, .problemWidth = 3975, .rightColumn = RightColumn::ToTheLeft, .answerBox = AnswerBox::Lower},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd70", .caption = "T + E = TE", .row = 2, .column = 1,
                       .inFrame = false, .toolTip = "30 + 4", .frameColour = Rgb{128, 128, 128},
                       .description = " Tientallen\r\n"
                                      " plus \r\n"
                                      "eenheden \r\n"
                                      "is gelijk aan TE "},
    },
    {
        .formName = "frmminsom100",
        .problem = {.operation = Subtraction, .rule = TensMinusUnits, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Lowered, .exactTop = LowerCase},
        .layout = {.clientHeight = 6300, .problemWidth = 3975, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Lower},
        .menuButton = {.menu = MenuId::Subtraction, .button = "cmdminE", .caption = "T - E = TE", .row = 2, .column = 1,
                       .inFrame = true, .toolTip = "70 - 4", .frameColour = std::nullopt,
                       .description = " Tientallen\r\n"
                                      " min \r\n"
                                      "eenheden \r\n"
                                      "is gelijk aan TE "},
    },
    {
        .formName = "teleen",
        .problem = {.operation = Addition, .rule = TensPlusTens, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6270, .problemWidth = 3135, .rightColumn = RightColumn::ToTheLeft, .answerBox = AnswerBox::Lower},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd40", .caption = "T + T = T", .row = 1, .column = 1,
                       .inFrame = false, .toolTip = "50 + 30 ", .frameColour = Rgb{128, 128, 0},
                       .description = " Tientallen \r\n"
                                      "plus \r\n"
                                      "tientallen \r\n"
                                      "is gelijk aan T "},
    },
    {
        .formName = "frmminde",
        .problem = {.operation = Subtraction, .rule = TensMinusTens, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6270, .problemWidth = 2775, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Lower},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd30", .caption = "T - T = T", .row = 1, .column = 1,
                       .inFrame = false, .toolTip = "70 - 50 ", .frameColour = Rgb{192, 64, 0},
                       .description = " Tientallen \r\n"
                                      "min \r\n"
                                      "tientallen \r\n"
                                      "is gelijk aan T "},
    },
    {
        .formName = "frmtene",
        .problem = {.operation = Addition, .rule = TwoDigitPlusTens, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = true, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6270, .problemWidth = 3375, .rightColumn = RightColumn::ToTheLeft, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd100", .caption = "TE + T = TE", .row = 4, .column = 1,
                       .inFrame = false, .toolTip = "46 + 30", .frameColour = Rgb{224, 224, 224},
                       .description = " Tientallen en eenheden \r\n"
                                      "plus \r\n"
                                      "tientallen \r\n"
                                      "is gelijk aan TE"},
    },
    {
        .formName = "frmmindt",
        .problem = {.operation = Subtraction, .rule = TwoDigitMinusTens, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6270, .problemWidth = 3135, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Lower},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd50", .caption = "TE - T= TE", .row = 4, .column = 1,
                       .inFrame = false, .toolTip = "78 - 50", .frameColour = Rgb{0, 128, 128},
                       .description = " Tientallen en eenheden \r\n"
                                      "min \r\n"
                                      "tientallen \r\n"
                                      "is gelijk aan TE"},
    },
    {
        .formName = "frmde",
        .problem = {.operation = Addition, .rule = TwoDigitPlusUnits, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = false},
        .judgement = {.thresholds = Standard, .exactTop = Capital},
        .layout = {.clientHeight = 6270, .problemWidth = 3255, .rightColumn = RightColumn::ToTheLeft, .answerBox = AnswerBox::Reference},
        .menuButton = {.menu = MenuId::Addition, .button = "Cmd30", .caption = " TE + E = TE", .row = 3, .column = 1,
                       .inFrame = false, .toolTip = "54 + 3", .frameColour = Rgb{255, 192, 128},
                       .description = " Tientallen en eenheden \r\n"
                                      "plus \r\n"
                                      "eenheden \r\n"
                                      "is gelijk aan TE"},
    },
    {
        .formName = "frmminsom10",
        .problem = {.operation = Subtraction, .rule = TwoDigitMinusUnits, .limit = 0, .endMark = '.'},
        .hasHundredField = false,
        .minute = {.fallStep = 20, .stopBeforeFirstMinute = false, .emptyAnswerOnActivation = true},
        .judgement = {.thresholds = Standard, .exactTop = LowerCase},
        .layout = {.clientHeight = 6270, .problemWidth = 3975, .rightColumn = RightColumn::ToTheRight, .answerBox = AnswerBox::Lower},
        .menuButton = {.menu = MenuId::Subtraction, .button = "Cmd40", .caption = "TE - E = TE", .row = 3, .column = 1,
                       .inFrame = false, .toolTip = "69 - 5", .frameColour = Rgb{128, 64, 0},
                       .description = " Tientallen en eenheden \r\n"
                                      "min \r\n"
                                      "eenheden \r\n"
                                      "is gelijk aan TE"},
    },
}};

// ---- What must hold between the rows, checked while compiling ----------------

constexpr bool sameText(const char *a, const char *b)
{
    // Both texts become string_views, so their characters are compared and not their addresses;
    // comparing the two pointers with == would call two equal names different whenever they sit in
    // different places. The string_view constructor counts up to the terminating zero, so neither
    // argument may be null.
    return std::string_view(a) == std::string_view(b);
}

// These are the four rules whose rows must offer the hundred-field help. Being in the unnamed
// namespace, it is used only in this file, by rowsAreConsistent.
constexpr bool isTimed(DrawRule r)
{
    // Both bridge rules count as timed even though neither takes a bound, unlike SumBelow and
    // DifferenceBelow.
    return r == SumBelow || r == DifferenceBelow || r == BridgeSum30 || r == BridgeDifference30;
}

// Compares every pair of rows by window name: with 24 rows that is 24·23/2 = 276 comparisons. The
// name must be unique because findKind returns the first row whose name matches. A second row with
// the same name could never be found by name.
constexpr bool namesAreUnique()
{
    // j starts one past i, so each pair is compared once and no row is compared with itself.
    for (size_t i = 0; i < kCatalogue.size(); ++i)
        for (size_t j = i + 1; j < kCatalogue.size(); ++j)
            if (sameText(kCatalogue[i].formName, kCatalogue[j].formName))
                return false;
    // Reached only when no two names matched.
    return true;
}

// Every menu has twelve buttons, each with a name of its own and a place of its own
// in the grid of four rows and three columns.
constexpr bool menusAreComplete()
{
    // Each menu is checked on its own, so the counts and the places of one menu do not mix with
    // the other's.
    for (MenuId menu : {MenuId::Addition, MenuId::Subtraction}) {
        int buttons = 0;
        // One flag per place in the grid, all false at the start, indexed from zero: row 4, column
        // 3 is place[3][2].
        bool place[4][3] = {};
        for (const ExerciseKind &k : kCatalogue) {
            const MenuButton &b = k.menuButton;
            // Rows of the other menu are skipped here and counted in that menu's pass.
            if (b.menu != menu)
                continue;
            ++buttons;
            // The bounds are tested before the grid is read, and || stops at the first true test,
            // so place is never indexed outside its four by three cells. A second row at a place
            // already taken also fails here. For instance, two Addition buttons both at row 1,
            // column 2 would fail.
            if (b.row < 1 || b.row > 4 || b.column < 1 || b.column > 3 || place[b.row - 1][b.column - 1])
                return false;
            // The place is marked only after the test, so the row's own place does not count
            // against it.
            place[b.row - 1][b.column - 1] = true;
            // Compares this button's name with every other row in the same menu; the address test
            // keeps a row from matching itself. Each clash would be met twice, once from each
            // side, but the first return ends the check.
            for (const ExerciseKind &other : kCatalogue)
                if (&other != &k && other.menuButton.menu == menu && sameText(other.menuButton.button, b.button))
                    return false;
        }
        // Twelve buttons, each at a different one of twelve places, means every place in the grid
        // is filled and none is left empty.
        if (buttons != 12)
            return false;
    }
    // Both menus passed.
    return true;
}

// A bound only for the rules that use one; the help exactly for the timed kinds;
// the help's looks only where there is a help.
constexpr bool rowsAreConsistent()
{
    // Each row is checked by itself, against the rules written above this function.
    for (const ExerciseKind &k : kCatalogue) {
        // Only these two rules read the bound; for them it must be from 1 through 100.
        const bool bounded = k.problem.rule == SumBelow || k.problem.rule == DifferenceBelow;
        // Examples: train100 (SumBelow, 100) passes; SumBelow with 0 or with 120 fails; train30
        // (BridgeSum30, 0) passes, but BridgeSum30 with 30 fails. A rule without a bound fails
        // only on a limit above zero.
        if (bounded != (k.problem.limit > 0) || (bounded && k.problem.limit > 100))
            return false;
        // The help and the timed rules must come together both ways: a timed row without the
        // hundred field fails, and so does a place-value row with it.
        if (k.hasHundredField != isTimed(k.problem.rule))
            return false;
        // No other mark at the end of a problem is accepted; the timed bridge rows and most
        // subtraction rows use '?', and the other rows use '.'.
        if (k.problem.endMark != '.' && k.problem.endMark != '?')
            return false;
        // The pale know button and the large hundred field belong to the help, so a row without it
        // may set neither. mintrain30 sets both and has the help.
        if (!k.hasHundredField && (k.layout.paleKnowButton || k.layout.largeHundredField))
            return false;
        // These three sizes must be above zero. The other layout fields, memoWidth among them, are
        // not checked.
        if (k.minute.fallStep <= 0 || k.layout.clientHeight <= 0 || k.layout.problemWidth <= 0)
            return false;
        const bool addition = k.problem.operation == Addition;
        // An Addition row must sit in the Addition menu, and any other operation must sit outside
        // it. Combined with the twelve-per-menu count, the twelve sums and the twelve differences
        // each fill one menu.
        if (addition != (k.menuButton.menu == MenuId::Addition))
            return false;
    }
    // Every row passed all the tests above.
    return true;
}

// Each assertion calls its check while compiling. A false result stops the build with the message.
// A row that the check cannot evaluate, such as a null window name, also stops the build.
static_assert(namesAreUnique(), "two rows of the catalogue have the same window name");
static_assert(menusAreComplete(), "a menu lacks a button, or two buttons share a name or a place");
static_assert(rowsAreConsistent(), "a row of the catalogue contradicts itself");

} // namespace

// The span refers to the array itself, which lives for the whole run, so it stays valid after the
// call. The rows come in the order written above.
std::span<const ExerciseKind> catalogue()
{
    // The std::array converts to the span with no copy of the rows.
    return kCatalogue;
}

// Looks the window name up by walking the rows in order. The comparison is exact and
// case-sensitive, so "Train30" finds nothing while "train30" finds the first row. The pointer is
// into the catalogue itself and stays valid for the whole run.
const ExerciseKind *findKind(const QString &formName)
{
    // The names are plain ASCII, so reading them as Latin-1 gives the same text as the QString it
    // is compared with.
    for (const ExerciseKind &k : kCatalogue)
        if (formName == QLatin1String(k.formName))
            return &k;
    // An unknown or empty name gives null, which the caller must check before use.
    return nullptr;
}

// Gives the menu button's caption as a fresh QString, with its spacing tidied for display or
// comparison.
QString captionOf(const ExerciseKind &kind)
{
    // The caption is read as UTF-8. simplified() trims spaces at both ends and turns each inner
    // run of white space into a single space. " TE + E = TE" becomes "TE + E = TE", while "TE - T=
    // TE" stays as written, since no space is added where there was none.
    return QString::fromUtf8(kind.menuButton.caption).simplified();
}

