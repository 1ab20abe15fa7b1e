#include "platform/form.h"

#include "platform/program.h"
#include "platform/twips.h"
#include "platform/widgets.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int childBorder = 2; // the thin fixed dialog border of a child window, in pixels

std::function<QWidget *()> &owner()
{
    static std::function<QWidget *()> o;
    return o;
}

Qt::WindowFlags flagsFor(Form::Kind kind)
{
    switch (kind) {
    case Form::Kind::Main:
        return Qt::Window;
    case Form::Kind::TopLevel:
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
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

void Form::Show()
{
    if (kind_ == Kind::TopLevel && owner()) {
        QWidget *main = owner()();
        if (main && main != this) {
            main->winId();
            winId();
            windowHandle()->setTransientParent(main->windowHandle());
        }
    }
    if (kind_ == Kind::Child)
        showChild();
    else
        show();
    raise();
    if (kind_ != Kind::Child)
        activateWindow();
    Form_Activate();
    focusFirst();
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

void Form::setClientSize(int widthTw, int heightTw)
{
    const QSize inner(twips::toPx(widthTw), twips::toPx(heightTw));
    if (kind_ == Kind::Child) {
        client_->resize(inner);
        setFixedSize(inner + QSize(2 * childBorder, 2 * childBorder));
    } else {
        setFixedSize(inner);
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
    QWidget *f = focusWidget();
    if (f && f->isVisible() && f->isEnabled())
        return;
    for (QWidget *w : focusOrder_) {
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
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

void Form::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (kind_ != Kind::Child)
        return;
    QPainter p(this);
    drawEdge(p, rect(), QColor(255, 255, 255), QColor(64, 64, 64));
    drawEdge(p, rect().adjusted(1, 1, -1, -1), QColor(192, 192, 192), QColor(128, 128, 128));
}
