#pragma once
// The record of judged minutes: one SQLite file (through Qt Sql) with a schema
// version and migrations, a write-ahead journal, and one transaction per minute.
//
// A Store is one connection, to be used only in the thread that opened it. It never
// overwrites or deletes a file it did not make: a damaged or foreign file is moved
// aside under a dated name, and a file of a newer program is left alone.
#include "progress/record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace progress {

// The version of the schema this program writes. Version 1 is the first record;
// every later version has a migration from the one before.
constexpr int kSchemaVersion = 4;
// Marks the file as this program's record (SQLite's application id).
constexpr int kApplicationId = 0x48524b4e; // "HRKN"

// The record's file in the user's data folder. Made on first use only.
QString defaultFile();
// The name of this computer, kept with every minute.
QString computerName();
// The name of the computer account, the child when no other name is given.
QString accountName();

class Store
{
public:
    enum class Mode {
        Record,   // makes the folder and the file, moves a damaged file aside, migrates
        Overview, // opens what is there; a damaged file is opened read-only and left as it is
        Deliver,  // as Record, but makes nothing and leaves a damaged file to the recorder
    };
    enum class Status {
        Closed,
        Open,        // ready
        Missing,     // Overview: there is no record yet
        Unavailable, // the folder or file cannot be made, written or locked now; try later
        Newer,       // made by a newer program: left untouched, nothing is recorded
        Damaged,     // Overview: opened read-only, see found()
    };

    explicit Store(QString file, Mode mode = Mode::Record);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // How long a write waits for another program that holds the file.
    void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }

    Status open();
    Status status() const { return status_; }
    void close();

    // Why the record is unavailable, newer or damaged: for standard error.
    QString problem() const { return problem_; }
    // Overview: what was found wrong with the file, in Dutch.
    QString found() const { return found_; }
    // Record: where a damaged or foreign file was moved to in open(); empty if not.
    QString movedAsideTo() const { return movedAsideTo_; }
    int schemaVersion() const;

    // One minute in one transaction. False when it was not written (problem() says
    // why); the record is as it was before.
    bool append(const RecordedMinute &minute);
    // The same with the minute's id, computer and class given.
    bool append(const RecordedMinute &minute, const Stamp &stamp);
    // The minutes of a class not yet delivered to its server, oldest first, at
    // most `limit`; and how many there are.
    QList<ClassMinute> undelivered(int limit) const;
    int undeliveredCount() const;
    // Marks the minutes of these ids as delivered, in one transaction: to be called
    // only after the server's commit of them. `refused`: the server refused them for
    // their values; they stay here and are not sent again.
    bool markDelivered(const QStringList &ids, bool refused = false);
    // The minutes in the order they were recorded, of one child or of all.
    QList<RecordedMinute> minutes(const QString &child = {}) const;
    QStringList children() const;
    // Removes every minute of the child, after which no trace of them is left in
    // the file.
    bool removeChild(const QString &child);

    // The class list kept for the class, as its server last gave it, in no
    // particular order; empty when none was kept.
    QStringList classList(const QString &className) const;
    // Keeps the class list in place of the one kept before, in one transaction:
    // the old list or the new one, never a mix.
    bool keepClassList(const QString &className, const QStringList &names);

    // PRAGMA integrity_check, "ok" for a sound file.
    QString integrityCheck() const;

private:
    // Runs the statement; on failure problem() says why.
    bool exec(const QString &sql);
    // Rolls the open transaction back, keeping what problem() said; returns false.
    bool rollBack();
    // A statement and the rows of values it runs for, once per row.
    struct Rows
    {
        QString sql;
        QList<QVariantList> rows;
    };
    // Runs the statements for their rows, in one write transaction; on failure
    // nothing is written and problem() says why.
    bool writeRows(const QList<Rows> &statements);
    bool writeRows(const QString &sql, const QList<QVariantList> &rows) { return writeRows({Rows{sql, rows}}); }
    bool switchToWriteAheadJournal();
    bool migrate();
    Status openRecord();
    Status openOverview();
    bool connect(bool readOnly);
    void disconnect();
    bool moveAside(const QString &why);

    QString file_;
    Mode mode_;
    QString connection_;
    Status status_ = Status::Closed;
    mutable QString problem_;
    QString found_;
    QString movedAsideTo_;
    int busyTimeoutMs_ = 5000;
};

} // namespace progress
