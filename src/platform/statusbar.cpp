/*
 * Paints a bar of panels laid out left to right, each a sunken box with clipped text. A panel
 * holds its kind, its width in twips and its text, and asks the bar to repaint when the width or
 * text changes. The bar works out each panel's rectangle from the widths of the panels before it.
 * While the bar is visible and has a date or time panel, a timer repaints it every second, and
 * that paint reads the clock again.
 */
#include "platform/statusbar.h"

#include "platform/fonts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QTime>
#include <QTimer>

namespace {
constexpr int topEdge = 2;  // pixels above the panels
constexpr int panelGap = 2; // pixels between two panels
// Pixels between a panel's side edges and its text, scaled through twips::px.
constexpr int textInset = 3;
constexpr int clockMs = 1000; // how often date and time panels look at the clock
} // namespace

StatusPanel::StatusPanel(StatusBar *bar, Kind kind, int widthTw, const QString &text)
    : bar_(bar), kind_(kind), widthTw_(widthTw), text_(text)
{
}

void StatusPanel::setText(const QString &text)
{
    text_ = text;
    bar_->update();
}

void StatusPanel::setWidth(int twips)
{
    widthTw_ = twips;
    bar_->update();
}

QString StatusPanel::shown() const
{
    // Date and time panels read the clock on every call and ignore their Text.
    switch (kind_) {
    case Kind::Date:
        return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    case Kind::Time:
        return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    case Kind::Text:
        break;
    }
    return text_;
}

StatusBar::StatusBar(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font)
    : QWidget(parent), clock_(new QTimer(this))
{
    setObjectName(name);
    setGeometry(geometry);
    setFont(font);
    // The bar keeps the toolkit's face colours, whatever the window's background.
    const QPalette standard = QApplication::palette();
    QPalette pal = palette();
    for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Dark, QPalette::Light})
        pal.setColor(role, standard.color(role == QPalette::Window ? QPalette::Button : role));
    setPalette(pal);
    setAutoFillBackground(true);
    // A tick only repaints, because the panels read the date and time while they paint.
    connect(clock_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

StatusBar::~StatusBar() = default;

StatusPanel &StatusBar::addPanel(StatusPanel::Kind kind, int widthTw, const QString &text)
{
    panels_.push_back(std::unique_ptr<StatusPanel>(new StatusPanel(this, kind, widthTw, text)));
    // showEvent has already run on a bar that is on show, so a clock panel added to it starts the
    // timer here; on a hidden bar, showEvent starts it later.
    if (kind != StatusPanel::Kind::Text && isVisible() && !clock_->isActive())
        clock_->start(clockMs);
    update();
    return *panels_.back();
}

StatusPanel &StatusBar::panel(int index)
{
    return *panels_.at(static_cast<size_t>(index));
}

const StatusPanel &StatusBar::panel(int index) const
{
    return *panels_.at(static_cast<size_t>(index));
}

QRect StatusBar::panelRect(int index) const
{
    if (index < 0 || index >= panelCount())
        return QRect(0, 0, 0, 0);
    // Each earlier panel adds its width plus one gap: with widths of 1500 and 750 twips at scale
    // 1, panel 1 starts at 100 + 2 = 102 pixels.
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += twips::toPx(panels_[static_cast<size_t>(i)]->width()) + twips::px(panelGap);
    const int width = twips::toPx(panels_[static_cast<size_t>(index)]->width());
    // A bar no taller than the top edge gives height 0.
    return QRect(left, twips::px(topEdge), width, std::max(0, height() - twips::px(topEdge)));
}

bool StatusBar::showsTheClock() const
{
    for (const auto &panel : panels_)
        if (panel->kind() != StatusPanel::Kind::Text)
            return true;
    return false;
}

// The date and time panels look at the clock only while the bar is seen.
void StatusBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (showsTheClock())
        clock_->start(clockMs);
}

void StatusBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    clock_->stop();
}

QString StatusBar::readableText() const
{
    QStringList texts;
    for (const auto &panel : panels_) {
        // A non-blank Tag is used in place of what the panel shows; panels that come out blank are
        // left out.
        const QString whole = (panel->tag().trimmed().isEmpty() ? panel->shown() : panel->tag()).trimmed();
        if (!whole.isEmpty())
            texts << whole;
    }
    return texts.join(QStringLiteral(", "));
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    p.setPen(shadow);
    p.drawLine(0, 0, width() - 1, 0);
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i);
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        // Dark on the top and left, light on the bottom and right, makes the panel look sunken.
        p.setPen(shadow);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(light);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const QRect inside = r.adjusted(twips::px(textInset), 1, -twips::px(textInset), -1);
        // save and restore stop one panel's clip, pen and font from reaching the next.
        p.save();
        p.setClipRect(inside);
        p.setPen(palette().color(QPalette::WindowText));
        const QString text = panels_[static_cast<size_t>(i)]->shown();
        p.setFont(fonts::covering(font(), text));
        p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        p.restore();
    }
}
