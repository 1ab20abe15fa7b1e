#include "platform/accessibility.h"

#include "platform/form.h"
#include "platform/frames.h"
#include "platform/imagebox.h"
#include "platform/messagebox.h"
#include "platform/shapes.h"
#include "platform/statusbar.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QTimer>

namespace accessibility {

namespace {

// Who hears what the program tells a screen reader besides the screen reader
// itself: a test, for one.
std::function<void(QObject *, QAccessible::Event)> &observer()
{
    static std::function<void(QObject *, QAccessible::Event)> o;
    return o;
}

std::function<void(const QString &)> &speechObserver()
{
    static std::function<void(const QString &)> o;
    return o;
}

// What a picture of the program shows, in words; the catalogue knows.
std::function<QString(const QString &)> &pictureNames()
{
    static std::function<QString(const QString &)> names;
    return names;
}

// A window of the program: its accessible name, or else its caption.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle().trimmed();
        return QAccessibleWidget::text(t);
    }
};

// A picture: what it shows, and its tooltip as description.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(ImageBox *w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return pictureName(static_cast<ImageBox *>(widget())->picture());
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }
};

// The status bar, read as its texts without the scrolling.
class StatusBarAccessible : public QAccessibleWidget
{
public:
    explicit StatusBarAccessible(StatusBar *w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<StatusBar *>(widget())->readableText();
        return QAccessibleWidget::text(t);
    }
};

// What the program says to a screen reader (see say()): a notification, the role
// in which a program tells news that no control holds, shown anew with each text
// as its name, in a status line of its own. A screen reader speaks a notification
// of a status line without the word for its role, and reads the status line
// again when asked. Neither has a size or draws anything.
// A widget of no size that takes neither the mouse nor the keyboard.
void makeSilent(QWidget *w, const QString &name)
{
    w->setObjectName(name);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    w->setGeometry(0, 0, 0, 0);
}

class SpeakerLine final : public QWidget
{
public:
    explicit SpeakerLine(QWidget *window) : QWidget(window)
    {
        makeSilent(this, QStringLiteral("spraakregel"));
        setAccessibleName(QStringLiteral("gesproken"));
        show();
    }
};

class Speaker final : public QWidget
{
public:
    explicit Speaker(QWidget *line) : QWidget(line)
    {
        makeSilent(this, QStringLiteral("spraak"));
        hide();
    }

    void sayLater(const QString &text)
    {
        if (pending_.isNull())
            QTimer::singleShot(0, this, [this] { sayNow(); });
        pending_ = text;
    }

private:
    void sayNow()
    {
        // A message on show is read to its end first.
        if (messagebox::shown()) {
            QTimer::singleShot(250, this, [this] { sayNow(); });
            return;
        }
        const QString text = pending_;
        pending_ = QString();
        // A screen reader speaks a notification when it shows; one already shown
        // shows again.
        setAccessibleName(text);
        hide();
        show();
        if (speechObserver())
            speechObserver()(text);
    }

    QString pending_;
};

// Says a text when a key is pressed in a control.
class KeyToSay : public QObject
{
public:
    KeyToSay(QWidget *control, int key, std::function<QString()> text)
        : QObject(control), key_(key), text_(std::move(text))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        if (press->key() != key_ || press->modifiers() != Qt::NoModifier)
            return false;
        const QString text = text_();
        if (text.isEmpty())
            return false;
        say(static_cast<QWidget *>(watched), text);
        return true;
    }

private:
    int key_;
    std::function<QString()> text_;
};

// The program's own kinds of control, chosen by their type.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (auto *speaker = dynamic_cast<Speaker *>(w))
        return new QAccessibleWidget(speaker, QAccessible::Notification);
    if (auto *line = dynamic_cast<SpeakerLine *>(w))
        return new QAccessibleWidget(line, QAccessible::StatusBar);
    if (dynamic_cast<Form *>(w))
        return new WindowAccessible(w);
    if (dynamic_cast<EtchedFrame *>(w))
        return new QAccessibleWidget(w, QAccessible::Grouping);
    if (auto *picture = dynamic_cast<ImageBox *>(w))
        return new PictureAccessible(picture);
    if (auto *bar = dynamic_cast<StatusBar *>(w))
        return new StatusBarAccessible(bar);
    if (dynamic_cast<ShapeBox *>(w) || dynamic_cast<LineShape *>(w))
        return new QAccessibleWidget(w, QAccessible::Separator);
    return nullptr;
}

} // namespace

void install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(factory);
    installed = true;
}

void say(QWidget *where, const QString &text)
{
    // Without a screen reader (or a test) to hear it, nothing is said.
    if (!QAccessible::isActive() && !speechObserver())
        return;
    QWidget *window = where->window();
    Speaker *speaker = nullptr;
    for (QObject *child : window->children())
        if (auto *line = dynamic_cast<SpeakerLine *>(child))
            speaker = line->findChild<Speaker *>(QString(), Qt::FindDirectChildrenOnly);
    if (!speaker)
        speaker = new Speaker(new SpeakerLine(window));
    speaker->sayLater(text.isNull() ? QLatin1String("") : text);
}

void sayOnKey(QWidget *control, int key, std::function<QString()> text)
{
    control->installEventFilter(new KeyToSay(control, key, std::move(text)));
}

void announce(QObject *control, QAccessible::Event change)
{
    QAccessibleEvent event(control, change);
    QAccessible::updateAccessibility(&event);
    if (observer())
        observer()(control, change);
}

void rename(QWidget *control, const QString &name)
{
    if (control->accessibleName() == name)
        return;
    control->setAccessibleName(name);
    announce(control, QAccessible::NameChanged);
}

void describe(QWidget *control, const QString &description)
{
    if (control->accessibleDescription() == description)
        return;
    control->setAccessibleDescription(description);
    announce(control, QAccessible::DescriptionChanged);
}

void setObserver(std::function<void(QObject *, QAccessible::Event)> o)
{
    observer() = std::move(o);
}

void setSpeechObserver(std::function<void(const QString &)> o)
{
    speechObserver() = std::move(o);
}

void setPictureNames(std::function<QString(const QString &)> names)
{
    pictureNames() = std::move(names);
}

QString pictureName(const QString &picture)
{
    return pictureNames() ? pictureNames()(picture) : QString();
}

} // namespace accessibility
