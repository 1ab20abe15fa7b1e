#include "platform/form.h"

#include "platform/fonts.h"
#include "platform/program.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "platform/x11.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
constexpr int childBorder = 2; // the thin fixed dialog border of a child window, in pixels

std::function<QWidget *()> &owner()
{
    static std::function<QWidget *()> o;
    return o;
}

// Memory that was freed (a window's buffer is large) goes back to the system
// instead of staying with the process.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Qt::WindowFlags flagsFor(Form::Kind kind)
{
    switch (kind) {
    case Form::Kind::Main:
        return Qt::Window;
    case Form::Kind::TopLevel:
        // A window without any control of the window manager's; on X11 it is also
        // given a window type that the window manager only moves (see
        // moveOnlyWindowType()). It stays in front of the main window as its
        // transient; the program draws its own border and title bar.
        return Qt::Dialog | Qt::CustomizeWindowHint;
    case Form::Kind::Child:
        break;
    }
    return Qt::Widget;
}
} // namespace

Form::Form(Kind kind, const QString &name, QWidget *parent)
    : QWidget(parent, flagsFor(kind)), kind_(kind), client_(this)
{
    setObjectName(name);
    if (kind_ == Kind::Child) {
        client_ = new QWidget(this);
        client_->move(childBorder, childBorder);
        hide(); // shown by load(), after Form_Load
    } else if (kind_ == Kind::TopLevel) {
        client_ = new QWidget(this);
        client_->setObjectName(QStringLiteral("client"));
    }
}

void Form::load()
{
    Form_Load();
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

void Form::setOwnerWindow(std::function<QWidget *()> o)
{
    owner() = std::move(o);
}

Form *Form::frontWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Form *>(w); f && f->kind_ == Kind::TopLevel && f->isVisible() && f->isEnabled())
            return f;
    return nullptr;
}

void Form::askForAMoveOnlyWindow()
{
    // The toolkit has no word for it, so the window type is set on the native
    // window itself, before it is first mapped: a splash type, which window
    // managers decorate with nothing and offer no minimise, maximise, full screen
    // or close for, and which taskbars leave out.
    const WId id = winId();
    if (id == typedWindow_)
        return;
    typedWindow_ = id;
    x11::setWindowType(id, "_NET_WM_WINDOW_TYPE_SPLASH");
}

void Form::stayInFrontOfOwner()
{
    if (kind_ != Kind::TopLevel || !owner())
        return;
    QWidget *main = owner()();
    if (!main || main == this)
        return;
    main->winId();
    winId();
    windowHandle()->setTransientParent(main->windowHandle());
}

void Form::Show()
{
    if (kind_ == Kind::TopLevel)
        askForAMoveOnlyWindow();
    stayInFrontOfOwner();
    if (kind_ == Kind::Child)
        showChild();
    else
        show();
    raise();
    // The window shown takes the keyboard: a child window through the main window
    // it lies in, also where no window manager activates windows.
    window()->activateWindow();
    Form_Activate();
    focusFirst();
}

void Form::Hide()
{
    // A child window that held the focus hands it to a visible window beside it.
    const bool hadFocus = kind_ == Kind::Child && isAncestorOf(window()->focusWidget());
    hide();
    if (!hadFocus)
        return;
    if (QWidget *area = parentWidget())
        for (QObject *o : area->children())
            if (auto *f = qobject_cast<Form *>(o); f && f != this && f->isVisible()) {
                f->focusFirst();
                return;
            }
}

void Form::CentreOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->geometry().size() : QSize(800, 600);
    const QRect outer = kind_ == Kind::Child ? geometry() : frameGeometry();
    const float left = static_cast<float>((twips::fromPx(s.width()) - twips::fromPx(outer.width())) * 0.5);
    const float top = static_cast<float>((twips::fromPx(s.height()) - twips::fromPx(outer.height())) * 0.5);
    move(twips::toPx(left), twips::toPx(top));
}

bool Form::hasCaption() const
{
    return kind_ == Kind::TopLevel && !windowTitle().trimmed().isEmpty();
}

QRect Form::captionRect() const
{
    return hasCaption() ? QRect(topLevelBorder, topLevelBorder, width() - 2 * topLevelBorder, captionHeight) : QRect();
}

void Form::setClientSize(int widthTw, int heightTw)
{
    const QSize inner(twips::toPx(widthTw), twips::toPx(heightTw));
    switch (kind_) {
    case Kind::Child:
        client_->resize(inner);
        setFixedSize(inner + QSize(2 * childBorder, 2 * childBorder));
        break;
    case Kind::TopLevel: {
        const int top = topLevelBorder + (hasCaption() ? captionHeight : 0);
        client_->setGeometry(topLevelBorder, top, inner.width(), inner.height());
        setFixedSize(inner.width() + 2 * topLevelBorder, top + inner.height() + topLevelBorder);
        break;
    }
    case Kind::Main:
        setFixedSize(inner);
        break;
    }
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
    if (program::ending()) {
        event->accept();
        return;
    }
    if (kind_ == Kind::Main) {
        // The main window's own close control ends the program cleanly: every
        // window closes, this one with it.
        program::end();
        event->accept();
        return;
    }
    // Menus and drills have no close button; a window-manager shortcut must not
    // close them either, or the child would be left with nothing to return to.
    event->ignore();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (kind_ != Kind::TopLevel || event->spontaneous())
        return;
    // A hidden menu or drill window gives back its native window and the buffer it
    // is painted into; the next Show makes new ones, its controls and their state
    // stay as they are. Later, not now: the hide may come from a click whose event
    // is still on its way through that very window.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && testAttribute(Qt::WA_WState_Created)) {
            destroy();
            giveBackFreedMemory();
        }
    });
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (kind_ == Kind::TopLevel && hasCaption())
        update(captionRect());
    // The main window takes no input while a menu or drill window is in front: when
    // the window manager activates it anyway (a click, Alt+Tab, restoring it from
    // the taskbar), the window in front takes over at once, so that the keyboard is
    // never left with a window that does nothing.
    if (kind_ == Kind::Main && isActiveWindow() && !isEnabled())
        QTimer::singleShot(0, this, [] {
            if (Form *front = frontWindow()) {
                front->raise();
                front->activateWindow();
            }
        });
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
    // A fixed border of three lines, and the title bar with the window's icon and
    // caption, blue while the window is active and grey while it is not.
    p.fillRect(rect(), QColor(192, 192, 192));
    drawEdge(p, rect(), QColor(224, 224, 224), QColor(64, 64, 64));
    drawEdge(p, rect().adjusted(1, 1, -1, -1), QColor(255, 255, 255), QColor(128, 128, 128));
    if (!hasCaption())
        return;
    const QRect bar = captionRect();
    const bool active = isActiveWindow();
    QLinearGradient shade(bar.topLeft(), bar.topRight());
    shade.setColorAt(0, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
    shade.setColorAt(1, active ? QColor(16, 132, 208) : QColor(192, 192, 192));
    p.fillRect(bar, shade);
    int textLeft = bar.left() + 4;
    if (!windowIcon().isNull()) {
        const int side = bar.height() - 4;
        windowIcon().paint(&p, QRect(bar.left() + 2, bar.top() + 2, side, side));
        textLeft += side + 2;
    }
    p.setPen(Qt::white);
    p.setFont(fonts::sansSerif(8.25, true));
    p.drawText(QRect(textLeft, bar.top(), bar.right() - textLeft, bar.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, windowTitle());
}

void Form::mousePressEvent(QMouseEvent *event)
{
    // The title bar moves the window: through the window manager where there is
    // one, by hand where there is none.
    if (event->button() == Qt::LeftButton && captionRect().contains(event->position().toPoint())) {
        if (!(windowHandle() && windowHandle()->startSystemMove())) {
            dragging_ = true;
            dragFrom_ = event->globalPosition().toPoint() - pos();
        }
        return;
    }
    QWidget::mousePressEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_) {
        move(event->globalPosition().toPoint() - dragFrom_);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void Form::mouseReleaseEvent(QMouseEvent *event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}
