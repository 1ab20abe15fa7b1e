#pragma once
// An exercise menu: twelve buttons that open drill windows, a description box that
// follows the mouse, and an end button back to the choice window.
#include "menus/menutables.h"
#include "platform/form.h"

#include <QColor>
#include <optional>

class EtchedFrame;
class Navigation;
class QPushButton;
class QTextEdit;
class QToolButton;

// What a menu shows that outlives its window: whoever keeps the menus owns it, so
// that a menu closed by its end button can give its widgets back and be built
// again, as it was, when it opens.
struct MenuModel
{
    QString info;                      // the description box's text, line breaks as CRLF
    std::optional<QColor> frameColour; // the frame's colour, once a drill changed it
    int lastExercise = -1;             // the exercise button that opened the last drill
};

class MenuWindow : public Form
{
    Q_OBJECT
public:
    // Built from the model, which it renders and writes to; the model outlives it.
    MenuWindow(const MenuTable &table, MenuModel &model, Navigation &navigation);

    const MenuTable &table() const { return table_; }
    // The kinds its exercise buttons open, row by row of the grid.
    const QList<const ExerciseKind *> &kinds() const { return kinds_; }
    // The description box's text exactly as written, line breaks as CRLF.
    QString infoText() const { return model_.info; }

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
    MenuModel &model_;
    Navigation &navigation_;
    QList<const ExerciseKind *> kinds_;
    QList<QPushButton *> buttons_;
    EtchedFrame *exerciseFrame_ = nullptr;
    QTextEdit *infoBox_ = nullptr;
    QToolButton *endButton_ = nullptr;
};
