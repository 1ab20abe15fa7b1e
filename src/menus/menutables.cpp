#include "menus/menutables.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString lines(std::initializer_list<const char *> pieces)
{
    QStringList l;
    for (const char *p : pieces)
        l << QString::fromUtf8(p);
    return l.join(CRLF);
}

QRect tw(int l, int t, int w, int h)
{
    return QRect(l, t, w, h);
}

} // namespace

QString makerAddress()
{
    return QStringLiteral("www.zolderlab.example");
}

QString makerText()
{
    return QStringLiteral(" Zolderlab maakte van 1999 - 2006 software") + CRLF
        + QStringLiteral("vanuit de praktijk van taakklas en zorgteam ") + CRLF + CRLF + QLatin1Char(' ')
        + makerAddress() + QLatin1Char(' ');
}

QString authorNote()
{
    return lines({" vemmo bedacht dit programma", "na veertig jaar voor de klas,", "voor kinderen die graag",
                  "snel leren rekenen. "});
}

const MenuTable &additionMenu()
{
    static const MenuTable t{
        MenuId::Addition,
        "frmbasis",
        QStringLiteral("KIES OM DE OPTELLING TE OEFENEN"),
        QColor(255, 192, 128),
        QSize(9930, 6960),
        tw(360, 240, 9375, 495),
        QStringLiteral("HOOFDREKENEN : OPTELLINGEN MAKEN"),
        QColor(192, 0, 0),
        false,
        tw(360, 840, 9375, 285),
        QStringLiteral("In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort optellingen. "),
        false,
        tw(480, 1200, 9135, 3615),
        QColor(192, 64, 0),
        QStringLiteral(" Optellen in het tweede leerjaar "),
        QSize(1815, 615),
        {1800, 4080, 6240},
        {1560, 2360, 3120, 3960},
        {
            {"teleen", 1, 1, false, QStringLiteral("50 + 30 "), QColor(128, 128, 0),
             lines({" Tientallen ", "plus ", "tientallen ", "is gelijk aan T "})},
            {"train30", 1, 2, false, QStringLiteral("tot 30"), QColor(0, 192, 0),
             lines({" brugoefeningen ", "over de 10 of de 20", " som kleiner dan 30"})},
            {"train70", 1, 3, false, QStringLiteral("tot 70"), QColor(0, 64, 0),
             lines({" Allerlei optellingen ", "met getallen kleiner dan 70"})},
            {"frmsom10", 2, 1, false, QStringLiteral("30 + 4"), QColor(128, 128, 128),
             lines({" Tientallen", " plus ", "eenheden ", "is gelijk aan TE "})},
            {"train40", 2, 2, false, QStringLiteral("tot 40"), QColor(0, 64, 0),
             lines({" Allerlei optellingen ", "met getallen kleiner dan 40"})},
            {"train80", 2, 3, false, QStringLiteral("tot 80"), QColor(0, 64, 0),
             lines({" Allerlei optellingen ", "met getallen kleiner dan 80"})},
            {"frmde", 3, 1, false, QStringLiteral("54 + 3"), QColor(255, 192, 128),
             lines({" Tientallen en eenheden ", "plus ", "eenheden ", "is gelijk aan TE"})},
            {"train50", 3, 2, false, QStringLiteral("tot 50"), QColor(128, 0, 0),
             lines({" Allerlei optellingen ", "met getallen kleiner dan 50"})},
            {"train90", 3, 3, true, QStringLiteral("tot 90"), QColor(0, 64, 0),
             lines({" Allerlei optellingen ", "met getallen kleiner dan 90"})},
            {"frmtene", 4, 1, false, QStringLiteral("46 + 30"), QColor(224, 224, 224),
             lines({" Tientallen en eenheden ", "plus ", "tientallen ", "is gelijk aan TE"})},
            {"train60", 4, 2, true, QStringLiteral("tot 60"), std::nullopt,
             lines({" Allerlei optellingen", " met getallen kleiner dan 60"})},
            {"train100", 4, 3, true, QStringLiteral("tot 100"), QColor(128, 0, 0),
             lines({" Allerlei optellingen ", "met getallen kleiner dan 100"})},
        },
        {{120, 240}, {600, 480}, {120, 930}, {600, 1200}, {120, 1620}, {600, 1920}, {120, 2310}, {600, 2640},
         {120, 3000}, {7800, 120}, {8520, 480}, {7920, 960}, {8520, 1320}, {7920, 1680}, {8520, 1920},
         {7920, 2400}, {8520, 2520}, {7920, 3000}},
        tw(1680, 4920, 5175, 1455),
        tw(1800, 5040, 4935, 1215),
        tw(480, 4920, 1095, 1455),
        tw(720, 5160, 615, 750),
        tw(6960, 4920, 975, 1455),
        tw(7200, 5160, 480, 480),
        tw(7080, 5760, 735, 255),
        tw(8040, 4920, 1455, 1455),
        tw(8280, 5160, 975, 855),
        tw(9240, 6480, 480, 420),
        tw(120, 0, 9735, 6495),
        QColor(255, 224, 192),
        QColor(0, 0, 128),
        QColor(128, 0, 0),
        QString(),
        {"Cmdeinde", "Cmd80", "Cmd90", "Cmd40", "Cmd70", "Cmd100", "Cmd30", "cmd90b", "cmd60b", "cmd100b",
         "Cmd20", "Cmd50", "Cmd60"},
    };
    return t;
}

const MenuTable &subtractionMenu()
{
    static const MenuTable t{
        MenuId::Subtraction,
        "frmbasis2",
        QStringLiteral("KIES OM DE AFTREKKING TE OEFENEN"),
        QColor(192, 255, 192),
        QSize(9960, 6720),
        tw(240, 240, 9495, 495),
        QStringLiteral("HOOFDREKENEN : AFTREKKINGEN MAKEN"),
        QColor(0, 128, 0),
        true,
        tw(240, 840, 9495, 285),
        QStringLiteral("In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort aftrekkingen. "),
        true,
        tw(240, 1200, 9495, 3495),
        QColor(0, 128, 0),
        QStringLiteral(" Aftrekkingen maken in het tweede leerjaar "),
        QSize(2175, 615),
        {1440, 3840, 6240},
        {1560, 2280, 3000, 3720},
        {
            {"frmminde", 1, 1, false, QStringLiteral("70 - 50 "), QColor(192, 64, 0),
             lines({" Tientallen ", "min ", "tientallen ", "is gelijk aan T "})},
            {"mintrain30", 1, 2, false, QStringLiteral("tot 30"), QColor(192, 64, 0),
             lines({" brugoefeningen ", "over de 10 of de 20", " som kleiner dan 30"})},
            {"mintrain70", 1, 3, false, QStringLiteral("tot 70"), QColor(192, 192, 192),
             lines({" Allerlei aftrekkingen ", "met getallen kleiner dan 70"})},
            {"frmminsom100", 2, 1, true, QStringLiteral("70 - 4"), std::nullopt,
             lines({" Tientallen", " min ", "eenheden ", "is gelijk aan TE "})},
            {"mintrain40", 2, 2, false, QStringLiteral("tot 40"), QColor(128, 64, 0),
             lines({" Allerlei aftrekkingen ", "met getallen kleiner dan 40"})},
            {"mintrain80", 2, 3, false, QStringLiteral("tot 80"), QColor(255, 0, 0),
             lines({" Allerlei aftrekkingen ", "met getallen kleiner dan 80"})},
            {"frmminsom10", 3, 1, false, QStringLiteral("69 - 5"), QColor(128, 64, 0),
             lines({" Tientallen en eenheden ", "min ", "eenheden ", "is gelijk aan TE"})},
            {"mintrain50", 3, 2, true, QStringLiteral("tot 50"), QColor(0, 128, 128),
             lines({" Allerlei aftrekkingen ", "met getallen kleiner dan 50"})},
            {"mintrain90", 3, 3, true, QStringLiteral("tot 90"), QColor(128, 128, 128),
             lines({" Allerlei aftrekkingen", " met getallen kleiner dan 90"})},
            {"frmmindt", 4, 1, false, QStringLiteral("78 - 50"), QColor(0, 128, 128),
             lines({" Tientallen en eenheden ", "min ", "tientallen ", "is gelijk aan TE"})},
            {"mintrain60", 4, 2, false, QStringLiteral("tot 60"), QColor(0, 128, 128),
             lines({" Allerlei aftrekkingen ", "met getallen kleiner dan 60"})},
            {"mintrain100", 4, 3, false, QStringLiteral("tot 100"), QColor(128, 128, 128),
             lines({" Allerlei aftrekkingen ", "met getallen kleiner dan 100"})},
        },
        {{120, 120}, {600, 480}, {120, 840}, {600, 1200}, {120, 1560}, {600, 1920}, {120, 2280}, {600, 2640},
         {120, 3000}, {8280, 120}, {8880, 480}, {8280, 960}, {8880, 1320}, {8280, 1680}},
        tw(1560, 4800, 5295, 1215),
        tw(1680, 4920, 4935, 975),
        tw(240, 4800, 1095, 1215),
        tw(480, 5040, 615, 750),
        tw(6960, 4800, 1215, 1215),
        tw(7320, 5040, 480, 480),
        tw(7200, 5640, 735, 255),
        tw(8280, 4800, 1455, 1215),
        tw(8520, 4920, 975, 855),
        tw(9360, 6240, 480, 420),
        tw(120, 120, 9735, 6015),
        QColor(192, 255, 192),
        QColor(0, 0, 0),
        QColor(0, 128, 0),
        QStringLiteral("Einde"),
        {"Cmdeinde", "Cmd20", "Cmd30", "Cmd40", "Cmd50", "Cmd60", "Cmd70", "Cmd80", "Cmd90", "Cmd100", "cmdminE",
         "Command1", "Command2"},
    };
    return t;
}
