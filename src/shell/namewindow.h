#pragma once
// "Wie ben jij?": on a school computer whose class is known, the child first picks
// her name from the class list, so that her minutes are kept under it. The names
// are large buttons in alphabetical order, in columns; a name too long for its
// button is shortened with an ellipsis and read out whole (its tooltip and its
// name for a screen reader). A class larger than the window shows scrolls.
#include "platform/form.h"

#include <QStringList>
#include <functional>

class EtchedFrame;
class QPushButton;
class QScrollArea;
namespace progress {
class Recorder;
}

class NameWindow : public Form
{
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int clientWidthTw = 9930, clientHeightTw = 6720;
    // Names per column before another column is begun, and the most columns.
    static constexpr int rowsPerColumn = 8, mostColumns = 4;

    NameWindow();

    // Shows these names, alphabetically; the name that held the focus keeps it.
    void setNames(const QStringList &names);
    // The names in the order shown: down the first column, then the next; in a
    // class that scrolls, row by row, so that scrolling down goes on with the
    // alphabet.
    const QStringList &names() const { return names_; }
    const QList<QPushButton *> &buttons() const { return buttons_; }
    // How many columns the names stand in.
    int columns() const { return columns_; }

    // The names in Dutch alphabetical order (case and accents second), each once;
    // names that are blank or longer than a child's name may be are left out.
    static QStringList alphabetical(QStringList names);

signals:
    void chosen(const QString &name);

public slots:
    void onNameClicked(int index);

protected:
    void onLoad() override;
    void scaleChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places the buttons on their grid at the layout scale.
    void placeButtons();
    // The arrow keys walk over the grid: up and down within a column, left and
    // right within a row.
    bool moveFocus(int from, int key);
    // Where the name of that index stands on the grid, and the index of a place.
    QPoint cellOf(int index) const; // x: column, y: row
    int indexAt(QPoint cell) const;

    EtchedFrame *frame_;
    QScrollArea *scroll_;
    QWidget *grid_;
    QStringList names_;
    QList<QPushButton *> buttons_;
    int columns_ = 1;
    int rows_ = 0;
    bool byRows_ = false; // the order of a class that scrolls
};

namespace namechoice {

// The start of the program: where the recorder asks for the child (a class, no
// name given), the window "Wie ben jij?" with the names the record keeps, updated
// when the class's server gives others while it shows; the chosen name goes to
// the recorder, and then `start` runs, the start as without a class. Without a
// class, with a name given, or when no class list is known (one sentence on
// standard error), `start` runs at once.
void askThenStart(progress::Recorder &recorder, std::function<void()> start);

// The window while it asks; nullptr before and after.
NameWindow *shown();

} // namespace namechoice
