#pragma once
// The main window, the program's only native window: a title bar, one menu and
// the client area that holds the welcome, choice and information windows. The
// menus and drill windows float above both.
#include "platform/form.h"

class Navigation;
class QMenuBar;
class QAction;
class QScreen;

class MainWindow : public Form
{
    Q_OBJECT
public:
    explicit MainWindow(Navigation &navigation);

    // The client area; the child windows live in it.
    QWidget *area() const { return area_; }
    QAction *basisItem() const { return basisItem_; }

    // The main window takes input, or not while a menu or a drill window floats in
    // front: then its menu bar and the windows in its client area take none and
    // look disabled, while the window in front goes on.
    void setInputEnabled(bool enabled);
    bool inputEnabled() const;

public slots:
    void onBasisTriggered();

    // Chooses the largest layout scale, up to full size, at which every window of the
    // program fits this window as it is, and brings the windows made so far to it.
    // Runs at the start, whenever this window changes its size and whenever the
    // screen changes.
    void fitLayoutToWindow();

protected:
    void onLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Navigation &navigation_;
    QMenuBar *menuBar_;
    QWidget *area_;
    QAction *basisItem_;
    void watchScreen();
    QScreen *watchedScreen_ = nullptr;
    int menuBarFullHeight_ = 0;
};
