/*
 * Holds the two exercise-menu tables and the two texts that both menus show in their description
 * box. additionMenu and subtractionMenu each build a static const MenuTable on their first call.
 * They return a reference to that same object afterwards, which MenuWindow keeps as table_. The
 * texts break lines with CRLF, the form MenuModel::info keeps; MenuWindow::setInfo turns the
 * breaks into LF only for display.
 */
#include "menus/menutables.h"

#include "catalogue/maker.h"

namespace {

// The line break written into every description text here.
const QString CRLF = QStringLiteral("\r\n");

// Decodes each piece as UTF-8 and puts CRLF between pieces, none after the last: the pieces "a"
// and "b" become a, CRLF, b.
QString lines(std::initializer_list<const char *> pieces)
{
    QStringList l;
    for (const char *p : pieces)
        l << QString::fromUtf8(p);
    return l.join(CRLF);
}

} // namespace

QString makerText()
{
    // Two CRLFs in a row leave an empty line before the maker's address, which gets a space on
    // each side.
    return QStringLiteral(" Zolderlab maakte van 1999 - 2006 software") + CRLF
        + QStringLiteral("vanuit de praktijk van taakklas en zorgteam ") + CRLF + CRLF + QLatin1Char(' ')
        + makerAddress() + QLatin1Char(' ');
}

// Four lines joined by lines(), so each piece is shown on its own line in the description box.
QString authorNote()
{
    return lines({" vemmo bedacht dit programma", "na veertig jaar voor de klas,", "voor kinderen die graag",
                  "snel leren rekenen. "});
}

const MenuTable &additionMenu()
{
    // Columns and rows are counted from 1: MenuWindow reads columnLeft[column - 1] and rowTop[row
    // - 1], so row 2, column 3 sits at left 6240, top 2360. The 18 paws are in frame coordinates.
    // titleBoldItalic sets both the bold and the italic flag of the headline font. In focusOrder,
    // Cmdeinde stands for the end button, and each other name is matched against the exercise
    // buttons' object names.
    static const MenuTable t{
        .id = MenuId::Addition,
        .name = "frmbasis",
        .caption = QStringLiteral("KIES OM DE OPTELLING TE OEFENEN"),
        .background = QColor(255, 192, 128),
        .clientSize = QSize(9930, 6960),
        .heading = {.titleRect = {360, 240, 9375, 495},
                    .title = QStringLiteral("HOOFDREKENEN : OPTELLINGEN MAKEN"),
                    .background = QColor(192, 0, 0),
                    .titleBoldItalic = false,
                    .aimRect = {360, 840, 9375, 285},
                    .aim = QStringLiteral(
                        "In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort optellingen. "),
                    .aimItalic = false},
        .frame = {.rect = {480, 1200, 9135, 3615},
                  .colour = QColor(192, 64, 0),
                  .text = QStringLiteral(" Optellen in het tweede leerjaar "),
                  .paws = {{120, 240}, {600, 480}, {120, 930}, {600, 1200}, {120, 1620}, {600, 1920},
                           {120, 2310}, {600, 2640}, {120, 3000}, {7800, 120}, {8520, 480}, {7920, 960},
                           {8520, 1320}, {7920, 1680}, {8520, 1920}, {7920, 2400}, {8520, 2520}, {7920, 3000}}},
        .grid = {.buttonSize = QSize(1815, 615), .columnLeft = {1800, 4080, 6240}, .rowTop = {1560, 2360, 3120, 3960}},
        .bottom = {.descriptionFrame = {1680, 4920, 5175, 1455},
                   .descriptionText = {1800, 5040, 4935, 1215},
                   .makerFrame = {480, 4920, 1095, 1455},
                   .makerPicture = {720, 5160, 615, 750},
                   .ideaFrame = {6960, 4920, 975, 1455},
                   .ideaPicture = {7200, 5160, 480, 480},
                   .ideaLabel = {7080, 5760, 735, 255},
                   .endFrame = {8040, 4920, 1455, 1455},
                   .endButton = {8280, 5160, 975, 855},
                   .runningDog = {9240, 6480, 480, 420},
                   .boxColour = QColor(255, 224, 192),
                   .ideaFrameBorder = QColor(0, 0, 128),
                   .endToolTip = QString()},
        .edge = {120, 0, 9735, 6495},
        .edgeColour = QColor(128, 0, 0),
        .focusOrder = {"Cmdeinde", "Cmd80", "Cmd90", "Cmd40", "Cmd70", "Cmd100", "Cmd30", "cmd90b", "cmd60b",
                       "cmd100b", "Cmd20", "Cmd50", "Cmd60"},
    };
    // The same static object on every call, so a window may hold this reference for as long as it
    // lives.
    return t;
}

// Laid out like additionMenu, with wider buttons of 2175 twips and 14 paws. Its headline is bold
// and italic, its aim italic, and its end button has a tooltip.
const MenuTable &subtractionMenu()
{
    // The frame starts at left 240, top 1200. A button with inFrame set is therefore moved into
    // frame coordinates by those amounts: column 2 at 3840 becomes 3600, and row 1 at 1560 becomes
    // 360.
    static const MenuTable t{
        .id = MenuId::Subtraction,
        .name = "frmbasis2",
        .caption = QStringLiteral("KIES OM DE AFTREKKING TE OEFENEN"),
        .background = QColor(192, 255, 192),
        .clientSize = QSize(9960, 6720),
        .heading = {.titleRect = {240, 240, 9495, 495},
                    .title = QStringLiteral("HOOFDREKENEN : AFTREKKINGEN MAKEN"),
                    .background = QColor(0, 128, 0),
                    .titleBoldItalic = true,
                    .aimRect = {240, 840, 9495, 285},
                    .aim = QStringLiteral(
                        "In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort aftrekkingen. "),
                    .aimItalic = true},
        .frame = {.rect = {240, 1200, 9495, 3495},
                  .colour = QColor(0, 128, 0),
                  .text = QStringLiteral(" Aftrekkingen maken in het tweede leerjaar "),
                  .paws = {{120, 120}, {600, 480}, {120, 840}, {600, 1200}, {120, 1560}, {600, 1920}, {120, 2280},
                           {600, 2640}, {120, 3000}, {8280, 120}, {8880, 480}, {8280, 960}, {8880, 1320},
                           {8280, 1680}}},
        .grid = {.buttonSize = QSize(2175, 615), .columnLeft = {1440, 3840, 6240}, .rowTop = {1560, 2280, 3000, 3720}},
        .bottom = {.descriptionFrame = {1560, 4800, 5295, 1215},
                   .descriptionText = {1680, 4920, 4935, 975},
                   .makerFrame = {240, 4800, 1095, 1215},
                   .makerPicture = {480, 5040, 615, 750},
                   .ideaFrame = {6960, 4800, 1215, 1215},
                   .ideaPicture = {7320, 5040, 480, 480},
                   .ideaLabel = {7200, 5640, 735, 255},
                   .endFrame = {8280, 4800, 1455, 1215},
                   .endButton = {8520, 4920, 975, 855},
                   .runningDog = {9360, 6240, 480, 420},
                   .boxColour = QColor(192, 255, 192),
                   .ideaFrameBorder = QColor(0, 0, 0),
                   .endToolTip = QStringLiteral("Einde")},
        .edge = {120, 120, 9735, 6015},
        .edgeColour = QColor(0, 128, 0),
        .focusOrder = {"Cmdeinde", "Cmd20", "Cmd30", "Cmd40", "Cmd50", "Cmd60", "Cmd70", "Cmd80", "Cmd90", "Cmd100",
                       "cmdminE", "Command1", "Command2"},
    };
    return t;
}

