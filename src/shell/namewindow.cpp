#include "shell/namewindow.h"

#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "progress/classsettings.h"
#include "progress/recorder.h"
#include "shell/forms.h"
#include "shell/mainwindow.h"

#include <QCollator>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

const QColor kWhite(255, 255, 255);
// The colours of the addition menu, the window the child sees next.
const QColor kBackground(255, 192, 128);
const QColor kHeading(192, 0, 0);
const QColor kFrame(192, 64, 0);

// Where the grid of names lies inside the frame, and its spacing, in twips.
constexpr TwipRect kFrameRect{360, 960, 9210, 5580};
constexpr int kInsideLeft = 240, kInsideTop = 330, kInsideBottom = 180;
constexpr int kGap = 120;
constexpr int kTallest = 900, kWidest = 4500;

// A name on a button; a name longer than the button is shortened with an
// ellipsis, and said and shown whole as its tooltip.
class NameButton : public TextButton
{
public:
    NameButton(const QString &name, QWidget *parent) : TextButton(QString(), parent), name_(name)
    {
        setAccessibleName(name);
    }
    const QString &name() const { return name_; }

    void fit()
    {
        const QFont face = fonts::covering(fonts::sansSerif(12, true), name_);
        if (font() != face)
            setFont(face);
        const int room = width() - 2 * twips::px(10);
        const QString shown = QFontMetrics(face).elidedText(name_, Qt::ElideRight, std::max(room, 0));
        setText(shown);
        setToolTip(shown == name_ ? QString() : name_);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        TextButton::resizeEvent(event);
        fit();
    }

private:
    QString name_;
};

} // namespace

NameWindow::NameWindow() : Form(Kind::Floating, QStringLiteral("frmwiebenjij"))
{
    setWindowTitle(QStringLiteral("Wie ben jij?"));
    setWindowIcon(pictureIcon(QStringLiteral("wizard")));
    setClientSize(clientWidthTw, clientHeightTw);
    setBackground(kBackground);

    auto *heading = label(client(), QStringLiteral("lblwiebenjij"), TwipRect{360, 240, 9210, 495},
                          QStringLiteral("WIE BEN JIJ?"), fonts::make(QStringLiteral("Baskerville Old Face"), 18),
                          kWhite, kHeading, Qt::AlignHCenter | Qt::AlignTop);
    frame_ = new EtchedFrame(client(), QStringLiteral("framenamen"), kFrameRect, kFrame,
                             QStringLiteral(" Klik op je naam "), kWhite, fonts::sansSerif(9.75, true));

    scroll_ = new QScrollArea(frame_);
    scroll_->setObjectName(QStringLiteral("namen"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the names take the keyboard; the arrow keys walk over them, not the view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("namenrooster"));
    grid_->setAutoFillBackground(false);
    scroll_->setWidget(grid_);
    scroll_->setWidgetResizable(false);
    setColours(scroll_, Qt::black, kFrame);
    setColours(scroll_->viewport(), Qt::black, kFrame);

    stackFrontToBack({frame_, heading});
    placeButtons();
}

QStringList NameWindow::alphabetical(QStringList names)
{
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) {
                                   return n.trimmed().isEmpty() || n.size() > progress::kLongestName;
                               }),
                names.end());
    QCollator dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    dutch.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&dutch](const QString &a, const QString &b) {
        const int c = dutch.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void NameWindow::setNames(const QStringList &names)
{
    const QWidget *focused = window()->focusWidget();
    QString focusedName;
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == focused)
            focusedName = names_[i];
    names_ = alphabetical(names);
    for (QPushButton *b : std::as_const(buttons_)) {
        b->hide();
        b->deleteLater();
    }
    buttons_.clear();
    for (int i = 0; i < names_.size(); ++i) {
        auto *b = new NameButton(names_[i], grid_);
        b->setObjectName(QStringLiteral("cmdnaam(%1)").arg(i));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { onNameClicked(i); });
        buttons_ << b;
    }
    placeButtons();
    setFocusOrder({buttons_.begin(), buttons_.end()});
    for (QPushButton *b : std::as_const(buttons_))
        b->show();
    if (const qsizetype again = names_.indexOf(focusedName); again >= 0)
        buttons_[again]->setFocus(Qt::OtherFocusReason);
    else if (isVisible())
        focusFirst();
}

void NameWindow::placeButtons()
{
    const int count = int(buttons_.size());
    columns_ = std::clamp((count + rowsPerColumn - 1) / rowsPerColumn, 1, int(mostColumns));
    rows_ = std::max(1, (count + columns_ - 1) / columns_);
    const TwipRect inside{kInsideLeft, kInsideTop, kFrameRect.width - 2 * kInsideLeft,
                          kFrameRect.height - kInsideTop - kInsideBottom};
    scroll_->setGeometry(inside.toPixels());
    const bool scrolls = rows_ > rowsPerColumn;
    byRows_ = scrolls;
    // A class larger than the window scrolls, beside a scroll bar of its own.
    const int barTw = scrolls ? twips::fromPx(scroll_->verticalScrollBar()->sizeHint().width()) + kGap : 0;
    // As tall as the frame lets them be, up to a limit; a class that scrolls as
    // tall as a full column.
    const int rowsShown = std::min(rows_, int(rowsPerColumn));
    const int height = std::min(kTallest, (inside.height - (rowsShown - 1) * kGap) / rowsShown);
    const int width = std::min(kWidest, (inside.width - barTw - (columns_ - 1) * kGap) / columns_);
    // Fewer names than the frame holds stand in its middle.
    const int gridWidth = columns_ * width + (columns_ - 1) * kGap;
    const int gridHeight = rows_ * height + (rows_ - 1) * kGap;
    const int left = scrolls ? 0 : (inside.width - gridWidth) / 2;
    const int top = scrolls ? 0 : (inside.height - gridHeight) / 2;
    // The scroll area keeps the grid's corner at its own: the names are placed
    // within a grid as large as the view.
    grid_->setGeometry(TwipRect{0, 0, left + gridWidth, top + gridHeight}.toPixels());
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < count; ++i) {
        const QPoint cell = cellOf(i);
        const int column = cell.x(), row = cell.y();
        buttons_[i]->setGeometry(
            TwipRect{left + column * (width + kGap), top + row * (height + kGap), width, height}.toPixels());
        static_cast<NameButton *>(buttons_[i])->fit();
    }
}

void NameWindow::scaleChanged()
{
    placeButtons();
}

void NameWindow::onLoad()
{
    CentreOnScreen();
}

QPoint NameWindow::cellOf(int index) const
{
    return byRows_ ? QPoint(index % columns_, index / columns_) : QPoint(index / rows_, index % rows_);
}

int NameWindow::indexAt(QPoint cell) const
{
    if (cell.x() < 0 || cell.x() >= columns_ || cell.y() < 0 || cell.y() >= rows_)
        return -1;
    const int index = byRows_ ? cell.y() * columns_ + cell.x() : cell.x() * rows_ + cell.y();
    return index < buttons_.size() ? index : -1;
}

bool NameWindow::moveFocus(int from, int key)
{
    QPoint step;
    switch (key) {
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    default: return false;
    }
    int to = indexAt(cellOf(from) + step);
    // The last column may be shorter: to the right of its end lies its last name.
    if (to < 0 && key == Qt::Key_Right && !byRows_ && cellOf(from).x() < columns_ - 1)
        to = int(buttons_.size()) - 1;
    buttons_[to < 0 ? from : to]->setFocus(Qt::TabFocusReason);
    return true;
}

bool NameWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A button being destroyed is no QPushButton any longer: asked, not assumed.
    const auto index = buttons_.indexOf(qobject_cast<QPushButton *>(watched));
    if (index < 0)
        return Form::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return moveFocus(int(index), key->key());
    } else if (event->type() == QEvent::FocusIn) {
        scroll_->ensureWidgetVisible(buttons_[index], 0, twips::px(4));
    }
    return false;
}

void NameWindow::onNameClicked(int index)
{
    if (index >= 0 && index < names_.size())
        emit chosen(names_[index]);
}

namespace namechoice {

namespace {

// How long the start waits for the names the record keeps (read on the sender's
// thread, from a home folder that may lie on a slow network) before it goes on
// without them.
constexpr int kLongestWaitMs = 3000;

QPointer<NameWindow> &window()
{
    static QPointer<NameWindow> w;
    return w;
}

} // namespace

NameWindow *shown()
{
    return window().data();
}

void askThenStart(progress::Recorder &recorder, std::function<void()> start)
{
    if (!recorder.asksForChild()) {
        start();
        return;
    }
    MainWindow &main = Forms::mainWindow();
    // Nothing in the main window takes input until the child has said who she is.
    main.setInputEnabled(false);
    // Hears the class lists while the child is asked; with it go the lists that
    // come later, and the wait.
    auto *asking = new QObject(&main);
    auto done = std::make_shared<bool>(false);
    auto goOn = [asking, done, start] {
        *done = true;
        asking->deleteLater();
        if (NameWindow *w = window()) {
            window().clear();
            w->dismiss();
            w->deleteLater();
        }
        start();
    };
    auto nothingKnown = [goOn](const char *why) {
        std::fprintf(stderr, "hoofdrekenen: %s; the minutes of this start are kept under the account's name.\n", why);
        std::fflush(stderr);
        goOn();
    };
    recorder.watchClassList(asking, [&recorder, done, goOn, nothingKnown](const QStringList &names) {
        if (*done)
            return;
        if (NameWindow *w = window()) {
            // A fresher list while the child looks: an emptied list leaves the names.
            if (!NameWindow::alphabetical(names).isEmpty())
                w->setNames(names);
            return;
        }
        if (NameWindow::alphabetical(names).isEmpty()) {
            nothingKnown("no class list is known on this computer");
            return;
        }
        auto *w = new NameWindow;
        window() = w;
        w->load();
        w->setNames(names);
        QObject::connect(w, &NameWindow::chosen, w, [&recorder, goOn](const QString &name) {
            recorder.setChild(name);
            goOn();
        });
        w->present();
    });
    QTimer::singleShot(kLongestWaitMs, asking, [done, nothingKnown] {
        if (!*done && !window())
            nothingKnown("the class list kept on this computer cannot be read in time");
    });
}

} // namespace namechoice
