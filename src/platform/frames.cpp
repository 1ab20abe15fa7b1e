/*
 * Two container controls placed from twip rectangles. EtchedFrame fills itself with its palette's
 * window colour and draws a two-line etched edge, lowered by half a text line when it has a
 * caption. The caption sits on a patch of background that cuts through the top edge. PictureArea
 * may draw a two-line sunken border and keeps an inner child, inset by that border, that fills
 * with the background and paints the picture at its top left. The inner size is kept in full-size
 * pixels, so scaleWidth and scaleHeight stay the same at any layout scale.
 */
#include "platform/frames.h"

#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QPainter>

EtchedFrame::EtchedFrame(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &background,
                 const QString &caption, const QColor &captionColour, const QFont &captionFont)
    : QWidget(parent), caption_(caption), captionColour_(captionColour)
{
    setObjectName(name);
    setAccessibleName(caption);
    setGeometry(tr.toPixels());
    setFont(captionFont);
    setBackground(background);
}

QColor EtchedFrame::background() const
{
    return palette().color(QPalette::Window);
}

void EtchedFrame::setBackground(const QColor &c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}

void EtchedFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    // Half the caption's line height, so the top edge runs through the middle of the caption text;
    // with no caption the edge lies on the top row.
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    const QRect edge = rect().adjusted(0, top, -1, -1);
    p.setPen(background().darker(160));
    // A dark rectangle and a light one offset by one pixel down and right give the etched groove.
    p.drawRect(edge.adjusted(0, 0, -1, -1));
    p.setPen(background().lighter(170));
    p.drawRect(edge.adjusted(1, 1, 0, 0));
    if (!caption_.isEmpty()) {
        // The patch starts 8 full-size pixels in and is 4 wider than the text; filling it with the
        // background erases the edge beneath.
        const QRect textRect(twips::px(8), 0, fm.horizontalAdvance(caption_) + twips::px(4), fm.height());
        p.fillRect(textRect, background());
        p.setPen(captionColour_);
        p.drawText(textRect, Qt::AlignCenter, caption_);
    }
}

namespace {
constexpr int pictureBorder = 2; // a sunken edge, in pixels

class PictureInner : public QWidget
{
public:
    PictureInner(QWidget *parent, const QString &picture, QSize size)
        : QWidget(parent), picture_(picture), size_(size)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString picture_;
    QSize size_;
};
} // namespace

PictureArea::PictureArea(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &background,
                         bool border, const QString &picture, QSize pictureSize)
    : QWidget(parent), border_(border)
{
    setObjectName(name);
    const QRect px = tr.toPixels();
    setGeometry(px);
    // Taken from the twip rectangle at full size, so later scale changes leave these numbers
    // alone.
    fullInner_ = QSize(twips::fullPx(tr.width) - 2 * (border ? pictureBorder : 0),
                       twips::fullPx(tr.height) - 2 * (border ? pictureBorder : 0));
    // The border drawn now follows the current scale, unlike the full-size border subtracted
    // above.
    const int b = border ? twips::px(pictureBorder) : 0;
    inner_ = new PictureInner(this, picture, pictureSize);
    inner_->setGeometry(b, b, px.width() - 2 * b, px.height() - 2 * b);
    QPalette pal = inner_->palette();
    pal.setColor(QPalette::Window, background);
    inner_->setPalette(pal);
    inner_->setAutoFillBackground(true);
}

int PictureArea::scaleHeight() const
{
    return fullInner_.height() * twips::perPixel;
}

int PictureArea::scaleWidth() const
{
    return fullInner_.width() * twips::perPixel;
}

void PictureArea::paintEvent(QPaintEvent *)
{
    if (!border_)
        return;
    QPainter p(this);
    // Two nested edges, the second one pixel inside the first, make the sunken border.
    drawEdge(p, rect(), QColor(128, 128, 128), QColor(255, 255, 255));
    drawEdge(p, rect().adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200));
}

void PictureInner::paintEvent(QPaintEvent *)
{
    if (picture_.isEmpty())
        return;
    QPainter p(this);
    // Drawn at its own size times the current scale from the top left corner, not stretched over
    // the area.
    paintPicture(p, picture_, QRect(QPoint(0, 0), size_ * twips::scale()), devicePixelRatioF());
}
