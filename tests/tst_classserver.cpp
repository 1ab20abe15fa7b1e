// The class's server, against a real PostgreSQL that tests/classserver.sh starts:
// trainers of several computers deliver their minutes, the server is stopped and
// killed while they do, the trainer is killed between the server's commit and its
// own mark, the server refuses or holds a lock, the roles are tried for what they
// may not do, odd names go through, passwords stay in libpq's files, and a school
// of thirty computers delivers at once. After each: every minute arrives exactly
// once, the computer's record is whole, and the drill never waited.
#include "progress/classlistwindow.h"
#include "catalogue/judgement.h"
#include "progress/charts.h"
#include "progress/classgrid.h"
#include "progress/classserver.h"
#include "progress/overviewwindow.h"
#include "progress/store.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

using namespace progress;

namespace {

QString writer()
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/class_writer");
}

// The longest a tick of the drill may take on the window's thread: far above what
// a tick costs, far below any wait for a server (a connect timeout, a lock).
constexpr qint64 kTickNeverWaited = 1000;

struct Run
{
    int exitCode = -1;
    QString out, err;
    bool delivered() const { return out.contains(QLatin1String("\ndelivered\n")) || out.startsWith(QLatin1String("delivered\n")); }
    qint64 longestTick() const
    {
        const qsizetype at = out.lastIndexOf(QLatin1String("longest tick "));
        return at < 0 ? -1 : out.mid(at + 13).section(u'\n', 0, 0).toLongLong();
    }
};

// A computer of the school: its own data folder (and so its own record), the
// system settings that name the class and its service.
struct Computer
{
    QString name, home, config;
    Computer(const QString &root, const QString &computer, const QString &service, const QString &className)
        : name(computer), home(root + u'/' + computer + QLatin1String("/data")),
          config(root + u'/' + computer + QLatin1String("/xdg"))
    {
        QDir().mkpath(home);
        setClass(service, className);
    }
    void setClass(const QString &service, const QString &className) const
    {
        QDir().mkpath(config + QLatin1String("/hoofdrekenen"));
        QFile f(config + QLatin1String("/hoofdrekenen/hoofdrekenen.conf"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[class]\n");
        // QSettings writes the value as the program reads it, quotes and all.
        f.close();
        QSettings ini(f.fileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("class/service"), service);
        ini.setValue(QStringLiteral("class/name"), className);
    }
    QString record() const { return home + QLatin1String("/hoofdrekenen/resultaten.sqlite"); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), config);
        return env;
    }
    void start(QProcess &p, const QStringList &arguments) const
    {
        p.setProcessEnvironment(environment());
        p.start(writer(), QStringList{QStringLiteral("--computer"), name} + arguments);
    }
};

QStringList &allErrors()
{
    static QStringList e;
    return e;
}

Run finish(QProcess &p, int seconds = 120)
{
    Run r;
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    allErrors() << r.err;
    return r;
}

Run play(const Computer &c, const QStringList &arguments, int seconds = 120)
{
    QProcess p;
    c.start(p, arguments);
    return finish(p, seconds);
}

bool server(const QString &command)
{
    return QProcess::execute(qEnvironmentVariable("CLASS_SERVER"), {command}) == 0;
}

// A connection through a service, as the program makes it.
struct Connection
{
    QString name;
    explicit Connection(const QString &service)
        : name(QStringLiteral("test-%1-%2").arg(service).arg(QRandomGenerator::global()->generate()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(QStringLiteral("service=") + service);
        db.open();
    }
    ~Connection()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    bool isOpen() const { return QSqlDatabase::database(name, false).isOpen(); }
    QString error() const { return QSqlDatabase::database(name, false).lastError().text(); }
    // The first value of the statement, bound values in order; an invalid value
    // and the SQLSTATE in `state` on failure.
    QVariant value(const QString &sql, const QVariantList &bound = {}, QString *state = nullptr) const
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        // Statements that take no values are not prepared: the server prepares only
        // queries and changes of rows.
        if (!bound.isEmpty())
            q.prepare(sql);
        for (const QVariant &v : bound)
            q.addBindValue(v);
        if (!(bound.isEmpty() ? q.exec(sql) : q.exec())) {
            qInfo("%s", qPrintable(q.lastError().text()));
            if (state)
                *state = q.lastError().nativeErrorCode();
            return {};
        }
        if (state)
            state->clear();
        return q.next() ? q.value(0) : QVariant(true);
    }
};

// The administrator's connection, made again after the server was stopped or killed.
Connection &admin()
{
    static Connection c(QStringLiteral("klas-admin"));
    QSqlDatabase db = QSqlDatabase::database(c.name, false);
    QSqlQuery alive(db);
    if (!alive.exec(QStringLiteral("SELECT 1"))) {
        db.close();
        db.open();
    }
    return c;
}

// The rows of the class in the table, or of one name in it (the column `name`).
int rowsOn(const QString &table, const QString &column, const QString &className, const QString &name)
{
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE class_name = ?").arg(table);
    return admin()
        .value(name.isNull() ? sql : sql + QStringLiteral(" AND %1 = ?").arg(column),
               name.isNull() ? QVariantList{className} : QVariantList{className, name})
        .toInt();
}

int onServer(const QString &className, const QString &child = {})
{
    return rowsOn(QStringLiteral("judged_minute"), QStringLiteral("child"), className, child);
}

// The administrator applies klas.sql: psql's exit status and what it said.
std::pair<int, QString> applyKlasSql()
{
    QProcess psql;
    psql.start(QStringLiteral("psql"), {QStringLiteral("service=klas-admin"), QStringLiteral("-X"), QStringLiteral("-q"),
                                        QStringLiteral("-f"), qEnvironmentVariable("HOOFDREKENEN_KLAS_SQL")});
    psql.waitForFinished(30000);
    return std::make_pair(psql.exitCode(), QString::fromUtf8(psql.readAllStandardError()));
}

// The computer's record: its minutes, how many are marked delivered, and its check.
struct Local
{
    int minutes = -1, delivered = -1;
    QString check;
};

Local local(const Computer &c)
{
    Local l;
    const QString name = QStringLiteral("local-%1").arg(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(c.record());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*), count(delivered) FROM minute")) && q.next())
                l.minutes = q.value(0).toInt(), l.delivered = q.value(1).toInt();
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                l.check = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return l;
}

// What the program said on standard error (not the toolkit's notes).
QString said(const QString &err)
{
    QStringList lines;
    for (const QString &line : err.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("hoofdrekenen:")))
            lines << line;
    return lines.join(u'\n');
}

// The lines the program said on standard error, each at most once.
void toldOnce(const QString &err)
{
    QStringList seen;
    for (const QString &line : err.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("hoofdrekenen:")))
            continue;
        QVERIFY2(!seen.contains(line), qPrintable(QStringLiteral("said twice: ") + line));
        seen << line;
    }
}

} // namespace

class TestClassServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void endToEnd();
    void overviewWithoutTheClass_data();
    void overviewWithoutTheClass();
    void serverFaults_data();
    void serverFaults();
    void killedBetweenCommitAndMark();
    void refusals_data();
    void refusals();
    void aRefusedValueHoldsUpNothing();
    void schemaIsRerunnableAndGuarded();
    void rolesAreEnforced_data();
    void rolesAreEnforced();
    void namesAsTyped_data();
    void namesAsTyped();
    void passwordsStayInLibpqFiles();
    void schoolAtOnce();

    void classListFromAFile();
    void classListRenameKeepsTheMinutes();
    void classListRemove_data();
    void classListRemove();
    void classListFromSchemaVersion1();
    void classListWithoutTheServer();
    void classGridFromTheServer_data();
    void classGridFromTheServer();

    void aChildPicksHerName();

private:
    QTemporaryDir dir_;
};

void TestClassServer::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("CLASS_SERVER"))
        QSKIP("run through tests/classserver.sh, which starts the server");
    QVERIFY(dir_.isValid());
    QVERIFY2(admin().isOpen(), qPrintable(admin().error()));
}

void TestClassServer::cleanupTestCase()
{
    if (qEnvironmentVariableIsEmpty("CLASS_SERVER"))
        return;
    // No password in anything the program said, nor in the server's log.
    QFile pass(qEnvironmentVariable("PGPASSFILE"));
    QVERIFY(pass.open(QIODevice::ReadOnly));
    QFile log(qEnvironmentVariable("CLASS_SERVER_LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString said = allErrors().join(u'\n') + QString::fromUtf8(log.readAll());
    for (const QByteArray &line : pass.readAll().split('\n'))
        if (!line.isEmpty())
            QVERIFY(!said.contains(QString::fromUtf8(line.split(':').last())));
}

// Two computers, three children, minutes from both; the teacher's overview of the
// class shows every minute once.
void TestClassServer::endToEnd()
{
    const QString cls = QStringLiteral("groep 4b");
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Noor'), (?, 'Eva')"), {cls, cls}).isValid());
    const Computer one(dir_.path(), QStringLiteral("lokaal-1"), QStringLiteral("klas"), cls);
    const Computer two(dir_.path(), QStringLiteral("lokaal-2"), QStringLiteral("klas"), cls);
    const QStringList wait{QStringLiteral("--wait-delivered"), QStringLiteral("30")};
    // Both computers at once, twice, with another child each time.
    const QList<std::tuple<QString, int, QString, int>> rounds{
        {QStringLiteral("Eva"), 3, QStringLiteral("Sem"), 2},
        {QStringLiteral("Daan"), 2, QStringLiteral("Eva"), 1},
    };
    for (const auto &[first, firstMinutes, second, secondMinutes] : rounds) {
        QProcess a, b;
        one.start(a, QStringList{QStringLiteral("--child"), first, QStringLiteral("--minutes"), QString::number(firstMinutes)} + wait);
        two.start(b, QStringList{QStringLiteral("--child"), second, QStringLiteral("--minutes"), QString::number(secondMinutes)} + wait);
        const Run ra = finish(a), rb = finish(b);
        QVERIFY2(ra.delivered() && ra.exitCode == 0, qPrintable(ra.out + ra.err));
        QVERIFY2(rb.delivered() && rb.exitCode == 0, qPrintable(rb.out + rb.err));
        QCOMPARE(said(ra.err), QString());
        QCOMPARE(said(rb.err), QString());
    }
    QCOMPARE(onServer(cls), 8);
    QCOMPARE(admin().value(QStringLiteral("SELECT count(DISTINCT id) FROM judged_minute WHERE class_name = ?"), {cls}).toInt(), 8);
    QCOMPARE(admin().value(QStringLiteral("SELECT count(*) FROM judged_minute WHERE class_name = ? AND computer = 'lokaal-2'"), {cls}).toInt(), 3);
    QCOMPARE(local(one).minutes, 5);
    QCOMPARE(local(one).delivered, 5);
    QCOMPARE(local(two).delivered, 3);

    OverviewWindow overview(QString(), ClassSettings{QStringLiteral("klas-juf"), cls, {}, {}});
    QVERIFY2(overview.showsClass(), qPrintable(overview.found()));
    QCOMPARE(overview.childNames(), (QStringList{QStringLiteral("Daan"), QStringLiteral("Eva"), QStringLiteral("Noor"), QStringLiteral("Sem")}));
    const QList<int> expected{2, 4, 0, 2};
    for (int i = 0; i < expected.size(); ++i) {
        overview.chooseChild(overview.childNames()[i]);
        int shown = 0;
        for (const DrillRow &row : overview.rows())
            shown += row.minutes;
        QCOMPARE(shown, expected[i]);
    }
    // The CSV of Eva holds her four minutes, from both computers.
    overview.chooseChild(QStringLiteral("Eva"));
    const QString csvFile = dir_.filePath(QStringLiteral("eva.csv"));
    QVERIFY(overview.exportCsv(csvFile));
    QFile csv(csvFile);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll().count("\r\n"), 1 + 4);
    // The program's own overview on the teacher's computer reads the class too.
    const Computer teacher(dir_.path(), QStringLiteral("teacher"), QStringLiteral("klas-juf"), cls);
    QProcess program;
    QProcessEnvironment env = teacher.environment();
    env.insert(QStringLiteral("HOOFDREKENEN_FIRST_FRAME"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HOOFDREKENEN_BINARY), {QStringLiteral("--overzicht")});
    const Run shown = finish(program, 30);
    QCOMPARE(shown.exitCode, 0);
    QVERIFY2(shown.out.startsWith(QLatin1String("first frame")), qPrintable(shown.out + shown.err));
    QCOMPARE(said(shown.err), QString());
    // A parent's right: Eva's minutes are removed on the server.
    QVERIFY(overview.removeChild(false));
    QCOMPARE(onServer(cls, QStringLiteral("Eva")), 0);
    QCOMPARE(onServer(cls), 4);
}

void TestClassServer::overviewWithoutTheClass_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("said");
    QTest::newRow("the server is stopped") << "klas-juf" << true << "De server van de klas is niet te bereiken.";
    QTest::newRow("a trainer's account") << "klas" << false << "laat deze gebruiker niet binnen of niet lezen";
}

// The overview says plainly when it cannot read the class, and shows what this
// computer has; on a trainer's account the server shows no one's minutes.
void TestClassServer::overviewWithoutTheClass()
{
    QFETCH(QString, service);
    QFETCH(bool, stopped);
    QFETCH(QString, said);
    const QString file = dir_.filePath(QStringLiteral("overview-%1/resultaten.sqlite").arg(stopped));
    {
        Store store(file);
        QCOMPARE(store.open(), Store::Status::Open);
        RecordedMinute m;
        m.at = QDateTime::currentDateTime();
        m.child = QStringLiteral("Pien");
        m.drill = QStringLiteral("train40");
        m.caption = QStringLiteral("TE tot 40");
        m.judgement = QStringLiteral(" Dat is prima");
        m.band = 5;
        QVERIFY(store.append(m, Stamp::fresh(QStringLiteral("groep 4b"))));
    }
    if (stopped)
        QVERIFY(server(QStringLiteral("stop")));
    OverviewWindow overview(file, ClassSettings{service, QStringLiteral("groep 4b"), {}, {}});
    if (stopped)
        QVERIFY(server(QStringLiteral("start")));
    QVERIFY(!overview.showsClass());
    QVERIFY2(overview.found().contains(said), qPrintable(overview.found()));
    QVERIFY(overview.found().contains(QLatin1String("Hieronder staat wat deze computer zelf bewaard heeft.")));
    QCOMPARE(overview.childNames(), QStringList{QStringLiteral("Pien")});
}

void TestClassServer::serverFaults_data()
{
    QTest::addColumn<QString>("fault");    // "stop" (pg_ctl stop -m immediate) or "kill" (SIGKILL to the postmaster)
    QTest::addColumn<int>("faultAfter");   // after this minute is written; 0: before the trainer starts
    QTest::addColumn<int>("restartAfter"); // after this minute; 0: two seconds after the last
    QTest::newRow("stopped before") << "stop" << 0 << 3;
    QTest::newRow("stopped during") << "stop" << 2 << 4;
    QTest::newRow("postmaster killed during") << "kill" << 2 << 4;
    QTest::newRow("stopped after the last minute") << "stop" << 6 << 0;
    QTest::newRow("postmaster killed after the last minute") << "kill" << 6 << 0;
}

void TestClassServer::serverFaults()
{
    QFETCH(QString, fault);
    QFETCH(int, faultAfter);
    QFETCH(int, restartAfter);
    const QString cls = QStringLiteral("fault: ") + QString::fromUtf8(QTest::currentDataTag());
    const Computer c(dir_.path(), QStringLiteral("fault-%1").arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-')),
                     QStringLiteral("klas"), cls);
    struct Restart
    {
        bool needed = false;
        ~Restart()
        {
            if (needed)
                server(QStringLiteral("start"));
        }
    } restart;
    if (faultAfter == 0) {
        QVERIFY(server(fault));
        restart.needed = true;
    }
    QProcess p;
    c.start(p, {QStringLiteral("--child"), QStringLiteral("Lotte"), QStringLiteral("--minutes"), QStringLiteral("6"),
                QStringLiteral("--pause-ms"), QStringLiteral("400"), QStringLiteral("--wait-delivered"), QStringLiteral("40")});
    QByteArray out;
    int written = 0;
    QElapsedTimer faulted;
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(50);
        out += p.readAllStandardOutput();
        const int now = int(out.count("written "));
        for (int n = written + 1; n <= now; ++n) {
            if (n == faultAfter) {
                QVERIFY(server(fault));
                restart.needed = true;
                faulted.start();
            }
            if (n == restartAfter) {
                QVERIFY(server(QStringLiteral("start")));
                restart.needed = false;
            }
        }
        written = now;
        if (restart.needed && restartAfter == 0 && faulted.isValid() && faulted.elapsed() > 2000) {
            QVERIFY(server(QStringLiteral("start")));
            restart.needed = false;
        }
    }
    Run r = finish(p);
    r.out.prepend(QString::fromUtf8(out));
    if (restart.needed) {
        // Stopped after the last minute had arrived: nothing was left to wait for.
        QVERIFY(server(QStringLiteral("start")));
        restart.needed = false;
    }
    QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    QCOMPARE(onServer(cls), 6);
    QCOMPARE(admin().value(QStringLiteral("SELECT count(DISTINCT id) FROM judged_minute WHERE class_name = ?"), {cls}).toInt(), 6);
    const Local l = local(c);
    QCOMPARE(l.check, QStringLiteral("ok"));
    QCOMPARE(l.minutes, 6);
    QCOMPARE(l.delivered, 6);
    QVERIFY2(r.longestTick() >= 0 && r.longestTick() < kTickNeverWaited, qPrintable(r.out));
    toldOnce(r.err);
}

// The trainer dies after the server's commit and before its own mark: its record is
// held by another program, so the mark waits, and it is killed then. The next start
// delivers the same minutes again, which changes nothing.
void TestClassServer::killedBetweenCommitAndMark()
{
    const QString cls = QStringLiteral("commit before mark");
    const Computer c(dir_.path(), QStringLiteral("mark"), QStringLiteral("klas"), cls);
    QVERIFY(server(QStringLiteral("stop")));
    Run r = play(c, {QStringLiteral("--child"), QStringLiteral("Ties"), QStringLiteral("--minutes"), QStringLiteral("3")});
    QVERIFY(server(QStringLiteral("start")));
    QCOMPARE(local(c).minutes, 3);
    QCOMPARE(local(c).delivered, 0);
    {
        // Another program holds the record for writing.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(c.record());
        QVERIFY(db.open());
        QSqlQuery hold(db);
        QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QProcess p;
        c.start(p, {QStringLiteral("--child"), QStringLiteral("Ties"), QStringLiteral("--start-after"), QStringLiteral("0"),
                    QStringLiteral("--wait-delivered"), QStringLiteral("60")});
        QElapsedTimer waited;
        waited.start();
        while (onServer(cls) < 3 && waited.elapsed() < 20000)
            QThread::msleep(20);
        QCOMPARE(onServer(cls), 3); // committed on the server
        ::kill(pid_t(p.processId()), SIGKILL);
        finish(p);
        QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    QCOMPARE(local(c).delivered, 0); // and not marked
    r = play(c, {QStringLiteral("--child"), QStringLiteral("Ties"), QStringLiteral("--start-after"), QStringLiteral("0"),
                 QStringLiteral("--wait-delivered"), QStringLiteral("30")});
    QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    QCOMPARE(onServer(cls), 3);
    QCOMPARE(local(c).delivered, 3);
    QCOMPARE(local(c).check, QStringLiteral("ok"));
}

void TestClassServer::refusals_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("trouble"); // SQL for the server to make the trouble, run by the administrator
    QTest::addColumn<QString>("mend");
    QTest::addColumn<QString>("told");    // what standard error says, once
    QTest::newRow("wrong password") << "klas-fout" << "" << "" << "password authentication failed for user \"trainer_fout\"";
    QTest::newRow("a server the computer does not trust") << "klas-vreemd" << "" << "" << "certificate verify failed";
    QTest::newRow("no TLS") << "klas-zonder-tls" << "" << "" << "no encryption";
    QTest::newRow("role without rights") << "klas-zonder" << "" << "" << "permission denied for table klas_schema";
    const int newer = kClassSchemaVersion + 1;
    const QString back = QStringLiteral("UPDATE klas_schema SET version = %1, writers_from = 1").arg(kClassSchemaVersion);
    QTest::newRow("schema newer than the program")
        << "klas" << QStringLiteral("UPDATE klas_schema SET version = %1, writers_from = %1").arg(newer) << back
        << "which needs a newer program";
    QTest::newRow("schema newer, old trainers may write")
        << "klas" << QStringLiteral("UPDATE klas_schema SET version = %1").arg(newer) << back << "";
    QTest::newRow("no schema") << "klas" << "ALTER TABLE klas_schema RENAME TO klas_schema_away"
                               << "ALTER TABLE klas_schema_away RENAME TO klas_schema" << "has no class schema of this program";
}

// The server refuses, or knows a newer schema: the minutes stay on the computer,
// standard error says why once, the drill never waits; once the trouble is mended
// (or the right service given) every minute arrives once.
void TestClassServer::refusals()
{
    QFETCH(QString, service);
    QFETCH(QString, trouble);
    QFETCH(QString, mend);
    QFETCH(QString, told);
    const QString cls = QStringLiteral("refused: ") + QString::fromUtf8(QTest::currentDataTag());
    const Computer c(dir_.path(), QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'), service, cls);
    if (!trouble.isEmpty())
        QVERIFY(admin().value(trouble).isValid());
    Run r = play(c, {QStringLiteral("--child"), QStringLiteral("Fenna"), QStringLiteral("--minutes"), QStringLiteral("3"),
                     QStringLiteral("--start-after"), QStringLiteral("0"), QStringLiteral("--wait-delivered"),
                     told.isEmpty() ? QStringLiteral("20") : QStringLiteral("3")});
    if (!mend.isEmpty())
        QVERIFY(admin().value(mend).isValid());
    QVERIFY2(r.longestTick() >= 0 && r.longestTick() < kTickNeverWaited, qPrintable(r.out));
    QCOMPARE(r.exitCode, 0);
    if (told.isEmpty()) {
        QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
        QCOMPARE(said(r.err), QString());
        QCOMPARE(onServer(cls), 3);
        return;
    }
    QVERIFY2(r.out.contains(QLatin1String("undelivered 3")), qPrintable(r.out));
    QCOMPARE(r.err.count(QLatin1String("hoofdrekenen:")), 1);
    QVERIFY2(r.err.contains(told), qPrintable(r.err));
    QCOMPARE(onServer(cls), 0);
    QCOMPARE(local(c).minutes, 3);
    // Mended: the same record, the trainer's own service.
    c.setClass(QStringLiteral("klas"), cls);
    r = play(c, {QStringLiteral("--child"), QStringLiteral("Fenna"), QStringLiteral("--start-after"), QStringLiteral("0"),
                 QStringLiteral("--wait-delivered"), QStringLiteral("20")});
    QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    QCOMPARE(onServer(cls), 3);
    QCOMPARE(local(c).delivered, 3);
}

// A minute the server refuses for its values (here a rule an administrator added)
// stays on the computer and holds up none of the others.
void TestClassServer::aRefusedValueHoldsUpNothing()
{
    const QString cls = QStringLiteral("refused value");
    const Computer c(dir_.path(), QStringLiteral("refused-value"), QStringLiteral("klas"), cls);
    QVERIFY(admin().value(QStringLiteral("ALTER TABLE judged_minute ADD CONSTRAINT no_one CHECK (right_answers <> 1) NOT VALID")).isValid());
    // Minutes with 0, 1, 2, 3 right answers.
    const Run r = play(c, {QStringLiteral("--child"), QStringLiteral("Gijs"), QStringLiteral("--fill"), QStringLiteral("4"),
                           QStringLiteral("--start-after"), QStringLiteral("0"), QStringLiteral("--wait-delivered"), QStringLiteral("20")});
    QVERIFY(admin().value(QStringLiteral("ALTER TABLE judged_minute DROP CONSTRAINT no_one")).isValid());
    QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    QCOMPARE(onServer(cls), 3);
    QCOMPARE(said(r.err).count(QLatin1String("refuses a minute of Gijs for its values")), 1);
    QCOMPARE(local(c).minutes, 4);
}

// A lock the server holds (an administrator's long transaction) is waited for a
// while and given up; the minutes arrive once it is released. klas.sql runs again
// without harm and refuses to touch a newer schema.
void TestClassServer::schemaIsRerunnableAndGuarded()
{
    const QString cls = QStringLiteral("lock");
    const Computer c(dir_.path(), QStringLiteral("lock"), QStringLiteral("klas"), cls);
    // The administrator applies klas.sql while holding the minutes' table for 8 s:
    // longer than the trainer's lock timeout (5 s), so its first delivery gives up.
    QProcess lock;
    lock.start(QStringLiteral("psql"), {QStringLiteral("service=klas-admin"), QStringLiteral("-X"), QStringLiteral("-q"),
                                        QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")});
    QVERIFY(lock.waitForStarted());
    lock.write("BEGIN;\nLOCK TABLE judged_minute IN ACCESS EXCLUSIVE MODE;\nSELECT pg_sleep(8);\nCOMMIT;\n");
    QVERIFY(lock.waitForBytesWritten(5000));
    lock.closeWriteChannel();
    QElapsedTimer held;
    held.start();
    while (admin().value(QStringLiteral("SELECT count(*) FROM pg_locks WHERE mode = 'AccessExclusiveLock' AND relation = "
                                        "'judged_minute'::regclass")).toInt() == 0 && held.elapsed() < 10000)
        QThread::msleep(20);
    const Run r = play(c, {QStringLiteral("--child"), QStringLiteral("Bo"), QStringLiteral("--minutes"), QStringLiteral("2"),
                           QStringLiteral("--start-after"), QStringLiteral("0"), QStringLiteral("--wait-delivered"), QStringLiteral("30")});
    QVERIFY(lock.waitForFinished(30000));
    QCOMPARE(lock.exitCode(), 0);
    QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    QVERIFY2(r.err.contains(QLatin1String("too slow")), qPrintable(r.err + r.out + QString::fromUtf8(lock.readAll())));
    QVERIFY2(r.longestTick() >= 0 && r.longestTick() < kTickNeverWaited, qPrintable(r.out));
    QCOMPARE(onServer(cls), 2);
    toldOnce(r.err);

    const int before = onServer(cls);
    QCOMPARE(applyKlasSql().first, 0);
    QCOMPARE(onServer(cls), before);
    QCOMPARE(admin().value(QStringLiteral("SELECT version FROM klas_schema")).toInt(), kClassSchemaVersion);
    QVERIFY(admin().value(QStringLiteral("UPDATE klas_schema SET version = 9")).isValid());
    const auto [status, err] = applyKlasSql();
    QVERIFY(admin().value(QStringLiteral("UPDATE klas_schema SET version = ?"), {kClassSchemaVersion}).isValid());
    QVERIFY(status != 0);
    QVERIFY2(err.contains(QLatin1String("newer than this klas.sql")), qPrintable(err));
}

void TestClassServer::rolesAreEnforced_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("allowed");
    const QString add = QStringLiteral(
        "INSERT INTO judged_minute (id, at, at_offset, child, class_name, drill, caption, right_answers, judgement, band,"
        " exercises_made, computer) VALUES (gen_random_uuid(), now(), 3600, 'Rik', 'rechten', 'train40', 'TE tot 40', 5,"
        " 'x', 5, 5, 'c')");
    QTest::newRow("trainer adds a minute") << "klas" << add << true;
    QTest::newRow("trainer adds one again") << "klas" << QString(add).replace(QLatin1String("gen_random_uuid()"), QLatin1String("'00000000-0000-4000-8000-000000000001'")) + QStringLiteral(" ON CONFLICT DO NOTHING") << true;
    QTest::newRow("trainer names the conflict's column") << "klas" << add + QStringLiteral(" ON CONFLICT (id) DO NOTHING") << false;
    QTest::newRow("trainer reads minutes") << "klas" << "SELECT count(*) FROM judged_minute" << false;
    QTest::newRow("trainer reads one column") << "klas" << "SELECT child FROM judged_minute" << false;
    QTest::newRow("trainer changes minutes") << "klas" << "UPDATE judged_minute SET band = 1" << false;
    QTest::newRow("trainer deletes minutes") << "klas" << "DELETE FROM judged_minute" << false;
    QTest::newRow("trainer empties the table") << "klas" << "TRUNCATE judged_minute" << false;
    QTest::newRow("trainer overwrites on conflict") << "klas" << add + QStringLiteral(" ON CONFLICT (id) DO UPDATE SET band = 1") << false;
    QTest::newRow("trainer sets the arrival") << "klas" << QString(add).replace(QLatin1String("computer)"), QLatin1String("computer, arrived)")).replace(QLatin1String("'c')"), QLatin1String("'c', now())")) << false;
    QTest::newRow("trainer reads the class list") << "klas" << "SELECT count(*) FROM pupil" << true;
    QTest::newRow("trainer edits the class list") << "klas" << "INSERT INTO pupil VALUES ('rechten', 'Rik')" << false;
    QTest::newRow("trainer changes the schema") << "klas" << "UPDATE klas_schema SET writers_from = 1" << false;
    QTest::newRow("trainer makes a table") << "klas" << "CREATE TABLE stolen (x int)" << false;
    QTest::newRow("teacher reads minutes") << "klas-juf" << "SELECT count(*) FROM judged_minute" << true;
    QTest::newRow("teacher deletes minutes") << "klas-juf" << "DELETE FROM judged_minute WHERE class_name = 'rechten'" << true;
    QTest::newRow("teacher changes minutes") << "klas-juf" << "UPDATE judged_minute SET band = 1" << false;
    QTest::newRow("teacher adds minutes") << "klas-juf" << add << false;
    QTest::newRow("teacher edits the class list") << "klas-juf" << "INSERT INTO pupil VALUES ('rechten', 'Rik')" << true;
    QTest::newRow("teacher renames in the minutes") << "klas-juf" << "UPDATE judged_minute SET child = 'Rik' WHERE class_name = 'rechten'" << true;
    QTest::newRow("teacher moves minutes to another class") << "klas-juf" << "UPDATE judged_minute SET class_name = 'x'" << false;
    QTest::newRow("teacher sets a minute's arrival") << "klas-juf" << "UPDATE judged_minute SET arrived = now()" << false;
    QTest::newRow("trainer renames in the minutes") << "klas" << "UPDATE judged_minute SET child = 'Rik'" << false;
    QTest::newRow("trainer renames on the class list") << "klas" << "UPDATE pupil SET name = 'Rik'" << false;
    QTest::newRow("trainer removes from the class list") << "klas" << "DELETE FROM pupil" << false;
    QTest::newRow("a role without rights reads the class list") << "klas-zonder" << "SELECT count(*) FROM pupil" << false;
}

void TestClassServer::rolesAreEnforced()
{
    QFETCH(QString, service);
    QFETCH(QString, sql);
    QFETCH(bool, allowed);
    const Connection c(service);
    QVERIFY2(c.isOpen(), qPrintable(c.error()));
    QString state;
    const bool ran = c.value(sql, {}, &state).isValid();
    QCOMPARE(ran, allowed);
    if (!allowed)
        QCOMPARE(state, QStringLiteral("42501")); // insufficient privilege
}

void TestClassServer::namesAsTyped_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("stored");
    QTest::newRow("quotes") << "Sem \"de\" O'Brien" << "groep 'vier' \"b\"" << true;
    QTest::newRow("semicolon") << "Eva'); DROP TABLE judged_minute; --" << "groep; DELETE FROM pupil" << true;
    QTest::newRow("backslash") << "C:\\temp\\n \\' \\\\" << "groep\\4b" << true;
    QTest::newRow("emoji") << "Zoë 🦄 👩‍👧" << "groep 🐢" << true;
    QTest::newRow("200 characters") << QString(200, u'ä') << QString(200, u'k') << true;
    QTest::newRow("a child's name of 10,000 characters") << QString(10000, u'x') << "groep lang" << false;
    QTest::newRow("a class of 10,000 characters") << "Bas" << QString(10000, u'y') << false;
}

// Names go through the real trainer and come back from the server as typed, or are
// refused with one clear sentence and stay off the server.
void TestClassServer::namesAsTyped()
{
    QFETCH(QString, child);
    QFETCH(QString, className);
    QFETCH(bool, stored);
    const Computer c(dir_.path(), QStringLiteral("names-%1").arg(QTest::currentDataTag()[0] == 'a' ? QString::number(child.size()) : QString::fromUtf8(QTest::currentDataTag())),
                     QStringLiteral("klas"), className);
    Run r;
    if (child.size() > kLongestName) {
        // The program itself refuses such a name.
        QProcess p;
        p.setProcessEnvironment(c.environment());
        p.start(QStringLiteral(HOOFDREKENEN_BINARY), {QStringLiteral("--leerling"), child});
        r = finish(p, 30);
        QCOMPARE(r.exitCode, 2);
    } else {
        r = play(c, {QStringLiteral("--child"), child, QStringLiteral("--minutes"), QStringLiteral("1"),
                     QStringLiteral("--start-after"), QStringLiteral("0"), QStringLiteral("--wait-delivered"), QStringLiteral("20")});
    }
    if (stored) {
        QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
        QCOMPARE(admin().value(QStringLiteral("SELECT child FROM judged_minute WHERE class_name = ?"), {className}).toString(), child);
        ClassServer teacher(QStringLiteral("klas-juf"));
        QCOMPARE(teacher.children(className), QStringList{child});
        QCOMPARE(teacher.minutes(className, child).size(), 1);
        return;
    }
    // The command line says it in Dutch to whoever typed it; the system's settings in
    // English to their administrator.
    QVERIFY2(said(r.err).contains(child.size() > kLongestName ? QLatin1String("langer dan 200 tekens")
                                                               : QLatin1String("longer than 200 characters")),
             qPrintable(r.err));
    QCOMPARE(said(r.err).count(u'\n'), 0);
    QVERIFY(!r.delivered());
    QCOMPARE(admin().value(QStringLiteral("SELECT count(*) FROM judged_minute WHERE child = ? OR class_name = ?"), {child, className}).toInt(), 0);
    // The server refuses such a name by itself too, whoever sends it.
    const Connection trainer(QStringLiteral("klas"));
    QString state;
    QVERIFY(!trainer.value(QStringLiteral("INSERT INTO judged_minute (id, at, at_offset, child, class_name, drill, caption,"
                                          " right_answers, judgement, band, exercises_made, computer) VALUES"
                                          " (gen_random_uuid(), now(), 0, ?, ?, 'train40', 'TE tot 40', 1, 'x', 9, 1, 'c')"),
                           {child, className}, &state)
                 .isValid());
    QCOMPARE(state, QStringLiteral("23514")); // check_violation
}

// No password on the trainer's command line, in its environment, on its standard
// error (cleanupTestCase looks at every run's, and the server's log).
void TestClassServer::passwordsStayInLibpqFiles()
{
    const Computer c(dir_.path(), QStringLiteral("secret"), QStringLiteral("klas"), QStringLiteral("geheim"));
    QProcess p;
    c.start(p, {QStringLiteral("--child"), QStringLiteral("Jip"), QStringLiteral("--minutes"), QStringLiteral("3"),
                QStringLiteral("--pause-ms"), QStringLiteral("700"), QStringLiteral("--start-after"), QStringLiteral("0"),
                QStringLiteral("--wait-delivered"), QStringLiteral("20")});
    QVERIFY(p.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (onServer(QStringLiteral("geheim")) == 0 && waited.elapsed() < 20000)
        QThread::msleep(50);
    QVERIFY(onServer(QStringLiteral("geheim")) > 0); // connected, so libpq read its files
    QByteArray seen;
    for (const char *what : {"cmdline", "environ"}) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(p.processId()).arg(QLatin1String(what)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        seen += f.readAll();
    }
    const Run r = finish(p);
    QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    QFile pass(qEnvironmentVariable("PGPASSFILE"));
    QVERIFY(pass.open(QIODevice::ReadOnly));
    QCOMPARE(int(pass.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)), 0);
    for (const QByteArray &line : pass.readAll().split('\n'))
        if (!line.isEmpty())
            QVERIFY(!seen.contains(line.split(':').last()));
    QVERIFY(seen.contains("PGPASSFILE=")); // the file is named, its content is not
}

// A school: thirty computers, each with 200 minutes kept while the server was
// away, deliver at once into one server. All 6,000 arrive exactly once.
void TestClassServer::schoolAtOnce()
{
    constexpr int computers = 30, each = 200;
    const QString cls = QStringLiteral("school");
    QList<Computer> school;
    for (int i = 0; i < computers; ++i)
        school.append(Computer(dir_.path(), QStringLiteral("school-%1").arg(i), QStringLiteral("klas"), cls));
    // The backlog, kept while no delivery is tried.
    {
        std::vector<std::unique_ptr<QProcess>> fill;
        for (const Computer &c : school) {
            fill.push_back(std::make_unique<QProcess>());
            c.start(*fill.back(), {QStringLiteral("--child"), c.name, QStringLiteral("--fill"), QString::number(each),
                                   QStringLiteral("--start-after"), QStringLiteral("600000")});
        }
        for (auto &p : fill) {
            const Run r = finish(*p);
            QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        }
    }
    std::vector<std::unique_ptr<QProcess>> senders;
    for (const Computer &c : school) {
        senders.push_back(std::make_unique<QProcess>());
        c.start(*senders.back(), {QStringLiteral("--child"), c.name, QStringLiteral("--start-after"), QStringLiteral("0"),
                                  QStringLiteral("--wait-delivered"), QStringLiteral("120")});
    }
    for (auto &p : senders) {
        const Run r = finish(*p, 180);
        QVERIFY2(r.delivered(), qPrintable(r.out + r.err));
    }
    QCOMPARE(onServer(cls), computers * each);
    QCOMPARE(admin().value(QStringLiteral("SELECT count(DISTINCT id) FROM judged_minute WHERE class_name = ?"), {cls}).toInt(),
             computers * each);
    QCOMPARE(admin().value(QStringLiteral("SELECT count(DISTINCT computer) FROM judged_minute WHERE class_name = ?"), {cls}).toInt(),
             computers);
    for (const Computer &c : school)
        QCOMPARE(local(c).delivered, each);
}

namespace {

// The minutes of the child kept on a computer of the class and delivered.
bool delivered(const QString &root, const QString &className, const QString &child, int minutes)
{
    const Computer c(root, QStringLiteral("list-%1").arg(QRandomGenerator::global()->generate()), QStringLiteral("klas"),
                     className);
    const Run r = play(c, {QStringLiteral("--child"), child, QStringLiteral("--fill"), QString::number(minutes),
                           QStringLiteral("--start-after"), QStringLiteral("0"), QStringLiteral("--wait-delivered"),
                           QStringLiteral("20")});
    if (!r.delivered())
        qWarning("%s", qPrintable(r.out + r.err));
    return r.delivered();
}

int onClassList(const QString &className, const QString &name = {})
{
    return rowsOn(QStringLiteral("pupil"), QStringLiteral("name"), className, name);
}

// Answers the dialog that the next click or call opens and waits in, once it shows.
template <class Dialog, class Answer>
void whenAsked(Answer answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no %s was asked", Dialog::staticMetaObject.className());
            return;
        }
        answer(dialog);
        if (dialog->isVisible()) // a failed check in the answer leaves nothing waiting
            dialog->reject();
    });
}

ClassSettings teacherOf(const QString &className)
{
    return ClassSettings{QStringLiteral("klas-juf"), className, {}, {}};
}

} // namespace

// A list from the school's administration: shown first, written only when the
// teacher confirms, read back as written; the overview reads the class again when
// the list's window closes.
void TestClassServer::classListFromAFile()
{
    const QString cls = QStringLiteral("lijst uit een bestand");
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Sem')"), {cls}).isValid());
    const QString file = dir_.filePath(QStringLiteral("groep4b.csv"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBFRoepnaam;Tussenvoegsel;Achternaam\r\nEva;de;Vries\r\nDaan;;Jansen\r\nsem;;\r\n;;\r\neva;de;vries\r\n");
    }
    OverviewWindow overview(QString(), teacherOf(cls));
    auto *open = overview.findChild<QPushButton *>(QStringLiteral("cmdKlaslijst"));
    QVERIFY(open && open->isEnabled());
    open->click();
    auto *list = overview.findChild<ClassListWindow *>();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->names(), QStringList{QStringLiteral("Sem")});

    whenAsked<ImportPreviewDialog>([](ImportPreviewDialog *preview) {
        QCOMPARE(preview->addButton()->text(), QStringLiteral("2 namen &toevoegen"));
        preview->reject();
    });
    QVERIFY(!list->importFile(file));
    QCOMPARE(onClassList(cls), 1);

    whenAsked<ImportPreviewDialog>([](ImportPreviewDialog *preview) { preview->addButton()->click(); });
    QVERIFY(list->importFile(file));
    const QStringList expected{QStringLiteral("Daan Jansen"), QStringLiteral("Eva de Vries"), QStringLiteral("Sem")};
    QCOMPARE(list->names(), expected);
    QCOMPARE(sortedNames(ClassServer(QStringLiteral("klas-juf")).classList(cls)), expected);
    QCOMPARE(list->message(), QString());

    // The same file again adds nothing: nothing to confirm.
    whenAsked<ImportPreviewDialog>([](ImportPreviewDialog *preview) {
        QVERIFY(!preview->addButton()->isEnabled());
        preview->reject();
    });
    QVERIFY(!list->importFile(file));
    // A file of no names says so and shows nothing.
    const QString program = dir_.filePath(QStringLiteral("programma.csv"));
    {
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(500, '\0'));
    }
    QVERIFY(!list->importFile(program));
    QVERIFY2(list->message().startsWith(QLatin1String("Dit is geen tekstbestand met namen.")), qPrintable(list->message()));
    QCOMPARE(onClassList(cls), 3);
    // Another teacher put a child on the list since the window read it: not twice.
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Pien')"), {cls}).isValid());
    QVERIFY(!list->addChild(QStringLiteral("PIEN")));
    QCOMPARE(list->message(), QStringLiteral("Er staat al een Pien op de klaslijst. Kies een naam die nog niet op de lijst staat."));
    QCOMPARE(onClassList(cls), 4);

    list->accept();
    QCOMPARE(overview.childNames(), (QStringList{QStringLiteral("Daan Jansen"), QStringLiteral("Eva de Vries"),
                                                 QStringLiteral("Pien"), QStringLiteral("Sem")}));
}

// A renamed child keeps her minutes: the list and the minutes change together. A
// name that is another child's is refused, on the list or with minutes; minutes a
// computer had not delivered yet arrive under the old name.
void TestClassServer::classListRenameKeepsTheMinutes()
{
    const QString cls = QStringLiteral("hernoemen");
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Daan')"), {cls}).isValid());
    QVERIFY(delivered(dir_.path(), cls, QStringLiteral("Eva"), 3));
    QVERIFY(delivered(dir_.path(), cls, QStringLiteral("Sem"), 1)); // minutes, not on the list
    ClassListWindow list(teacherOf(cls));
    whenAsked<QInputDialog>([](QInputDialog *ask) {
        ask->setTextValue(QStringLiteral("Eva"));
        ask->accept();
    });
    list.findChild<QPushButton *>(QStringLiteral("cmdToevoegen"))->click();
    QCOMPARE(list.names(), (QStringList{QStringLiteral("Daan"), QStringLiteral("Eva")}));
    QCOMPARE(list.chosen(), QStringLiteral("Eva"));

    whenAsked<QInputDialog>([](QInputDialog *ask) {
        QCOMPARE(ask->textValue(), QStringLiteral("Eva"));
        ask->setTextValue(QStringLiteral("  Eva   de Vries "));
        ask->accept();
    });
    list.findChild<QPushButton *>(QStringLiteral("cmdHernoemen"))->click();
    QCOMPARE(list.message(), QString());
    QCOMPARE(list.names(), (QStringList{QStringLiteral("Daan"), QStringLiteral("Eva de Vries")}));
    QCOMPARE(onServer(cls, QStringLiteral("Eva de Vries")), 3);
    QCOMPARE(onServer(cls, QStringLiteral("Eva")), 0);
    QCOMPARE(onClassList(cls, QStringLiteral("Eva de Vries")), 1);
    QCOMPARE(ClassServer(QStringLiteral("klas-juf")).minutes(cls, QStringLiteral("Eva de Vries")).size(), 3);

    const QList<std::pair<QString, QString>> taken{
        {QStringLiteral("DAAN"), QStringLiteral("Er staat al een Daan op de klaslijst.")},
        {QStringLiteral("sem"), QStringLiteral("Er zijn al resultaten van een sem in deze klas")},
    };
    for (const auto &[to, said] : taken) {
        QVERIFY(!list.renameChild(QStringLiteral("Eva de Vries"), to));
        QVERIFY2(list.message().startsWith(said), qPrintable(list.message()));
        QCOMPARE(onServer(cls, QStringLiteral("Eva de Vries")), 3);
        QCOMPARE(onServer(cls, QStringLiteral("Sem")), 1);
        QCOMPARE(onClassList(cls), 2);
    }
    // A minute kept under the old name on a computer that had not delivered it.
    QVERIFY(delivered(dir_.path(), cls, QStringLiteral("Eva"), 1));
    QCOMPARE(ClassServer(QStringLiteral("klas-juf")).children(cls),
             (QStringList{QStringLiteral("Daan"), QStringLiteral("Eva"), QStringLiteral("Eva de Vries"), QStringLiteral("Sem")}));
}

void TestClassServer::classListRemove_data()
{
    QTest::addColumn<bool>("byKey"); // the Delete key on the list instead of the button
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("erase");
    QTest::newRow("cancelled") << false << false << true;
    QTest::newRow("the minutes kept") << false << true << false;
    QTest::newRow("the minutes erased too") << false << true << true;
    QTest::newRow("by the Delete key, erased too") << true << true << true;
}

// Taking a child off the list asks first; her minutes stay unless the teacher
// ticks their erasing too, and then go in the same transaction.
void TestClassServer::classListRemove()
{
    QFETCH(bool, byKey);
    QFETCH(bool, confirmed);
    QFETCH(bool, erase);
    const QString cls = QStringLiteral("van de lijst: ") + QString::fromUtf8(QTest::currentDataTag());
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Noor'), (?, 'Bo')"), {cls, cls}).isValid());
    QVERIFY(delivered(dir_.path(), cls, QStringLiteral("Noor"), 2));
    ClassListWindow list(teacherOf(cls));
    list.choose(QStringLiteral("Noor"));
    bool asked = false;
    whenAsked<QMessageBox>([&](QMessageBox *box) {
        asked = true;
        QCOMPARE(box->text(), QStringLiteral("Noor van de klaslijst halen?"));
        QVERIFY(box->checkBox() && !box->checkBox()->isChecked()); // keeping the minutes is the default
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->checkBox()->setChecked(erase);
        box->button(confirmed ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    if (byKey)
        QTest::keyClick(list.findChild<QListWidget *>(QStringLiteral("lstLeerlingen")), Qt::Key_Delete);
    else
        list.findChild<QPushButton *>(QStringLiteral("cmdVerwijderen"))->click();
    QVERIFY(asked);
    QCOMPARE(list.message(), QString());
    QCOMPARE(list.names().contains(QStringLiteral("Noor")), !confirmed);
    QCOMPARE(onClassList(cls, QStringLiteral("Noor")), confirmed ? 0 : 1);
    QCOMPARE(onClassList(cls, QStringLiteral("Bo")), 1);
    QCOMPARE(onServer(cls, QStringLiteral("Noor")), confirmed && erase ? 0 : 2);
}

// A database of version 1 takes this program's minutes and class list, and says
// that renaming waits for the new klas.sql; applied, it is version 2 that trainers
// of version 1 still deliver to, and the rename keeps the minutes.
void TestClassServer::classListFromSchemaVersion1()
{
    const QString cls = QStringLiteral("versie 1");
    const auto mended = qScopeGuard([] { applyKlasSql(); });
    // What version 1 left: its number, and no teacher's right to rename in the minutes.
    QVERIFY(admin().value(QStringLiteral("UPDATE klas_schema SET version = 1, writers_from = 1")).isValid());
    QVERIFY(admin().value(QStringLiteral("REVOKE UPDATE (child) ON judged_minute FROM hoofdrekenen_teacher")).isValid());
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Bo')"), {cls}).isValid());
    QVERIFY(delivered(dir_.path(), cls, QStringLiteral("Bo"), 2));
    ClassListWindow list(teacherOf(cls));
    QVERIFY(list.addChild(QStringLiteral("Fenna")));
    QVERIFY(!list.renameChild(QStringLiteral("Bo"), QStringLiteral("Bo de Wit")));
    QVERIFY2(list.message().contains(QLatin1String("klas.sql")), qPrintable(list.message()));
    QCOMPARE(onClassList(cls, QStringLiteral("Bo")), 1);
    QCOMPARE(onServer(cls, QStringLiteral("Bo")), 2);

    const auto [status, err] = applyKlasSql();
    QVERIFY2(status == 0, qPrintable(err));
    QCOMPARE(admin().value(QStringLiteral("SELECT version FROM klas_schema")).toInt(), 2);
    QCOMPARE(admin().value(QStringLiteral("SELECT writers_from FROM klas_schema")).toInt(), 1);
    QVERIFY2(list.renameChild(QStringLiteral("Bo"), QStringLiteral("Bo de Wit")), qPrintable(list.message()));
    QCOMPARE(onServer(cls, QStringLiteral("Bo de Wit")), 2);
    QCOMPARE(onServer(cls, QStringLiteral("Bo")), 0);
    QVERIFY(delivered(dir_.path(), cls, QStringLiteral("Fenna"), 1));
}

// The server away, or an account that may not change the list: one sentence, and
// nothing changed.
void TestClassServer::classListWithoutTheServer()
{
    const QString cls = QStringLiteral("zonder server");
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Jip')"), {cls}).isValid());
    {
        ClassListWindow list(teacherOf(cls));
        QCOMPARE(list.message(), QString());
        QVERIFY(server(QStringLiteral("stop")));
        auto restart = qScopeGuard([] { server(QStringLiteral("start")); });
        QVERIFY(!list.addChild(QStringLiteral("Janneke")));
        QCOMPARE(list.message(), QStringLiteral("Janneke is niet toegevoegd: de server van de klas is niet te bereiken."));
        QVERIFY(!list.renameChild(QStringLiteral("Jip"), QStringLiteral("Jip de Boer")));
        QCOMPARE(list.message(), QStringLiteral("De naam van Jip is niet veranderd: de server van de klas is niet te bereiken."));
        ClassListWindow away(teacherOf(cls));
        QCOMPARE(away.message(),
                 QStringLiteral("De klaslijst kan niet gelezen worden: de server van de klas is niet te bereiken."));
        QVERIFY(!away.findChild<QPushButton *>(QStringLiteral("cmdToevoegen"))->isEnabled());
        QVERIFY(!away.findChild<QPushButton *>(QStringLiteral("cmdInlezen"))->isEnabled());
        restart.dismiss();
        QVERIFY(server(QStringLiteral("start")));
    }
    // On a trainer's account the overview offers no class list, and the list
    // cannot be changed.
    OverviewWindow overview(dir_.filePath(QStringLiteral("trainer/resultaten.sqlite")),
                            ClassSettings{QStringLiteral("klas"), cls, {}, {}});
    QVERIFY(!overview.findChild<QPushButton *>(QStringLiteral("cmdKlaslijst"))->isEnabled());
    ClassListWindow trainer(ClassSettings{QStringLiteral("klas"), cls, {}, {}});
    QCOMPARE(trainer.names(), QStringList{QStringLiteral("Jip")});
    QVERIFY(!trainer.removeChild(QStringLiteral("Jip"), true));
    QCOMPARE(trainer.message(),
             QStringLiteral("Jip staat nog op de klaslijst: deze gebruiker mag de klaslijst op de server niet lezen of veranderen."));
    QCOMPARE(onClassList(cls), 1);
}

void TestClassServer::classGridFromTheServer_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("reads");
    QTest::newRow("the teacher") << "klas-juf" << true;
    QTest::newRow("a trainer") << "klas" << false;
    QTest::newRow("a role without rights") << "klas-zonder" << false;
}

// The class at a glance: the minutes a trainer delivered, summarised by the server
// per child and drill exactly as the record summarises its own, the class list's
// child without minutes in the grid and the attention list, and a click on a cell
// that shows the child's drill from the server. Only the teacher's role reads it.
void TestClassServer::classGridFromTheServer()
{
    QFETCH(QString, service);
    QFETCH(bool, reads);
    const QString cls = QStringLiteral("raster: ") + QString::fromUtf8(QTest::currentDataTag());
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Noor')"), {cls}).isValid());
    const QDate today(2025, 3, 21);
    // Eva last practised ten days ago; Sem's last three minutes of TE tot 40 were low.
    const struct
    {
        const char *child, *drill;
        int daysAgo;
        QList<int> bands; // oldest first, a minute a day
    } plans[] = {{"Eva", "train40", 14, {6, 5, 5, 4}}, {"Eva", "frmminsom100", 12, {9, 9, 8}},
                 {"Sem", "train40", 5, {3, 9, 8, 7}},  {"Sem", "teleen", 2, {2, 1}},
                 {"Daan", "mintrain40", 3, {7, 8}}};
    QList<ClassMinute> delivered;
    QList<RecordedMinute> minutes;
    for (const auto &plan : plans) {
        for (int i = 0; i < plan.bands.size(); ++i) {
            RecordedMinute m;
            m.at = QDateTime(today.addDays(-plan.daysAgo + i), QTime(10, 15), Qt::OffsetFromUTC, 3600);
            m.child = QLatin1String(plan.child);
            m.drill = QLatin1String(plan.drill);
            m.caption = captionOf(*findKind(m.drill));
            m.band = plan.bands[i];
            m.judgement = judgementRow(m.band, QStringLiteral("Dat is SUPER")).text;
            m.rightAnswers = 25 - 2 * m.band;
            minutes << m;
            delivered << ClassMinute{m, Stamp::fresh(cls)};
        }
    }
    ClassServer trainer(QStringLiteral("klas"));
    QVERIFY2(trainer.deliver(delivered), qPrintable(trainer.problem()));

    ClassServer reader(service);
    const QList<DrillSummary> read = reader.drillSummaries(cls);
    if (!reads) {
        QCOMPARE(reader.trouble(), ClassServer::Trouble::Refused);
        QCOMPARE(read, QList<DrillSummary>{});
        return;
    }
    QCOMPARE(reader.trouble(), ClassServer::Trouble::None);
    QCOMPARE(read, summarize(minutes));

    OverviewWindow overview(QString(), ClassSettings{service, cls, {}, {}});
    overview.setToday(today);
    QVERIFY2(overview.showsClass(), qPrintable(overview.found()));
    QVERIFY(overview.showsClassPage());
    ClassPage *page = overview.classPage();
    const QStringList children{QStringLiteral("Daan"), QStringLiteral("Eva"), QStringLiteral("Noor"), QStringLiteral("Sem")};
    QCOMPARE(page->grid().children(), children);
    int shown = 0;
    for (int r = 0; r < page->grid().rowCount(); ++r)
        for (int c = 0; c < page->grid().columnCount(); ++c)
            shown += page->grid().index(r, c).data().toInt();
    QCOMPARE(shown, minutes.size());
    QCOMPARE(page->attention()[0].lines,
             (QStringList{QStringLiteral("Eva – laatst op 11 maart 2025"), QStringLiteral("Noor – nog nooit")}));
    QCOMPARE(page->attention()[1].lines,
             (QStringList{QStringLiteral("Eva – T - E = TE"), QStringLiteral("Sem – TE tot 40 (plus)")}));
    const int column = int(findKind(QStringLiteral("train40")) - catalogue().data());
    page->chooseCell(page->grid().index(int(children.indexOf(QStringLiteral("Sem"))), column));
    QVERIFY(!overview.showsClassPage());
    QCOMPARE(overview.child(), QStringLiteral("Sem"));
    QCOMPARE(overview.drill(), QStringLiteral("train40"));
    QCOMPARE(overview.plot()->points().size(), 4);
    const QString pdf = dir_.filePath(QStringLiteral("raster.pdf"));
    QVERIFY(overview.exportClassPdf(pdf));
}

// "Wie ben jij?" on a school computer: the first start knows no class list and
// asks no one, but fetches the list and keeps it; the next start shows it and
// takes a name the server added meanwhile; with the server stopped the names come
// from the record. Every minute reaches the server under the name chosen.
void TestClassServer::aChildPicksHerName()
{
    const QString cls = QStringLiteral("groep 3 \"de Uilen\"; O'Neil");
    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Noor'), (?, 'Émile'), (?, 'sem')"), {cls, cls, cls})
                .isValid());
    const Computer c(dir_.path(), QStringLiteral("namen"), QStringLiteral("klas"), cls);
    auto choose = [&c](const QString &name, int minutes, int waitSeconds) {
        return play(c, {QStringLiteral("--choose"), name, QStringLiteral("--minutes"), QString::number(minutes),
                        QStringLiteral("--wait-delivered"), QString::number(waitSeconds)});
    };
    auto kept = [&c, &cls] {
        Store store(c.record(), Store::Mode::Overview);
        store.open();
        QStringList names = store.classList(cls);
        names.sort();
        return names;
    };

    const Run first = choose(QStringLiteral("Noor"), 1, 30);
    QVERIFY2(first.out.contains(QLatin1String("not asked")) && first.delivered(), qPrintable(first.out + first.err));
    QCOMPARE(said(first.err), QStringLiteral("hoofdrekenen: no class list is known on this computer; the minutes of this "
                                             "start are kept under the account's name."));
    QCOMPARE(onServer(cls, accountName()), 1);
    QCOMPARE(kept(), (QStringList{QStringLiteral("Noor"), QStringLiteral("sem"), QStringLiteral("Émile")}));

    QVERIFY(admin().value(QStringLiteral("INSERT INTO pupil VALUES (?, 'Daan')"), {cls}).isValid());
    const Run second = choose(QStringLiteral("Daan"), 2, 30);
    QVERIFY2(second.out.contains(QStringLiteral("names Daan|Émile|Noor|sem\n")) && second.delivered(),
             qPrintable(second.out + second.err));
    QCOMPARE(said(second.err), QString());
    QCOMPARE(onServer(cls, QStringLiteral("Daan")), 2);
    QCOMPARE(kept().size(), 4);

    {
        QVERIFY(server(QStringLiteral("stop")));
        const Run away = choose(QStringLiteral("sem"), 1, 0);
        QVERIFY(server(QStringLiteral("start")));
        QVERIFY2(away.out.contains(QStringLiteral("names Daan|Émile|Noor|sem\n")) && away.out.contains(QLatin1String("written 1")),
                 qPrintable(away.out + away.err));
        toldOnce(away.err);
        QVERIFY2(away.longestTick() >= 0 && away.longestTick() < kTickNeverWaited, qPrintable(away.out));
    }
    QCOMPARE(kept().size(), 4);
    const Run later = play(c, {QStringLiteral("--child"), QStringLiteral("sem"), QStringLiteral("--start-after"),
                               QStringLiteral("0"), QStringLiteral("--wait-delivered"), QStringLiteral("30")});
    QVERIFY2(later.delivered(), qPrintable(later.out + later.err));
    QCOMPARE(onServer(cls, QStringLiteral("sem")), 1);
    QCOMPARE(onServer(cls), 4);
    const Local l = local(c);
    QCOMPARE(l.check, QStringLiteral("ok"));
    QCOMPARE(l.minutes, 4);
    QCOMPARE(l.delivered, 4);
}

QTEST_MAIN(TestClassServer)
#include "tst_classserver.moc"
