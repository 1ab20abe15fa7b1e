/*
 * Implements the window-building helpers. fitText keeps a label's first geometry and font as
 * dynamic properties on the label, so each call starts again from them rather than from what an
 * earlier call left. stackFrontToBack uses isLight to raise labels, pictures and shapes first, so
 * that every other control ends above them.
 */
#include "platform/controls.h"

#include "platform/fonts.h"
#include "platform/imagebox.h"
#include "platform/shapes.h"
#include "platform/twips.h"

#include <QEvent>
#include <QPainter>

void drawEdge(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void drawFocusRing(QPainter &p, const QRect &r)
{
    p.save();
    // Without antialiasing the lines fall on whole pixels and stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, twips::px(1)));
    // The white line lies one pixel inside the dashed one. Right and bottom are pulled in because
    // a rectangle drawn with a pen reaches one pixel past its width and height.
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::black, twips::px(2), Qt::DashLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

QLabel *label(QWidget *parent, const QString &name, const TwipRect &tr, const QString &text,
              const QFont &font, const QColor &textColour, std::optional<QColor> background,
              Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(tr.toPixels());
    l->setFont(font);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    // Without a background, auto-fill stays off and the label is transparent.
    setColours(l, textColour, background);
    return l;
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, const TwipRect &tr, const QFont &font,
                    const QColor &textColour, const QColor &background)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(tr.toPixels());
    e->setFont(font);
    e->setAlignment(Qt::AlignCenter);
    setColours(e, textColour, background);
    return e;
}

void fitText(QLabel *l, const QRect &room)
{
    // Only the first call records the geometry and font; later calls reuse them.
    if (!l->property("fitGeometry").isValid()) {
        l->setProperty("fitGeometry", l->geometry());
        l->setProperty("fitFont", l->font());
    }
    const QRect first = l->property("fitGeometry").toRect();
    // The covering font may take characters from other faces, but only if the text needs it.
    QFont font = fonts::covering(l->property("fitFont").value<QFont>(), l->text());
    // Margin and frame count on both sides.
    const int margin = 2 * l->margin() + 2 * l->frameWidth();
    auto needed = [&](const QFont &f) { return QFontMetrics(f).horizontalAdvance(l->text()) + margin; };
    QRect r = first;
    // First width 80, text 120, room 100: the width becomes 100. A centred label with its centre
    // at 50 then starts at 0, and the checks below keep it inside the room.
    if (needed(font) > r.width()) {
        const int width = std::min(needed(font), room.width());
        if (l->alignment() & Qt::AlignHCenter)
            r = QRect(first.center().x() - width / 2, first.y(), width, first.height());
        else
            r.setWidth(width);
        if (r.left() < room.left())
            r.moveLeft(room.left());
        if (r.right() > room.right())
            r.moveRight(room.right());
    }
    constexpr int smallest = 7; // pixels
    // Shrinking needs a size in pixels, as fonts::make sets it; for a point-sized font pixelSize()
    // is -1 and the loop does not run.
    while (needed(font) > r.width() && font.pixelSize() > smallest)
        font.setPixelSize(font.pixelSize() - 1);
    // The label is only changed when something differs, so a call with the same text causes no new
    // layout or repaint.
    if (l->geometry() != r)
        l->setGeometry(r);
    if (l->font() != font)
        l->setFont(font);
}

void setColours(QWidget *w, const QColor &text, std::optional<QColor> background)
{
    QPalette pal = w->palette();
    // All three groups are set, so the colours hold in an inactive window and on a disabled
    // control.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
        if (background) {
            pal.setColor(group, QPalette::Window, *background);
            // Base is the field colour of a line edit, Window that of a label.
            pal.setColor(group, QPalette::Base, *background);
        }
    }
    w->setPalette(pal);
    w->setAutoFillBackground(background.has_value());
}

QColor backgroundOf(const QWidget *w)
{
    return w->palette().color(qobject_cast<const QLineEdit *>(w) ? QPalette::Base : QPalette::Window);
}

namespace {

class MouseMoveFilter : public QObject
{
public:
    MouseMoveFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseMove && handler_)
            handler_();
        // Returning false lets the widget handle the move as usual.
        return false;
    }

private:
    std::function<void()> handler_;
};

bool isLight(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const ShapeBox *>(w) || qobject_cast<const ImageBox *>(w)
        || qobject_cast<const LineShape *>(w);
}

} // namespace

void onMouseMove(QWidget *w, std::function<void()> handler)
{
    w->setMouseTracking(true);
    // Keeps the move from reaching the container as well.
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->installEventFilter(new MouseMoveFilter(w, std::move(handler)));
}

void keepMouseMoves(QWidget *w)
{
    w->setAttribute(Qt::WA_NoMousePropagation);
}

void stackFrontToBack(const QList<QWidget *> &frontToBack)
{
    // raise() puts a widget on top of its siblings: raise the back first.
    for (bool heavy : {false, true})
        for (auto it = frontToBack.crbegin(); it != frontToBack.crend(); ++it)
            if (isLight(*it) != heavy)
                (*it)->raise();
}
