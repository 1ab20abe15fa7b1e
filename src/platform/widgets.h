#pragma once
// The controls the windows are made of, beyond the toolkit's own: shapes, pictures,
// frames with a caption, lines, picture buttons; and the small helpers that set
// colours, mouse-move handlers and the stacking order.
#include "platform/twips.h"

#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;
class QSvgRenderer;

// A rectangle or a box with curved corners; it takes no mouse input.
class ShapeBox : public QWidget
{
    Q_OBJECT
public:
    ShapeBox(QWidget *parent, const QString &name, const TwipRect &rect, const QColor &border,
             int borderWidth, std::optional<QColor> fill, bool rounded);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor border_;
    int borderWidth_;
    std::optional<QColor> fill_;
    bool rounded_;
};

// A straight line between two points.
class LineShape : public QWidget
{
    Q_OBJECT
public:
    LineShape(QWidget *parent, const QString &name, TwipPoint from, TwipPoint to, const QColor &colour, int width);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour_;
    int width_;
    QLineF line_;
};

// A picture from the compiled-in set, drawn to fill the control.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    ImageBox(QWidget *parent, const QString &name, const TwipRect &rect, const QString &picture);
    QString picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString picture_;
};

// A frame: a filled area with an etched edge and an optional caption; controls
// inside it are placed relative to its top left corner.
class EtchedFrame : public QWidget
{
    Q_OBJECT
public:
    EtchedFrame(QWidget *parent, const QString &name, const TwipRect &rect, const QColor &background,
            const QString &caption = {}, const QColor &captionColour = Qt::black,
            const QFont &captionFont = QFont());
    QColor background() const;
    void setBackground(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString caption_;
    QColor captionColour_;
};

// A picture area: a filled area with an optional sunken border that holds child
// controls inside its border and may show a picture at its top left corner.
class PictureArea : public QWidget
{
    Q_OBJECT
public:
    PictureArea(QWidget *parent, const QString &name, const TwipRect &rect, const QColor &background,
                bool border, const QString &picture = {}, QSize pictureSize = {});
    // The inside of the border, where child controls live.
    QWidget *inner() const { return inner_; }
    // The inner height and width in twips, as at full size.
    int scaleHeight() const;
    int scaleWidth() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *inner_;
    QSize fullInner_; // pixels at full size
    bool border_;
};

// Pictures of the set, by name: ":/pictures/<name>.svg".
QString picturePath(const QString &name);
QIcon pictureIcon(const QString &name);
// The picture drawn at a size (logical pixels) for a device pixel ratio. Each is
// drawn from its vector source once and kept for the rest of the run.
QPixmap picturePixmap(const QString &name, QSize size, qreal dpr = 1.0);

// A clear ring around a control that has the keyboard focus: a dashed black line
// with a white one inside it, to be seen on every face colour.
void drawFocusRing(QPainter &p, const QRect &r);

// A button that Enter and the keypad's Enter press, as the space bar does.
template <class Button>
class EnterPresses : public Button
{
public:
    using Button::Button;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!isEnter(event))
            Button::keyPressEvent(event);
        else if (!event->isAutoRepeat())
            this->click();
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (!isEnter(event))
            Button::keyReleaseEvent(event);
    }

private:
    static bool isEnter(const QKeyEvent *event)
    {
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    }
};

// A button with a picture above its caption (or only a picture) on a face colour,
// with a raised edge that sinks while it is pressed.
class PictureButton : public EnterPresses<QToolButton>
{
    Q_OBJECT
public:
    PictureButton(QWidget *parent, const QString &name, const TwipRect &rect, const QColor &face,
                  const QString &picture, const QSize &pictureSize, const QString &toolTip, const QString &caption,
                  const QFont &font);
    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor face_;
    QString picture_;
    QSize pictureSize_; // at full size
};

// A text button of the toolkit's own look, with the same focus ring and Enter.
class TextButton : public EnterPresses<QPushButton>
{
    Q_OBJECT
public:
    TextButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture button; the tooltip, where there is one, is also its name for a
// screen reader.
QToolButton *pictureButton(QWidget *parent, const QString &name, const TwipRect &rect,
                           const QColor &face, const QString &picture, const QSize &pictureSize,
                           const QString &toolTip = {}, const QString &caption = {},
                           const QFont &font = QFont());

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
QColor textColourOf(const QWidget *w);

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
