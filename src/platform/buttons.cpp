/*
 * Builds the two button kinds. PictureButton paints its whole face itself: the fill, a two-line
 * edge, the centred picture, an optional caption and the focus ring. TextButton keeps the
 * toolkit's painting and only adds the ring on top. Both take their Enter handling from
 * EnterPresses, and pictureButton returns a new PictureButton typed as a QToolButton.
 */
#include "platform/buttons.h"

#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QIcon>
#include <QPainter>

PictureButton::PictureButton(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &face,
                             const QString &picture, const QSize &pictureSize, const QString &toolTip,
                             const QString &caption, const QFont &font)
    : EnterPresses<QToolButton>(parent), face_(face), picture_(picture)
{
    setObjectName(name);
    setGeometry(tr.toPixels());
    // The size drawn is this times twips::scale() (see paintEvent).
    setIconSize(pictureSize); // at full size
    setToolTip(toolTip);
    setText(caption);
    setFont(font);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
    // Only a button without a caption takes its trimmed tooltip as name; a blank tooltip leaves it
    // unnamed.
    if (caption.isEmpty() && !toolTip.trimmed().isEmpty())
        setAccessibleName(toolTip.trimmed());
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // A checked button is drawn sunken, like one held down.
    const bool down = isDown() || isChecked();
    p.fillRect(r, face_);
    // A raised edge of two lines, sunken while pressed.
    const QColor light = face_.lighter(150), dark = face_.darker(250);
    drawEdge(p, r, down ? dark : light, down ? light : dark);
    // The inner edge repeats the outer one in milder shades, so the bevel reads as two lines.
    drawEdge(p, r.adjusted(1, 1, -1, -1), down ? face_.darker(150) : face_.lighter(120),
             down ? face_.lighter(120) : face_.darker(150));
    // While sunken, picture and caption move one pixel right and down.
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    const QSize icon = iconSize() * twips::scale();
    const QFontMetrics fm(font());
    const bool captioned = !text().isEmpty();
    const int textHeight = captioned ? fm.height() : 0;
    const int gap = captioned ? twips::px(4) : 0;
    // Centres the picture, gap and caption as one stack: height 60, picture 32, gap 4, caption 14
    // gives top (60-32-4-14)/2 = 5.
    const int top = (r.height() - icon.height() - gap - textHeight) / 2;
    const QRect iconRect(QPoint((r.width() - icon.width()) / 2, top) + shift, icon);
    QPixmap pm = picturePixmap(picture_, icon, devicePixelRatioF(), this);
    // A disabled button shows the picture in QIcon's greyed Disabled mode.
    if (!isEnabled())
        pm = QIcon(pm).pixmap(icon, devicePixelRatioF(), QIcon::Disabled);
    p.drawPixmap(iconRect.topLeft(), pm);
    if (captioned) {
        p.setPen(isEnabled() ? Qt::black : Qt::gray);
        // QRect::bottom() is the last row of the picture, hence the +1; the caption is inset two
        // pixels on each side.
        p.drawText(QRect(QPoint(2, iconRect.bottom() + 1 + gap) + shift, QSize(r.width() - 4, textHeight)),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
    }
    if (hasFocus())
        drawFocusRing(p, r.adjusted(twips::px(4), twips::px(4), -twips::px(4), -twips::px(4)));
}

TextButton::TextButton(const QString &caption, QWidget *parent) : EnterPresses<QPushButton>(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TextButton::paintEvent(QPaintEvent *event)
{
    // The ring is painted over the toolkit's finished face.
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    drawFocusRing(p, rect().adjusted(twips::px(3), twips::px(3), -twips::px(3), -twips::px(3)));
}

QToolButton *pictureButton(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &face,
                           const QString &picture, const QSize &pictureSize, const QString &toolTip,
                           const QString &caption, const QFont &font)
{
    return new PictureButton(parent, name, tr, face, picture, pictureSize, toolTip, caption, font);
}
