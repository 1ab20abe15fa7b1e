// The record of judged minutes: the store, its migrations, bad storage, processes
// killed while they write, two writers at once, the shell's hook, and the overview.
#include "fixture.h"

#include "drill/drillwindow.h"
#include "progress/overviewmodel.h"
#include "progress/overviewwindow.h"
#include "progress/recorder.h"
#include "progress/store.h"
#include "progress/charts.h"
#include "progress/classsettings.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace progress;

namespace {

// Builds a RecordedMinute; the caption is the catalogue's caption when findKind knows the drill,
// else the drill name itself. The defaults, band 9, judgement " Dat is te traag" and nothing made,
// are what judgedMinuteReachesTheRecord expects for a minute with no right answers.
RecordedMinute minute(const QString &child, const QString &drill, int right, const QDateTime &at, int band = 9,
                      const QString &judgement = QStringLiteral(" Dat is te traag"), int made = 0)
{
    RecordedMinute m;
    m.at = at;
    m.child = child;
    m.drill = drill;
    const ExerciseKind *kind = findKind(drill);
    m.caption = kind ? captionOf(*kind) : drill;
    m.rightAnswers = right;
    m.judgement = judgement;
    m.band = band;
    m.exercisesMade = made;
    return m;
}

// Parses ISO 8601 and keeps the UTC offset; text it cannot read gives an invalid QDateTime.
QDateTime at(const QString &iso)
{
    return QDateTime::fromString(iso, Qt::ISODate);
}

// SHA-256 of the whole file, or an empty array when it cannot be opened; the tests use it to show
// a file was left byte for byte as it was.
QByteArray hashOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A plain look at a file, as another program would take it.
struct RawFile
{
    // Each RawFile gets its own connection name from a random number, so several may be open on
    // one file at once.
    QString name;
    explicit RawFile(const QString &file, bool readOnly = true)
        : name(QStringLiteral("raw-%1").arg(QRandomGenerator::global()->generate()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Read-only by default so a look cannot change the file; tests that build or break a
        // record pass false.
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The result of open is not checked; a failed open shows up as a failed exec or an invalid
        // value.
        db.open();
    }
    ~RawFile()
    {
        // database(name, false) fetches the connection without opening it again; it is closed
        // before removeDatabase drops the name.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        // Returns the first column of the first row, or an invalid QVariant when the query fails
        // or yields no row.
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        return q.exec(sql);
    }
};

// What was written on standard error while `what` ran, also by other threads. A
// pipe, not a file: a file may not grow while the disk is "full".
template <class F>
QString stderrOf(F what)
{
    // Output buffered earlier is flushed first, so it does not end up in the pipe.
    std::fflush(stderr);
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("no pipe");
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    // File descriptor 2 is saved, pointed at the pipe's write end while what runs, then put back,
    // so writes from other threads land in the pipe too.
    const int saved = ::dup(2);
    ::dup2(ends[1], 2);
    what();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(ends[1]);
    QByteArray text;
    char buffer[4096];
    // The write end is closed before reading and the read end does not block, so the loop stops at
    // the end of the text instead of waiting for more.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(ends[0]);
    return QString::fromUtf8(text);
}

// Undoes the trouble a test made, also when the test fails half-way.
struct Mend
{
    std::function<void()> undo;
    void now()
    {
        if (undo)
            undo();
        undo = nullptr;
    }
    ~Mend() { now(); }
};

int lines(const QString &text)
{
    // Counts newline characters, so one message ending in a line break counts as one line and text
    // with none counts as zero.
    return int(text.count(u'\n'));
}

QString writer()
{
    // The helper program is looked for next to the test binary.
    return QCoreApplication::applicationDirPath() + QLatin1String("/progress_writer");
}

} // namespace

// Each test gets a fresh temporary folder from init; cleanup uninstalls the recorder and resets
// the forms, so the next test starts with no recording and fresh windows.
class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
    void migrationFromTheFirstSchema();
    void theClassListIsKeptWhole();
    void badStorage_data();
    void badStorage();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void newerFileIsLeftAlone();
    void twoWritersAtOnce();
    void killedBetweenMinutesAndDuringWrites();
    void nothingIsLoadedBeforeTheFirstMinute();
    void commandLine_data();
    void commandLine();
    void judgedMinuteReachesTheRecord();
    void noRecorderNoRecord();
    void theAccountByDefault();
    void classMinutesWaitForDelivery();
    void classSettings_data();
    void classSettings();

    void tableRows();
    void plotAndThresholds_data();
    void plotAndThresholds();
    void minutesPerDay();
    void csvText();
    void overviewWindow();
    void overviewOfADamagedRecord();

private:
    QList<RecordedMinute> fixtureMinutes() const;
    // A sound record of 300 minutes of Daan, then `bytes` of it from `from` on
    // overwritten, as a failing disk leaves it.
    void writeDamagedRecord(qint64 from, qint64 bytes);
    // Resetting dir_ in cleanup deletes the folder with every record a test wrote.
    std::unique_ptr<QTemporaryDir> dir_;
    // file_ lies in a subfolder that init does not create, so the tests see whether the store
    // makes it.
    QString file_;
};

void TestProgress::initTestCase()
{
    // Nothing of these tests ever reaches the real home.
    QStandardPaths::setTestModeEnabled(true);
    fixture::startApplication();
}

void TestProgress::init()
{
    fixture::freshWindows();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    file_ = dir_->filePath(QStringLiteral("hoofdrekenen/resultaten.sqlite"));
}

void TestProgress::cleanup()
{
    // Recorder::install gets a pointer to a recorder on a test's stack, so it is cleared before
    // that recorder is gone.
    Recorder::install(nullptr);
    Forms::reset();
    dir_.reset();
}

// The name with a semicolon and quotes checks that such a name goes in and comes out unchanged.
void TestProgress::roundTrip()
{
    const QList<RecordedMinute> written{
        minute(QStringLiteral("Anouk"), QStringLiteral("train40"), 17, at("2025-03-03T08:15:02+01:00"), 5,
               QStringLiteral(" Dat is prima"), 17),
        minute(QStringLiteral("Sem; \"de Jong\""), QStringLiteral("frmminsom100"), 21, at("2025-03-04T09:00:00+01:00"),
               2, QStringLiteral("dat is SUPER"), 40),
        minute(QStringLiteral("Anouk"), QStringLiteral("mintrain40"), 0, at("2025-07-04T10:00:00+02:00")),
    };
    {
        // The store is closed at the end of this block, so the second Store reads what reached the
        // file.
        Store store(file_);
        QCOMPARE(store.open(), Store::Status::Open);
        for (const RecordedMinute &m : written)
            QVERIFY2(store.append(m), qPrintable(store.problem()));
    }
    Store again(file_);
    QCOMPARE(again.open(), Store::Status::Open);
    // Minutes come back in the order they were appended; asked for one child, only that child's
    // minutes, still in order.
    QCOMPARE(again.minutes(), written);
    QCOMPARE(again.minutes(QStringLiteral("Anouk")), (QList<RecordedMinute>{written[0], written[2]}));
    QCOMPARE(again.children(), (QStringList{QStringLiteral("Anouk"), QStringLiteral("Sem; \"de Jong\"")}));
    QCOMPARE(again.schemaVersion(), kSchemaVersion);
    QCOMPARE(again.integrityCheck(), QStringLiteral("ok"));
    RawFile raw(file_);
    // The journal mode must be WAL and the application id set, both read straight from the file.
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(raw.value(QStringLiteral("PRAGMA application_id")).toInt(), kApplicationId);
    // The time keeps its offset from UTC.
    QCOMPARE(raw.value(QStringLiteral("SELECT at FROM minute WHERE id = 3")).toString(),
             QStringLiteral("2025-07-04T10:00:00+02:00"));

    // removeChild drops all of Anouk's minutes and leaves Sem's.
    QVERIFY(again.removeChild(QStringLiteral("Anouk")));
    QCOMPARE(again.minutes(), QList<RecordedMinute>{written[1]});
}

void TestProgress::migrationFromTheFirstSchema()
{
    // A record as the first version of the schema made it.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    {
        // A writable raw connection builds the first schema by hand, marked as user_version 1 with
        // the program's application id.
        RawFile v1(file_, false);
        QVERIFY(v1.exec(QStringLiteral(
            "CREATE TABLE minute (id INTEGER PRIMARY KEY, at TEXT NOT NULL, child TEXT NOT NULL, drill TEXT NOT NULL,"
            " caption TEXT NOT NULL, right_answers INTEGER NOT NULL, judgement TEXT NOT NULL, band INTEGER NOT NULL,"
            " exercises_made INTEGER NOT NULL)")));
        QVERIFY(v1.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)));
        QVERIFY(v1.exec(QStringLiteral("PRAGMA user_version = 1")));
        QVERIFY(v1.exec(QStringLiteral(
            "INSERT INTO minute VALUES (1, '2024-11-05T08:30:00+01:00', 'Lotte', 'train50', 'TE tot 50', 12,"
            " ' Dat is zeer goed', 6, 12)")));
    }
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    // Opening migrates the file to the current version and keeps the old row field for field.
    QCOMPARE(store.schemaVersion(), kSchemaVersion);
    const QList<RecordedMinute> kept = store.minutes();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0], minute(QStringLiteral("Lotte"), QStringLiteral("train50"), 12, at("2024-11-05T08:30:00+01:00"),
                             6, QStringLiteral(" Dat is zeer goed"), 12));
    QVERIFY(store.append(minute(QStringLiteral("Lotte"), QStringLiteral("train50"), 14, at("2024-11-06T08:30:00+01:00"))));
    QCOMPARE(store.minutes().size(), 2);
    RawFile raw(file_);
    // The migration adds the index minute_by_child.
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'minute_by_child'")).toInt(), 1);
    // The minute kept before gets an id of its own and this computer's name, and no
    // class: it stays on this computer.
    QVERIFY(QUuid::fromString(raw.value(QStringLiteral("SELECT uuid FROM minute WHERE id = 1")).toString()).version()
            == QUuid::Random);
    QVERIFY(raw.value(QStringLiteral("SELECT uuid FROM minute WHERE id = 1")) != raw.value(QStringLiteral("SELECT uuid FROM minute WHERE id = 2")));
    QCOMPARE(raw.value(QStringLiteral("SELECT computer FROM minute WHERE id = 1")).toString(), computerName());
    // A migrated minute has no class, so nothing waits for delivery.
    QCOMPARE(store.undeliveredCount(), 0);
}

void TestProgress::theClassListIsKeptWhole()
{
    // A record of the schema before the class lists gets their table.
    {
        // A current store is made, then its class_list table is dropped and user_version set to 3,
        // the schema as it was before that table.
        Store before(file_);
        QCOMPARE(before.open(), Store::Status::Open);
        RawFile raw(file_, false);
        QVERIFY(raw.exec(QStringLiteral("DROP TABLE class_list")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 3")));
    }
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    QCOMPARE(store.schemaVersion(), kSchemaVersion);
    const QString cls = QStringLiteral("groep 4b");
    QCOMPARE(store.classList(cls), QStringList());
    // A name with a quote and SQL text in it must be stored as data, not run.
    const QStringList first{QStringLiteral("Eva"), QStringLiteral("Noor"), QStringLiteral("O'Neil; DROP TABLE minute")};
    QVERIFY(store.keepClassList(cls, first));
    QVERIFY(store.keepClassList(QStringLiteral("groep 5"), {QStringLiteral("Sem")}));
    // Sorted before comparing, since the order classList returns is not what this checks.
    QStringList kept = store.classList(cls);
    kept.sort();
    QCOMPARE(kept, first);
    // A new list in place of the old one, for that class only.
    QVERIFY(store.keepClassList(cls, {QStringLiteral("Daan")}));
    QCOMPARE(store.classList(cls), QStringList{QStringLiteral("Daan")});
    QCOMPARE(store.classList(QStringLiteral("groep 5")), QStringList{QStringLiteral("Sem")});
    // A list that fails half-way (a name refused after the old list was removed
    // and another name written) leaves the old one whole.
    {
        RawFile raw(file_, false);
        // The trigger refuses only Bram, so Anna is already written when the list fails; the
        // checks below expect the class's old list to survive, as if removal and writes were one
        // transaction.
        QVERIFY(raw.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON class_list WHEN NEW.name = 'Bram'"
                                        " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    QVERIFY(!store.keepClassList(cls, {QStringLiteral("Anna"), QStringLiteral("Bram")}));
    QVERIFY(store.problem().contains(QLatin1String("refused")));
    QCOMPARE(store.classList(cls), QStringList{QStringLiteral("Daan")});
    // A short-lived raw connection drops the trigger again.
    QVERIFY(RawFile(file_, false).exec(QStringLiteral("DROP TRIGGER refuse")));
    // An empty list clears the class.
    QVERIFY(store.keepClassList(cls, {}));
    QCOMPARE(store.classList(cls), QStringList());
    QCOMPARE(store.integrityCheck(), QStringLiteral("ok"));
}

void TestProgress::badStorage_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::newRow("a file in place of the folder") << "file-for-folder";
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("disk full") << "full";
    QTest::newRow("locked by another program") << "locked";
}

// The trainer goes on, keeps the minutes in memory, says so once, and writes them
// at the next chance once the trouble is gone.
void TestProgress::badStorage()
{
    QFETCH(QString, trouble);
    const QString folder = QFileInfo(file_).absolutePath();
    // unmount is declared first and mend last, so at the end mend runs first, then locker is
    // destroyed, then unmount runs; mend's lambda uses locker while it still exists.
    Mend unmount; // last of all
    std::unique_ptr<RawFile> locker;
    Mend mend;
    // before keeps the file-size limit to restore; rows that do not touch the limit leave it
    // zeroed.
    rlimit before{};
    if (trouble == QLatin1String("file-for-folder")) {
        // A plain file takes the folder's path, so the store cannot make its folder.
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
        f.close();
        mend.undo = [folder] { QFile::remove(folder); };
    } else if (trouble == QLatin1String("read-only")) {
        QVERIFY(QDir().mkpath(folder));
        if (::geteuid() == 0) {
            // Permissions do not stop root: a read-only file system does.
            if (::mount("tmpfs", qPrintable(folder), "tmpfs", MS_RDONLY, "size=1m") != 0)
                QSKIP("running as root without the right to mount a read-only file system");
            // Remounting without MS_RDONLY makes the tmpfs writable again, and detaching it at the
            // very end lets the temporary folder be removed.
            mend.undo = [folder] { ::mount("tmpfs", qPrintable(folder), "tmpfs", MS_REMOUNT, "size=1m"); };
            unmount.undo = [folder] { ::umount2(qPrintable(folder), MNT_DETACH); };
        } else {
            // Read and search rights for the owner only: the folder can be listed, but nothing can
            // be created in it.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            mend.undo = [folder] {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            };
        }
    } else if (trouble == QLatin1String("full")) {
        // The file may not grow: what a full disk does to a write.
        QVERIFY(QDir().mkpath(folder));
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before);
        // A soft limit of 0 bytes; with SIGXFSZ ignored just above, a write that would grow a file
        // fails with an error instead of ending the process.
        rlimit none = before;
        none.rlim_cur = 0;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
        // The old limit is captured by value, as the lambda may run after this block.
        mend.undo = [before] { ::setrlimit(RLIMIT_FSIZE, &before); };
    } else {
        {
            // The store is made and closed first, so the file exists before the lock is taken.
            Store made(file_);
            QCOMPARE(made.open(), Store::Status::Open);
        }
        locker = std::make_unique<RawFile>(file_, false);
        // An exclusive transaction held open keeps every other connection out until COMMIT.
        QVERIFY(locker->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        mend.undo = [&locker] {
            locker->exec(QStringLiteral("COMMIT"));
            locker.reset();
        };
    }

    Recorder recorder(file_, QStringLiteral("Fleur"));
    // A 200 ms busy timeout lets the locked row fail quickly instead of waiting.
    recorder.setBusyTimeout(200);
    recorder.setRetryInterval(60000); // the retry here comes with the next minute
    // Starts at -1 so a settle that never ran cannot pass as 1.
    int waiting = -1;
    const QString told = stderrOf([&] {
        // The minute has no child; the recorder fills in its own, Fleur, as the last check shows.
        recorder.record(minute({}, QStringLiteral("train40"), 10, at("2025-03-03T08:15:00+01:00")));
        // settle returns how many minutes still wait: 1 after the first record, 2 after the
        // second, with only one line on standard error for both.
        waiting = recorder.settle();
        recorder.record(minute({}, QStringLiteral("train40"), 11, at("2025-03-03T08:16:05+01:00")));
        QCOMPARE(recorder.settle(), 2);
    });
    QCOMPARE(waiting, 1);
    QCOMPARE(lines(told), 1);
    QVERIFY2(told.startsWith(QLatin1String("hoofdrekenen: the results cannot be kept in ")), qPrintable(told));

    // With the trouble undone, the third record writes all three waiting minutes in order, so
    // settle returns 0 and nothing is said.
    mend.now();
    const QString later = stderrOf([&] {
        recorder.record(minute({}, QStringLiteral("train40"), 12, at("2025-03-03T08:17:10+01:00")));
        QCOMPARE(recorder.settle(), 0);
    });
    QCOMPARE(later, QString());
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    const QList<RecordedMinute> kept = store.minutes();
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept[0].rightAnswers, 10);
    QCOMPARE(kept[2].rightAnswers, 12);
    QCOMPARE(kept[0].child, QStringLiteral("Fleur"));
}

void TestProgress::damagedFileIsMovedAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "text";
    QTest::newRow("damaged pages") << "pages";
    QTest::newRow("another program's database") << "foreign";
}

void TestProgress::damagedFileIsMovedAside()
{
    QFETCH(QString, damage);
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // A text file in place of the record.
    if (damage == QLatin1String("text")) {
        QFile f(file_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Boodschappen: melk, brood, kaas\n");
    } else if (damage == QLatin1String("foreign")) {
        // A valid SQLite file holding only a table of its own.
        RawFile other(file_, false);
        QVERIFY(other.exec(QStringLiteral("CREATE TABLE recipes (name TEXT)")));
    } else {
        // Two blocks of 4096 bytes, starting after the first block, are overwritten.
        writeDamagedRecord(4096, 4096 * 2);
        // A failed QVERIFY inside the helper returns only from the helper, so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;
    }
    // The hash of the damaged file, to show it is moved aside unchanged.
    const QByteArray original = hashOf(file_);

    Recorder recorder(file_, QStringLiteral("Daan"));
    const QString told = stderrOf([&] {
        recorder.record(minute({}, QStringLiteral("train60"), 9, at("2025-03-05T08:15:00+01:00")));
        QCOMPARE(recorder.settle(), 0);
    });
    QVERIFY2(lines(told) == 1, qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("a new record is begun")), qPrintable(told));

    // Exactly one copy is moved aside, its name holding a run of eight digits and one of six.
    const QStringList aside = QDir(QFileInfo(file_).absolutePath())
                                  .entryList({QStringLiteral("resultaten-beschadigd-*.sqlite")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^resultaten-beschadigd-\\d{8}-\\d{6}\\.sqlite$")).match(aside[0]).hasMatch());
    QCOMPARE(hashOf(QFileInfo(file_).absolutePath() + u'/' + aside[0]), original);
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    // The new record holds only the minute just recorded.
    QCOMPARE(store.minutes().size(), 1);
}

void TestProgress::newerFileIsLeftAlone()
{
    {
        Store store(file_);
        QCOMPARE(store.open(), Store::Status::Open);
        QVERIFY(store.append(minute(QStringLiteral("Noor"), QStringLiteral("train40"), 20, at("2025-03-03T08:15:00+01:00"))));
    }
    {
        RawFile raw(file_, false);
        // A user_version one above the current schema marks a file from a newer program.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion + 1)));
    }
    const QByteArray original = hashOf(file_);
    const QStringList before = QDir(QFileInfo(file_).absolutePath()).entryList(QDir::Files);
    Recorder recorder(file_, QStringLiteral("Noor"));
    const QString told = stderrOf([&] {
        // Three records, each settling with none waiting because none is kept; still only one line
        // on standard error, and file and folder stay as they were.
        for (int i = 0; i < 3; ++i) {
            recorder.record(minute({}, QStringLiteral("train40"), 21, at("2025-03-04T08:15:00+01:00")));
            QCOMPARE(recorder.settle(), 0); // nothing is kept
        }
    });
    QCOMPARE(lines(told), 1);
    QVERIFY2(told.contains(QLatin1String("newer version")), qPrintable(told));
    QCOMPARE(hashOf(file_), original);
    QCOMPARE(QDir(QFileInfo(file_).absolutePath()).entryList(QDir::Files), before);

    // The overview reports the newer version in Dutch and leaves the file unchanged as well.
    OverviewWindow overview(file_);
    QVERIFY(overview.found().contains(QLatin1String("nieuwere versie")));
    QCOMPARE(hashOf(file_), original);
}

void TestProgress::twoWritersAtOnce()
{
    constexpr int each = 40;
    QProcess a, b;
    // Both writers run at the same time on the same file, each appending 40 minutes for its own
    // child.
    a.start(writer(), {file_, QStringLiteral("Anna"), QString::number(each)});
    b.start(writer(), {file_, QStringLiteral("Bram"), QString::number(each)});
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    // Neither had to keep a minute waiting.
    QVERIFY2(!a.readAllStandardError().contains("hoofdrekenen:"), "the first writer had trouble");
    QVERIFY2(!b.readAllStandardError().contains("hoofdrekenen:"), "the second writer had trouble");
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    QCOMPARE(store.minutes(QStringLiteral("Anna")).size(), each);
    QCOMPARE(store.minutes(QStringLiteral("Bram")).size(), each);
    // Each child's minutes are all there and the file passes the integrity check.
    QCOMPARE(store.integrityCheck(), QStringLiteral("ok"));
}

// The writer is killed with SIGKILL, sometimes right after a minute was written,
// sometimes while one is being written. Every minute that was written stays, at
// most the one being written is lost, and the file stays whole.
void TestProgress::killedBetweenMinutesAndDuringWrites()
{
    constexpr int kills = 40;
    // A fixed seed makes the kill points repeat from run to run.
    QRandomGenerator random(20250303);
    // kept carries the count in the file from round to round, as every round appends to the same
    // record.
    int kept = 0, lostInWrite = 0, keptFromWrite = 0;
    for (int round = 0; round < kills; ++round) {
        QProcess p;
        p.start(writer(), {file_, QStringLiteral("Kim"), QStringLiteral("1000")});
        QVERIFY(p.waitForStarted());
        // Even rounds kill after the target minute is written, odd rounds while it is being
        // written.
        const bool duringWrite = round % 2 == 1;
        // bounded(3) gives 0 to 2, so the target is 1 to 3 minutes.
        const int target = 1 + int(random.bounded(3));
        int handed = 0, written = 0;
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            p.waitForReadyRead(50);
            out += p.readAllStandardOutput();
            // The writer's standard output is counted for its "handing " and "written " marks; the
            // loop gives up after 20 seconds.
            handed = int(out.count("handing "));
            written = int(out.count("written "));
            if (!duringWrite && written >= target)
                break;
            if (duringWrite && handed >= target) {
                // Somewhere inside the write of the minute just handed over.
                QThread::usleep(random.bounded(3000));
                break;
            }
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(5000));
        // What the writer printed before it died is read too, so the counts hold every mark.
        out += p.readAllStandardOutput();
        handed = int(out.count("handing "));
        written = int(out.count("written "));
        // Outside the during-write rounds the target must have been reached; otherwise the writer
        // was killed before it got that far.
        QVERIFY2(written >= target || duringWrite, "the writer was too slow");

        RawFile raw(file_);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const int now = raw.value(QStringLiteral("SELECT count(*) FROM minute")).toInt();
        // Every written minute stays and at most the handed ones appear: with kept 5, written 2
        // and handed 3, the file must hold 7 or 8 minutes.
        QVERIFY2(now >= kept + written, qPrintable(QStringLiteral("round %1: %2 in the file, %3 + %4 written")
                                                       .arg(round).arg(now).arg(kept).arg(written)));
        QVERIFY2(now <= kept + handed, qPrintable(QStringLiteral("round %1: %2 in the file, only %3 + %4 handed")
                                                      .arg(round).arg(now).arg(kept).arg(handed)));
        // Only a round in which a minute was handed but not yet confirmed counts towards the kept
        // and lost tallies.
        if (handed > written)
            (now == kept + handed ? keptFromWrite : lostInWrite) += 1;
        kept = now;
    }
    // At least one minute per round survived.
    QVERIFY(kept >= kills);
    // The tallies are reported, not checked, as either outcome is allowed.
    qInfo("%d kills: of the minutes being written when the writer was killed, %d were kept and %d lost",
          kills, keptFromWrite, lostInWrite);
}

void TestProgress::nothingIsLoadedBeforeTheFirstMinute()
{
    QProcess p;
    // With --start the writer reports what is loaded before and after its first minute; the
    // expected text has the SQL driver and the file appear only after that minute, and the
    // PostgreSQL driver never.
    p.start(writer(), {QStringLiteral("--start"), file_});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QStringLiteral("before: driver absent, file absent\nafter: driver loaded, file exists, written 1, "
                            "postgresql absent\n"));
}

void TestProgress::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::newRow("the trainer for a child") << QStringList{"--leerling", "Eva de Vries"} << 0 << "first frame";
    QTest::newRow("the trainer for a child, one word") << QStringList{"--leerling=Eva"} << 0 << "first frame";
    QTest::newRow("the overview") << QStringList{"--overzicht"} << 0 << "first frame";
    QTest::newRow("no name") << QStringList{"--leerling"} << 2 << "";
    QTest::newRow("an empty name") << QStringList{"--leerling", "  "} << 2 << "";
    QTest::newRow("both") << QStringList{"--overzicht", "--leerling", "Eva"} << 2 << "";
    QTest::newRow("unknown") << QStringList{"--leering", "Eva"} << 2 << "";
}

void TestProgress::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOOFDREKENEN_FIRST_FRAME"), QStringLiteral("1"));
    // XDG_DATA_HOME points into the temporary folder, where the check at the end expects nothing
    // to be made.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_->path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HOOFDREKENEN_BINARY), arguments);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), status);
    const QString said = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.isEmpty() ? said.isEmpty() : said.startsWith(out), qPrintable(said));
    // Only for a mistake is the pointer to --help expected on standard error.
    if (status == 2)
        QVERIFY(p.readAllStandardError().contains("\nZie 'hoofdrekenen --help' voor de opties.\n"));
    // Neither the start of the trainer nor the overview makes a record.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestProgress::judgedMinuteReachesTheRecord()
{
    Recorder recorder(file_, QStringLiteral("Mila"));
    // Installed for all windows, so the drill window's judged minute reaches this recorder;
    // cleanup uninstalls it.
    Recorder::install(&recorder);
    DrillWindow &drill = Forms::drill(QStringLiteral("frmminsom100"));
    drill.present();
    drill.onStartClicked();
    for (int i = 0; i < 3; ++i) {
        // With no typed text an answer change counts nothing, so the minute ends with 0 right.
        drill.onAnswerChanged(); // nothing typed: nothing counts
    }
    // Sixty ticks leave the minute unjudged, as the check on the file just below shows.
    for (int tick = 0; tick < 60; ++tick)
        drill.onCountdownTick();
    QCOMPARE(recorder.settle(), 0);
    // Nothing is judged yet, so not even the file exists.
    QVERIFY(!QFileInfo::exists(file_)); // not judged yet: nothing kept
    // A second of margin on each side of the judging moment.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    drill.onCountdownTick(); // the 61st tick judges the minute
    QCOMPARE(recorder.settle(), 0);
    drill.onStopClicked(); // Stop after a judged minute adds nothing
    QCOMPARE(recorder.settle(), 0);

    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    const QList<RecordedMinute> kept = store.minutes();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].child, QStringLiteral("Mila"));
    QCOMPARE(kept[0].drill, QStringLiteral("frmminsom100"));
    QCOMPARE(kept[0].caption, QStringLiteral("T - E = TE"));
    QCOMPARE(kept[0].rightAnswers, 0);
    QCOMPARE(kept[0].judgement, QStringLiteral(" Dat is te traag"));
    QCOMPARE(kept[0].band, 9);
    // exercisesMade is compared with what the drill window itself counted.
    QCOMPARE(kept[0].exercisesMade, int(drill.minute().exercisesMade()));
    QVERIFY(kept[0].at >= before && kept[0].at <= QDateTime::currentDateTime().addSecs(1));
}

void TestProgress::noRecorderNoRecord()
{
    // Without a recorder (the tests, the monkey) a judged minute goes nowhere, and
    // a Stop without a minute records nothing either.
    Recorder recorder(file_, QStringLiteral("Mila"));
    // The recorder exists but is not installed, so the drill has nowhere to send its minute.
    DrillWindow &drill = Forms::drill(QStringLiteral("train40"));
    drill.present();
    drill.onStartClicked();
    for (int tick = 0; tick <= 60; ++tick)
        drill.onCountdownTick();
    QCOMPARE(recorder.settle(), 0);
    QVERIFY(!QFileInfo::exists(file_));
    // Not even the folder is made.
    QVERIFY(!QFileInfo::exists(QFileInfo(file_).absolutePath()));
}

void TestProgress::theAccountByDefault()
{
    // An empty child name makes the recorder use the account name, overriding the child field of
    // the minute it is given.
    Recorder recorder(file_, QString());
    recorder.record(minute(QStringLiteral("ignored"), QStringLiteral("train40"), 3, at("2025-03-03T08:15:00+01:00")));
    QCOMPARE(recorder.settle(), 0);
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    QVERIFY(!accountName().isEmpty());
    QCOMPARE(store.children(), QStringList{accountName()});
}

// A small record: two children, three drills, minutes over three weeks.
QList<RecordedMinute> TestProgress::fixtureMinutes() const
{
    // Eva has six train40 minutes, one mintrain40 and one frmminsom100; some judgements carry
    // stray spaces, which tableRows expects trimmed.
    const QString eva = QStringLiteral("Eva");
    return {
        minute(eva, QStringLiteral("train40"), 8, at("2025-03-03T08:00:00+01:00"), 8, QStringLiteral(" Nog wat oefenen")),
        minute(eva, QStringLiteral("train40"), 12, at("2025-03-03T08:02:00+01:00"), 6, QStringLiteral(" Dat is zeer goed")),
        minute(eva, QStringLiteral("mintrain40"), 5, at("2025-03-04T08:00:00+01:00")),
        minute(eva, QStringLiteral("train40"), 15, at("2025-03-10T08:00:00+01:00"), 5, QStringLiteral(" Dat is prima")),
        minute(eva, QStringLiteral("train40"), 11, at("2025-03-11T08:00:00+01:00"), 7, QStringLiteral("Dat gaat al aardig")),
        minute(eva, QStringLiteral("train40"), 18, at("2025-03-17T08:00:00+01:00"), 4, QStringLiteral("Dat is uitstekend ")),
        minute(eva, QStringLiteral("train40"), 21, at("2025-03-17T08:05:00+01:00"), 3, QStringLiteral("Dat is turbosnel ")),
        minute(eva, QStringLiteral("frmminsom100"), 21, at("2025-03-18T08:00:00+01:00"), 2, QStringLiteral("dat is SUPER")),
    };
}

// A minute of a class waits in the record until it is marked delivered; a minute
// without a class never waits.
void TestProgress::classMinutesWaitForDelivery()
{
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    const RecordedMinute first = minute(QStringLiteral("Eva"), QStringLiteral("train40"), 17, at("2025-03-03T08:15:02+01:00"));
    const RecordedMinute second = minute(QStringLiteral("Eva"), QStringLiteral("train50"), 12, at("2025-07-03T08:16:02+02:00"));
    // Two fresh stamps for the same class get different ids and this computer's name.
    const Stamp a = Stamp::fresh(QStringLiteral("groep 4b")), b = Stamp::fresh(QStringLiteral("groep 4b"));
    QVERIFY(a.id != b.id);
    QCOMPARE(a.computer, computerName());
    QVERIFY(store.append(first, a));
    // A minute without a stamp never appears among the undelivered.
    QVERIFY(store.append(minute(QStringLiteral("Eva"), QStringLiteral("train40"), 3, at("2025-03-03T08:17:02+01:00"))));
    QVERIFY(store.append(second, b));
    // Oldest first, and undelivered(n) returns at most n.
    QCOMPARE(store.undelivered(10), (QList<ClassMinute>{{first, a}, {second, b}}));
    QCOMPARE(store.undelivered(1), (QList<ClassMinute>{{first, a}}));
    // Once marked delivered, the first leaves the list and only the second still waits.
    QVERIFY(store.markDelivered({a.id}));
    QCOMPARE(store.undelivered(10), (QList<ClassMinute>{{second, b}}));
    QCOMPARE(store.undeliveredCount(), 1);
    // The same id twice is refused: a minute is one minute.
    QVERIFY(!store.append(second, b));
    // The refused duplicate leaves the count at three.
    QCOMPARE(store.minutes().size(), 3);
}

void TestProgress::classSettings_data()
{
    QTest::addColumn<QString>("ini");     // empty: no file
    QTest::addColumn<QString>("service"); // what is configured
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // a part of what standard error says
    QTest::newRow("no file") << "" << "" << "" << "";
    QTest::newRow("no class group") << "[other]\nservice=klas\n" << "" << "" << "";
    QTest::newRow("a class") << "[class]\nservice=hoofdrekenen\nname=groep 4b\n" << "hoofdrekenen" << "groep 4b" << "";
    QTest::newRow("a quoted name") << "[class]\nservice=klas\nname=\"groep 4; b\"\n" << "klas" << "groep 4; b" << "";
    QTest::newRow("no name") << "[class]\nservice=klas\n" << "" << "" << "needs both a service and a name";
    // A service value with a space and more is refused: service and name come back empty, with a
    // problem.
    QTest::newRow("a service that is more") << "[class]\nservice=klas host=elders.example\nname=groep 4b\n" << ""
                                            << "" << "may hold only letters";
    QTest::newRow("a name too long") << QStringLiteral("[class]\nservice=klas\nname=%1\n").arg(QString(201, u'x')) << ""
                                     << "" << "longer than 200 characters";
}

// The class comes from hoofdrekenen/hoofdrekenen.conf in the first folder of
// XDG_CONFIG_DIRS that has it.
void TestProgress::classSettings()
{
    QFETCH(QString, ini);
    QFETCH(QString, service);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    // The first folder stays empty and the second holds the file, so the reading must go on past a
    // folder without it.
    const QString first = dir_->filePath(QStringLiteral("etc-first")), second = dir_->filePath(QStringLiteral("etc-second"));
    QDir().mkpath(first);
    QDir().mkpath(second + QLatin1String("/hoofdrekenen"));
    if (!ini.isEmpty()) {
        QFile f(second + QLatin1String("/hoofdrekenen/hoofdrekenen.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
    }
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    // XDG_CONFIG_DIRS is restored right after the read, before any check can stop the test.
    qputenv("XDG_CONFIG_DIRS", (first + u':' + second).toUtf8());
    const ClassSettings s = readClassSettings();
    qputenv("XDG_CONFIG_DIRS", saved);
    QCOMPARE(s.service, service);
    QCOMPARE(s.name, name);
    // configured is true exactly when a service was read.
    QCOMPARE(s.configured(), !service.isEmpty());
    QVERIFY2(problem.isEmpty() ? s.problem.isEmpty() : s.problem.contains(problem), qPrintable(s.problem));
}

void TestProgress::tableRows()
{
    QList<RecordedMinute> minutes = fixtureMinutes();
    std::reverse(minutes.begin(), minutes.end()); // the order of the input does not matter
    const QList<DrillRow> rows = drillRows(minutes);
    QCOMPARE(rows.size(), 3);
    // In the order of the catalogue: the timed additions, the subtractions, then the
    // place-value drills.
    QCOMPARE(rows[0].drill, QStringLiteral("train40"));
    QCOMPARE(rows[0].caption, QStringLiteral("TE tot 40 (plus)"));
    // All six train40 minutes count; last and best are both 21, from the final minute.
    QCOMPARE(rows[0].minutes, 6);
    QCOMPARE(rows[0].last, 21);
    QCOMPARE(rows[0].best, 21);
    // The last five train40 minutes in time order are 12, 15, 11, 18 and 21: 77 / 5 = 15.4, which
    // the overview shows as "15,4".
    QCOMPARE(rows[0].averageOfLastFive, (12 + 15 + 11 + 18 + 21) / 5.0);
    // The stray trailing space of the stored judgement is gone.
    QCOMPARE(rows[0].lastJudgement, QStringLiteral("Dat is turbosnel"));
    QCOMPARE(rows[0].lastBand, 3);
    QCOMPARE(rows[1].caption, QStringLiteral("TE tot 40 (min)"));
    QCOMPARE(rows[1].minutes, 1);
    QCOMPARE(rows[1].averageOfLastFive, 5.0);
    QCOMPARE(rows[2].caption, QStringLiteral("T - E = TE"));
    QCOMPARE(rows[2].best, 21);
}

void TestProgress::plotAndThresholds_data()
{
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QList<double>>("limits");
    QTest::addColumn<QString>("super");
    // The standard limits fall by 3 from 24 to 6; the lowered drill's limits are 21, 19, 16, 13,
    // 10, 7 and 4.
    QTest::newRow("standard") << "train40" << QList<double>{24, 21, 18, 15, 12, 9, 6} << "Dat is SUPER";
    QTest::newRow("lowered") << "frmminsom100" << QList<double>{21, 19, 16, 13, 10, 7, 4} << "dat is SUPER";
}

void TestProgress::plotAndThresholds()
{
    QFETCH(QString, drill);
    QFETCH(QList<double>, limits);
    QFETCH(QString, super);
    const QList<ThresholdLine> lines = thresholdLines(drill);
    QList<double> scores;
    for (const ThresholdLine &l : lines)
        scores << l.score;
    QCOMPARE(scores, limits);
    // The text of the top line depends on the drill; the two differ in capitals only.
    QCOMPARE(lines[0].text, super);
    QCOMPARE(lines[0].colour, QColor(0, 255, 0));
    QCOMPARE(lines[3].colour, QColor(0, 0, 255)); // from L6 up the pencil is blue
    QCOMPARE(lines[4].colour, QColor(255, 255, 0));
    QCOMPARE(lines[6].colour, QColor(255, 0, 0));

    // Only train40 minutes are plotted, in time order: six of Eva's eight minutes.
    const QList<PlotPoint> points = plotSeries(fixtureMinutes(), QStringLiteral("train40"));
    QList<int> right;
    for (const PlotPoint &p : points)
        right << p.rightAnswers;
    QCOMPARE(right, (QList<int>{8, 12, 15, 11, 18, 21}));
    QCOMPARE(points.first().at, at("2025-03-03T08:00:00+01:00"));
    QCOMPARE(points.last().band, 3);
}

void TestProgress::minutesPerDay()
{
    // Fourteen days ending on the given day, so the first lies thirteen days before it.
    const QList<DayTotal> days = progress::minutesPerDay(fixtureMinutes(), QDate(2025, 3, 18), 14);
    QCOMPARE(days.size(), 14);
    QCOMPARE(days.first().day, QDate(2025, 3, 5));
    QCOMPARE(days.last().day, QDate(2025, 3, 18));
    // Every drill counts: the last day holds the one frmminsom100 minute and the day before it the
    // two train40 minutes.
    QList<int> counts;
    for (const DayTotal &d : days)
        counts << d.minutes;
    // 3 and 4 March lie before the window.
    QCOMPARE(counts, (QList<int>{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 1}));
}

void TestProgress::csvText()
{
    QList<RecordedMinute> minutes{fixtureMinutes()[0], fixtureMinutes()[7]};
    // A child name starting with '=' and holding ';' and quotes: the expected field gets a leading
    // apostrophe, is quoted, and has its quotes doubled, giving "'=Jan; ""Jr""".
    minutes[1].child = QStringLiteral("=Jan; \"Jr\"");
    const QByteArray text = csv(minutes);
    // The text must open with the three bytes checked here; mid(3) skips them in the comparison
    // below.
    QVERIFY(text.startsWith("\xEF\xBB\xBF"));
    // Times in local time: the tests run with TZ unset; compare with what the
    // local clock says of the fixture's moments.
    const auto local = [](const char *iso) {
        // The expected times are made with the same local clock the CSV uses.
        const QDateTime t = at(QString::fromLatin1(iso)).toLocalTime();
        return t.toString(QStringLiteral("yyyy-MM-dd;HH:mm:ss"));
    };
    // Fields are separated by ';' and rows end in CRLF; the leading space of " Nog wat oefenen" is
    // dropped.
    const QString expected =
        QStringLiteral("Datum;Tijd;Leerling;Oefening;Venster;Juist;Oordeel;Band;Gemaakte oefeningen\r\n")
        + local("2025-03-03T08:00:00+01:00") + QStringLiteral(";Eva;TE tot 40 (plus);train40;8;Nog wat oefenen;8;0\r\n")
        + local("2025-03-18T08:00:00+01:00")
        + QStringLiteral(";\"'=Jan; \"\"Jr\"\"\";T - E = TE;frmminsom100;21;dat is SUPER;2;0\r\n");
    QCOMPARE(QString::fromUtf8(text.mid(3)), expected);
}

void TestProgress::overviewWindow()
{
    {
        Store store(file_);
        QCOMPARE(store.open(), Store::Status::Open);
        for (const RecordedMinute &m : fixtureMinutes())
            QVERIFY(store.append(m));
        // Ward is a second child, so someone is left after Eva is removed.
        QVERIFY(store.append(minute(QStringLiteral("Ward"), QStringLiteral("train90"), 25, at("2025-03-18T09:00:00+01:00"), 1,
                                    QStringLiteral("Dat is SUPER "))));
    }
    OverviewWindow overview(file_);
    // Fixing today makes the day bars independent of the real date.
    overview.setToday(QDate(2025, 3, 18));
    QCOMPARE(overview.windowTitle(), QStringLiteral("Hoofdrekenen – resultaten"));
    QCOMPARE(overview.found(), QString());
    QCOMPARE(overview.childNames(), (QStringList{QStringLiteral("Eva"), QStringLiteral("Ward")}));
    overview.chooseChild(QStringLiteral("Eva"));
    QCOMPARE(overview.rows(), drillRows(fixtureMinutes()));
    auto *table = overview.findChild<QTableView *>(QStringLiteral("grdOefeningen"));
    QVERIFY(table);
    const QAbstractItemModel *shown = table->model();
    QCOMPARE(shown->rowCount(), 3);
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("TE tot 40 (plus)"));
    // Column 4 holds the average of the last five, 15.4, written with the Dutch decimal comma.
    QCOMPARE(shown->index(0, 4).data().toString(), QStringLiteral("15,4"));
    // The last judgement on its band's colours.
    const QModelIndex judgement = shown->index(0, DrillTableModel::judgementColumn);
    QCOMPARE(judgement.data().toString(), overview.rows()[0].lastJudgement);
    // The judgement cell's background is the colour of its band.
    QCOMPARE(judgement.data(Qt::BackgroundRole).value<QColor>(), bandColour(overview.rows()[0].lastBand));
    // The drill played last is plotted; a click on a row plots that drill.
    QCOMPARE(overview.drill(), QStringLiteral("frmminsom100"));
    table->setCurrentIndex(shown->index(0, 0));
    QCOMPARE(overview.drill(), QStringLiteral("train40"));
    QCOMPARE(overview.plot()->points(), plotSeries(fixtureMinutes(), QStringLiteral("train40")));
    // The day bars cover OverviewWindow::kDays days.
    QCOMPARE(overview.dayBars()->days().size(), OverviewWindow::kDays);

    const QString csvFile = dir_->filePath(QStringLiteral("eva.csv"));
    QVERIFY(overview.exportCsv(csvFile));
    QFile c(csvFile);
    QVERIFY(c.open(QIODevice::ReadOnly));
    // The exported CSV is byte for byte what csv gives for all of Eva's minutes.
    QCOMPARE(c.readAll(), csv(fixtureMinutes()));
    const QString pdfFile = dir_->filePath(QStringLiteral("eva.pdf"));
    QVERIFY(overview.exportPdf(pdfFile));
    QFile pdf(pdfFile);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The file starts with the PDF header and is over 2000 bytes.
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 2000);

    // Removing asks first; "Nee" keeps everything.
    QTimer::singleShot(0, [] {
        // The timer fires inside the question box's own event loop, while removeChild still waits
        // for an answer; the box must name Eva.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(box->text().contains(QLatin1String("Eva")));
        box->button(QMessageBox::No)->click();
    });
    // With No, removeChild returns false and both children remain.
    QVERIFY(!overview.removeChild(true));
    QCOMPARE(overview.childNames().size(), 2);
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(QMessageBox::Yes)->click();
    });
    // With Yes, Eva goes and only Ward's one minute is left in the file.
    QVERIFY(overview.removeChild(true));
    QCOMPARE(overview.childNames(), QStringList{QStringLiteral("Ward")});
    Store store(file_);
    QCOMPARE(store.open(), Store::Status::Open);
    QCOMPARE(store.minutes().size(), 1);
    // Nothing of the removed child is left in the file's bytes.
    store.close();
    // A judgement text only Eva had must be absent from the raw bytes, so removal has to leave no
    // readable copy behind in the file.
    QFile raw(file_);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("Dat gaat al aardig"));
}

void TestProgress::writeDamagedRecord(qint64 from, qint64 bytes)
{
    {
        Store store(file_);
        QCOMPARE(store.open(), Store::Status::Open);
        // 300 minutes make the file large enough for the damage ranges the tests use.
        for (int i = 0; i < 300; ++i)
            QVERIFY(store.append(minute(QStringLiteral("Daan"), QStringLiteral("train40"), i % 30,
                                        at("2025-03-03T08:15:00+01:00").addSecs(i * 70))));
    }
    // The write-ahead log must be empty or gone, so everything sits in the main file the damage
    // hits.
    QVERIFY(!QFileInfo::exists(file_ + QLatin1String("-wal")) || QFileInfo(file_ + QLatin1String("-wal")).size() == 0);
    QFile f(file_);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The file must reach past the end of the damage, so the bytes are overwritten rather than
    // appended.
    QVERIFY(f.size() > from + bytes);
    f.seek(from);
    // The range is filled with one fixed byte value.
    f.write(QByteArray(bytes, '\x5a'));
}

void TestProgress::overviewOfADamagedRecord()
{
    // One block of 4096 bytes, three blocks in, is overwritten.
    writeDamagedRecord(4096 * 3, 4096);
    if (QTest::currentTestFailed())
        return;
    const QByteArray original = hashOf(file_);

    OverviewWindow overview(file_);
    // found reports the damage in Dutch.
    QVERIFY2(overview.found().startsWith(QLatin1String("Het bestand met resultaten is beschadigd")),
             qPrintable(overview.found()));
    auto *melding = overview.findChild<QLabel *>(QStringLiteral("lblMelding"));
    // The message label is shown and holds the same text as found.
    QVERIFY(melding && !melding->isHidden());
    QCOMPARE(melding->text(), overview.found());
    // The remove button is off, and removeChild refuses as well.
    QVERIFY(!overview.findChild<QPushButton *>(QStringLiteral("cmdWissen"))->isEnabled());
    QVERIFY(!overview.removeChild(false));
    // Read, not changed, and not moved aside: that is the trainer's business.
    QCOMPARE(hashOf(file_), original);
    // No damaged copy is made: the overview only reads.
    QCOMPARE(QDir(QFileInfo(file_).absolutePath()).entryList({QStringLiteral("*beschadigd*")}, QDir::Files), QStringList());
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
