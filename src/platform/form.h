#pragma once
// The window protocol. Every window of the program is created and loaded on its
// first reference (Form_Load runs once), then only shown and hidden; Show makes it
// visible, raises and activates it and runs Form_Activate synchronously, so the
// behaviour never depends on the window manager.
//
// The menus and drill windows float above the main window without a control box:
// the window manager is asked for a window it can only move (no minimise,
// maximise, full screen or close, no taskbar entry), kept in front of the main
// window, and the window draws its own fixed border and, where it has a caption,
// its own title bar without buttons. The look is the same with and without a
// window manager.
#include <QWidget>
#include <functional>

class Form : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        Main,     // the main window: a title bar, a menu and a client area
        Child,    // lives in the main window's client area; no title bar
        TopLevel, // floats above the main window; a title bar only with a caption, no buttons
    };

    // The frame a top-level window draws around its client area, in pixels.
    static constexpr int topLevelBorder = 3;
    static constexpr int captionHeight = 20;

    Form(Kind kind, const QString &name, QWidget *parent = nullptr);

    Kind kind() const { return kind_; }

    // Runs Form_Load; called once by the window registry right after creation.
    void load();

    void Show();
    void Hide();

    // The window in the middle of the whole screen (for a child window: that offset
    // inside the main window's client area). Nothing clamps it.
    void CentreOnScreen();

    // The area the controls are placed in; twip positions are relative to it.
    QWidget *client() const { return client_; }
    // A top-level window with caption text gets a title bar; set the caption first.
    void setClientSize(int widthTw, int heightTw);
    void setBackground(const QColor &colour);

    // The keyboard order; Show gives the focus to the first control that can take it
    // when nothing in the window holds it.
    void setFocusOrder(const QList<QWidget *> &order);
    const QList<QWidget *> &focusOrder() const { return focusOrder_; }

    // The window that top-level windows stay in front of (the main window).
    static void setOwnerWindow(std::function<QWidget *()> owner);

    // The menu or drill window that takes input in front of the main window, if any.
    static Form *frontWindow();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // Gives the focus to the preferred control when it can take it, otherwise to the
    // first visible control of the keyboard order, unless a visible control of the
    // window holds it already.
    void focusFirst();
    // The control that should hold the focus when the window is shown; none: the
    // keyboard order decides.
    virtual QWidget *preferredFocus() const { return nullptr; }

private:
    void showChild();
    void askForAMoveOnlyWindow();
    bool hasCaption() const;
    QRect captionRect() const;
    void stayInFrontOfOwner();

    Kind kind_;
    QWidget *client_;
    QList<QWidget *> focusOrder_;
    WId typedWindow_ = 0; // the native window that was given its window type
    QPoint dragFrom_; // where a drag of the title bar began, when no window manager moves it
    bool dragging_ = false;
};
