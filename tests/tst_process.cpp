// The program as a process: it explains a display it cannot reach instead of
// aborting, and SIGTERM and SIGINT end it cleanly.
#include <QProcess>
#include <QtTest>

#include <csignal>

class TestProcess : public QObject
{
    Q_OBJECT
private slots:
    void displayThatCannotBeReached_data();
    void displayThatCannotBeReached();
    void terminationSignalsEndCleanly_data();
    void terminationSignalsEndCleanly();

private:
    static QProcessEnvironment environment(const QStringList &set)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "HOOFDREKENEN_FIRST_FRAME"})
            env.remove(QLatin1String(name));
        for (const QString &pair : set)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        return env;
    }
};

void TestProcess::displayThatCannotBeReached_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("says");
    QTest::newRow("nothing set") << QStringList{} << "none is set";
    QTest::newRow("no X server on a local display") << QStringList{"DISPLAY=:59"} << "no X server runs on display :59";
    QTest::newRow("xcb chosen without a display") << QStringList{"QT_QPA_PLATFORM=xcb"} << "none is set";
    QTest::newRow("xcb chosen, dead local display") << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:59"}
                                                    << "(:59) cannot be reached";
    QTest::newRow("remote display that refuses") << QStringList{"DISPLAY=127.0.0.1:59"}
                                                 << "(127.0.0.1:59) cannot be reached: DISPLAY must name";
    QTest::newRow("Wayland display without a compositor")
        << QStringList{"WAYLAND_DISPLAY=wayland-59", "XDG_RUNTIME_DIR=/tmp"}
        << "Wayland display set (wayland-59) cannot be reached: WAYLAND_DISPLAY and XDG_RUNTIME_DIR";
    QTest::newRow("Wayland chosen, compositor gone")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-59", "XDG_RUNTIME_DIR=/tmp"}
        << "Wayland display set (wayland-59) cannot be reached";
    QTest::newRow("neither display") << QStringList{} << "neither WAYLAND_DISPLAY nor DISPLAY";
}

void TestProcess::displayThatCannotBeReached()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, says);
    QProcess p;
    p.setProcessEnvironment(this->environment(environment));
    p.start(QStringLiteral(HOOFDREKENEN_BINARY), {});
    QVERIFY(p.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit); // no abort
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(QLatin1String("hoofdrekenen needs a graphical display")), qPrintable(err));
    QVERIFY2(err.contains(says), qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("xvfb-run -a")), qPrintable(err));
}

void TestProcess::terminationSignalsEndCleanly_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestProcess::terminationSignalsEndCleanly()
{
    QFETCH(int, signal);
    QProcess p;
    p.setProcessEnvironment(environment({"QT_QPA_PLATFORM=offscreen", "HOOFDREKENEN_FIRST_FRAME=stay"}));
    p.start(QStringLiteral(HOOFDREKENEN_BINARY), {});
    QVERIFY(p.waitForStarted());
    QByteArray out;
    QTRY_VERIFY2_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains("first frame"), p.readAllStandardError().constData(), 30000);
    ::kill(static_cast<pid_t>(p.processId()), signal);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
