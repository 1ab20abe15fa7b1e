#pragma once
// The hundred-field: the numbers 1 to 100 in ten rows of ten plus a cell 0, a legend
// that says adding goes down and to the right, and a hint line.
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

    QLabel *cell(int index) const { return cells_.at(static_cast<size_t>(index)); }
    void setCellColour(int index, const QColor &colour);

    // Called with the index of the cell on every mouse move over a cell.
    void setCellMoveHandler(std::function<void(int)> handler) { onCellMove_ = std::move(handler); }

    static QColor yellow() { return QColor(255, 255, 0); }
    static QColor red() { return QColor(255, 0, 0); }

private:
    std::array<QLabel *, cellCount> cells_{};
    std::function<void(int)> onCellMove_;
};
