#pragma once
// An exercise menu: twelve buttons that open drill windows, a description box that
// follows the mouse, and an end button back to the choice window.
#include "menus/menutables.h"
#include "platform/form.h"

class EtchedFrame;
class Navigation;
class QPushButton;
class QTextEdit;
class QToolButton;

class MenuWindow : public Form
{
    Q_OBJECT
public:
    MenuWindow(const MenuTable &table, Navigation &navigation);

    const MenuTable &table() const { return table_; }
    // The kinds its exercise buttons open, row by row of the grid.
    const QList<const ExerciseKind *> &kinds() const { return kinds_; }
    // The description box's text exactly as written, line breaks as CRLF.
    QString infoText() const { return info_; }

public slots:
    void onMouseOverWindow();
    void onMouseOverFrame();
    void onMouseOverEndButton();
    void onEndClicked();
    void onMouseOverMaker();
    void onMouseOverIdea();
    // The click and mouse-move handlers of the twelve exercise buttons, by their
    // place in kinds().
    void onExerciseClicked(int index);
    void onMouseOverExercise(int index);

protected:
    void onLoad() override;
    QWidget *preferredFocus() const override;

private:
    // The parts of the window; each returns its controls front to back.
    QList<QWidget *> buildHeading();
    QList<QWidget *> buildExerciseButtons();
    void buildPaws();
    QList<QWidget *> buildBottom();
    QList<QWidget *> buildBottomBoxes();
    void buildFocusOrder();
    void setInfo(const QString &text);

    const MenuTable &table_;
    Navigation &navigation_;
    QList<const ExerciseKind *> kinds_;
    QList<QPushButton *> buttons_;
    EtchedFrame *exerciseFrame_ = nullptr;
    QTextEdit *infoBox_ = nullptr;
    QToolButton *endButton_ = nullptr;
    QPushButton *lastButton_ = nullptr;
    QString info_;
};
