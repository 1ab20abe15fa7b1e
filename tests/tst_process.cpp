// The program as a process: its command line, with and without a display; it
// explains a display it cannot reach instead of aborting; SIGTERM and SIGINT end it
// cleanly.
#include <QProcess>
#include <QtTest>

#include <csignal>

// Runs the built program as a child process and reads its exit status, standard output and
// standard error; this test process itself makes no window, as the file ends with
// QTEST_GUILESS_MAIN.
class TestProcess : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void displayThatCannotBeReached_data();
    void displayThatCannotBeReached();
    void terminationSignalsEndCleanly_data();
    void terminationSignalsEndCleanly();

private:
    // Starts from this process's environment, strips the display and platform variables and the
    // first-frame switch, then adds each NAME=VALUE pair of the row; the name ends at the first
    // '=', so "A=b=c" sets A to "b=c".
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

void TestProcess::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // besides: no display, no platform chosen
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("out"); // what standard output holds; nothing at all when empty
    QTest::addColumn<QStringList>("err"); // the same for standard error

    // Each piece is looked for with contains, so these are fragments of the help rather than its
    // full text; the last one points at the manual page.
    const QStringList help{"Gebruik: hoofdrekenen [--leerling NAAM | --overzicht]\n",
                           "\nOpties:\n",
                           "\n  --leerling NAAM  Bewaar de geoefende minuten onder NAAM",
                           "\n  --overzicht      Open het overzicht",
                           "\n  -h, --help       Toon deze hulp",
                           "\n  -v, --version    Toon de naam en de versie",
                           "man hoofdrekenen\n"};
    // The version comes from a macro set at build time, joined to the literal by the preprocessor.
    const QStringList version{"hoofdrekenen " HOOFDREKENEN_VERSION "\n"};
    const QStringList offscreen{"QT_QPA_PLATFORM=offscreen"};
    // With HOOFDREKENEN_FIRST_FRAME=1 the rows below expect a started program to print "first
    // frame " and end with status 0.
    const QStringList firstFrame{"QT_QPA_PLATFORM=offscreen", "HOOFDREKENEN_FIRST_FRAME=1"};
    const QString seeHelp = QStringLiteral("\nZie 'hoofdrekenen --help' voor de opties.\n");
    // Builds the expected standard error of a mistake: the program's name, the message, then the
    // pointer to --help.
    const auto mistake = [&](const QString &what) {
        return QStringList{QStringLiteral("hoofdrekenen: ") + what + seeHelp};
    };

    // The help and the version need no display, and go before anything else.
    QTest::newRow("--help") << QStringList{"--help"} << QStringList{} << 0 << help << QStringList{};
    QTest::newRow("-h") << QStringList{"-h"} << QStringList{} << 0 << help << QStringList{};
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{} << 0 << version << QStringList{};
    QTest::newRow("-v") << QStringList{"-v"} << QStringList{} << 0 << version << QStringList{};
    QTest::newRow("help before a mistake") << QStringList{"--help", "--foo"} << QStringList{} << 0 << help
                                           << QStringList{};
    // The first of -v and -h wins: -v comes first here, so the version is printed, and --overzicht
    // is never acted on.
    QTest::newRow("the first of help and version") << QStringList{"--overzicht", "-v", "-h"} << QStringList{} << 0
                                                   << version << QStringList{};
    QTest::newRow("help beside the toolkit's options") << QStringList{"-platform", "offscreen", "--help"}
                                                       << QStringList{} << 0 << help << QStringList{};

    // Mistakes in the program's own options need no display either.
    QTest::newRow("no name") << QStringList{"--leerling"} << QStringList{} << 2 << QStringList{}
                             << mistake("na '--leerling' hoort een naam");
    // A name of blanks counts as no name, and so does an empty value after '='.
    QTest::newRow("an empty name") << QStringList{"--leerling", "  "} << QStringList{} << 2 << QStringList{}
                                   << mistake("na '--leerling' hoort een naam");
    QTest::newRow("an empty name after =") << QStringList{"--leerling="} << QStringList{} << 2 << QStringList{}
                                           << mistake("na '--leerling' hoort een naam");
    // 201 characters, one above the 200 the message names.
    QTest::newRow("a name too long") << QStringList{"--leerling", QString(201, u'x')} << QStringList{} << 2
                                     << QStringList{} << mistake("de naam na '--leerling' is langer dan 200 tekens");
    QTest::newRow("a child and the overview") << QStringList{"--overzicht", "--leerling", "Eva"} << QStringList{} << 2
                                              << QStringList{}
                                              << mistake("'--leerling' en '--overzicht' gaan niet samen");
    QTest::newRow("a value for the overview") << QStringList{"--overzicht=ja"} << QStringList{} << 2
                                              << QStringList{} << mistake("optie '--overzicht' neemt geen waarde");

    // An argument the program does not know may be the toolkit's own: it is judged
    // after the toolkit has taken its own out.
    QTest::newRow("an unknown option") << QStringList{"--leering", "Eva"} << offscreen << 2 << QStringList{}
                                       << mistake("onbekende optie '--leering'");
    QTest::newRow("an unknown short option") << QStringList{"-x"} << offscreen << 2 << QStringList{}
                                             << mistake("onbekende optie '-x'");
    QTest::newRow("an unknown option beside the toolkit's") << QStringList{"-platform", "offscreen", "--foo=1"}
                                                            << offscreen << 2 << QStringList{}
                                                            << mistake("onbekende optie '--foo'");
    // A bare argument without a dash is refused as well.
    QTest::newRow("an argument") << QStringList{"Eva"} << offscreen << 2 << QStringList{}
                                 << mistake("onverwacht argument 'Eva'");
    QTest::newRow("a name after the toolkit's") << QStringList{"-platform", "offscreen", "--leerling"}
                                                << offscreen << 2 << QStringList{}
                                                << mistake("na '--leerling' hoort een naam");

    // The toolkit's options still reach it.
    QTest::newRow("the toolkit's option and a child") << QStringList{"-platform", "offscreen", "--leerling", "Eva"}
                                                     << firstFrame << 0
                                               << QStringList{"first frame "} << QStringList{};
    // After '=' the whole rest, spaces included, is the name.
    QTest::newRow("a child in one word") << QStringList{"--leerling=Eva de Vries"} << firstFrame << 0
                                         << QStringList{"first frame "} << QStringList{};
    // A single dash works for the program's own option too.
    QTest::newRow("-leerling") << QStringList{"-leerling", "Eva"} << firstFrame << 0 << QStringList{"first frame "}
                               << QStringList{};
}

// Every answer on the stream it belongs to, with its status; the help and the
// version without a display.
void TestProcess::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    QProcess p;
    // this->environment names the helper, because the fetched variable of the same name hides it.
    p.setProcessEnvironment(this->environment(environment));
    p.start(QStringLiteral(HOOFDREKENEN_BINARY), arguments);
    // Thirty seconds allow for a slow start; a hang fails here instead of blocking the whole run.
    QVERIFY(p.waitForFinished(30000));
    const QString said = QString::fromUtf8(p.readAllStandardOutput());
    const QString complained = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // The message shows standard error as well, since that holds the reason a status differs.
    QVERIFY2(p.exitCode() == status, qPrintable(QStringLiteral("status %1: %2").arg(p.exitCode()).arg(complained)));
    // Only emptiness is compared here; the content is checked piece by piece below.
    QVERIFY2(out.isEmpty() == said.isEmpty(), qPrintable(said));
    // A trainer that started may hear from the toolkit on standard error, but
    // nothing about its command line.
    if (said.startsWith(QLatin1String("first frame ")))
        QVERIFY2(!complained.contains(QLatin1String("hoofdrekenen")), qPrintable(complained));
    else
        QVERIFY2(err.isEmpty() == complained.isEmpty(), qPrintable(complained));
    // Each stream is paired with its expected pieces, so one loop checks standard output and
    // standard error alike.
    for (const auto &[stream, expected] : {std::pair{said, out}, std::pair{complained, err}}) {
        for (const QString &piece : expected)
            QVERIFY2(stream.contains(piece), qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(piece, stream)));
    }
    // The help, the version and a mistake fit a terminal of 80 columns.
    for (const QString &line : (said + (status == 2 ? complained : QString())).split(u'\n'))
        QVERIFY2(line.size() < 80, qPrintable(line));
}

void TestProcess::displayThatCannotBeReached_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("says");
    // The same empty environment appears again as the last row, checking another part of the same
    // message.
    QTest::newRow("nothing set") << QStringList{} << "none is set";
    // Display :59 is assumed to have no X server running on it.
    QTest::newRow("no X server on a local display") << QStringList{"DISPLAY=:59"} << "no X server runs on display :59";
    QTest::newRow("xcb chosen without a display") << QStringList{"QT_QPA_PLATFORM=xcb"} << "none is set";
    QTest::newRow("xcb chosen, dead local display") << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:59"}
                                                    << "(:59) cannot be reached";
    // A loopback address with no server: the connection is refused and the message says what
    // DISPLAY must name.
    QTest::newRow("remote display that refuses") << QStringList{"DISPLAY=127.0.0.1:59"}
                                                 << "(127.0.0.1:59) cannot be reached: DISPLAY must name";
    // XDG_RUNTIME_DIR points at /tmp, where no socket of that name is expected, so no compositor
    // can be reached.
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
    // Status 1 sets an unreachable display apart from a command-line mistake, which ends with 2,
    // and from a normal end with 0.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(QLatin1String("hoofdrekenen needs a graphical display")), qPrintable(err));
    QVERIFY2(err.contains(says), qPrintable(err));
    // Every message points at xvfb-run -a as a way to run without a screen.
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
    // Unlike the value 1 used elsewhere, "stay" keeps the program running after its first frame,
    // so it is still alive when the signal comes.
    p.setProcessEnvironment(environment({"QT_QPA_PLATFORM=offscreen", "HOOFDREKENEN_FIRST_FRAME=stay"}));
    p.start(QStringLiteral(HOOFDREKENEN_BINARY), {});
    // waitForStarted comes first, so processId below names a real process.
    QVERIFY(p.waitForStarted());
    QByteArray out;
    // Output is added up across reads because "first frame" may arrive in pieces; the signal is
    // sent only after it, so it reaches a program that has finished starting, and a timeout shows
    // standard error.
    QTRY_VERIFY2_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains("first frame"), p.readAllStandardError().constData(), 30000);
    ::kill(static_cast<pid_t>(p.processId()), signal);
    QVERIFY(p.waitForFinished(30000));
    // NormalExit with status 0 means the program handled the signal and returned on its own; a
    // process ended by the signal itself would give CrashExit.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
