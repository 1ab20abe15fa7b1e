/*
 * Builds the two Qt dialogs of the class list: the window that shows a class's children as the
 * server holds them and edits them, and the preview of what an imported file would add.
 * ClassListWindow owns a ClassServer, and each change goes through one of its list calls, after
 * which load() reads the list back, sorts it with sortedNames and restores the chosen child, so
 * names_ and the list widget mirror the last read. When a server call fails, troubleSentence turns
 * the server's trouble() into one Dutch sentence, and say() both shows it and keeps it for
 * message(). Importing reads the stored list afresh, builds a preview with previewClassFileAt,
 * shows ImportPreviewDialog, and only if that dialog is accepted hands the preview to addImported.
 */
#include "progress/classlistwindow.h"

#include "platform/fonts.h"
#include "progress/charts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace progress {

namespace {

QFont plainFont()
{
    return fonts::sansSerif(9.75);
}

QFont boldFont()
{
    return fonts::sansSerif(9.75, true);
}

// The colour is set on the label's own palette, so the palette the window takes in takeColours
// does not replace it.
QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("lblTitel"));
    title->setFont(fonts::make(QStringLiteral("Baskerville Old Face"), 18, true, true));
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, QColor(192, 64, 0));
    title->setPalette(p);
    return title;
}

// The yellow line that says what went wrong, hidden while all is well.
QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(boldFont());
    return b;
}

// The window's colours: the overview's when it has one as its parent.
void takeColours(QWidget *window, QWidget *parent)
{
    // Without autofill the palette's Window colour is not painted behind the dialog.
    window->setAutoFillBackground(true);
    if (parent) {
        window->setPalette(parent->palette());
        return;
    }
    // Without an overview as parent the window gets its own warm palette.
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(255, 192, 128));
    p.setColor(QPalette::Base, QColor(255, 224, 192));
    p.setColor(QPalette::AlternateBase, QColor(255, 238, 220));
    p.setColor(QPalette::Button, QColor(255, 224, 192));
    p.setColor(QPalette::Highlight, kNavy);
    window->setPalette(p);
}

// The window at its usual size, or as large as the screen's free area allows.
void resizeWithin(QWidget *window, QSize usual)
{
    // A margin of 40 by 60 pixels is kept, and boundedTo shrinks each side separately: a 620×560
    // preview on a 1024×600 free area becomes 620×540.
    if (const QScreen *screen = window->screen())
        usual = usual.boundedTo(screen->availableSize() - QSize(40, 60));
    window->resize(usual);
}

// A name as the preview shows it: an over-long one (a whole file on one line, say)
// cut short before it is laid out.
QString elided(const QString &name)
{
    // A name of 60 characters stays whole; one of 200 becomes its first 59 plus the ellipsis, 60
    // in all.
    return name.size() > 60 ? name.left(59) + u'…' : name;
}

QString namesCount(int n)
{
    // The singular is used only for exactly one, so zero reads "0 namen".
    return n == 1 ? QStringLiteral("1 naam") : QStringLiteral("%1 namen").arg(n);
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(const ImportPreview &preview, const QString &file, const QString &className,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInlezen"));
    setWindowTitle(QStringLiteral("Klaslijst inlezen"));
    takeColours(this, parent);
    resizeWithin(this, QSize(620, 560));

    using Verdict = ImportedName::Verdict;
    // Each line is New, Present or one of the four skipped verdicts, so the skipped count is what
    // remains: 30 lines with 25 new and 3 present leave 2 skipped.
    const int fresh = preview.count(Verdict::New), present = preview.count(Verdict::Present);
    const int skipped = int(preview.names.size()) - fresh - present;

    auto *title = titleLabel(QStringLiteral("Klaslijst van %1 inlezen").arg(className), this);
    auto *source = new QLabel(this);
    source->setObjectName(QStringLiteral("lblBestand"));
    source->setWordWrap(true);
    source->setFont(plainFont());
    // With no columns the file was a plain list. Otherwise "kolom" gets "men" for more than one
    // column, and createSeparatedList joins them the Dutch way, e.g. "Roepnaam, Tussenvoegsel en
    // Achternaam".
    source->setText(preview.columns.isEmpty()
                        ? QStringLiteral("Uit %1 (%2), één naam per regel.").arg(file, preview.encoding)
                        : QStringLiteral("Uit %1 (%2), kolom%3 %4.")
                              .arg(file, preview.encoding, preview.columns.size() > 1 ? QStringLiteral("men") : QString(),
                                   QLocale(QLocale::Dutch).createSeparatedList(preview.columns)));
    auto *summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("lblSamenvatting"));
    summary->setWordWrap(true);
    summary->setFont(boldFont());
    summary->setText(QStringLiteral("%1 nieuw, %2 al op de klaslijst, %3 overgeslagen. Er wordt pas iets bewaard "
                                    "als u de namen toevoegt.")
                         .arg(namesCount(fresh), namesCount(present), skipped == 1 ? QStringLiteral("1 regel")
                                                                                   : QStringLiteral("%1 regels").arg(skipped)));

    lines_ = new QTreeWidget(this);
    lines_->setObjectName(QStringLiteral("lstVoorbeeld"));
    lines_->setAccessibleName(QStringLiteral("Wat het bestand toevoegt"));
    lines_->setFont(plainFont());
    lines_->setColumnCount(3);
    lines_->setHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Regel"), QStringLiteral("Waarom")});
    lines_->header()->setFont(fonts::sansSerif(8.25, true));
    // The name takes what the line and the reason leave; a long one is cut short.
    lines_->header()->setStretchLastSection(false);
    lines_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lines_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->setRootIsDecorated(true);
    lines_->setUniformRowHeights(true);
    // The three groups split the six verdicts between them. Each group walks all the preview's
    // lines and takes those whose verdict it lists, so each line appears under exactly one group
    // and keeps the file's order within it.
    const struct
    {
        QString title;
        QList<Verdict> verdicts;
        int count;
    } groups[] = {
        {QStringLiteral("Nieuw op de klaslijst"), {Verdict::New}, fresh},
        {QStringLiteral("Staat al op de klaslijst"), {Verdict::Present}, present},
        {QStringLiteral("Overgeslagen"), {Verdict::Repeated, Verdict::Empty, Verdict::TooLong, Verdict::Unreadable}, skipped},
    };
    for (const auto &group : groups) {
        auto *top = new QTreeWidgetItem(lines_, {QStringLiteral("%1 (%2)").arg(group.title).arg(group.count)});
        top->setFont(0, boldFont());
        top->setFirstColumnSpanned(true);
        for (const ImportedName &n : preview.names) {
            if (group.verdicts.contains(n.verdict))
                new QTreeWidgetItem(top, {n.verdict == Verdict::Empty ? QString() : elided(n.name), QString::number(n.line),
                                          verdictText(n)});
        }
        top->setExpanded(true);
    }
    // No row starts as current; the tree is only for reading, with selection off.
    lines_->setCurrentItem(nullptr);

    auto *buttons = new QDialogButtonBox(this);
    addButton_ = buttons->addButton(QStringLiteral("%1 &toevoegen").arg(namesCount(fresh)), QDialogButtonBox::AcceptRole);
    addButton_->setObjectName(QStringLiteral("cmdToevoegen"));
    // With no new names the add button cannot be pressed and is not the default. Its label then
    // reads "0 namen toevoegen".
    addButton_->setEnabled(fresh > 0);
    addButton_->setDefault(fresh > 0);
    QPushButton *cancel = buttons->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdAnnuleren"));
    for (QPushButton *b : {addButton_, cancel})
        b->setFont(boldFont());
    // Accepting makes exec() return Accepted, which is what importFile waits for before it writes
    // anything.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 14);
    layout->addWidget(title);
    layout->addWidget(source);
    layout->addWidget(summary);
    layout->addWidget(lines_, 1);
    layout->addWidget(buttons);
}

// Each window makes its own ClassServer, whose connection name carries a fresh serial, so two
// windows open at once use separate database connections.
ClassListWindow::ClassListWindow(const ClassSettings &school, QWidget *parent)
    : QDialog(parent),
      school_(school),
      server_(std::make_unique<ClassServer>(school.service))
{
    setObjectName(QStringLiteral("frmKlaslijst"));
    setWindowTitle(QStringLiteral("Klaslijst van %1").arg(school_.name));
    takeColours(this, parent);
    resizeWithin(this, QSize(560, 600));

    auto *title = titleLabel(QStringLiteral("Klaslijst van %1").arg(school_.name), this);
    messageLabel_ = messageLine(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstLeerlingen"));
    list_->setAccessibleName(QStringLiteral("Leerlingen"));
    list_->setFont(plainFont());
    list_->setAlternatingRowColors(true);
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("lblAantal"));
    countLabel_->setFont(plainFont());

    addButton_ = button(this, QStringLiteral("cmdToevoegen"), QStringLiteral("&Toevoegen…"));
    renameButton_ = button(this, QStringLiteral("cmdHernoemen"), QStringLiteral("&Naam veranderen…"));
    removeButton_ = button(this, QStringLiteral("cmdVerwijderen"), QStringLiteral("&Van de lijst halen…"));
    importButton_ = button(this, QStringLiteral("cmdInlezen"), QStringLiteral("&Inlezen uit bestand…"));
    QPushButton *close = button(this, QStringLiteral("cmdSluiten"), QStringLiteral("&Sluiten"));

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {addButton_, renameButton_, removeButton_, importButton_})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(close);
    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(list_, 1);
    left->addWidget(countLabel_);
    middle->addLayout(left, 1);
    middle->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 14);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(messageLabel_);
    layout->addLayout(middle, 1);

    connect(addButton_, &QPushButton::clicked, this, &ClassListWindow::onAddClicked);
    connect(renameButton_, &QPushButton::clicked, this, &ClassListWindow::onRenameClicked);
    connect(removeButton_, &QPushButton::clicked, this, &ClassListWindow::onRemoveClicked);
    connect(importButton_, &QPushButton::clicked, this, &ClassListWindow::onImportClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Rename and remove follow the current row, but only while the list is enabled. load()
    // disables the list when the server could not be read, and this check keeps a row change from
    // enabling them then.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        renameButton_->setEnabled(row >= 0 && list_->isEnabled());
        removeButton_->setEnabled(row >= 0 && list_->isEnabled());
    });
    // Enter or a double click on a name renames the child, Delete takes her off the
    // list; both ask first, as their buttons do.
    connect(list_, &QListWidget::itemActivated, this, &ClassListWindow::onRenameClicked);
    list_->installEventFilter(this);

    // load() comes last, once every widget it touches exists.
    load();
}

ClassListWindow::~ClassListWindow() = default;

QString ClassListWindow::troubleSentence(const QString &what) const
{
    // Any trouble not named here, Unreachable among them, takes the default sentence. For example,
    // "Er is niets ingelezen" with Slow gives "Er is niets ingelezen: de server van de klas
    // antwoordt niet op tijd."
    const auto because = [this]() -> QString {
        switch (server_->trouble()) {
        case ClassServer::Trouble::Refused:
            return QStringLiteral("deze gebruiker mag de klaslijst op de server niet lezen of veranderen");
        case ClassServer::Trouble::Schema:
            return QStringLiteral("de database van de klas is niet (of door een nieuwere versie) voor Hoofdrekenen "
                                  "ingericht");
        case ClassServer::Trouble::Slow:
            return QStringLiteral("de server van de klas antwoordt niet op tijd");
        case ClassServer::Trouble::Data:
            return QStringLiteral("de server van de klas weigert deze naam");
        case ClassServer::Trouble::Driver:
            return QStringLiteral("het onderdeel om de server van de klas te lezen ontbreekt op deze computer (het "
                                  "Debian-pakket libqt6sql6-psql)");
        case ClassServer::Trouble::Other:
            return QStringLiteral("de server van de klas meldt een fout");
        default:
            return QStringLiteral("de server van de klas is niet te bereiken");
        }
    };
    return QStringLiteral("%1: %2.").arg(what, because());
}

bool ClassListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the Delete key on the list itself is taken and consumed; every other event passes on.
    // onRemoveClicked still asks before anything is removed.
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Delete)) {
        onRemoveClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ClassListWindow::say(const QString &sentence)
{
    // message_ is what message() returns; an empty sentence also hides the line.
    message_ = sentence;
    messageLabel_->setText(sentence);
    messageLabel_->setVisible(!sentence.isEmpty());
}

void ClassListWindow::load()
{
    // The chosen name is taken before the list is cleared, so the same child stays chosen after a
    // reload. A renamed or removed child falls back to the first row.
    const QString keep = chosen();
    const QStringList stored = server_->classList(school_.name);
    // trouble() is read right after classList, because each server call resets it when it opens
    // the connection.
    const bool readable = server_->trouble() == ClassServer::Trouble::None;
    // On failure the previous sentence is replaced; on success it is left alone, which is why
    // callers clear it with say({}) before load().
    if (!readable)
        say(troubleSentence(QStringLiteral("De klaslijst kan niet gelezen worden")));
    // A list that could not be read comes back empty, so the window then shows no names and "0
    // leerlingen".
    names_ = sortedNames(stored);
    list_->clear();
    list_->addItems(names_);
    countLabel_->setText(names_.size() == 1 ? QStringLiteral("1 leerling op de klaslijst")
                                            : QStringLiteral("%1 leerlingen op de klaslijst").arg(names_.size()));
    for (QWidget *w : std::initializer_list<QWidget *>{list_, addButton_, importButton_})
        w->setEnabled(readable);
    choose(keep);
    renameButton_->setEnabled(readable && list_->currentRow() >= 0);
    removeButton_->setEnabled(readable && list_->currentRow() >= 0);
}

QString ClassListWindow::chosen() const
{
    const QListWidgetItem *item = list_->currentItem();
    return item ? item->text() : QString();
}

void ClassListWindow::choose(const QString &name)
{
    // A name no longer on the list, or an empty one, makes the first row current. An empty list
    // leaves no current row (-1), which keeps rename and remove disabled.
    const int row = int(names_.indexOf(name));
    list_->setCurrentRow(row >= 0 ? row : (names_.isEmpty() ? -1 : 0));
}

bool ClassListWindow::addChild(const QString &name)
{
    // The name is judged against names_, the list as last read, before the server is asked.
    const QString refusal = nameRefusal(name, names_);
    if (!refusal.isEmpty()) {
        say(refusal);
        return false;
    }
    // addToClassList returns -1 on failure, otherwise how many names it inserted. It compares keys
    // again inside its transaction, so 0 means the child reached the list after names_ was read.
    const int added = server_->addToClassList(school_.name, {name});
    if (added < 0) {
        say(troubleSentence(QStringLiteral("%1 is niet toegevoegd").arg(tidyName(name))));
        return false;
    }
    say({});
    load();
    if (added == 0) {
        // Someone else put the child on the list since it was read.
        say(nameRefusal(name, names_));
        return false;
    }
    // The list keeps the tidied form, so choose needs it: " Sem   de Vries " is found as "Sem de
    // Vries".
    choose(tidyName(name));
    return true;
}

bool ClassListWindow::renameChild(const QString &from, const QString &to)
{
    // A new name that tidies to the old one changes nothing and counts as done. A change of case
    // alone is not equal here, so it goes on to the server.
    if (tidyName(to) == from)
        return true;
    const QString refusal = nameRefusal(to, names_, from);
    if (!refusal.isEmpty()) {
        say(refusal);
        return false;
    }
    const QString name = tidyName(to);
    // Within one transaction the server checks again that no other child of the class has the new
    // name, on the list or in the minutes, and then moves her minutes to the new name.
    switch (server_->renameOnClassList(school_.name, from, name)) {
    case ClassServer::ListEdit::Done:
        say({});
        load();
        choose(name);
        return true;
    case ClassServer::ListEdit::NameTaken:
        say(QStringLiteral("Er zijn al resultaten van een %1 in deze klas; kies een andere naam, zodat twee kinderen "
                           "niet door elkaar lopen.")
                .arg(name));
        return false;
    case ClassServer::ListEdit::NotOnList:
        // load() comes first, so that if the reread fails, its sentence is replaced by this one.
        load();
        say(QStringLiteral("%1 staat niet meer op de klaslijst; de lijst is opnieuw gelezen.").arg(from));
        return false;
    case ClassServer::ListEdit::OldSchema:
        say(QStringLiteral("Een naam veranderen kan pas als de beheerder klas.sql van deze versie van Hoofdrekenen op "
                           "de server heeft toegepast; er is niets veranderd."));
        return false;
    case ClassServer::ListEdit::Failed:
        // Failed falls through to a sentence built from the server's own trouble.
        break;
    }
    say(troubleSentence(QStringLiteral("De naam van %1 is niet veranderd").arg(from)));
    return false;
}

bool ClassListWindow::removeChild(const QString &name, bool eraseMinutes)
{
    // removeFromClassList gives only Done or Failed. A name already gone still gives Done, because
    // deleting no row is no error; the minutes are erased in the same transaction only when asked.
    if (server_->removeFromClassList(school_.name, name, eraseMinutes) != ClassServer::ListEdit::Done) {
        say(troubleSentence(QStringLiteral("%1 staat nog op de klaslijst").arg(name)));
        return false;
    }
    say({});
    load();
    return true;
}

bool ClassListWindow::importFile(const QString &path)
{
    // The list is read afresh rather than taken from names_, so the preview compares against what
    // the server holds now.
    const QStringList stored = server_->classList(school_.name);
    if (server_->trouble() != ClassServer::Trouble::None) {
        say(troubleSentence(QStringLiteral("Er is niets ingelezen")));
        return false;
    }
    const ImportPreview preview = previewClassFileAt(path, stored);
    // A problem with the file as a whole means the preview has no names, so no dialog is shown.
    if (!preview.problem.isEmpty()) {
        say(preview.problem);
        return false;
    }
    // The dialog shows only the file's name, not its folder.
    ImportPreviewDialog confirm(preview, QFileInfo(path).fileName(), school_.name, this);
    if (confirm.exec() != QDialog::Accepted)
        return false;
    return addImported(preview);
}

bool ClassListWindow::addImported(const ImportPreview &preview)
{
    // fresh() holds the New lines only. addToClassList also skips any that another teacher added
    // in the meantime, so fewer may be added without this counting as a failure.
    if (server_->addToClassList(school_.name, preview.fresh()) < 0) {
        say(troubleSentence(QStringLiteral("Er is niets ingelezen")));
        return false;
    }
    say({});
    load();
    return true;
}

void ClassListWindow::onAddClicked()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Leerling toevoegen"),
                                               QStringLiteral("Naam van de nieuwe leerling in %1:").arg(school_.name),
                                               QLineEdit::Normal, QString(), &ok);
    // Cancel leaves ok false. addChild's result is not needed here, because any refusal is already
    // on the message line.
    if (ok)
        addChild(name);
}

void ClassListWindow::onRenameClicked()
{
    const QString from = chosen();
    if (from.isEmpty())
        return;
    bool ok = false;
    // The field starts with the current name, so the teacher edits rather than retypes it.
    const QString to = QInputDialog::getText(this, QStringLiteral("Naam veranderen"),
                                             QStringLiteral("Nieuwe naam voor %1 (de resultaten gaan mee):").arg(from),
                                             QLineEdit::Normal, from, &ok);
    if (ok)
        renameChild(from, to);
}

void ClassListWindow::onRemoveClicked()
{
    const QString name = chosen();
    if (name.isEmpty())
        return;
    QMessageBox box(QMessageBox::Question, windowTitle(), QStringLiteral("%1 van de klaslijst halen?").arg(name),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("msgVanDeLijst"));
    box.setInformativeText(QStringLiteral("De resultaten van %1 blijven op de server bewaard, tenzij u ze hieronder "
                                          "ook laat wissen.")
                               .arg(name));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Van de lijst halen"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Annuleren"));
    // No is the default, so Enter alone does not take a child off the list.
    box.setDefaultButton(QMessageBox::No);
    // The check box is given no parent; setCheckBox hands it to the message box, which still
    // exists when isChecked() is read after exec().
    auto *erase = new QCheckBox(QStringLiteral("Ook alle resultaten van %1 wissen (kan niet ongedaan gemaakt worden)").arg(name));
    erase->setObjectName(QStringLiteral("chkWissen"));
    box.setCheckBox(erase);
    if (box.exec() == QMessageBox::Yes)
        removeChild(name, erase->isChecked());
}

void ClassListWindow::onImportClicked()
{
    // When the platform reports no documents folder, the dialog opens in the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Klaslijst inlezen"), folder,
                                                      QStringLiteral("Lijst van namen (*.csv *.txt);;Alle bestanden (*)"));
    if (!path.isEmpty())
        importFile(path);
}

} // namespace progress

// Its meta-object code here, not with the library's others: a program that keeps
// minutes but shows no overview links none of the overview.
#include "moc_classlistwindow.cpp"
