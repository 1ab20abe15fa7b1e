#pragma once
// A status bar along the bottom of a window, divided into panels from left to right.
// A panel shows a text of the program's, or the current date or time, which it keeps
// up to date by itself. Every panel has a Text, a Tag the program may keep a text in,
// and a Width in twips. The bar reports where a panel lies, so that another control
// can be laid exactly over it.
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QTimer;
class StatusBar;

class StatusPanel
{
public:
    enum class Kind {
        Text, // shows its Text
        Date, // shows the current date in the short format of the locale
        Time, // shows the current time in the short format of the locale
    };

    Kind kind() const { return kind_; }
    QString text() const { return text_; }
    void setText(const QString &text);
    QString tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }
    int width() const { return widthTw_; }
    void setWidth(int twips);

    // What the panel shows now.
    QString shown() const;

private:
    friend class StatusBar;
    StatusPanel(StatusBar *bar, Kind kind, int widthTw, const QString &text);

    StatusBar *bar_;
    Kind kind_;
    int widthTw_;
    QString text_;
    QString tag_;
};

class StatusBar : public QWidget
{
    Q_OBJECT
public:
    StatusBar(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font);
    ~StatusBar() override;

    StatusPanel &addPanel(StatusPanel::Kind kind, int widthTw, const QString &text = {});
    int panelCount() const { return static_cast<int>(panels_.size()); }
    // The panels are counted from 0, from left to right, here as everywhere.
    StatusPanel &panel(int index);
    const StatusPanel &panel(int index) const;

    // Where the panel with the index lies, in pixels relative to the bar:
    // x() and y() are its first pixels, x() + width() and y() + height() the first
    // pixels beyond it. A panel may reach beyond the bar's right edge. An index
    // without a panel gives an empty rectangle at 0, 0.
    QRect panelRect(int index) const;

    // What the panels say, for a screen reader: a scrolling text whole, as it was
    // when it started to scroll.
    QString readableText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool showsTheClock() const;

    std::vector<std::unique_ptr<StatusPanel>> panels_;
    QTimer *clock_;
};
