#pragma once
// Shared by the widget tests: a started application with manual timers (tests call
// the tick handlers themselves), a fixed random seed, no real end of the program,
// and fresh windows for every test function.
#include "process/application.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "process/program.h"
#include "platform/randomsource.h"
#include "scripted.h"
#include "platform/twips.h"
#include "platform/ticker.h"
#include "catalogue/exercisekind.h"
#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "shell/choicewindow.h"
#include "shell/forms.h"
#include "shell/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <deque>
#include <memory>

namespace fixture {

inline int &endCount()
{
    static int n = 0;
    return n;
}

// Call from initTestCase().
inline void startApplication()
{
    // The offscreen platform cannot raise windows or pass size hints; it says so
    // every time. That is no news for a test.
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(QLatin1String("This plugin does not support")))
                return;
            previous(type, context, message);
        });
    application::prepare();
    Ticker::setManualMode(true);
    // A message box nobody expected would wait for a click for ever: close it and
    // say so, so that the test fails instead of hanging.
    auto *watchdog = new QTimer(qApp);
    // The drill's box lies inside the main window; the overview's are dialogs of
    // their own. A test may answer either itself: only one still open at the next
    // look is unexpected.
    QObject::connect(watchdog, &QTimer::timeout, [] {
        static QPointer<QMessageBox> seenBefore;
        QMessageBox *box = messagebox::shown();
        if (!box)
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box == seenBefore) {
            qWarning("unexpected message box: %s", qPrintable(box->text()));
            box->reject();
        }
        seenBefore = box;
    });
    watchdog->start(200);
}

// Call from init(): every test function starts with no window created.
inline void freshWindows(quint64 seed = 12345)
{
    Forms::reset();
    setRandomSource(std::make_unique<ClockRandom>(seed, [] { return quint64(42); }));
    endCount() = 0;
    program::setEndHook([] { ++endCount(); });
}

// Arranges for the next message box to be read and closed with OK.
struct MessageBoxSpy
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool okHeldTheFocus = false; // so that Enter and the space bar close it
    int seen = 0;

    void arm()
    {
        QTimer::singleShot(0, [this] {
            if (QMessageBox *box = messagebox::shown()) {
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                okHeldTheFocus = box->focusWidget() == box->button(QMessageBox::Ok);
                ++seen;
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Space);
                if (box->isVisible())
                    box->button(QMessageBox::Ok)->click();
            }
        });
    }
};

// A real mouse move over the middle of the widget, without a button, delivered the
// way the toolkit delivers it (to the widget, then up to whoever hears moves).
inline void moveOver(QWidget *w)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Text dragged in from another program and dropped on the widget, as the window
// system hands it to the program's window: enter, move, drop at the widget's middle.
inline void dropText(QWidget *target, const QString &text)
{
    QWindow *window = target->window()->windowHandle();
    if (!window)
        return;
    QMimeData data;
    data.setText(text);
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

// Twip values from the tables come back through whole pixels: within half a pixel.
inline bool nearTwips(int got, int want)
{
    return qAbs(got - want) <= twips::perPixel / 2;
}

inline bool nearTwips(const TwipRect &got, const TwipRect &want)
{
    return nearTwips(got.left, want.left) && nearTwips(got.top, want.top) && nearTwips(got.width, want.width)
        && nearTwips(got.height, want.height);
}

// A widget's geometry inside its container, in twips.
inline TwipRect twipsOf(const QWidget *w)
{
    return twips::of(w);
}

inline QByteArray describe(const TwipRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height).toUtf8();
}

template <class T = QWidget>
T *child(const QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qWarning("no child called %s", qPrintable(name));
    return w;
}

// Where the widget is on the screen.
inline QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The object names of the program's native windows that are shown.
inline QStringList visibleNativeWindows()
{
    QStringList names;
    for (const QWindow *w : QGuiApplication::topLevelWindows())
        if (w->isVisible())
            names << w->objectName();
    return names;
}

// Opens the window the way a child does, from the start: the addition menu, the
// choice window by its Einde, the subtraction menu by "min", a drill by its menu's
// button.
inline Form &openAsAChild(const QString &name)
{
    Forms::start();
    QTest::qWait(20); // a window manager maximises the main window in its own time
    if (name == QLatin1String("frmbasis"))
        return Forms::additionMenuWindow();
    const ExerciseKind *kind = findKind(name);
    if (kind && kind->menuButton.menu == MenuId::Addition) {
        child<QAbstractButton>(&Forms::additionMenuWindow(), QLatin1String(kind->menuButton.button))->click();
        return Forms::drill(*kind);
    }
    child<QAbstractButton>(&Forms::additionMenuWindow(), QStringLiteral("Cmdeinde"))->click();
    if (name == QLatin1String("frmSplash"))
        return Forms::choiceWindow();
    child<QAbstractButton>(&Forms::choiceWindow(), QStringLiteral("cmdmin"))->click();
    if (!kind)
        return Forms::subtractionMenuWindow();
    child<QAbstractButton>(&Forms::subtractionMenuWindow(), QLatin1String(kind->menuButton.button))->click();
    return Forms::drill(*kind);
}

} // namespace fixture
