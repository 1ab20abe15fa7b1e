#pragma once
// Frames that hold other controls: the etched frame with a caption, and the
// picture area.
#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QWidget>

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
