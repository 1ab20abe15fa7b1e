#pragma once
// The small helpers the windows are built with: labels and text boxes placed in
// twips, fitting a text, colours, mouse moves, the stacking order, edges and the
// focus ring.
#include "platform/twips.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>

class QPainter;

// A clear ring around a control that has the keyboard focus: a dashed black line
// with a white one inside it, to be seen on every face colour.
void drawFocusRing(QPainter &p, const QRect &r);

// A label; without a background it is transparent.
QLabel *label(QWidget *parent, const QString &name, const TwipRect &rect, const QString &text,
              const QFont &font, const QColor &textColour, std::optional<QColor> background,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

QLineEdit *lineEdit(QWidget *parent, const QString &name, const TwipRect &rect, const QFont &font,
                    const QColor &textColour, const QColor &background);

// Makes the one line of a label's text fit: the label first grows into the room
// given (pixels, in its container), keeping its alignment (a centred label grows to
// both sides); what still does not fit is drawn a pixel smaller at a time. The
// label's first geometry and face are kept, so that a shorter text later gets them
// back.
void fitText(QLabel *label, const QRect &room);

// Text and background colour of a widget (labels, text boxes).
void setColours(QWidget *w, const QColor &text, std::optional<QColor> background);
QColor backgroundOf(const QWidget *w);

// Calls handler on every mouse move over the widget (no button needed); the move
// goes no further to the widget's container.
void onMouseMove(QWidget *w, std::function<void()> handler);
// The widget swallows mouse moves: its container hears nothing of them.
void keepMouseMoves(QWidget *w);

// A one-pixel edge around r: light along the top and left, dark along the bottom
// and right (swap them for a sunken edge).
void drawEdge(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

// Stacks siblings as the window tables list them: picture areas, frames, text
// boxes and buttons above labels, pictures and shapes; within each group the
// earlier listed above the later.
void stackFrontToBack(const QList<QWidget *> &frontToBack);
