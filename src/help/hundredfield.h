#pragma once
// The hundred-field: the numbers 1 to 100 in ten rows of ten plus a cell 0, a legend
// that says adding goes down and to the right, and a hint line. The mouse over a
// cell, or the arrow keys moving a highlighted cell over the field, show that
// cell's difference.
#include "platform/widgets.h"

#include <array>
#include <functional>

class HundredField : public EtchedFrame
{
    Q_OBJECT
public:
    // subtractionLook: the hint line and the separator line of the subtraction drills.
    HundredField(QWidget *parent, const TwipRect &rect, bool subtractionLook);

    // The cells 0 to 100: cell 0 above the ten rows of ten.
    static constexpr int cellCount = 101;

    // Cell i shows the number i.
    QLabel *cell(int index) const { return cells_.at(static_cast<size_t>(index)); }
    // The cell of the problem's first number in red, and said as marked; unmarking
    // makes every cell yellow again.
    void mark(int index);
    void unmarkAll();

    // Called with the index of the cell on every mouse move over a cell, and for the
    // highlighted cell on every move of the arrow keys.
    void setCellMoveHandler(std::function<void(int)> handler) { onCellMove_ = std::move(handler); }

    // The cell the arrow keys start from and move: right and left count one on,
    // down and up ten (cell 0 lies above cell 10). -1 while none is highlighted.
    void setKeyboardCell(int index);

    static QColor yellow() { return QColor(255, 255, 0); }
    static QColor red() { return QColor(255, 0, 0); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCellColour(int index, const QColor &colour);
    void showKeyboardCell();

    std::array<QLabel *, cellCount> cells_{};
    std::function<void(int)> onCellMove_;
    QWidget *highlight_;
    int keyboardCell_ = -1;
};
