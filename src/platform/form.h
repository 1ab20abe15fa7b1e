#pragma once
// The window protocol. Every window of the program is created and loaded on its
// first reference (onLoad runs once), then only shown and hidden; Show makes it
// visible, raises it, gives it the keyboard and runs onActivate synchronously,
// so the behaviour never depends on the window manager.
//
// The main window is the program's only native window. The menus and the drill
// windows float inside it, above its menu bar and client area: no window manager
// or compositor can minimise, hide, resize, misplace or close them on their own.
// They draw their own fixed border and, where they have a caption, their own title
// bar, by which a window can be moved within the main window.
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

class Form : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        Main,     // the main window: a title bar, a menu and a client area
        Child,    // lives in the main window's client area; no title bar
        Floating, // floats inside the main window above all else; a title bar only with a caption
    };

    // The frame a floating window draws around its client area, in pixels at full
    // size (see twips::px).
    static constexpr int floatingBorder = 3;
    static constexpr int captionHeight = 20;
    static constexpr int childBorder = 2;

    // The outer size at full size of a window with that client area.
    static QSize fullOuterSize(Kind kind, QSize clientTw, bool captioned);

    // Brings the window and its controls from one layout scale to another: sizes,
    // places and fonts in proportion; the window's own parts (a falling problem, a
    // marked cell) are placed anew by scaleChanged().
    void followScale(double from, double to);

    Form(Kind kind, const QString &name, QWidget *parent = nullptr);

    Kind kind() const { return kind_; }

    // Runs onLoad; called once by the window registry right after creation.
    void load();

    void present();
    void dismiss();

    // The window's outer rectangle in the middle of the whole screen. A floating
    // window lies in the main window, so the screen's middle is mapped into it; a
    // child window takes the same offset inside the main window's client area. A
    // window that would stick out of what holds it (a main window smaller than the
    // screen) is kept inside it, and it stays in the middle when the main window
    // changes its place or size later. Where the platform does not say where the
    // main window lies on the screen, the middle is that of what holds the window.
    void CentreOnScreen();

    // Whether the platform tells where the main window lies on the screen (not so
    // on Wayland); tests may say otherwise.
    static bool screenPositionKnown();
    static void setScreenPositionKnown(bool known);

    // The area the controls are placed in; twip positions are relative to it.
    QWidget *client() const { return client_; }
    // A floating window with caption text gets a title bar; set the caption first.
    void setClientSize(int widthTw, int heightTw);
    void setBackground(const QColor &colour);

    // The keyboard order; Show gives the focus to the first control that can take it
    // when nothing in the window holds it.
    void setFocusOrder(const QList<QWidget *> &order);

    // What ends the program and tells whether it is ending: the main window's close
    // control ends it, and while it ends every window may close. Set by whoever
    // runs the program (without it, closing the main window just closes it).
    static void setProgramEnd(std::function<void()> end, std::function<bool()> ending);

    // The window the floating windows live in (the main window), made on demand.
    static void setFloatingHost(std::function<QWidget *()> host);

    // Where the top left corner of a window of that size goes so that the whole
    // window lies in the area, as near to `wanted` as can be; a window larger than
    // the area shows its top left corner.
    static QPoint placeInside(const QSize &area, const QSize &size, QPoint wanted);

    // The menu or drill window that takes input in front of the main window, if any.
    static Form *frontWindow();

    // The fixed border of three lines and, with a caption, the title bar with the
    // icon and caption, blue while active and grey while not: the look of every
    // window that floats inside the main window.
    static void paintFloatingFrame(QPainter &p, const QRect &outer, const QString &caption, const QIcon &icon,
                                   bool active);

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    // After a change of the layout scale.
    virtual void scaleChanged() {}
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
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
    bool hasCaption() const;
    QRect captionRect() const;
    // Where the top left corner goes so that the whole window lies in the main
    // window, as near to `wanted` as can be.
    QPoint insideHost(QPoint wanted) const;
    // The windows inside the main window follow its new place or size.
    void keepWindowsInsidePlaced();
    void keepPlaced();

    Kind kind_;
    QWidget *client_;
    QList<QWidget *> focusOrder_;
    QSize clientTw_; // the client area, in twips
    QPoint dragFrom_; // where a drag of the title bar began
    bool dragging_ = false;
    std::optional<QPoint> centredAt_; // where the last CentreOnScreen put the window
};
