#pragma once
// The class list without a server or a widget: how names are tidied and compared,
// the order they are shown in, and what a file from the school's administration
// would add to a class list (the preview the teacher confirms before anything is
// written).
//
// A file is one name a line, or a table with a header row (CSV, separated by ;
// , or a tab) whose columns name the children: "Naam", "Leerling", or "Roepnaam"
// (or "Voornaam") with "Tussenvoegsel" and "Achternaam". UTF-8 with or without a
// byte order mark, UTF-16 with one (a spreadsheet's "Unicode text"), otherwise
// Windows-1252 (of which Latin-1 is a part); lines end in LF, CRLF or CR.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace progress {

// A name as it is kept: NFC, no blanks at the ends, every run of blanks inside
// (any Unicode space, a tab) one space.
QString tidyName(const QString &name);
// A name as the class list compares it: tidied, case folded, without blanks. Two
// names with one key are one child.
QString nameKey(const QString &name);
// The names in the order a Dutch reader looks them up (case aside, "Ömer" by O,
// "Sem 2" before "Sem 10").
QStringList sortedNames(QStringList names);

// Why a name cannot go on the class list as it is, in Dutch; empty when it can.
// `list` is the class list; `renaming` the child being renamed (her own name is
// no objection to her new one).
QString nameRefusal(const QString &name, const QStringList &list, const QString &renaming = {});

// What one line of an imported file comes to.
struct ImportedName
{
    enum class Verdict {
        New,        // goes on the list
        Present,    // the list has the child already
        Repeated,   // an earlier line of the file has the child
        Empty,      // no name on the line
        TooLong,    // longer than kLongestName
        Unreadable, // control characters: no name
    };
    int line = 0;     // in the file, from 1
    QString name;     // tidied
    Verdict verdict = Verdict::New;
    QString sameAs;   // Present: the list's spelling; Repeated: the earlier line's
    int sameLine = 0; // Repeated: that line

    bool operator==(const ImportedName &) const = default;
};

struct ImportPreview
{
    QList<ImportedName> names; // every line after the header, in the file's order
    QStringList columns;       // the header's columns the names come from; empty for a plain list
    QString encoding;          // "UTF-8", "UTF-16" or "Windows-1252"
    QString problem;           // why the file as a whole is no class list, in Dutch; no names then

    // The names to add, in the file's order.
    QStringList fresh() const;
    int count(ImportedName::Verdict verdict) const;
};

// The largest file taken for a class list, and the most lines: far above any class.
constexpr qint64 kLargestClassFile = 1024 * 1024;
constexpr int kMostClassFileLines = 2000;

// What the file's bytes would add to the class list `list`.
ImportPreview previewClassFile(const QByteArray &bytes, const QStringList &list);
// The same for the file at `path`, read no further than kLargestClassFile.
ImportPreview previewClassFileAt(const QString &path, const QStringList &list);

// Why the line is not added, in Dutch ("staat al op de klaslijst"); empty for New.
QString verdictText(const ImportedName &name);

} // namespace progress
