#pragma once
// The main window: a title bar, one menu and the client area that holds the
// welcome, choice and information windows.
#include "platform/form.h"

class QMenuBar;
class QAction;

class MDIForm2 : public Form
{
    Q_OBJECT
public:
    MDIForm2();

    // The client area; the child windows live in it.
    QWidget *area() const { return area_; }
    QAction *basisItem() const { return aftrek2_; }

public slots:
    void aftrek2_Click();

protected:
    void Form_Load() override;

private:
    QMenuBar *menuBar_;
    QWidget *area_;
    QAction *aftrek2_;
};
