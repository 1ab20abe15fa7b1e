#pragma once
// The overview for parents and teachers (hoofdrekenen --overzicht): a window of its
// own that reads the record and never opens a child's window. Choose a child; a
// table of the drills played, a plot of one drill, the minutes per day; export as
// CSV or PDF; remove one child's record.
#include "progress/overviewmodel.h"
#include "progress/store.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace progress {

class ScorePlot;
class DayBars;

class OverviewWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDays = 28; // the minutes per day over the last four weeks

    explicit OverviewWindow(const QString &file, QWidget *parent = nullptr);
    ~OverviewWindow() override;

    // The day the minutes per day end with; today unless a test says otherwise.
    void setToday(const QDate &day);

    QStringList children() const;
    QString child() const;
    void chooseChild(const QString &child);
    QString drill() const { return drill_; }
    void chooseDrill(const QString &drill);
    // What was found wrong with the record, in Dutch; empty when it is sound.
    QString found() const;

    bool exportCsv(const QString &path) const;
    bool exportPdf(const QString &path) const;
    // Removes the chosen child's record; asks first when `ask`.
    bool removeChild(bool ask = true);

    const QList<DrillRow> &rows() const { return rows_; }
    const ScorePlot *plot() const { return plot_; }
    const DayBars *dayBars() const { return days_; }

private:
    void load();
    void showChild();
    void showDrill();
    void saveCsvAs();
    void savePdfAs();
    QString suggestedPath(const QString &suffix) const;

    std::unique_ptr<Store> store_;
    QDate today_;
    QList<RecordedMinute> minutes_; // of the chosen child
    QList<DrillRow> rows_;
    QString drill_;

    QLabel *lblMelding_ = nullptr;
    QComboBox *cboLeerling_ = nullptr;
    QTableWidget *grdOefeningen_ = nullptr;
    ScorePlot *plot_ = nullptr;
    DayBars *days_ = nullptr;
    QPushButton *cmdCsv_ = nullptr, *cmdPdf_ = nullptr, *cmdWissen_ = nullptr;
};

} // namespace progress
