/*
 * Shows a named picture stretched over the whole control, placed by its twip rectangle and drawn
 * for the screen's pixel ratio.
 */
#include "platform/imagebox.h"

#include "platform/pictures.h"

#include <QPainter>

ImageBox::ImageBox(QWidget *parent, const QString &name, const TwipRect &tr, const QString &picture)
    : QWidget(parent), picture_(picture)
{
    setObjectName(name);
    setGeometry(tr.toPixels());
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPicture(p, picture_, rect(), devicePixelRatioF());
}
