#pragma once
// One connection to a class's PostgreSQL server through Qt's QPSQL driver, made with
// a libpq service name alone: host, database, user, password and sslmode come from
// libpq's own files, never from the program. Used from one thread only.
//
// The trainers deliver minutes with it (their role may add minutes and read the
// class lists, nothing else); the overview reads and removes a class's minutes
// with it, and keeps the class list (on the teacher's account the same service is
// the teacher's role).
#include "progress/record.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlError;

namespace progress {

struct DrillSummary;

// The version of the server's schema (klas.sql) this program knows.
// Version 2 lets the teachers rename a child in her minutes; trainers of version 1
// still deliver to it.
constexpr int kClassSchemaVersion = 2;

class ClassServer
{
public:
    // What went wrong, by kind: each kind is told once on standard error.
    enum class Trouble {
        None,
        Driver,      // Qt's PostgreSQL driver is not installed
        Unreachable, // the server cannot be reached, or went away
        Refused,     // the password, the role or its rights are not right
        Schema,      // no schema of this program, or one too new for it
        Slow,        // a lock or the statement took too long
        Data,        // the server refused a value
        Other,
    };

    explicit ClassServer(QString service);
    ~ClassServer();
    ClassServer(const ClassServer &) = delete;
    ClassServer &operator=(const ClassServer &) = delete;

    // Connects and checks the schema, if not connected yet. Every call below begins
    // with it, so trouble() tells of the last call only.
    bool open();
    void close();
    bool isOpen() const { return open_; }

    Trouble trouble() const { return trouble_; }
    // Why the last call failed, for standard error (libpq's words; they never hold
    // a password).
    QString problem() const { return problem_; }

    // Adds the minutes in one transaction; a minute whose id the server has
    // already changes nothing. True only after the server's commit.
    bool deliver(const QList<ClassMinute> &minutes);

    // The class's children: the class list and whoever has minutes, by name.
    QStringList children(const QString &className);
    QList<RecordedMinute> minutes(const QString &className, const QString &child);
    // Removes every minute of the child in the class; the number removed, -1 on failure.
    int removeChild(const QString &className, const QString &child);

private:
    bool connectAndCheck();
    bool fail(const QSqlError &error);
    bool run(const QString &sql);

    QString service_;
    QString connection_;
    bool open_ = false;
    Trouble trouble_ = Trouble::None;
    QString problem_;

    // The class list, kept by the teacher (the teacher's role): read, add, rename
    // and remove, each change in one transaction.
public:
    enum class ListEdit {
        Done,
        NameTaken,  // the new name is a child of the class already (case and blanks aside)
        NotOnList,  // the child is no longer on the class list (someone else changed it)
        OldSchema,  // the server's schema is older than version 2: no renaming in the minutes
        Failed,     // the server's trouble(): nothing was changed
    };
    // The names on the class list, as stored, in no particular order; an empty list
    // and trouble() on failure.
    QStringList classList(const QString &className);
    // Adds the names that are not on the list yet (case and blanks aside); the
    // number added, -1 on failure (then none is added).
    int addToClassList(const QString &className, const QStringList &names);
    // Renames the child on the list and in all her minutes of the class, together.
    ListEdit renameOnClassList(const QString &className, const QString &from, const QString &to);
    // Takes the child off the list; with `eraseMinutes` her minutes of the class go
    // in the same transaction.
    ListEdit removeFromClassList(const QString &className, const QString &name, bool eraseMinutes);

private:
    // The first column of the query's rows, the values bound in order; an empty list
    // and trouble() on failure.
    QStringList firstColumn(const QString &sql, const QVariantList &values);
    // Runs the statement with the values bound in order; its query stays for reading.
    bool runBound(QSqlQuery &q, const QString &sql, const QVariantList &values);
    // Connects if need be and begins a transaction; false with trouble() when not.
    bool beginTransaction();
    // Ends the transaction: commits when `ok`, else rolls back; the outcome's truth.
    bool endTransaction(bool ok);

public:
    // The class at a glance: one summary per child and drill of the class, in one
    // query (classsummary.h).
    QList<DrillSummary> drillSummaries(const QString &className);
};

} // namespace progress
