#pragma once
// The main window, the program's only native window: a title bar, one menu and
// the client area that holds the welcome, choice and information windows. The
// menus and drill windows float above both.
#include "platform/form.h"

class QMenuBar;
class QAction;

class MainWindow : public Form
{
    Q_OBJECT
public:
    MainWindow();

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

protected:
    void onLoad() override;

private:
    QMenuBar *menuBar_;
    QWidget *area_;
    QAction *basisItem_;
};
