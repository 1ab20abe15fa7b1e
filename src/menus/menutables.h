#pragma once
// The two exercise menus as data: one window class, two tables.
#include "catalogue/exercisekind.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

struct MenuButtonRow
{
    const char *opens;                // the drill window; name and caption of the button come from its row
    int row, column;                  // place in the grid, from 1
    bool inFrame;                     // lies inside frameTE
    QString toolTip;
    std::optional<QColor> frameColour; // none: the frame keeps its colour
    QString description;              // written into txtinfo on a mouse move
};

// Rectangles are Left, Top, Width, Height in twips.
struct MenuTable
{
    MenuId id;
    const char *name;
    QString caption;
    QColor background;
    QSize clientSize;

    QRect lblinfo;
    QString title;
    QColor titleBackground;
    bool titleBoldItalic;
    QRect txtdoel;
    QString aim;
    bool aimItalic;

    QRect frameTE;
    QColor frameColour;
    QString frameText; // txtinfo when the mouse is over the bare frame

    QSize buttonSize;
    int columnLeft[3];
    int rowTop[4];
    QList<MenuButtonRow> buttons;
    QList<QPoint> footprints; // imgvoet, inside frameTE

    QRect shpinfo, txtinfo, shpzolder, imgzolder, shpvemmo, imgvemmo, lblidee, shpmecenaat, cmdeinde,
        image8, shptel;
    QColor boxColour;       // background of the description box and the boxes around it
    QColor vemmoBorder;     // border of shpvemmo
    QColor edgeColour;      // shptel
    QString eindeToolTip;
    QStringList focusOrder; // Cmdeinde first
};

const MenuTable &additionMenu();
const MenuTable &subtractionMenu();

// The texts behind the maker's logo and the old man; the same on both menus.
QString makerText();
QString authorNote();
QString makerAddress();
