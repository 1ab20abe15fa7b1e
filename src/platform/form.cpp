#include "platform/form.h"

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/heap.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

struct ProgramEnd
{
    std::function<void()> end;
    std::function<bool()> ending;
};

ProgramEnd &programEnd()
{
    static ProgramEnd e;
    return e;
}

std::function<QWidget *()> &floatingHost()
{
    static std::function<QWidget *()> h;
    return h;
}

QWidget *parentFor(Form::Kind kind, QWidget *parent)
{
    if (kind == Form::Kind::Floating && !parent && floatingHost())
        return floatingHost()();
    return parent;
}
} // namespace

Form::Form(Kind kind, const QString &name, QWidget *parent)
    : QWidget(parentFor(kind, parent), kind == Kind::Main ? Qt::Window : Qt::Widget), kind_(kind), client_(this)
{
    setObjectName(name);
    if (kind_ == Kind::Child) {
        client_ = new QWidget(this);
        client_->move(twips::px(childBorder), twips::px(childBorder));
        hide(); // shown by load(), after onLoad
    } else if (kind_ == Kind::Floating) {
        client_ = new QWidget(this);
        client_->setObjectName(QStringLiteral("client"));
        // It paints every pixel of itself, so what lies beneath need not be painted
        // when something in it changes.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide(); // shown by present()
    }
}

void Form::load()
{
    onLoad();
    if (kind_ == Kind::Child)
        showChild(); // a child window is visible the moment it exists
}

void Form::showChild()
{
    show();
    // The main window appears with its first child window, maximised, so that the
    // child windows centred on the screen sit in the middle of its client area.
    QWidget *main = window();
    if (main != this && !main->isVisible()) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            main->setGeometry(screen->availableGeometry()); // where no window manager maximises
        main->showMaximized();
    }
}

void Form::setProgramEnd(std::function<void()> end, std::function<bool()> ending)
{
    programEnd() = {std::move(end), std::move(ending)};
}

void Form::setFloatingHost(std::function<QWidget *()> host)
{
    floatingHost() = std::move(host);
}

Form *Form::frontWindow()
{
    // The floating windows are children of the main window; the last child lies on top.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const QObjectList &children = top->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (auto *f = qobject_cast<Form *>(*it);
                f && f->kind_ == Kind::Floating && f->isVisible() && f->isEnabled())
                return f;
    }
    return nullptr;
}

void Form::present()
{
    if (kind_ == Kind::Child)
        showChild();
    else
        show();
    raise();
    // The window shown takes the keyboard, through the main window it lies in,
    // also where no window manager activates windows.
    window()->activateWindow();
    onActivate();
    focusFirst();
    heap::giveBackSoon();
}

void Form::dismiss()
{
    // A window that held the focus hands it to a visible window beside it.
    const bool hadFocus = kind_ != Kind::Main && isAncestorOf(window()->focusWidget());
    hide();
    heap::giveBackSoon();
    if (!hadFocus)
        return;
    if (Form *front = frontWindow()) {
        front->focusFirst();
        return;
    }
    if (QWidget *area = kind_ == Kind::Child ? parentWidget() : nullptr)
        for (QObject *o : area->children())
            if (auto *f = qobject_cast<Form *>(o); f && f != this && f->isVisible()) {
                f->focusFirst();
                return;
            }
}

namespace {
bool &screenPositionKnownSetting()
{
    // A Wayland client is not told where its window lies on the screen (the toolkit
    // takes 0,0 for it); X11 and the offscreen platform know.
    static bool known = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return known;
}
} // namespace

bool Form::screenPositionKnown()
{
    return screenPositionKnownSetting();
}

void Form::setScreenPositionKnown(bool known)
{
    screenPositionKnownSetting() = known;
}

void Form::CentreOnScreen()
{
    QWidget *host = kind_ == Kind::Main ? nullptr : parentWidget();
    if (host && !screenPositionKnown()) {
        // Where the screen's middle lies in the main window cannot be known: the
        // middle of the area the window lives in, which on a maximised main window
        // is near the middle of the usable screen.
        move(insideHost(host->rect().center() - QPoint(width() / 2, height() / 2)));
        centredAt_ = pos();
        return;
    }
    QScreen *screen = kind_ == Kind::Floating && host ? host->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    const QRect outer = geometry();
    const float left = static_cast<float>((twips::fromPx(area.width()) - twips::fromPx(outer.width())) * 0.5);
    const float top = static_cast<float>((twips::fromPx(area.height()) - twips::fromPx(outer.height())) * 0.5);
    const QPoint onScreen(twips::toPx(left), twips::toPx(top));
    if (!host) {
        move(onScreen);
        return;
    }
    // A floating window maps the screen's middle into the main window; a child
    // window takes the same offset inside the client area. Either is kept inside
    // what holds it, when that is smaller than the screen.
    move(insideHost(kind_ == Kind::Floating ? host->mapFromGlobal(area.topLeft() + onScreen) : onScreen));
    centredAt_ = pos();
}

QPoint Form::insideHost(QPoint wanted) const
{
    const QWidget *host = parentWidget();
    return host ? placeInside(host->size(), size(), wanted) : wanted;
}

QPoint Form::placeInside(const QSize &area, const QSize &size, QPoint wanted)
{
    return {std::max(0, std::min(wanted.x(), area.width() - size.width())),
            std::max(0, std::min(wanted.y(), area.height() - size.height()))};
}

void Form::keepWindowsInsidePlaced()
{
    for (Form *f : findChildren<Form *>())
        if (f->kind_ != Kind::Main)
            f->keepPlaced();
}

void Form::keepPlaced()
{
    // Still where CentreOnScreen put it: in the middle again; otherwise where it
    // is, inside what holds it.
    if (pos() == centredAt_)
        CentreOnScreen();
    else
        move(insideHost(pos()));
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (kind_ == Kind::Main)
        keepWindowsInsidePlaced();
}

void Form::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (kind_ == Kind::Main)
        keepWindowsInsidePlaced();
}

bool Form::hasCaption() const
{
    return kind_ == Kind::Floating && !windowTitle().trimmed().isEmpty();
}

QRect Form::captionRect() const
{
    const int border = twips::px(floatingBorder);
    return hasCaption() ? QRect(border, border, width() - 2 * border, twips::px(captionHeight)) : QRect();
}

QSize Form::fullOuterSize(Kind kind, QSize clientTw, bool captioned)
{
    const QSize inner(twips::fullPx(clientTw.width()), twips::fullPx(clientTw.height()));
    switch (kind) {
    case Kind::Child:
        return inner + QSize(2 * childBorder, 2 * childBorder);
    case Kind::Floating:
        return inner + QSize(2 * floatingBorder, 2 * floatingBorder + (captioned ? captionHeight : 0));
    case Kind::Main:
        break;
    }
    return inner;
}

void Form::setClientSize(int widthTw, int heightTw)
{
    clientTw_ = QSize(widthTw, heightTw);
    const QSize inner(twips::toPx(widthTw), twips::toPx(heightTw));
    switch (kind_) {
    case Kind::Child: {
        const int border = twips::px(childBorder);
        client_->setGeometry(border, border, inner.width(), inner.height());
        setFixedSize(inner + QSize(2 * border, 2 * border));
        break;
    }
    case Kind::Floating: {
        const int border = twips::px(floatingBorder);
        const int top = border + (hasCaption() ? twips::px(captionHeight) : 0);
        client_->setGeometry(border, top, inner.width(), inner.height());
        setFixedSize(inner.width() + 2 * border, top + inner.height() + border);
        break;
    }
    case Kind::Main:
        setFixedSize(inner);
        break;
    }
}

namespace {

// A rectangle at full size scaled, its edges rounded, so that neighbours stay
// neighbours.
QRect scaled(const QRectF &full, double s)
{
    const int left = int(std::lround(full.left() * s)), top = int(std::lround(full.top() * s));
    return QRect(left, top, int(std::lround(full.right() * s)) - left, int(std::lround(full.bottom() * s)) - top);
}

int scaledPixelSize(QWidget *w, const char *key, int pixelSize, double from, double to)
{
    if (!w->property(key).isValid())
        w->setProperty(key, pixelSize / from);
    return std::max(1, int(std::lround(w->property(key).toDouble() * to)));
}

// The rectangle at full size, first taken at the scale `from` and kept in the
// widget's property `key`.
QRectF fullSizeOf(QWidget *w, const char *key, const QRect &at, double from)
{
    if (!w->property(key).isValid())
        w->setProperty(key, QRectF(at.x() / from, at.y() / from, at.width() / from, at.height() / from));
    return w->property(key).toRectF();
}

void followScaleOf(QWidget *w, double from, double to)
{
    w->setGeometry(scaled(fullSizeOf(w, "fullGeometry", w->geometry(), from), to));
    if (w->property("fitGeometry").isValid()) {
        // A label that fits its text keeps its first place and face at the new scale.
        w->setProperty("fitGeometry",
                       scaled(fullSizeOf(w, "fullFitGeometry", w->property("fitGeometry").toRect(), from), to));
        QFont f = w->property("fitFont").value<QFont>();
        f.setPixelSize(scaledPixelSize(w, "fullFitPixelSize", f.pixelSize(), from, to));
        w->setProperty("fitFont", f);
        w->setFont(f);
    } else if (w->testAttribute(Qt::WA_SetFont) && w->font().pixelSize() > 0) {
        QFont f = w->font();
        f.setPixelSize(scaledPixelSize(w, "fullPixelSize", f.pixelSize(), from, to));
        w->setFont(f);
    }
}

} // namespace

void Form::followScale(double from, double to)
{
    // Controls a layout places are placed by it.
    const QList<QWidget *> controls = client_->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        QWidget *parent = w->parentWidget();
        if (w->isWindow() || (parent && parent->layout() && parent->layout()->indexOf(w) >= 0))
            continue;
        followScaleOf(w, from, to);
    }
    if (!clientTw_.isEmpty())
        setClientSize(clientTw_.width(), clientTw_.height());
    if (kind_ == Kind::Child)
        move(QPoint(int(std::lround(x() / from * to)), int(std::lround(y() / from * to))));
    scaleChanged();
    if (kind_ == Kind::Floating)
        keepPlaced();
    update();
}

void Form::setBackground(const QColor &colour)
{
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, colour);
    client_->setPalette(pal);
    client_->setAutoFillBackground(true);
}

void Form::setFocusOrder(const QList<QWidget *> &order)
{
    // Controls that take no focus (picture areas) keep their place in the list but
    // stay out of the keyboard's chain.
    focusOrder_ = order;
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void Form::focusFirst()
{
    auto canTake = [](const QWidget *w) { return w && w->isVisible() && w->isEnabled(); };
    if (QWidget *preferred = preferredFocus(); canTake(preferred)) {
        preferred->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *f = window()->focusWidget();
    if (canTake(f) && (f == this || isAncestorOf(f)))
        return;
    for (QWidget *w : focusOrder_) {
        if (canTake(w) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Nothing to press or type in here: the window itself holds the focus, so that
    // it stays with the window that takes input.
    if (focusPolicy() != Qt::NoFocus && isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

void Form::closeEvent(QCloseEvent *event)
{
    const ProgramEnd &e = programEnd();
    if (e.ending && e.ending()) {
        event->accept();
        return;
    }
    if (kind_ == Kind::Main) {
        // The main window's own close control ends the program cleanly: every
        // window closes, this one with it.
        if (e.end)
            e.end();
        event->accept();
        return;
    }
    // Menus and drills have no close button; a window-manager shortcut must not
    // close them either, or the child would be left with nothing to return to.
    event->ignore();
}

bool Form::event(QEvent *event)
{
    // The title bar is blue while the main window is active. A floating window is a
    // widget inside the main window: it hears of the main window's (de)activation,
    // but the toolkit repaints nothing for it, as the style's palettes are the same.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) && hasCaption())
        update(captionRect());
    return QWidget::event(event);
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && hasCaption())
        update(captionRect());
}

void Form::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (kind_ == Kind::Main)
        return;
    QPainter p(this);
    if (kind_ == Kind::Child) {
        drawEdge(p, rect(), QColor(255, 255, 255), QColor(64, 64, 64));
        drawEdge(p, rect().adjusted(1, 1, -1, -1), QColor(192, 192, 192), QColor(128, 128, 128));
        return;
    }
    // The window in front is active while the main window is.
    paintFloatingFrame(p, rect(), windowTitle(), windowIcon(),
                       isEnabled() && window()->isActiveWindow());
}

void Form::paintFloatingFrame(QPainter &p, const QRect &outer, const QString &caption, const QIcon &icon, bool active)
{
    p.fillRect(outer, QColor(192, 192, 192));
    drawEdge(p, outer, QColor(224, 224, 224), QColor(64, 64, 64));
    drawEdge(p, outer.adjusted(1, 1, -1, -1), QColor(255, 255, 255), QColor(128, 128, 128));
    if (caption.trimmed().isEmpty())
        return;
    const int border = twips::px(floatingBorder);
    const QRect bar(outer.left() + border, outer.top() + border, outer.width() - 2 * border,
                    twips::px(captionHeight));
    QLinearGradient shade(bar.topLeft(), bar.topRight());
    shade.setColorAt(0, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
    shade.setColorAt(1, active ? QColor(16, 132, 208) : QColor(192, 192, 192));
    p.fillRect(bar, shade);
    const int gap = twips::px(2);
    int textLeft = bar.left() + 2 * gap;
    if (!icon.isNull()) {
        const int side = bar.height() - 2 * gap;
        icon.paint(&p, QRect(bar.left() + gap, bar.top() + gap, side, side));
        textLeft += side + gap;
    }
    p.setPen(Qt::white);
    p.setFont(fonts::sansSerif(8.25, true));
    p.drawText(QRect(textLeft, bar.top(), bar.right() - textLeft, bar.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

void Form::mousePressEvent(QMouseEvent *event)
{
    // The title bar moves the window within the main window.
    if (event->button() == Qt::LeftButton && captionRect().contains(event->position().toPoint())) {
        dragging_ = true;
        dragFrom_ = event->globalPosition().toPoint() - pos();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_) {
        move(insideHost(event->globalPosition().toPoint() - dragFrom_));
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void Form::mouseReleaseEvent(QMouseEvent *event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}
