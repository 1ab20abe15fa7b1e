/*
 * Two widgets that ignore the mouse and paint themselves: ShapeBox strokes a border around its
 * twip rectangle and may fill it, and LineShape draws one line inside a widget sized to hold it.
 * Widths are full-size pixels passed through twips::px, so they shrink with the layout scale but
 * stay at least one pixel.
 */
#include "platform/shapes.h"

#include "platform/twips.h"

#include <QPainter>

ShapeBox::ShapeBox(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &border,
                   int borderWidth, std::optional<QColor> fill, bool rounded)
    : QWidget(parent), border_(border), borderWidth_(borderWidth), fill_(fill), rounded_(rounded)
{
    setObjectName(name);
    setGeometry(tr.toPixels());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int pen = twips::px(borderWidth_);
    const qreal half = pen / 2.0;
    // Insetting by half the pen keeps the whole stroke inside the widget: a 2-pixel pen moves each
    // edge in by 1.
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(QPen(border_, pen));
    p.setBrush(fill_ ? QBrush(*fill_) : Qt::NoBrush);
    if (rounded_) {
        // The radius is a sixth of the shorter side: 60 by 30 gives 5.
        const qreal radius = std::min(r.width(), r.height()) / 6.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

LineShape::LineShape(QWidget *parent, const QString &name, TwipPoint from, TwipPoint to, const QColor &colour,
                     int width)
    : QWidget(parent), colour_(colour), width_(width)
{
    setObjectName(name);
    // The widget starts `width` pixels left of and above the smaller coordinates of the two ends,
    // which leaves room for the pen.
    const QRect box = QRect(twips::toPx(std::min(from.x, to.x)) - width,
                            twips::toPx(std::min(from.y, to.y)) - width, 0, 0);
    const QPointF a(twips::toPx(from.x) - box.x(), twips::toPx(from.y) - box.y());
    const QPointF b(twips::toPx(to.x) - box.x(), twips::toPx(to.y) - box.y());
    // Kept at full size; drawn at the layout scale.
    line_ = QLineF(a / twips::scale(), b / twips::scale());
    setGeometry(box.x(), box.y(), int(std::max(a.x(), b.x())) + 2 * width,
                int(std::max(a.y(), b.y())) + 2 * width);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double s = twips::scale();
    p.setPen(QPen(colour_, twips::px(width_), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QLineF(line_.p1() * s, line_.p2() * s));
}
