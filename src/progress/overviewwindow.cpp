/*
 * Shows a class's or one computer's practice results in two tabs: a grid of the whole class and
 * one child's page. load() reads child names and drill summaries from the class server when one is
 * configured and readable, otherwise from the local store, refills the child list and the class
 * grid, then calls showChild(). showChild() reads the chosen child's minutes and fills the drill
 * table and day bars, then hands over to chooseDrill(), which draws the plot of one drill. The
 * members child_, drill_, minutes_ and fromServer_ carry the choice between these calls, and
 * saving or removing acts on whichever page is shown.
 */
#include "progress/overviewwindow.h"

#include "platform/fonts.h"
#include "progress/charts.h"
#include "progress/classgrid.h"
#include "progress/classlistwindow.h"
#include "progress/classserver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>

namespace progress {

namespace {

// The colours of the addition menu: the same family as the child's windows.
const QColor kBackground(255, 192, 128);

// Heading of a drill's score plot, used both on screen and for each plot in the PDF.
QString plotTitle(const QString &caption)
{
    return QStringLiteral("Juist per minuut: %1").arg(caption);
}

// One heading shared by the on-screen day bars and the PDF's day bars.
QString daysTitle()
{
    return QStringLiteral("Minuten geoefend per dag, de laatste vier weken");
}

// Makes a named push button in the bold font shared by the window's buttons.
QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(fonts::sansSerif(9.75, true));
    return b;
}

} // namespace

// Every widget is built before load() runs, because load() fills the combo box, the class page and
// the buttons; the server is made only for a configured class.
OverviewWindow::OverviewWindow(const QString &file, const ClassSettings &school, QWidget *parent)
    : QWidget(parent),
      store_(std::make_unique<Store>(file, Store::Mode::Overview)),
      school_(school),
      today_(QDate::currentDate())
{
    setObjectName(QStringLiteral("frmresultaten"));
    setWindowTitle(QStringLiteral("Hoofdrekenen – resultaten"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    pal.setColor(QPalette::Base, kBox);
    pal.setColor(QPalette::AlternateBase, QColor(255, 238, 220));
    pal.setColor(QPalette::Button, kBox);
    pal.setColor(QPalette::Highlight, kNavy);
    setPalette(pal);
    // As large as the screen allows, no larger.
    resize(QSize(900, 760).boundedTo(screen()->availableGeometry().size()));

    auto *title = new QLabel(school_.configured() ? QStringLiteral("Resultaten van %1").arg(school_.name)
                                                  : QStringLiteral("Resultaten"),
                             this);
    title->setObjectName(QStringLiteral("lblTitel"));
    title->setFont(fonts::make(QStringLiteral("Baskerville Old Face"), 20, true, true));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, kTitleInk);
    title->setPalette(tp);

    // Kept as a member so that showClassPage() can hide it along with the combo box.
    auto *who = childLabel_ = new QLabel(QStringLiteral("&Leerling:"), this);
    who->setFont(fonts::sansSerif(9.75, true));
    childChoice_ = new QComboBox(this);
    childChoice_->setObjectName(QStringLiteral("cboLeerling"));
    childChoice_->setFont(fonts::sansSerif(9.75));
    childChoice_->setMinimumContentsLength(16);
    childChoice_->setAccessibleName(QStringLiteral("Leerling"));
    // The buddy makes the label's Alt+L mnemonic move focus to the combo box.
    who->setBuddy(childChoice_);
    csvButton_ = button(this, QStringLiteral("cmdCsv"), QStringLiteral("Opslaan als &CSV…"));
    pdfButton_ = button(this, QStringLiteral("cmdPdf"), QStringLiteral("Opslaan als &PDF…"));
    eraseButton_ = button(this, QStringLiteral("cmdWissen"), QStringLiteral("Resultaten &wissen…"));

    // Its text comes from load(), which hides it when there is nothing to report.
    messageLabel_ = messageLine(this);

    drillTable_ = new QTableView(this);
    // The model is a member of the window and lives as long as it; the table only shows it.
    drillTable_->setModel(&drills_);
    drillTable_->setObjectName(QStringLiteral("grdOefeningen"));
    drillTable_->setAccessibleName(QStringLiteral("Oefeningen"));
    drillTable_->setFont(fonts::sansSerif(9.75));
    drillTable_->horizontalHeader()->setFont(fonts::sansSerif(8.25, true));
    drillTable_->verticalHeader()->hide();
    // Read-only and one whole row at a time, so the current row always names exactly one drill.
    drillTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drillTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    drillTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    drillTable_->setAlternatingRowColors(true);
    drillTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first column takes the spare width; the others fit their contents.
    drillTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    drillTable_->horizontalHeader()->setMinimumSectionSize(70);

    plot_ = new ScorePlot(this);
    plot_->setObjectName(QStringLiteral("picGrafiek"));
    plot_->setAccessibleName(QStringLiteral("Grafiek van de gekozen oefening"));
    days_ = new DayBars(this);
    days_->setObjectName(QStringLiteral("picPerDag"));
    days_->setAccessibleName(QStringLiteral("Minuten per dag"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(who);
    bar->addWidget(childChoice_);
    bar->addStretch(1);
    bar->addWidget(csvButton_);
    bar->addWidget(pdfButton_);
    bar->addWidget(eraseButton_);
    auto *lower = new QHBoxLayout;
    lower->addWidget(plot_, 3);
    lower->addWidget(days_, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 14);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addLayout(bar);
    layout->addWidget(messageLabel_);
    // Two pages: the class at a glance, and one child.
    classPage_ = new ClassPage(this);
    auto *childPage = new QWidget(this);
    auto *childLayout = new QVBoxLayout(childPage);
    childLayout->setContentsMargins(0, 8, 0, 0);
    childLayout->addWidget(drillTable_);
    childLayout->addLayout(lower, 1);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("tabPaginas"));
    pages_->setFont(fonts::sansSerif(9.75, true));
    // Index 0 must stay the class page: showClassPage() switches by index.
    pages_->addTab(classPage_, QStringLiteral("Kl&as"));
    // The plots need their height: on a small screen the child's page scrolls
    // rather than the window growing past the screen.
    auto *childScroll = new QScrollArea(this);
    childScroll->setFrameShape(QFrame::NoFrame);
    childScroll->setWidgetResizable(true);
    childScroll->setWidget(childPage);
    pages_->addTab(childScroll, QStringLiteral("Lee&rling"));
    layout->addWidget(pages_, 1);
    // The choice of a child and its removal belong to the child's page; saving
    // saves the page shown.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { showClassPage(showsClassPage()); });
    // The order matters: choosing the child runs showChild(), which picks a drill of its own, and
    // the clicked drill then replaces that pick.
    connect(classPage_, &ClassPage::cellChosen, this, [this](const QString &child, const QString &drill) {
        chooseChild(child);
        chooseDrill(drill);
        showClassPage(false);
    });

    // While load() refills the list this signal is blocked, so a refill runs showChild() only
    // once, at its end.
    connect(childChoice_, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        child_ = name;
        showChild();
    });
    connect(drillTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
        // An invalid index arrives when the table's rows are replaced; selecting the drill already
        // shown returns early in chooseDrill(), so this does not loop.
        if (current.isValid())
            chooseDrill(drills_.rows()[current.row()].drill);
    });
    connect(csvButton_, &QPushButton::clicked, this, &OverviewWindow::saveCsvAs);
    connect(pdfButton_, &QPushButton::clicked, this, &OverviewWindow::savePdfAs);
    // The button always asks for confirmation; removeChild(false) skips the question.
    connect(eraseButton_, &QPushButton::clicked, this, [this] { removeChild(true); });
    if (school_.configured()) {
        // The class list, in a window of its own; the overview reads the class again
        // when it closes.
        classListButton_ = button(this, QStringLiteral("cmdKlaslijst"), QStringLiteral("&Klaslijst…"));
        // Index 2 puts it after the label and the combo box, before the stretch.
        bar->insertWidget(2, classListButton_);
        connect(classListButton_, &QPushButton::clicked, this, [this] {
            auto *classList = new ClassListWindow(school_, this);
            classList->setAttribute(Qt::WA_DeleteOnClose);
            // When the class list closes, load() reads the class again so that any changes show.
            connect(classList, &QDialog::finished, this, &OverviewWindow::load);
            classList->open();
        });
    }

    if (school_.configured()) {
        // Done before the server object is made, which opens its connections with that timeout.
        setDefaultConnectTimeout();
        server_ = std::make_unique<ClassServer>(school_.service);
    }
    // Fills childNames_, which the next line needs.
    load();
    // A class, or a computer that several children share, opens on the class.
    showClassPage(school_.configured() || childNames_.size() > 1);
}

bool OverviewWindow::showsClassPage() const
{
    return pages_->currentWidget() == classPage_;
}

void OverviewWindow::showClassPage(bool shown)
{
    // Index 0 is the class grid and 1 is the child's page; on the class page the child label,
    // combo box and erase button are hidden.
    pages_->setCurrentIndex(shown ? 0 : 1);
    for (QWidget *w : std::initializer_list<QWidget *>{childLabel_, childChoice_, eraseButton_})
        w->setVisible(!shown);
}

OverviewWindow::~OverviewWindow() = default;

// Only called from load() while a server exists; Trouble::None and any other value fall to the
// default sentence.
QString OverviewWindow::serverTrouble() const
{
    switch (server_->trouble()) {
    case ClassServer::Trouble::Driver:
        return QStringLiteral("Het onderdeel om de server van de klas te lezen ontbreekt op deze computer "
                              "(het Debian-pakket libqt6sql6-psql).");
    case ClassServer::Trouble::Refused:
        return QStringLiteral("De server van de klas laat deze gebruiker niet binnen of niet lezen. Vraag de beheerder "
                              "de dienst \"%1\", de rol en het wachtwoord van deze gebruiker na te kijken.")
            .arg(school_.service);
    case ClassServer::Trouble::Schema:
        return QStringLiteral("De database van de klas is niet (of door een nieuwere versie) voor Hoofdrekenen "
                              "ingericht. Vraag de beheerder klas.sql toe te passen of Hoofdrekenen bij te werken.");
    case ClassServer::Trouble::Slow:
        return QStringLiteral("De server van de klas antwoordt niet op tijd.");
    default:
        return QStringLiteral("De server van de klas is niet te bereiken.");
    }
}

void OverviewWindow::load()
{
    QStringList names;
    QList<DrillSummary> summaries;
    QString message;
    fromServer_ = false;
    if (server_) {
        // Summaries are read only if reading the names left no trouble, and the server counts as
        // the source only if both reads ended without trouble.
        if (server_->open()) {
            names = server_->children(school_.name);
            if (server_->trouble() == ClassServer::Trouble::None)
                summaries = server_->drillSummaries(school_.name);
            fromServer_ = server_->trouble() == ClassServer::Trouble::None;
        }
        if (!fromServer_) {
            // An English line for the log on stderr; the window gets the Dutch text instead.
            std::fprintf(stderr, "hoofdrekenen: the class server of service \"%s\" cannot be read (%s); the overview "
                                 "shows this computer's record.\n",
                         qPrintable(school_.service), qPrintable(server_->problem()));
            message = serverTrouble() + QStringLiteral(" Hieronder staat wat deze computer zelf bewaard heeft.");
        }
    }
    if (!fromServer_) {
        // The local record is opened again on each fallback, so a reload sees the file as it is
        // now.
        store_->open();
        const QString local = store_->found();
        // A local finding follows any server message after a space; only a missing record with
        // nothing else found gets the "no results yet" hint.
        if (!local.isEmpty())
            message = message.isEmpty() ? local : message + u' ' + local;
        else if (store_->status() == Store::Status::Missing)
            message += (message.isEmpty() ? QString() : QStringLiteral(" "))
                       + QStringLiteral("Er zijn nog geen resultaten bewaard. Na elke geoefende minuut komen ze hier.");
        names = store_->children();
        summaries = summarize(store_->minutes());
    }
    // The plain hint on its own is not counted as a finding, so found() stays empty when the
    // record simply does not exist yet; the hint joined to a server message still counts.
    found_ = message == QStringLiteral("Er zijn nog geen resultaten bewaard. Na elke geoefende minuut komen ze hier.")
                 ? QString()
                 : message;
    messageLabel_->setText(message);
    messageLabel_->setVisible(!message.isEmpty());
    // Remembered before the refill, so the same child stays chosen when still present.
    const QString keep = child_;
    {
        const QSignalBlocker quiet(childChoice_);
        childNames_ = names;
        childChoice_->clear();
        childChoice_->addItems(names);
        // Order of choice: the child shown before, else the account's own name, else the first.
        // Example: names Anna, Bram; the earlier choice Cas is gone and the account is Bram, so
        // index 1. With no names, index 0 and child_ becomes empty.
        int index = names.indexOf(keep);
        if (index < 0)
            index = names.indexOf(accountName());
        index = std::max(0, int(index));
        childChoice_->setCurrentIndex(index);
        child_ = names.value(index);
    }
    // Removal is possible on the server, or locally only when the store opened normally.
    const bool writable = fromServer_ || store_->status() == Store::Status::Open;
    eraseButton_->setEnabled(writable && !names.isEmpty());
    if (classListButton_)
        classListButton_->setEnabled(fromServer_);
    csvButton_->setEnabled(!names.isEmpty());
    pdfButton_->setEnabled(!names.isEmpty());
    // The class grid gets every name with the summaries, from the same source as the list.
    classPage_->setClass(names, summaries);
    showChild();
}

// Moves the end of the minutes-per-day window; the class page and the child's charts both follow.
void OverviewWindow::setToday(const QDate &day)
{
    today_ = day;
    classPage_->setToday(day);
    showChild();
}

void OverviewWindow::chooseChild(const QString &child)
{
    // A name not in the list gives index -1; choosing the child already shown emits no change and
    // does not run showChild().
    childChoice_->setCurrentIndex(childChoice_->findText(child));
}

void OverviewWindow::showChild()
{
    // With no child chosen, the table and charts are emptied.
    if (child().isEmpty())
        minutes_.clear();
    else if (fromServer_)
        minutes_ = server_->minutes(school_.name, child());
    else
        minutes_ = store_->minutes(child());
    drills_.setRows(drillRows(minutes_));
    // The table as high as its rows (from four to ten), the plots take the rest.
    const int shown = std::clamp(int(drills_.rows().size()), 4, 10);
    // Header height, plus a default row height for each row reserved, plus the frame on both
    // sides.
    drillTable_->setFixedHeight(drillTable_->horizontalHeader()->sizeHint().height()
                                   + shown * drillTable_->verticalHeader()->defaultSectionSize()
                                   + 2 * drillTable_->frameWidth());
    days_->setData(minutesPerDay(minutes_, today_, kDays), daysTitle());
    // The drill shown stays if the child played it; otherwise the one played last.
    QString drill = drill_;
    if (drills_.rowOf(drill) < 0) {
        drill.clear();
        QDateTime latest;
        for (const DrillRow &r : drills_.rows())
            if (drill.isEmpty() || r.lastAt > latest)
                drill = r.drill, latest = r.lastAt;
    }
    // Cleared so that chooseDrill() does not return early on the same drill name and does redraw
    // the plot from the new child's minutes.
    drill_.clear();
    chooseDrill(drill);
}

void OverviewWindow::chooseDrill(const QString &drill)
{
    // The early return stops the round trip through the table's currentRowChanged; an empty drill
    // always goes through, so the plot is cleared.
    if (drill == drill_ && !drill.isEmpty())
        return;
    drill_ = drill;
    const int row = drills_.rowOf(drill);
    // The table follows (its own signal finds the drill chosen already).
    if (row >= 0)
        drillTable_->setCurrentIndex(drills_.index(row, 0));
    // A drill not in the table gets the general heading; its series, from the minutes, may be
    // empty.
    const QString caption = row >= 0 ? drills_.rows()[row].caption : QString();
    plot_->setData(plotSeries(minutes_, drill), thresholdLines(drill),
                   caption.isEmpty() ? QStringLiteral("Juist per minuut") : plotTitle(caption));
}

// Builds a suggested save path in the documents folder, or the home folder when there is none,
// named after the page shown.
QString OverviewWindow::suggestedPath(const QString &suffix) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The page shown: the class's grid or the chosen child.
    QString name = showsClassPage() ? QStringLiteral("klas-") + (school_.configured() ? school_.name : accountName())
                                    : child();
    // Characters not allowed in file names on common systems become underscores. Example: "groep
    // 5/6" gives "groep 5_6".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    // Example: the class page of "groep 5_6" as CSV gives "<documents>/resultaten-klas-groep
    // 5_6.csv".
    return folder + QStringLiteral("/resultaten-%1.%2").arg(name, suffix);
}

void OverviewWindow::saveCsvAs()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan als CSV"), suggestedPath(QStringLiteral("csv")),
                                                      QStringLiteral("CSV voor een rekenblad (*.csv)"));
    // An empty path means the dialog was cancelled; the export follows the page shown, not the
    // button alone.
    if (!path.isEmpty() && !(showsClassPage() ? exportClassCsv(path) : exportCsv(path)))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("%1 kon niet bewaard worden.").arg(path));
}

void OverviewWindow::savePdfAs()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan als PDF"), suggestedPath(QStringLiteral("pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty() && !(showsClassPage() ? exportClassPdf(path) : exportPdf(path)))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("%1 kon niet bewaard worden.").arg(path));
}

QString OverviewWindow::classTitle() const
{
    return school_.configured() ? QStringLiteral("Resultaten van %1").arg(school_.name)
                                : QStringLiteral("Resultaten van de leerlingen op deze computer");
}

bool OverviewWindow::exportClassCsv(const QString &path) const
{
    return classPage_->exportCsv(path);
}

bool OverviewWindow::exportClassPdf(const QString &path) const
{
    return classPage_->exportPdf(path, classTitle());
}

// Writes only the chosen child's minutes, the same ones the child's page shows.
bool OverviewWindow::exportCsv(const QString &path) const
{
    return saveFile(path, csv(minutes_));
}

bool OverviewWindow::exportPdf(const QString &path) const
{
    QPrinter printer(QPrinter::HighResolution);
    QPainter p;
    // beginPdf() returns an empty rectangle when the PDF cannot be started, and nothing is drawn.
    const QRectF page = beginPdf(printer, p, path, QPageLayout::Portrait,
                                 QStringLiteral("Resultaten van %1").arg(child()), today_);
    if (page.isEmpty())
        return false;
    double y = page.top();

    // The table.
    const QList<double> share{0.22, 0.11, 0.11, 0.11, 0.15, 0.30};
    QList<double> widths;
    for (const double s : share)
        widths << s * page.width();
    const double rowHeight = 20;
    p.setFont(fonts::sansSerif(8.25, true));
    // Row -1 is painted first, in the bold font just set.
    paintModelRow(p, drills_, -1, QRectF(0, y, page.width(), rowHeight), widths);
    y += rowHeight;
    p.setFont(fonts::sansSerif(8.25));
    for (int r = 0; r < drills_.rowCount(); ++r) {
        // A row that would cross the bottom margin goes on a new page, and drawing resumes at y 0.
        if (y + rowHeight > page.bottom()) {
            printer.newPage();
            y = 0;
        }
        paintModelRow(p, drills_, r, QRectF(0, y, page.width(), rowHeight), widths);
        y += rowHeight;
    }
    y += 16;

    const double chartHeight = 250;
    // Starts a new page when a block of height h would cross the bottom margin.
    auto room = [&](double h) {
        if (y + h > page.bottom()) {
            printer.newPage();
            y = 0;
        }
    };
    room(180);
    paintDayBars(p, QRectF(0, y, page.width(), 180), minutesPerDay(minutes_, today_, kDays), daysTitle());
    y += 180 + 16;
    // One plot of 250 units for every drill in the table, each followed by a 16-unit gap.
    for (const DrillRow &r : drills_.rows()) {
        room(chartHeight);
        paintScorePlot(p, QRectF(0, y, page.width(), chartHeight), plotSeries(minutes_, r.drill),
                       thresholdLines(r.drill), plotTitle(r.caption));
        y += chartHeight + 16;
    }
    // Success depends on ending the painter, which finishes the file.
    return p.end();
}

// Returns false with no child chosen, with a local store that is not open, when the user declines,
// or when removal fails; true only after removing and reloading.
bool OverviewWindow::removeChild(bool ask)
{
    const QString name = child();
    if (name.isEmpty() || (!fromServer_ && store_->status() != Store::Status::Open))
        return false;
    if (ask) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        fromServer_ ? QStringLiteral("Alle resultaten van %1 in %2 wissen, op de server van de klas?")
                                          .arg(name, school_.name)
                                    : QStringLiteral("Alle resultaten van %1 wissen?").arg(name),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("msgWissen"));
        box.setInformativeText(QStringLiteral("Dit kan niet ongedaan gemaakt worden."));
        // No is the default, so Enter does not erase.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return false;
    }
    // A negative count from the server, or false from the store, means nothing was removed.
    if (fromServer_ ? server_->removeChild(school_.name, name) < 0 : !store_->removeChild(name)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("De resultaten van %1 konden niet gewist worden.").arg(name));
        return false;
    }
    // Cleared so the reload picks the most recently played drill of whichever child is chosen
    // next.
    drill_.clear();
    load();
    return true;
}

} // namespace progress

// Its meta-object code here, not with the library's others: a program that keeps
// minutes but shows no overview links none of the overview.
#include "moc_overviewwindow.cpp"
