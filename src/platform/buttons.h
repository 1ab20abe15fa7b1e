#pragma once
// The program's buttons: picture buttons and text buttons, both pressed by Enter
// too, both with a clear focus ring.
#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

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
