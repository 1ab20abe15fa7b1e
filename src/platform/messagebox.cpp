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

bool inform(QWidget *over, const QString &name, const QString &title, const QString &text)
{
    // One box at a time: the one on show already asks for the child's attention,
    // and a second one would lie on top of it, waiting for the first.
    if (g_shown)
        return false;
    QWidget *host = over->window();
    InWindowBox box(host, title, text);
    box.setObjectName(name);
    box.over = over;
    // Placed by the box itself; the toolkit would place a dialog in screen terms.
    box.setAttribute(Qt::WA_Moved);
    g_shown = &box;
    // Everything else in the main window is disabled while the box shows, so that
    // nothing reaches the controls beneath it: no click, key, wheel, touch or pen,
    // no shortcut, no text of an input method or a middle-button paste, no press
    // of a screen reader. The box is the one part of the window that takes input.
    QList<QPointer<QWidget>> disabled;
    for (QObject *o : host->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w != &box && !w->isWindow() && w->isEnabledTo(host)) {
            w->setEnabled(false);
            disabled << w;
        }
    box.exec();
    for (const QPointer<QWidget> &w : std::as_const(disabled))
        if (w)
            w->setEnabled(true);
    g_shown = nullptr;
    return true;
}

QMessageBox *shown()
{
    return g_shown && g_shown->isVisible() ? g_shown.data() : nullptr;
}

} // namespace messagebox
