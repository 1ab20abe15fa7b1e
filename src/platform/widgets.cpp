/*
 * Builds the windows' custom controls from rectangles given in twips, converted to pixels by the
 * twips helpers, and paints them with QPainter. Pictures are SVG resources rendered once per name,
 * size and pixel ratio into one shared pixmap cache, which the picture area, image box, picture
 * button and icon helpers all draw from. Free functions create labels, line edits and picture
 * buttons, fill their palettes, fit label text into a room, forward mouse moves to a handler and
 * restack sibling widgets.
 */
#include "platform/widgets.h"

#include "platform/fonts.h"
#include "platform/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <map>
#include <memory>
#include <tuple>

namespace {
// Pictures are SVG files in the Qt resource system; for example the name "add" gives
// ":/pictures/add.svg".
QString picturePathOf(const QString &name)
{
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

// Every picture at every size and pixel ratio it is shown at, drawn once.
struct PictureKey
{
    QString name;
    int width, height;
    // Part of the key because the same logical size needs a larger pixmap on a denser screen.
    qreal dpr;
    bool operator<(const PictureKey &o) const
    {
        // std::tie compares the fields in order, giving std::map the strict ordering it needs; dpr
        // is compared as a floating-point value, so ratios that differ only slightly get separate
        // entries.
        return std::tie(name, width, height, dpr) < std::tie(o.name, o.width, o.height, o.dpr);
    }
};

// The map is a function-local static, built on first use.
std::map<PictureKey, QPixmap> &pictureCache()
{
    static std::map<PictureKey, QPixmap> cache;
    // Initialising a static from a lambda runs the registration exactly once, on the first call,
    // so the post routine that empties the map is registered only once.
    static const bool cleanUp = [] {
        // Pixmaps go before the application object does.
        qAddPostRoutine([] { pictureCache().clear(); });
        return true;
    }();
    Q_UNUSED(cleanUp);
    return cache;
}

// Draws a picture into a rectangle of the painter from the cache.
void paintPicture(QPainter &p, const QString &picture, const QRect &target, qreal dpr)
{
    // An empty name or an empty target draws nothing and leaves the cache untouched.
    if (picture.isEmpty() || target.isEmpty())
        return;
    // The pixmap is rendered at the target size times dpr and carries dpr as its ratio, so drawn
    // at the top-left it fills the target exactly in logical pixels.
    p.drawPixmap(target.topLeft(), picturePixmap(picture, target.size(), dpr));
}
} // namespace

ShapeBox::ShapeBox(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &border,
                   int borderWidth, std::optional<QColor> fill, bool rounded)
    : QWidget(parent), border_(border), borderWidth_(borderWidth), fill_(fill), rounded_(rounded)
{
    setObjectName(name);
    setGeometry(tr.toPixels());
    // Shapes only draw: mouse events go through them to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen width is borderWidth_ passed through twips::px; half of it is inset on every side
    // because a stroke is centred on its path, so a 3 px pen moves each edge in by 1.5 px and
    // stays inside the widget.
    const int pen = twips::px(borderWidth_);
    const qreal half = pen / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(QPen(border_, pen));
    p.setBrush(fill_ ? QBrush(*fill_) : Qt::NoBrush);
    if (rounded_) {
        // The corner radius is a sixth of the shorter side: a 60 by 30 rectangle gets 5 px
        // corners.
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
    // The widget's origin is the upper-left corner of the two end points, moved out by width
    // pixels in both directions to leave room for the pen; the zero size is replaced below.
    const QRect box = QRect(twips::toPx(std::min(from.x, to.x)) - width,
                            twips::toPx(std::min(from.y, to.y)) - width, 0, 0);
    // End points relative to that origin, so each lies at least width pixels from the left and top
    // edges.
    const QPointF a(twips::toPx(from.x) - box.x(), twips::toPx(from.y) - box.y());
    const QPointF b(twips::toPx(to.x) - box.x(), twips::toPx(to.y) - box.y());
    // Kept at full size; drawn at the layout scale.
    line_ = QLineF(a / twips::scale(), b / twips::scale());
    // The size reaches the farther end point plus 2 * width: ends at x 100 and 140 px with width 2
    // give x 98, relative ends 2 and 42, and a width of 46.
    setGeometry(box.x(), box.y(), int(std::max(a.x(), b.x())) + 2 * width,
                int(std::max(a.y(), b.y())) + 2 * width);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double s = twips::scale();
    // FlatCap ends the stroke exactly at the end points, so only the pen's sideways spread needs
    // the margin.
    p.setPen(QPen(colour_, twips::px(width_), Qt::SolidLine, Qt::FlatCap));
    // line_ was divided by the scale when it was built and is multiplied by the current scale
    // here.
    p.drawLine(QLineF(line_.p1() * s, line_.p2() * s));
}

namespace {
constexpr int pictureBorder = 2; // a sunken edge, in pixels

// The inner part of a PictureArea: it fills itself with the background colour and draws the
// picture at its top-left.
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
    // The inner size in unscaled pixels: twips divided by twips::perPixel and rounded, less the
    // border on both sides. With 15 twips per pixel, 1500 twips is 100 px, and 96 px with a
    // border.
    fullInner_ = QSize(int(std::lround(tr.width / double(twips::perPixel))) - 2 * (border ? pictureBorder : 0),
                       int(std::lround(tr.height / double(twips::perPixel))) - 2 * (border ? pictureBorder : 0));
    // The inner widget is placed in scaled pixels, inset by the border passed through twips::px,
    // while fullInner_ above uses the unscaled border.
    const int b = border ? twips::px(pictureBorder) : 0;
    inner_ = new PictureInner(this, picture, pictureSize);
    inner_->setGeometry(b, b, px.width() - 2 * b, px.height() - 2 * b);
    // The background goes on the inner widget only, auto-filled, so the edge PictureArea paints
    // itself stays outside it.
    QPalette pal = inner_->palette();
    pal.setColor(QPalette::Window, background);
    inner_->setPalette(pal);
    inner_->setAutoFillBackground(true);
}

int PictureArea::scaleHeight() const
{
    // The inner height back in twips, with the fraction lost to rounding above: 96 px at 15 twips
    // per pixel gives 1440.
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
    // Two nested one-pixel edges, darker on the top and left, make the frame look sunken.
    drawEdge(p, rect(), QColor(128, 128, 128), QColor(255, 255, 255));
    drawEdge(p, rect().adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200));
}

// Top and left sides take the first colour, bottom and right the second; QRect's bottom and right
// lie on its last row and column, so every line stays inside r.
void drawEdge(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void PictureInner::paintEvent(QPaintEvent *)
{
    if (picture_.isEmpty())
        return;
    QPainter p(this);
    // Drawn at size_ times the layout scale rather than the widget's size, so a smaller picture
    // leaves background showing around it.
    paintPicture(p, picture_, QRect(QPoint(0, 0), size_ * twips::scale()), devicePixelRatioF());
}

QString picturePath(const QString &name)
{
    // The path picturePixmap loads the SVG from.
    return picturePathOf(name);
}

QIcon pictureIcon(const QString &name)
{
    // Drawn from the picture cache at the sizes window managers and title bars ask
    // for, so that no icon engine has to parse the picture again.
    QIcon icon;
    // Each side is its own cache key, so a second call renders nothing new.
    for (int side : {16, 32, 48})
        icon.addPixmap(picturePixmap(name, QSize(side, side)));
    return icon;
}

QPixmap picturePixmap(const QString &name, QSize size, qreal dpr)
{
    // operator[] inserts a null QPixmap for an unseen key, so a null entry means not yet rendered.
    // An SVG that fails to load still leaves a transparent, non-null pixmap that is kept; an empty
    // size gives a null pixmap that is rendered again on every call.
    QPixmap &pm = pictureCache()[{name, size.width(), size.height(), dpr}];
    if (pm.isNull()) {
        // The backing pixmap has size times dpr device pixels and starts transparent, so areas the
        // SVG leaves empty show what lies beneath.
        pm = QPixmap(size * dpr);
        pm.fill(Qt::transparent);
        QSvgRenderer svg(picturePath(name));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The renderer scales the SVG to the painter's whole device, here the full pixmap.
        svg.render(&p);
        p.end();
        // The ratio is set after painting, so the SVG filled every device pixel, and a painter
        // later draws the pixmap at its logical size.
        pm.setDevicePixelRatio(dpr);
    }
    return pm;
}


ImageBox::ImageBox(QWidget *parent, const QString &name, const TwipRect &tr, const QString &picture)
    : QWidget(parent), picture_(picture)
{
    setObjectName(name);
    setGeometry(tr.toPixels());
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Unlike PictureInner, the picture is stretched over the whole widget.
    paintPicture(p, picture_, rect(), devicePixelRatioF());
}

EtchedFrame::EtchedFrame(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &background,
                 const QString &caption, const QColor &captionColour, const QFont &captionFont)
    : QWidget(parent), caption_(caption), captionColour_(captionColour)
{
    setObjectName(name);
    setAccessibleName(caption);
    setGeometry(tr.toPixels());
    setFont(captionFont);
    // Stores the colour in the palette's Window role, which background() reads back, and turns on
    // auto-fill.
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
    // With a caption, the frame's top line runs through the middle of the caption's text height,
    // and the caption is then painted over it on a rectangle of background colour.
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    // The etched look comes from two one-pixel rectangles offset by one pixel: a darker one
    // towards the top-left and a lighter one towards the bottom-right.
    const QRect edge = rect().adjusted(0, top, -1, -1);
    p.setPen(background().darker(160));
    p.drawRect(edge.adjusted(0, 0, -1, -1));
    p.setPen(background().lighter(170));
    p.drawRect(edge.adjusted(1, 1, 0, 0));
    if (!caption_.isEmpty()) {
        // The caption starts 8 scaled pixels from the left; the 4 extra pixels of width, with
        // centred text, give 2 pixels of padding on each side.
        const QRect textRect(twips::px(8), 0, fm.horizontalAdvance(caption_) + twips::px(4), fm.height());
        p.fillRect(textRect, background());
        p.setPen(captionColour_);
        p.drawText(textRect, Qt::AlignCenter, caption_);
    }
}

// A solid white rectangle one pixel inside a dashed black one keeps the ring visible on dark and
// light faces; antialiasing is off so the lines fall on whole pixels, and save and restore leave
// the caller's painter settings as they were.
void drawFocusRing(QPainter &p, const QRect &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, twips::px(1)));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::black, twips::px(2), Qt::DashLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

PictureButton::PictureButton(QWidget *parent, const QString &name, const TwipRect &tr, const QColor &face,
                             const QString &picture, const QSize &pictureSize, const QString &toolTip,
                             const QString &caption, const QFont &font)
    : EnterPresses<QToolButton>(parent), face_(face), picture_(picture), pictureSize_(pictureSize)
{
    setObjectName(name);
    setGeometry(tr.toPixels());
    setIconSize(pictureSize);
    setToolTip(toolTip);
    setText(caption);
    setFont(font);
    // Without a caption the button is icon-only; otherwise the text goes under the icon.
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
    // An icon-only button takes its trimmed tool tip as its accessible name; an empty or blank
    // tool tip leaves the name unset.
    if (caption.isEmpty() && !toolTip.trimmed().isEmpty())
        setAccessibleName(toolTip.trimmed());
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // A checked button is drawn pressed too.
    const bool down = isDown() || isChecked();
    p.fillRect(r, face_);
    // A raised edge of two lines, sunken while pressed.
    const QColor light = face_.lighter(150), dark = face_.darker(250);
    drawEdge(p, r, down ? dark : light, down ? light : dark);
    drawEdge(p, r.adjusted(1, 1, -1, -1), down ? face_.darker(150) : face_.lighter(120),
             down ? face_.lighter(120) : face_.darker(150));
    // While pressed, the icon and caption move one pixel down and right along with the sunken
    // edge.
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    const QSize icon = pictureSize_ * twips::scale();
    const QFontMetrics fm(font());
    const bool captioned = !text().isEmpty();
    const int textHeight = captioned ? fm.height() : 0;
    const int gap = captioned ? twips::px(4) : 0;
    // Icon, gap and caption are centred vertically as one block: a 60 px button with a 32 px icon,
    // a 4 px gap and 14 px text gives top = 5.
    const int top = (r.height() - icon.height() - gap - textHeight) / 2;
    const QRect iconRect(QPoint((r.width() - icon.width()) / 2, top) + shift, icon);
    // Asked for at the scaled icon size and the widget's ratio, so every button size and screen
    // density has its own cache entry.
    QPixmap pm = picturePixmap(picture_, icon, devicePixelRatioF());
    if (!isEnabled())
        pm = QIcon(pm).pixmap(icon, devicePixelRatioF(), QIcon::Disabled);
    p.drawPixmap(iconRect.topLeft(), pm);
    if (captioned) {
        p.setPen(isEnabled() ? Qt::black : Qt::gray);
        // The caption starts below the icon's last row (hence + 1) and the gap, 2 px in from each
        // side, on a single line.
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
    // The toolkit paints the button first and the ring goes on top, inset by 3 scaled pixels.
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
    // Returned through its QToolButton base; parent owns it and deletes it.
    return new PictureButton(parent, name, tr, face, picture, pictureSize, toolTip, caption, font);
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
    // fitText measures the text as one line, even with word wrap on.
    l->setWordWrap(true);
    setColours(l, textColour, background);
    return l;
}

// The background is always given here, so setColours turns auto-fill on.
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
    // The first call stores the label's geometry and font as dynamic properties, and every later
    // call starts from them, so new text can make the label grow and shrink again without
    // drifting.
    if (!l->property("fitGeometry").isValid()) {
        l->setProperty("fitGeometry", l->geometry());
        l->setProperty("fitFont", l->font());
    }
    const QRect first = l->property("fitGeometry").toRect();
    // Starts from the saved font as returned by fonts::covering for the current text.
    QFont font = fonts::covering(l->property("fitFont").value<QFont>(), l->text());
    // Margin and frame count on both sides.
    const int margin = 2 * l->margin() + 2 * l->frameWidth();
    auto needed = [&](const QFont &f) { return QFontMetrics(f).horizontalAdvance(l->text()) + margin; };
    QRect r = first;
    // Only text that does not fit widens the rectangle, to at most room's width. A centred label
    // grows evenly around its first centre, others grow to the right, and the result is pushed
    // back inside room: a centred 100 px label at x 50 that needs 140 px becomes 140 wide at x 29.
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
    // Then the font shrinks one pixel at a time until the text fits or it reaches 7 px; a font
    // sized in points has pixelSize -1 and is never shrunk.
    while (needed(font) > r.width() && font.pixelSize() > smallest)
        font.setPixelSize(font.pixelSize() - 1);
    // Geometry and font are set only when they change.
    if (l->geometry() != r)
        l->setGeometry(r);
    if (l->font() != font)
        l->setFont(font);
}

// Text goes into both WindowText, used by labels, and Text, used by editors, in every colour group
// so inactive and disabled widgets look the same. Without a background the palette's own is kept
// and auto-fill is turned off, so the parent shows through.
void setColours(QWidget *w, const QColor &text, std::optional<QColor> background)
{
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
        if (background) {
            pal.setColor(group, QPalette::Window, *background);
            pal.setColor(group, QPalette::Base, *background);
        }
    }
    w->setPalette(pal);
    w->setAutoFillBackground(background.has_value());
}

QColor backgroundOf(const QWidget *w)
{
    // Reads the role setColours filled: Base for line edits, Window for every other widget.
    return w->palette().color(qobject_cast<const QLineEdit *>(w) ? QPalette::Base : QPalette::Window);
}

QColor textColourOf(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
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
        // The filter only watches; returning false lets every event, mouse moves included, go on
        // to the widget.
        if (e->type() == QEvent::MouseMove && handler_)
            handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

bool isLight(const QWidget *w)
{
    // The widget kinds stackFrontToBack keeps below every other widget.
    return qobject_cast<const QLabel *>(w) || qobject_cast<const ShapeBox *>(w) || qobject_cast<const ImageBox *>(w)
        || qobject_cast<const LineShape *>(w);
}

} // namespace

void onMouseMove(QWidget *w, std::function<void()> handler)
{
    // Tracking delivers moves with no button held, and WA_NoMousePropagation keeps them from
    // reaching the parent; the filter is parented to w and deleted with it.
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->installEventFilter(new MouseMoveFilter(w, std::move(handler)));
}

void keepMouseMoves(QWidget *w)
{
    // Only stops w's mouse events from reaching its parent; no tracking or handler is added.
    w->setAttribute(Qt::WA_NoMousePropagation);
}

// The light kinds are raised first and the rest after, so every other widget ends above every
// label, shape, image box and line; within each group the list's first widget ends frontmost.
void stackFrontToBack(const QList<QWidget *> &frontToBack)
{
    // raise() puts a widget on top of its siblings: raise the back first.
    for (bool heavy : {false, true})
        for (auto it = frontToBack.crbegin(); it != frontToBack.crend(); ++it)
            if (isLight(*it) != heavy)
                (*it)->raise();
}
