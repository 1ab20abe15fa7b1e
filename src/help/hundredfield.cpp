/*
 * Builds the hundred-field inside an etched frame: a hint label, 101 numbered cells on a twip
 * grid, two outlined boxes with six legend pictures, and a separator line. These are stacked front
 * to back, with a highlight frame raised over all of them. Mouse moves over a cell and arrow-key
 * steps both report that cell's index through onCellMove_. setKeyboardCell, the key handler and
 * both focus handlers all end in showKeyboardCell, which shows the highlight only while the field
 * has focus.
 */
#include "help/hundredfield.h"

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A thick blue frame around the cell the arrow keys have reached.
class CellHighlight : public QWidget
{
public:
    explicit CellHighlight(QWidget *parent) : QWidget(parent)
    {
        // Mouse moves pass through the highlight to the cell beneath it, so hovering the
        // highlighted cell still reaches that cell.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 0, 255), 3));
        // The outline is inset so the 3-pixel pen's stroke is not clipped at the widget's edges.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

constexpr int kHighlightMargin = 3; // pixels around the cell

} // namespace

HundredField::HundredField(QWidget *parent, const TwipRect &tr, bool subtractionLook)
    : EtchedFrame(parent, QStringLiteral("frame100veld"), tr, yellow(), QStringLiteral("HONDERDVELD"),
              QColor(0, 0, 128), fonts::sansSerif(9.75, true, true))
{
    setFocusPolicy(Qt::StrongFocus);
    const QColor navy(0, 0, 128);
    QList<QWidget *> order;
    // Both hint rectangles end at the same right edge, 4935 twips: 1560 + 3375 and 1320 + 3615.
    order << label(this, QStringLiteral("lblhint1"),
                   subtractionLook ? TwipRect{1560, 240, 3375, 255} : TwipRect{1320, 240, 3615, 255},
                   QStringLiteral("de muis over het veld bewegen"), fonts::sansSerif(9.75, true), Qt::white,
                   QColor(255, 0, 0), Qt::AlignHCenter | Qt::AlignTop);

    const QFont cellFont = fonts::sansSerif(9.75, true);
    // Cell i above 0 sits in column (i-1) % 10 and row (i-1) / 10. Cell 10 lands at left 1800 +
    // 3240 = 5040, top 600, the same left as cell 0, and cell 100 at left 5040, top 3840. Cell 1
    // is 495 twips wide, the others 375.
    for (int i = 0; i < cellCount; ++i) {
        // Ten rows of ten on a pitch of 360 twips; cell 0 above cell 10.
        const TwipRect r = i == 0 ? TwipRect{5040, 240, 375, 375}
                                  : TwipRect{1800 + 360 * ((i - 1) % 10), 600 + 360 * ((i - 1) / 10),
                                             i == 1 ? 495 : 375, 375};
        QLabel *c = label(this, QStringLiteral("Label3(%1)").arg(i), r, QString::number(i), cellFont, Qt::black,
                          yellow(), Qt::AlignCenter);
        c->setWordWrap(false);
        c->setFrameShape(QFrame::Box);
        c->setLineWidth(1);
        // i is captured by value, so each cell reports its own index. onCellMove_ is tested on
        // every move, so a handler set after construction is used.
        onMouseMove(c, [this, i] {
            if (onCellMove_)
                onCellMove_(i);
        });
        // Stored by index, so cell(i) is the label showing i.
        cells_[static_cast<size_t>(i)] = c;
        order << c;
    }

    order << new ShapeBox(this, QStringLiteral("Shape1"), {120, 360, 1095, 1455}, navy, 2, std::nullopt, true)
          << new ShapeBox(this, QStringLiteral("Shape2"), {120, 2400, 1095, 1455}, navy, 2, std::nullopt, true);
    const struct
    {
        const char *name;
        int left, top;
        const char *picture;
    } legend[] = {
        {"Image2", 600, 480, "sign_plus"},   {"Image3", 120, 600, "arrow_down"},  {"Image4", 600, 1200, "arrow_right"},
        {"Image7", 600, 2520, "arrow_left"}, {"Image6", 120, 3000, "arrow_up"},   {"Image5", 600, 3120, "sign_minus"},
    };
    for (const auto &l : legend)
        order << new ImageBox(this, QLatin1String(l.name), {l.left, l.top, 480, 480}, QLatin1String(l.picture));
    order << new LineShape(this, QStringLiteral("Line1"), TwipPoint{1560, subtractionLook ? 240 : 600},
                           TwipPoint{1560, 4200}, navy, 2);
    stackFrontToBack(order);
    // Created after stacking and then raised, so it draws above every cell.
    highlight_ = new CellHighlight(this);
    highlight_->raise();
}

void HundredField::setKeyboardCell(int index)
{
    // An index outside 0 to 100, such as 101, clears the keyboard cell to -1, which hides the
    // highlight.
    keyboardCell_ = index >= 0 && index < cellCount ? index : -1;
    showKeyboardCell();
}

void HundredField::showKeyboardCell()
{
    // keyboardCell_ is kept while focus is away, so focusing the field again shows the highlight
    // where it was.
    if (keyboardCell_ < 0 || !hasFocus()) {
        highlight_->hide();
        return;
    }
    const int m = twips::px(kHighlightMargin);
    // The cells and the highlight share this frame as parent, so the cell's geometry is used
    // directly, grown by the margin on every side.
    highlight_->setGeometry(cell(keyboardCell_)->geometry().adjusted(-m, -m, m, m));
    highlight_->show();
    highlight_->raise();
}

void HundredField::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Down: step = 10; break;
    case Qt::Key_Up: step = -10; break;
    default:
        EtchedFrame::keyPressEvent(event);
        return;
    }
    // Accepted even when blocked at the edge, so arrow keys never pass on to the parent.
    event->accept();
    // With no keyboard cell, steps count from 0: Right gives 1 and Down gives 10, while Left and
    // Up fall outside and change nothing. Steps follow the index, not the grid: Right from 10
    // reaches 11 on the next row.
    const int next = (keyboardCell_ < 0 ? 0 : keyboardCell_) + step;
    if (next < 0 || next >= cellCount)
        return; // the edge of the field
    setKeyboardCell(next);
    // A screen reader says the cell the keys have reached.
    QAccessibleEvent reached(cell(next), QAccessible::Focus);
    QAccessible::updateAccessibility(&reached);
    // Runs only after the highlight has moved, never for a step stopped at the edge.
    if (onCellMove_)
        onCellMove_(next);
}

void HundredField::focusInEvent(QFocusEvent *event)
{
    EtchedFrame::focusInEvent(event);
    showKeyboardCell();
}

void HundredField::focusOutEvent(QFocusEvent *event)
{
    EtchedFrame::focusOutEvent(event);
    showKeyboardCell();
}

void HundredField::setCellColour(int index, const QColor &colour)
{
    // cell() uses std::array::at, so an index outside 0 to 100 throws std::out_of_range.
    setColours(cell(index), Qt::black, colour);
}

void HundredField::mark(int index)
{
    setCellColour(index, red());
    accessibility::rename(cell(index), QStringLiteral("%1, gemarkeerd").arg(index));
}

void HundredField::unmarkAll()
{
    for (int i = 0; i < cellCount; ++i) {
        setCellColour(i, yellow());
        // Every cell, marked or not, goes back to yellow and is given an empty name in place of
        // the one mark set.
        accessibility::rename(cell(i), QString());
    }
}
