#include "platform/messagebox.h"

#include "platform/form.h"
#include "platform/twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace messagebox {

namespace {

QPointer<QMessageBox> g_shown;

class InWindowBox final : public QMessageBox
{
public:
    InWindowBox(QWidget *host, const QString &title, const QString &text)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok)
    {
        // A widget of the main window, not a window of its own.
        setParent(host, Qt::Widget);
        setAttribute(Qt::WA_OpaquePaintEvent); // its frame paints the whole box
        const int border = twips::px(Form::floatingBorder);
        setContentsMargins(border, border + twips::px(Form::captionHeight), border, border);
        setWindowIcon(host->windowIcon());
        // Read as the window it stands for: an alert named by its title.
        setAccessibleName(title);
        // OK holds the focus, so that Enter and the space bar close the box at once.
        setDefaultButton(QMessageBox::Ok);
    }

    // Input for any other control of the main window is held back while the box shows.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TouchBegin:
            break;
        default:
            return false;
        }
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w == this || isAncestorOf(w) || w->window() != window())
            return false;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            // A key that reached another control (the focus went astray) is the box's.
            if (QWidget *ok = button(QMessageBox::Ok); ok && !ok->hasFocus())
                ok->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }

protected:
    // The only button keeps the keyboard: Tab does not leave the box.
    bool focusNextPrevChild(bool) override { return true; }

    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // takes its final size
        centreOver();
        raise();
    }

    // Its title bar follows the main window's activation, as a floating window's does.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            update(0, 0, width(), twips::px(Form::floatingBorder + Form::captionHeight));
        return QMessageBox::event(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QMessageBox::paintEvent(event);
        QPainter p(this);
        Form::paintFloatingFrame(p, rect(), windowTitle(), windowIcon(), window()->isActiveWindow());
    }

public:
    QPointer<QWidget> over;

private:
    void centreOver()
    {
        const QWidget *host = parentWidget();
        QRect target = host->rect();
        if (over && over->isVisible())
            target = QRect(over->mapTo(host, QPoint(0, 0)), over->size());
        move(Form::placeInside(host->size(), size(), target.center() - QPoint(width() / 2, height() / 2)));
    }
};

} // namespace

void inform(QWidget *over, const QString &name, const QString &title, const QString &text)
{
    QWidget *host = over->window();
    InWindowBox box(host, title, text);
    box.setObjectName(name);
    box.over = over;
    // Placed by the box itself; the toolkit would place a dialog in screen terms.
    box.setAttribute(Qt::WA_Moved);
    g_shown = &box;
    qApp->installEventFilter(&box);
    box.exec();
    qApp->removeEventFilter(&box);
    g_shown = nullptr;
}

QMessageBox *shown()
{
    return g_shown && g_shown->isVisible() ? g_shown.data() : nullptr;
}

} // namespace messagebox
