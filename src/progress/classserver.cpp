#include "progress/classserver.h"

#include "progress/classsummary.h"
#include "progress/classlist.h"
#include "progress/classsettings.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace progress {

namespace {

// The first line of a message, without libpq's trailing "QPSQL: ..." noise.
QString firstLine(const QString &text)
{
    return text.section(u'\n', 0, 0).simplified();
}

} // namespace

ClassServer::ClassServer(QString service)
    : service_(std::move(service))
{
    static std::atomic<int> serial{0};
    connection_ = QStringLiteral("hoofdrekenen-class-%1").arg(++serial);
}

ClassServer::~ClassServer()
{
    close();
}

void ClassServer::close()
{
    open_ = false;
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
}

bool ClassServer::fail(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    problem_ = firstLine(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    if (state.startsWith(QLatin1String("28")) || state == QLatin1String("42501"))
        trouble_ = Trouble::Refused; // authentication, or a right the role lacks
    else if (state == QLatin1String("42P01") || state == QLatin1String("42703"))
        trouble_ = Trouble::Schema;
    else if (state == QLatin1String("55P03") || state == QLatin1String("57014"))
        trouble_ = Trouble::Slow; // lock_timeout, statement_timeout
    else if (state.startsWith(QLatin1String("22")) || state.startsWith(QLatin1String("23")))
        trouble_ = Trouble::Data;
    else if (state.isEmpty() || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        trouble_ = Trouble::Unreachable; // no answer, a lost connection, a server shutting down
    else
        trouble_ = Trouble::Other;
    // After anything but a refused value the connection is made afresh next time
    // (removed there, when no statement of it is left).
    if (trouble_ != Trouble::Data)
        open_ = false;
    return false;
}

bool ClassServer::run(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    return q.exec(sql) || fail(q.lastError());
}

bool ClassServer::open()
{
    trouble_ = Trouble::None;
    problem_.clear();
    if (open_)
        return true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        trouble_ = Trouble::Driver;
        problem_ = QStringLiteral("Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql)");
        return false;
    }
    close();
    open_ = connectAndCheck();
    return open_;
}

bool ClassServer::connectAndCheck()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    // Nothing but the service: libpq reads the rest from its own files.
    db.setConnectOptions(serviceOptions(service_));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        fail(e);
        // A failed connection has no SQLSTATE; libpq's words tell a refusal.
        const QString words = e.databaseText() + e.driverText();
        if (words.contains(QLatin1String("authentication failed")) || words.contains(QLatin1String("no password"))
            || words.contains(QLatin1String("pg_hba.conf")) || words.contains(QLatin1String("does not exist")))
            trouble_ = Trouble::Refused;
        if (words.contains(QLatin1String("definition of service")))
            trouble_ = Trouble::Refused, problem_ = QStringLiteral("libpq knows no service \"%1\"").arg(service_);
        return false;
    }
    // A lock held by someone else, or a stuck statement, is given up after a while
    // and tried again later.
    if (!run(QStringLiteral("SET lock_timeout = '5s'")) || !run(QStringLiteral("SET statement_timeout = '20s'")))
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT version, writers_from FROM klas_schema"))) {
        fail(q.lastError());
        if (trouble_ == Trouble::Schema)
            problem_ = QStringLiteral("the database has no class schema of this program (apply klas.sql): %1").arg(problem_);
        return false;
    }
    if (!q.next()) {
        trouble_ = Trouble::Schema;
        problem_ = QStringLiteral("the class schema has no version");
        return false;
    }
    const int version = q.value(0).toInt();
    const int writersFrom = q.value(1).toInt();
    if (writersFrom > kClassSchemaVersion) {
        trouble_ = Trouble::Schema;
        problem_ = QStringLiteral("the class schema on the server is version %1, which needs a newer program (this one "
                                  "knows version %2)")
                       .arg(version)
                       .arg(kClassSchemaVersion);
        return false;
    }
    return true;
}

bool ClassServer::deliver(const QList<ClassMinute> &minutes)
{
    if (!open())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        return fail(db.lastError());
    QSqlQuery q(db);
    // The id is the table's only unique key, so any conflict is a minute that is
    // there already. (Naming it, ON CONFLICT (id), would need the right to read the
    // ids, and with it to count the minutes, which the trainers' role has not.)
    if (!q.prepare(QStringLiteral(
            "INSERT INTO judged_minute (id, at, at_offset, child, drill, caption, right_answers, judgement, band,"
            " exercises_made, class_name, computer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"))) {
        fail(q.lastError());
        db.rollback();
        return false;
    }
    for (const ClassMinute &c : minutes) {
        const RecordedMinute &m = c.minute;
        q.addBindValue(c.stamp.id);
        q.addBindValue(m.at.toOffsetFromUtc(m.at.offsetFromUtc()).toString(Qt::ISODateWithMs));
        q.addBindValue(m.at.offsetFromUtc());
        for (const QVariant &value : valuesOf(m))
            q.addBindValue(value);
        q.addBindValue(c.stamp.className);
        q.addBindValue(c.stamp.computer);
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            q.finish();
            db.rollback();
            return fail(e);
        }
    }
    q.finish();
    // Only a commit the server confirms counts as delivered; a commit whose answer
    // was lost is delivered again later, which changes nothing.
    return db.commit() || fail(db.lastError());
}

QStringList ClassServer::children(const QString &className)
{
    // The distinct children of the class by skipping through the index, one step
    // per child, however many minutes each has.
    QStringList names = firstColumn(
        QStringLiteral("WITH RECURSIVE c (child) AS ("
                       " (SELECT child FROM judged_minute WHERE class_name = ? ORDER BY child LIMIT 1)"
                       " UNION ALL SELECT (SELECT m.child FROM judged_minute m WHERE m.class_name = ? AND m.child > c.child"
                       " ORDER BY m.child LIMIT 1) FROM c WHERE c.child IS NOT NULL)"
                       " SELECT child FROM c WHERE child IS NOT NULL UNION SELECT name FROM pupil WHERE class_name = ?"),
        {className, className, className});
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QList<RecordedMinute> ClassServer::minutes(const QString &className, const QString &child)
{
    QList<RecordedMinute> result;
    if (!open())
        return result;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT (extract(epoch FROM at) * 1000)::bigint, at_offset, child, drill, caption,"
                             " right_answers, judgement, band, exercises_made FROM judged_minute"
                             " WHERE class_name = ? AND child = ? ORDER BY at, arrived, id"));
    q.addBindValue(className);
    q.addBindValue(child);
    if (!q.exec()) {
        fail(q.lastError());
        return result;
    }
    while (q.next()) {
        result << minuteOfRow(q, 2, QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong(), Qt::OffsetFromUTC,
                                                                    q.value(1).toInt()));
    }
    return result;
}

int ClassServer::removeChild(const QString &className, const QString &child)
{
    if (!open())
        return -1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("DELETE FROM judged_minute WHERE class_name = ? AND child = ?"));
    q.addBindValue(className);
    q.addBindValue(child);
    if (!q.exec()) {
        fail(q.lastError());
        return -1;
    }
    return q.numRowsAffected();
}

// The class list, kept by the teacher.

bool ClassServer::runBound(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return fail(q.lastError());
    for (const QVariant &value : values)
        q.addBindValue(value);
    return q.exec() || fail(q.lastError());
}

bool ClassServer::beginTransaction()
{
    if (!open())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return db.transaction() || fail(db.lastError());
}

bool ClassServer::endTransaction(bool ok)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit() || fail(db.lastError());
}

QStringList ClassServer::firstColumn(const QString &sql, const QVariantList &values)
{
    QStringList column;
    if (!open())
        return column;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!runBound(q, sql, values))
        return column;
    while (q.next())
        column << q.value(0).toString();
    return column;
}

QStringList ClassServer::classList(const QString &className)
{
    return firstColumn(QStringLiteral("SELECT name FROM pupil WHERE class_name = ?"), {className});
}

int ClassServer::addToClassList(const QString &className, const QStringList &names)
{
    if (!beginTransaction())
        return -1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // The list as it is now: another teacher may have added a child since it was read.
    QStringList keys;
    bool ok = runBound(q, QStringLiteral("SELECT name FROM pupil WHERE class_name = ?"), {className});
    while (ok && q.next())
        keys << nameKey(q.value(0).toString());
    int added = 0;
    for (const QString &name : names) {
        if (!ok)
            break;
        const QString key = nameKey(name);
        if (keys.contains(key))
            continue;
        keys << key;
        ok = runBound(q, QStringLiteral("INSERT INTO pupil (class_name, name) VALUES (?, ?)"), {className, tidyName(name)});
        ++added;
    }
    q.finish();
    return endTransaction(ok) ? added : -1;
}

ClassServer::ListEdit ClassServer::renameOnClassList(const QString &className, const QString &from, const QString &to)
{
    if (!beginTransaction())
        return ListEdit::Failed;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // What stops the rename, or Done; Failed when the server did not answer.
    const auto check = [&]() {
        // The minutes follow the name only from version 2 of the schema on.
        if (!runBound(q, QStringLiteral("SELECT version FROM klas_schema"), {}) || !q.next())
            return ListEdit::Failed;
        if (q.value(0).toInt() < 2)
            return ListEdit::OldSchema;
        // No silent merge: the new name may be no other child of the class, on the
        // list or with minutes.
        if (!runBound(q, QStringLiteral("SELECT name FROM pupil WHERE class_name = ? UNION SELECT DISTINCT child FROM "
                                        "judged_minute WHERE class_name = ?"),
                      {className, className}))
            return ListEdit::Failed;
        while (q.next()) {
            const QString other = nameKey(q.value(0).toString());
            if (other == nameKey(to) && other != nameKey(from))
                return ListEdit::NameTaken;
        }
        if (!runBound(q, QStringLiteral("UPDATE pupil SET name = ? WHERE class_name = ? AND name = ?"),
                      {tidyName(to), className, from}))
            return ListEdit::Failed;
        if (q.numRowsAffected() == 0)
            return ListEdit::NotOnList;
        if (!runBound(q, QStringLiteral("UPDATE judged_minute SET child = ? WHERE class_name = ? AND child = ?"),
                      {tidyName(to), className, from}))
            return ListEdit::Failed;
        return ListEdit::Done;
    };
    const ListEdit outcome = check();
    q.finish();
    if (!endTransaction(outcome == ListEdit::Done))
        return outcome == ListEdit::Done ? ListEdit::Failed : outcome;
    return outcome;
}

ClassServer::ListEdit ClassServer::removeFromClassList(const QString &className, const QString &name, bool eraseMinutes)
{
    if (!beginTransaction())
        return ListEdit::Failed;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    bool ok = runBound(q, QStringLiteral("DELETE FROM pupil WHERE class_name = ? AND name = ?"), {className, name});
    if (ok && eraseMinutes)
        ok = runBound(q, QStringLiteral("DELETE FROM judged_minute WHERE class_name = ? AND child = ?"), {className, name});
    q.finish();
    return endTransaction(ok) ? ListEdit::Done : ListEdit::Failed;
}

QList<DrillSummary> ClassServer::drillSummaries(const QString &className)
{
    QList<DrillSummary> result;
    if (!open())
        return result;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // The counts in one pass over the class's minutes; then for each child and drill
    // its newest three, by walking the index (class_name, child, at) back from its
    // newest minute, no further than its oldest, in the index's order alone so that
    // the walk stops at the third. (One window over all the class's minutes sorted
    // by child and drill took fifteen times as long for a million.)
    const QString newestFirst = QStringLiteral("ORDER BY at DESC");
    if (!runBound(q,
                  QStringLiteral(
                      "SELECT g.child, g.drill, g.minutes, (extract(epoch FROM r.at) * 1000)::bigint, r.at_offset, r.bands"
                      " FROM (SELECT child, drill, count(*) AS minutes, min(at) AS oldest, max(at) AS newest"
                      " FROM judged_minute WHERE class_name = ? GROUP BY child, drill) g"
                      " CROSS JOIN LATERAL (SELECT (array_agg(at %1))[1] AS at, (array_agg(at_offset %1))[1] AS at_offset,"
                      " array_to_string(array_agg(band %1), ',') AS bands FROM (SELECT at, at_offset, band"
                      " FROM judged_minute m WHERE m.class_name = ? AND m.child = g.child"
                      " AND m.at BETWEEN g.oldest AND g.newest AND m.drill = g.drill %1 LIMIT %2) newest) r")
                      .arg(newestFirst)
                      .arg(kRecentMinutes),
                  {className, className}))
        return result;
    while (q.next()) {
        DrillSummary s;
        s.child = q.value(0).toString();
        s.drill = q.value(1).toString();
        s.minutes = q.value(2).toInt();
        s.lastAt = QDateTime::fromMSecsSinceEpoch(q.value(3).toLongLong(), Qt::OffsetFromUTC, q.value(4).toInt());
        for (const QString &band : q.value(5).toString().split(u',', Qt::SkipEmptyParts))
            s.recentBands << band.toInt();
        s.lastBand = s.recentBands.value(0);
        result << s;
    }
    sortSummaries(result);
    return result;
}

} // namespace progress
