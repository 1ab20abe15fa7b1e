#pragma once
// The two exercise menus as data: one window class, two tables. The twelve buttons
// of a menu are the catalogue rows whose menu button lies on it; the tables hold
// what belongs to the window itself.
#include "catalogue/exercisekind.h"
#include "platform/twips.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The headline and the aim along the top of the window.
struct MenuHeading
{
    TwipRect titleRect; // the headline
    QString title;
    QColor background; // of both
    bool titleBoldItalic = false;
    TwipRect aimRect;
    QString aim;
    bool aimItalic = false;
};

// The frame that holds the grid of exercise buttons.
struct MenuFrame
{
    TwipRect rect;
    QColor colour;           // at creation
    QString text;            // written into the description box when the mouse is over the bare frame
    QList<TwipPoint> paws;   // imgvoet, inside the frame
};

// The grid the twelve exercise buttons stand on, in window coordinates.
struct MenuGrid
{
    QSize buttonSize; // twips
    int columnLeft[3];
    int rowTop[4];
};

// The row of boxes along the bottom: the description box, the maker's logo, the
// old man, and the end button.
struct MenuBottom
{
    TwipRect descriptionFrame, descriptionText; // the box that describes what the mouse is over
    TwipRect makerFrame, makerPicture;          // the maker's logo, a seated dog
    TwipRect ideaFrame, ideaPicture, ideaLabel; // the old man with the idea
    TwipRect endFrame, endButton;               // the end button back to the choice window
    TwipRect runningDog;                        // in the corner, with the maker's address
    QColor boxColour;       // background of the description box and the boxes around it
    QColor ideaFrameBorder; // border of ideaFrame
    QString endToolTip;
};

struct MenuTable
{
    MenuId id;
    const char *name;
    QString caption;
    QColor background;
    QSize clientSize; // twips
    MenuHeading heading;
    MenuFrame frame;
    MenuGrid grid;
    MenuBottom bottom;
    TwipRect edge;        // the edge along the whole window
    QColor edgeColour;
    QStringList focusOrder; // Cmdeinde first, then the exercise buttons by name
};

const MenuTable &additionMenu();
const MenuTable &subtractionMenu();

// The texts behind the maker's logo and the old man; the same on both menus.
QString makerText();
QString authorNote();
