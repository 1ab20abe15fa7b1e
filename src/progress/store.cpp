/*
 * Opens, checks, migrates and writes the SQLite file that keeps judged minutes, their delivery
 * marks and a class list, each Store on a Qt SQL connection with a name of its own. open() takes
 * one of two paths by mode. openRecord, for recording and delivering, checks the file's first
 * bytes, its identity and a quick check, and when recording moves a damaged or foreign file aside;
 * it then switches to a write-ahead journal and migrates. openOverview looks read-only first and
 * fills found_ with Dutch sentences for the window; it reconnects for writing only when the file
 * is sound. Every write goes through writeRows in one immediate transaction, and the reads return
 * empty results when the store holds no connection.
 */
#include "progress/store.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <pwd.h>
#include <type_traits>
#include <unistd.h>

namespace progress {

namespace {

// SQLite's primary result codes that the store tells apart.
constexpr int kBusy = 5;
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

// The migrations: step i brings a record of version i to version i + 1. A step,
// once released, is never changed; a change of the schema is a new step.
const QList<QStringList> &migrations()
{
    // The list's index is the version a step starts from, so migrate() runs
    // migrations().at(user_version), and every statement of one step shares a transaction with the
    // new user_version.
    static const QList<QStringList> steps{
        // 0 -> 1: the first record, one row per judged minute.
        {QStringLiteral("CREATE TABLE minute ("
                        " id INTEGER PRIMARY KEY,"
                        " at TEXT NOT NULL,"            // ISO 8601 local time with its offset
                        " child TEXT NOT NULL,"
                        " drill TEXT NOT NULL,"         // the drill window's name
                        " caption TEXT NOT NULL,"       // its menu button's caption
                        " right_answers INTEGER NOT NULL,"
                        " judgement TEXT NOT NULL,"
                        " band INTEGER NOT NULL,"
                        " exercises_made INTEGER NOT NULL)"),
         QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)},
        // 1 -> 2: the overview reads one child's minutes per drill.
        {QStringLiteral("CREATE INDEX minute_by_child ON minute (child, drill, id)")},
        // 2 -> 3: a minute gets a unique id (a UUID), the computer that kept it and
        // its class; a minute of a class is delivered to the class's server, and
        // `delivered` says when its commit there was seen (NULL: not yet). Minutes
        // kept before, and minutes kept without a class, stay on this computer.
        {QStringLiteral("ALTER TABLE minute ADD COLUMN uuid TEXT"),
         QStringLiteral("ALTER TABLE minute ADD COLUMN computer TEXT NOT NULL DEFAULT ''"),
         QStringLiteral("ALTER TABLE minute ADD COLUMN class_name TEXT NOT NULL DEFAULT ''"),
         QStringLiteral("ALTER TABLE minute ADD COLUMN delivered TEXT"), // or "refused <when>"
         QStringLiteral("UPDATE minute SET computer = :computer, uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2))"
                        " || '-4' || substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + abs(random() % 4), 1)"
                        " || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))"),
         QStringLiteral("CREATE UNIQUE INDEX minute_by_uuid ON minute (uuid)"),
         QStringLiteral("CREATE INDEX minute_undelivered ON minute (id) WHERE delivered IS NULL AND class_name <> ''")},
        // 3 -> 4: the class list of a school computer's class, as the class's server
        // last gave it, so that a child finds her name when the server is away.
        {QStringLiteral("CREATE TABLE class_list ("
                        " class_name TEXT NOT NULL,"
                        " name TEXT NOT NULL,"
                        " PRIMARY KEY (class_name, name))")},
    };
    return steps;
}

// SQLite's extended result codes keep the primary code in their low byte, so masking maps 517, for
// example, to kBusy (5); a code that is no number gives -1, which matches none of the constants.
int codeOf(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Only these two codes mean that the bytes themselves are bad; any other failure, such as busy or
// no permission, is treated as passing trouble.
bool damagedCode(const QSqlError &e)
{
    const int code = codeOf(e);
    return code == kCorrupt || code == kNotADatabase;
}

// What a file says of itself. Read in one transaction, so that a migration by
// another trainer at the same moment is seen whole or not at all: read between its
// steps, a new record of this program looks like a foreign file.
struct Identity
{
    bool read = false; // false: error says why
    QSqlError error;
    int applicationId = 0, version = 0, tables = 0;
    QString check; // PRAGMA quick_check, when asked for
};

Identity identify(const QString &connection, bool quickCheck)
{
    Identity id;
    QSqlQuery q(QSqlDatabase::database(connection, false));
    // The first column of the statement's first row, into `into`.
    auto value = [&q](const QString &sql, auto &into) {
        if (!q.exec(sql) || !q.next())
            return false;
        into = q.value(0).value<std::remove_reference_t<decltype(into)>>();
        return true;
    };
    // Each value is read only when the one before succeeded, so error holds the reason of the
    // first failure; with quickCheck false no check runs and check stays empty.
    id.read = q.exec(QStringLiteral("BEGIN")) && value(QStringLiteral("PRAGMA application_id"), id.applicationId)
              && value(QStringLiteral("PRAGMA user_version"), id.version)
              && value(QStringLiteral("SELECT count(*) FROM sqlite_master"), id.tables)
              && (!quickCheck || value(QStringLiteral("PRAGMA quick_check"), id.check));
    id.error = q.lastError();
    q.finish(); // no statement may stay open while the journal mode changes
    q.exec(QStringLiteral("COMMIT"));
    return id;
}

// Precise to the second: two files moved aside within one second are told apart by the -2, -3 and
// following suffixes of moveAside.
QString dateStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString isoTime(const QDateTime &at)
{
    // Converting to a fixed offset makes the ISO text carry the offset in force at that moment, as
    // the at column's comment asks.
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

enum class Header { Empty, Sqlite, Foreign, Unreadable };

Header headerOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Header::Unreadable;
    // A file of zero bytes is Empty, which SQLite takes as a new database; a shorter non-empty
    // file, or one with other first bytes, is Foreign.
    const QByteArray head = f.read(16);
    if (head.isEmpty() && f.size() == 0)
        return Header::Empty;
    return head == QByteArray("SQLite format 3\0", 16) ? Header::Sqlite : Header::Foreign;
}

} // namespace

QString defaultFile()
{
    // Empty when Qt finds no writable folder; openRecord then reports Unavailable and openOverview
    // Missing.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1String("/resultaten.sqlite");
}

QString computerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("onbekend") : name;
}

QString accountName()
{
    // The account database comes first, then USER, then a fixed name, so the result is never
    // empty.
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("leerling") : user;
}

Store::Store(QString file, Mode mode)
    : file_(std::move(file)), mode_(mode)
{
    // Each Store gets a new connection name, the first being "hoofdrekenen-progress-1", so that
    // stores on different threads never share a Qt connection.
    static std::atomic<int> serial{0};
    connection_ = QStringLiteral("hoofdrekenen-progress-%1").arg(++serial);
}

Store::~Store()
{
    close();
}

void Store::close()
{
    disconnect();
    status_ = Status::Closed;
}

void Store::disconnect()
{
    // The inner block destroys the QSqlDatabase handle before removeDatabase, so that no handle to
    // the connection is left when it is removed.
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
}

int Store::schemaVersion() const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
}

bool Store::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (q.exec(sql))
        return true;
    problem_ = q.lastError().text();
    return false;
}

bool Store::switchToWriteAheadJournal()
{
    // The switch needs the file to itself for a moment, and SQLite answers "busy"
    // at once rather than wait while another trainer is opening the same file.
    QElapsedTimer waited;
    waited.start();
    // Each try uses a new query; busy errors are retried every 10 ms until busyTimeoutMs_ has
    // passed, and any other error ends the loop at once.
    for (;;) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        if (q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return true;
        if (codeOf(q.lastError()) != kBusy || waited.elapsed() > busyTimeoutMs_) {
            problem_ = q.lastError().text();
            return false;
        }
        QThread::msleep(10);
    }
}

bool Store::rollBack()
{
    // Keeps the first error, which the ROLLBACK's own failure would otherwise replace in problem_;
    // always false, so callers can return it.
    const QString why = problem_;
    exec(QStringLiteral("ROLLBACK"));
    problem_ = why;
    return false;
}

bool Store::connect(bool readOnly)
{
    // Any earlier connection of this store is dropped first, since one name holds only one
    // connection.
    disconnect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file_);
    // The busy timeout makes SQLite wait up to busyTimeoutMs_ for another program's lock before
    // answering busy.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_);
    if (readOnly)
        options += QLatin1String(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (db.open())
        return true;
    problem_ = db.lastError().text();
    return false;
}

Store::Status Store::open()
{
    // found_, problem_ and movedAsideTo_ describe only the latest open.
    problem_.clear();
    found_.clear();
    movedAsideTo_.clear();
    status_ = mode_ == Mode::Overview ? openOverview() : openRecord();
    // Open and Damaged keep whatever connection was made, so the overview can still read what is
    // left; the other results let it go.
    if (status_ != Status::Open && status_ != Status::Damaged)
        disconnect();
    return status_;
}

bool Store::moveAside(const QString &why)
{
    disconnect();
    const QFileInfo info(file_);
    QString target;
    // Names run <base>-beschadigd-<stamp>.<suffix>, then with -2 up to -99; when every one exists,
    // the last is tried, and the rename fails because QFile::rename does not overwrite.
    for (int n = 1; n < 100; ++n) {
        const QString extra = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
        target = info.absolutePath() + u'/' + info.completeBaseName() + QLatin1String("-beschadigd-") + dateStamp()
                 + extra + u'.' + info.suffix();
        if (!QFileInfo::exists(target))
            break;
    }
    if (!QFile::rename(file_, target)) {
        problem_ = QStringLiteral("%1 (%2), and it cannot be moved aside").arg(why, file_);
        return false;
    }
    // The journal that belongs to it goes with it.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(file_ + QLatin1String(suffix)))
            QFile::rename(file_ + QLatin1String(suffix), target + QLatin1String(suffix));
    // movedAsideTo_ tells the caller where the old file went; problem_ says why, even though the
    // move succeeded.
    movedAsideTo_ = target;
    problem_ = why;
    return true;
}

Store::Status Store::openRecord()
{
    if (file_.isEmpty()) {
        problem_ = QStringLiteral("there is no data folder for this account");
        return Status::Unavailable;
    }
    const QFileInfo info(file_);
    // Delivery never makes a file: a missing record means nothing to deliver.
    if (mode_ == Mode::Deliver && !info.exists())
        return Status::Missing;
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        problem_ = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return Status::Unavailable;
    }
    if (info.exists() && !info.isFile()) {
        problem_ = QStringLiteral("%1 is not a file").arg(file_);
        return Status::Unavailable;
    }

    // The first look goes at the bytes: a file that is no SQLite file at all is
    // never handed to SQLite for writing.
    if (info.exists()) {
        // A header that stays foreign through five more looks 20 ms apart, about 100 ms in all, is
        // taken as foreign.
        Header header = headerOf(file_);
        // Another trainer may be making the file at this very moment: its size can
        // be seen before its first bytes are. Only a file that stays foreign is.
        for (int look = 0; header == Header::Foreign && look < 5; ++look) {
            QThread::msleep(20);
            header = headerOf(file_);
        }
        switch (header) {
        case Header::Empty:
        case Header::Sqlite: break;
        case Header::Unreadable:
            problem_ = QStringLiteral("%1 cannot be read").arg(file_);
            return Status::Unavailable;
        case Header::Foreign:
            // The sender only reports a foreign file; moving it aside is left to a store that
            // records.
            if (mode_ == Mode::Deliver) {
                problem_ = QStringLiteral("the file is not a record of this program");
                return Status::Unavailable;
            }
            if (!moveAside(QStringLiteral("the file was not a record of this program")))
                return Status::Unavailable;
            break;
        }
    }

    // A second attempt follows only after the first moved a damaged file aside, so at most one
    // fresh file is begun per open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connect(false))
            return Status::Unavailable;
        // What the file is: whose, which version, and whether it is whole.
        const Identity id = identify(connection_, true);
        QString damage;
        if (!id.read) {
            if (!damagedCode(id.error)) {
                problem_ = id.error.text();
                return Status::Unavailable;
            }
            damage = QStringLiteral("the file was damaged (%1)").arg(id.error.text());
        } else if (id.check != QLatin1String("ok")) {
            const QString first = id.check.simplified();
            damage = QStringLiteral("the file was damaged (%1)")
                         .arg(first.size() > 100 ? first.left(100) + QStringLiteral("...") : first);
        } else if (id.applicationId != kApplicationId && !(id.applicationId == 0 && id.version == 0 && id.tables == 0)) {
            damage = QStringLiteral("the file was not a record of this program");
        } else if (id.version > kSchemaVersion) {
            problem_ = QStringLiteral("%1 was made by a newer version of the program (schema %2, this one knows %3)")
                           .arg(file_)
                           .arg(id.version)
                           .arg(kSchemaVersion);
            return Status::Newer;
        }
        if (!damage.isEmpty()) {
            if (mode_ == Mode::Deliver) {
                problem_ = damage; // the recorder moves it aside
                return Status::Unavailable;
            }
            // On the second attempt a freshly begun file that looks damaged is not moved again;
            // the open reports Unavailable.
            if (attempt == 0 && moveAside(damage))
                continue; // and begin a new record
            return Status::Unavailable;
        }
        // A journal that survives a crash; every commit reaches the disk.
        if (!switchToWriteAheadJournal() || !exec(QStringLiteral("PRAGMA synchronous = FULL")) || !migrate())
            return Status::Unavailable;
        return Status::Open;
    }
    return Status::Unavailable;
}

// Brings the record up one step per transaction: at version 2, for example, it runs step 2 and
// sets user_version 3, commits, then runs step 3 in the next transaction, until the version read
// is kSchemaVersion.
bool Store::migrate()
{
    // Up to date, as it nearly always is: no lock is needed to see that.
    if (schemaVersion() >= kSchemaVersion)
        return true;
    for (;;) {
        // The version is read again inside the transaction: another trainer may
        // have migrated the file meanwhile.
        if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        // BEGIN IMMEDIATE has taken the write lock, so two trainers cannot apply the same step;
        // the one that waited finds the new version here.
        const int version = schemaVersion();
        if (version < 0 || version >= kSchemaVersion) {
            exec(QStringLiteral("COMMIT"));
            // A version that cannot be read ends with false; an up-to-date one ends with true.
            return version >= 0;
        }
        bool ok = true;
        for (const QString &sql : migrations().at(version)) {
            if (!ok)
                break;
            QSqlQuery q(QSqlDatabase::database(connection_, false));
            q.prepare(sql);
            // Only the step that gives older rows their computer binds :computer; the other
            // statements have no parameters.
            if (sql.contains(QLatin1String(":computer")))
                q.bindValue(QStringLiteral(":computer"), computerName());
            if (!q.exec()) {
                problem_ = q.lastError().text();
                ok = false;
            }
        }
        ok = ok && exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)) && exec(QStringLiteral("COMMIT"));
        // rollBack undoes the whole step, the version included, and returns false.
        if (!ok)
            return rollBack();
    }
}

Store::Status Store::openOverview()
{
    const QFileInfo info(file_);
    // An overview never creates a file: no path, or no file, is Missing.
    if (file_.isEmpty() || !info.exists())
        return Status::Missing;
    if (!info.isFile()) {
        found_ = QStringLiteral("%1 is geen bestand.").arg(file_);
        problem_ = found_;
        return Status::Unavailable;
    }
    switch (headerOf(file_)) {
    // An empty file holds no minutes, so it is shown as Missing rather than damaged.
    case Header::Empty: return Status::Missing;
    case Header::Sqlite: break;
    case Header::Unreadable:
        found_ = QStringLiteral("Het bestand met resultaten kan niet gelezen worden.");
        return Status::Unavailable;
    case Header::Foreign:
        found_ = QStringLiteral("Het bestand met resultaten is beschadigd of komt niet van Hoofdrekenen: "
                                "het is geen database. Er is niets uit te lezen.");
        return Status::Damaged;
    }

    // First a look that cannot change anything.
    if (!connect(true)) {
        found_ = QStringLiteral("Het bestand met resultaten kan niet geopend worden.");
        return Status::Unavailable;
    }
    // The connection is read-only, so a damaged file is looked at without any change; the full
    // integrity check below is stricter than openRecord's quick check.
    const Identity id = identify(connection_, false);
    if (!id.read) {
        if (!damagedCode(id.error)) {
            found_ = QStringLiteral("Het bestand met resultaten is nu niet te lezen; probeer het later nog eens.");
            problem_ = id.error.text();
            return Status::Unavailable;
        }
        found_ = QStringLiteral("Het bestand met resultaten is beschadigd: het begin van de database is onleesbaar. "
                                "Er is niets uit te lezen.");
        return Status::Damaged;
    }
    // Unlike openRecord, a file with id 0 is refused here too; its connection is closed, since
    // nothing is to be read from it.
    if (id.applicationId != kApplicationId) {
        found_ = QStringLiteral("Het bestand met resultaten komt niet van Hoofdrekenen. Er wordt niets uit gelezen.");
        disconnect();
        return Status::Damaged;
    }
    if (id.version > kSchemaVersion) {
        found_ = QStringLiteral("Deze resultaten zijn bewaard door een nieuwere versie van Hoofdrekenen. "
                                "Deze versie kan ze niet tonen en laat ze ongemoeid.");
        return Status::Newer;
    }
    const QString check = integrityCheck();
    // On a damaged file the connection stays open, so the minute rows SQLite can still read are
    // counted here and listed later.
    if (check != QLatin1String("ok")) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        int rows = 0;
        if (q.exec(QStringLiteral("SELECT count(*) FROM minute")) && q.next())
            rows = q.value(0).toInt();
        // With 3 readable rows, for example, the sentence reads "3 minuten zijn nog te lezen; die
        // staan hieronder."
        const QString readable = rows == 0 ? QStringLiteral("Er is geen minuut meer uit te lezen.")
                                 : rows == 1 ? QStringLiteral("Eén minuut is nog te lezen; die staat hieronder.")
                                             : QStringLiteral("%1 minuten zijn nog te lezen; die staan hieronder.").arg(rows);
        // Only the first two lines of the check's report go into the sentence, cut at 120
        // characters.
        QString detail = check.section(u'\n', 0, 1).simplified();
        if (detail.size() > 120)
            detail = detail.left(120) + QStringLiteral("…");
        found_ = QStringLiteral("Het bestand met resultaten is beschadigd. Het is alleen gelezen en niet veranderd. %1 "
                                "Bij de volgende geoefende minuut legt Hoofdrekenen het opzij onder een nieuwe naam en "
                                "begint het een nieuw bestand. (De controle meldt: %2)")
                     .arg(readable, detail);
        // The count query is finished before returning, so no statement stays open on the file.
        q.finish();
        return Status::Damaged;
    }
    // Sound: open for writing too, so that a child's record can be removed.
    if (!connect(false) || !migrate()) {
        // A failure to reopen for writing or to migrate leaves the overview Unavailable, even
        // though the read-only look found the file sound.
        found_ = QStringLiteral("Het bestand met resultaten is nu niet te openen; probeer het later nog eens.");
        return Status::Unavailable;
    }
    return Status::Open;
}

bool Store::append(const RecordedMinute &m)
{
    // A fresh stamp gives the minute a new id and this computer's name.
    return append(m, Stamp::fresh());
}

bool Store::append(const RecordedMinute &m, const Stamp &stamp)
{
    // An empty text, never NULL, for a minute without a class.
    const auto text = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    // Values follow the column order: at, the minute's fields from valuesOf, then uuid, computer
    // and class_name; text() is needed because a null QString would bind as SQL NULL, which the
    // NOT NULL columns reject.
    return writeRows(QStringLiteral("INSERT INTO minute (at, child, drill, caption, right_answers, judgement, band, "
                                    "exercises_made, uuid, computer, class_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QVariantList{isoTime(m.at)} + valuesOf(m)
                      + QVariantList{stamp.id, text(stamp.computer), text(stamp.className)}});
}

bool Store::writeRows(const QList<Rows> &statements)
{
    // Only an Open record is written to; a Damaged one is refused here, even when it is connected.
    if (status_ != Status::Open) {
        problem_ = QStringLiteral("the record is not open");
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock at once, waiting up to the busy timeout, so a write
    // fails before any row rather than partway.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    for (const Rows &statement : statements) {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(statement.sql);
        // Each statement is prepared once and run for each row; the first row that fails rolls
        // back every statement of the call.
        for (const QVariantList &row : statement.rows) {
            for (const QVariant &value : row)
                q.addBindValue(value);
            if (!q.exec()) {
                problem_ = q.lastError().text();
                return rollBack();
            }
        }
    }
    // A failed COMMIT is rolled back too, so the call reports false and nothing is kept.
    return exec(QStringLiteral("COMMIT")) || rollBack();
}

QList<ClassMinute> Store::undelivered(int limit) const
{
    QList<ClassMinute> result;
    // problem_ is cleared first, so a caller can tell an empty result from a failed read by it.
    problem_.clear();
    if (!QSqlDatabase::contains(connection_))
        return result;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // Oldest first by id, and only minutes with a class that have no delivered mark, the rows that
    // the partial index minute_undelivered covers.
    q.prepare(QStringLiteral("SELECT at, child, drill, caption, right_answers, judgement, band, exercises_made, uuid, "
                             "computer, class_name FROM minute WHERE delivered IS NULL AND class_name <> '' "
                             "ORDER BY id LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec()) {
        problem_ = q.lastError().text();
        return result;
    }
    while (q.next()) {
        ClassMinute c;
        // Column 0 is the time; minuteOfRow is given column 1, where the minute's fields begin in
        // this SELECT, and columns 8 to 10 make the stamp.
        c.minute = minuteOfRow(q, 1, QDateTime::fromString(q.value(0).toString(), Qt::ISODate));
        c.stamp.id = q.value(8).toString();
        c.stamp.computer = q.value(9).toString();
        c.stamp.className = q.value(10).toString();
        result << c;
    }
    return result;
}

int Store::undeliveredCount() const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // -1 when the count cannot be read, which settle passes on.
    return q.exec(QStringLiteral("SELECT count(*) FROM minute WHERE delivered IS NULL AND class_name <> ''")) && q.next()
               ? q.value(0).toInt()
               : -1;
}

bool Store::markDelivered(const QStringList &ids, bool refused)
{
    if (ids.isEmpty())
        return true; // no write transaction for nothing
    // Both kinds of mark leave delivered non-null, so undelivered never picks the minute up again;
    // the "refused " prefix tells the two apart.
    const QString now = (refused ? QStringLiteral("refused ") : QString()) + isoTime(QDateTime::currentDateTime());
    QList<QVariantList> rows;
    for (const QString &id : ids)
        rows << QVariantList{now, id};
    // All ids share one transaction, so a batch is marked whole or not at all.
    return writeRows(QStringLiteral("UPDATE minute SET delivered = ? WHERE uuid = ?"), rows);
}

Stamp Stamp::fresh(const QString &className)
{
    return {QUuid::createUuid().toString(QUuid::WithoutBraces), computerName(), className};
}

QList<RecordedMinute> Store::minutes(const QString &child) const
{
    QList<RecordedMinute> result;
    if (!QSqlDatabase::contains(connection_))
        return result;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT at, child, drill, caption, right_answers, judgement, band, exercises_made "
                             "FROM minute %1 ORDER BY id")
                  .arg(child.isNull() ? QString() : QStringLiteral("WHERE child = ?")));
    if (!child.isNull())
        q.addBindValue(child);
    // A failed query gives an empty list and leaves problem_ unset.
    if (!q.exec())
        return result;
    while (q.next()) {
        result << minuteOfRow(q, 1, QDateTime::fromString(q.value(0).toString(), Qt::ISODate));
    }
    return result;
}

QStringList Store::children() const
{
    QStringList result;
    if (!QSqlDatabase::contains(connection_))
        return result;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // Sorted without regard to case, so "anna" comes before "Bram".
    if (q.exec(QStringLiteral("SELECT DISTINCT child FROM minute ORDER BY child COLLATE NOCASE")))
        while (q.next())
            result << q.value(0).toString();
    return result;
}

bool Store::removeChild(const QString &child)
{
    if (status_ != Status::Open) {
        problem_ = QStringLiteral("the record is not open for writing");
        return false;
    }
    // Freed pages are overwritten, and the journal is emptied afterwards, so that
    // the removed minutes cannot be read back from the file.
    if (!exec(QStringLiteral("PRAGMA secure_delete = ON"))
        || !writeRows(QStringLiteral("DELETE FROM minute WHERE child = ?"), {QVariantList{child}}))
        return false;
    // The checkpoint copies the journal into the file and truncates the journal to zero bytes; its
    // result is not checked, so the removal counts as done once the delete commits.
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

QStringList Store::classList(const QString &className) const
{
    QStringList names;
    if (!QSqlDatabase::contains(connection_))
        return names;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // There is no ORDER BY, so the names come in no particular order.
    q.prepare(QStringLiteral("SELECT name FROM class_list WHERE class_name = ?"));
    q.addBindValue(className);
    if (!q.exec()) {
        problem_ = q.lastError().text();
        return names;
    }
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Store::keepClassList(const QString &className, const QStringList &names)
{
    QList<QVariantList> rows;
    for (const QString &name : names)
        rows << QVariantList{className, name};
    // The delete and the insert share one transaction, so a reader sees the old list or the new
    // one whole; an empty names list clears the class, and INSERT OR IGNORE drops a name given
    // twice.
    return writeRows({Rows{QStringLiteral("DELETE FROM class_list WHERE class_name = ?"), {QVariantList{className}}},
                      Rows{QStringLiteral("INSERT OR IGNORE INTO class_list (class_name, name) VALUES (?, ?)"), rows}});
}

QString Store::integrityCheck() const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return q.lastError().text();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    // A sound file gives the single row "ok"; otherwise the report has one finding per line.
    return rows.join(u'\n');
}

} // namespace progress
