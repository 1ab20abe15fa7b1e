#pragma once
// One connection to a class's PostgreSQL server through Qt's QPSQL driver, made with
// a libpq service name alone: host, database, user, password and sslmode come from
// libpq's own files, never from the program. Used from one thread only.
//
// The trainers deliver minutes with it (their role may add minutes and read the
// class lists, nothing else); the overview reads and removes a class's minutes
// with it (on the teacher's account the same service is the teacher's role).
#include "progress/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlError;

namespace progress {

// The version of the server's schema (klas.sql) this program knows.
constexpr int kClassSchemaVersion = 1;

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

public:
    // The class list of the class (table pupil), which the trainers' role may
    // read, in no particular order; nullopt when it cannot be read (trouble()
    // says why).
    std::optional<QStringList> classList(const QString &className);
};

} // namespace progress
