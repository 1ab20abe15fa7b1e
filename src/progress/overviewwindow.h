#pragma once
// The overview for parents and teachers (hoofdrekenen --overzicht): a window of its
// own that reads the record and never opens a child's window. Choose a child; a
// table of the drills played, a plot of one drill, the minutes per day; export as
// CSV or PDF; remove one child's record.
//
// With a class configured it reads the class from the class's server (through the
// same libpq service; on the teacher's account that is the teacher's role), and
// removes a child's minutes there. When the server cannot be reached it says so and
// shows what this computer's record has.
#include "progress/classsettings.h"
#include "progress/overviewmodel.h"
#include "progress/store.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace progress {

class ClassServer;
class ScorePlot;
class DayBars;

class OverviewWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDays = 28; // the minutes per day over the last four weeks

    explicit OverviewWindow(const QString &file, const ClassSettings &school = {}, QWidget *parent = nullptr);
    ~OverviewWindow() override;

    // The day the minutes per day end with; today unless a test says otherwise.
    void setToday(const QDate &day);

    // The children whose minutes can be chosen, in the order offered.
    QStringList childNames() const { return childNames_; }
    QString child() const { return child_; }
    void chooseChild(const QString &child);
    QString drill() const { return drill_; }
    void chooseDrill(const QString &drill);
    // What was found wrong with the record or the class's server, in Dutch; empty
    // when all is well.
    QString found() const { return found_; }
    // Whether the minutes shown are the class's, from its server.
    bool showsClass() const { return fromServer_; }

    bool exportCsv(const QString &path) const;
    bool exportPdf(const QString &path) const;
    // Removes the chosen child's record; asks first when `ask`.
    bool removeChild(bool ask = true);

    const QList<DrillRow> &rows() const { return drills_.rows(); }
    const ScorePlot *plot() const { return plot_; }
    const DayBars *dayBars() const { return days_; }

private:
    void load();
    void showChild();
    void saveCsvAs();
    void savePdfAs();
    QString suggestedPath(const QString &suffix) const;

    // Dutch words for what went wrong with the server.
    QString serverTrouble() const;

    std::unique_ptr<Store> store_;
    ClassSettings school_;
    std::unique_ptr<ClassServer> server_;
    bool fromServer_ = false;
    QString found_;
    QDate today_;
    QList<RecordedMinute> minutes_; // of the chosen child
    QStringList childNames_;
    QString child_; // the one chosen
    DrillTableModel drills_;
    QString drill_;

    QLabel *messageLabel_ = nullptr;
    QComboBox *childChoice_ = nullptr;
    QTableView *drillTable_ = nullptr;
    ScorePlot *plot_ = nullptr;
    DayBars *days_ = nullptr;
    QPushButton *csvButton_ = nullptr, *pdfButton_ = nullptr, *eraseButton_ = nullptr;
    QPushButton *classListButton_ = nullptr; // the class list's window, on the teacher's account
};

} // namespace progress
