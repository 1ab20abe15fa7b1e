#pragma once
// An exercise menu: twelve buttons that open drill windows, a description box that
// follows the mouse, and an end button back to the choice window.
#include "menus/menutables.h"
#include "platform/form.h"

class QPushButton;
class QTextEdit;
class QToolButton;
class VbFrame;

class MenuWindow : public Form
{
    Q_OBJECT
public:
    explicit MenuWindow(const MenuTable &table);

    const MenuTable &table() const { return table_; }
    // The description box's text exactly as written, line breaks as CRLF.
    QString infoText() const { return info_; }
    QColor frameColour() const;

public slots:
    void Form_MouseMove();
    void frameTE_MouseMove();
    void Cmdeinde_MouseMove();
    void Cmdeinde_Click();
    void imgzolder_MouseMove();
    void imgvemmo_MouseMove();
    // The click and mouse-move handlers of the twelve exercise buttons, by row of
    // the button table.
    void exerciseButton_Click(int row);
    void exerciseButton_MouseMove(int row);

protected:
    void Form_Load() override;

private:
    void setInfo(const QString &text);

    const MenuTable &table_;
    VbFrame *frameTE_;
    QTextEdit *txtinfo_;
    QString info_;
};
