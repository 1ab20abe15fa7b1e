#pragma once
// The window protocol. Every window of the program is created and loaded on its
// first reference (Form_Load runs once), then only shown and hidden; Show makes it
// visible, raises and activates it and runs Form_Activate synchronously, so the
// behaviour never depends on the window manager.
#include <QWidget>
#include <functional>

class Form : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        Main,     // the main window: a title bar, a menu and a client area
        Child,    // lives in the main window's client area; no title bar
        TopLevel, // floats above the main window; a title bar without a close button
    };

    Form(Kind kind, const QString &name, QWidget *parent = nullptr);

    Kind kind() const { return kind_; }

    // Runs Form_Load; called once by the window registry right after creation.
    void load();

    void Show();
    void Hide() { hide(); }

    // The window in the middle of the whole screen (for a child window: that offset
    // inside the main window's client area). Nothing clamps it.
    void CentreOnScreen();

    // The area the controls are placed in; twip positions are relative to it.
    QWidget *client() const { return client_; }
    void setClientSize(int widthTw, int heightTw);
    void setBackground(const QColor &colour);

    // The keyboard order; Show gives the focus to the first control that can take it
    // when nothing in the window holds it.
    void setFocusOrder(const QList<QWidget *> &order);
    const QList<QWidget *> &focusOrder() const { return focusOrder_; }

    // The window that top-level windows stay in front of (the main window).
    static void setOwnerWindow(std::function<QWidget *()> owner);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void focusFirst();
    void showChild();

    Kind kind_;
    QWidget *client_;
    QList<QWidget *> focusOrder_;
};
