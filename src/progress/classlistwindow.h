#pragma once
// The class list of the overview ("Klaslijst…", on the teacher's account with a
// class configured): the children of the class in alphabetical order; add one,
// rename one (her minutes on the server go with her), take one off the list (her
// minutes stay unless the teacher chooses to erase them too), and read a list from
// a file of the school's administration, shown as a preview first and written only
// when the teacher confirms it. Every change is one transaction on the server.
#include "progress/classlist.h"
#include "progress/classserver.h"
#include "progress/classsettings.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace progress {

// What a file would add to the class list, for the teacher to confirm: the new
// names, those on the list already, and the lines skipped with the reason.
class ImportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    ImportPreviewDialog(const ImportPreview &preview, const QString &file, const QString &className,
                        QWidget *parent = nullptr);

    // The button that adds the new names (disabled when there are none).
    QPushButton *addButton() const { return addButton_; }

private:
    QPushButton *addButton_ = nullptr;
    QTreeWidget *lines_ = nullptr;
};

class ClassListWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ClassListWindow(const ClassSettings &school, QWidget *parent = nullptr);
    ~ClassListWindow() override;

    // The names on the list, in the order shown.
    QStringList names() const { return names_; }
    // What went wrong last, in one Dutch sentence; empty when all went well.
    QString message() const { return message_; }
    QString chosen() const;
    void choose(const QString &name);

    // The changes, each one transaction; false with message() when refused or failed.
    bool addChild(const QString &name);
    bool renameChild(const QString &from, const QString &to);
    bool removeChild(const QString &name, bool eraseMinutes);
    // Shows what the file would add and adds the new names when the teacher
    // confirms; false when nothing was added.
    bool importFile(const QString &path);
    // Adds the preview's new names (the teacher confirmed them).
    bool addImported(const ImportPreview &preview);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void say(const QString &sentence);
    // One sentence for the server's trouble: `what` happened because ...
    QString troubleSentence(const QString &what) const;
    void onAddClicked();
    void onRenameClicked();
    void onRemoveClicked();
    void onImportClicked();

    ClassSettings school_;
    std::unique_ptr<ClassServer> server_;
    QStringList names_;
    QString message_;

    QLabel *messageLabel_ = nullptr;
    QLabel *countLabel_ = nullptr;
    QListWidget *list_ = nullptr;
    QPushButton *addButton_ = nullptr, *renameButton_ = nullptr, *removeButton_ = nullptr, *importButton_ = nullptr;
};

} // namespace progress
