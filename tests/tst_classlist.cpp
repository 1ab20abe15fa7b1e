// The class list without a server: what a file of names comes to before the teacher
// confirms it (new, already on the list, skipped and why), how names are tidied,
// compared and sorted, and which names are refused. The server's side is in
// tst_classserver.
#include "progress/classlist.h"
#include "progress/classsettings.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace progress;

namespace {

// One line of a preview as "LINE VERDICT NAME", VERDICT one letter: New, Present,
// Repeated, Empty, Long, Unreadable.
QStringList described(const ImportPreview &preview)
{
    QStringList lines;
    for (const ImportedName &n : preview.names)
        lines << QStringLiteral("%1 %2 %3").arg(n.line).arg(QChar(u"NPRELU"[int(n.verdict)])).arg(n.name);
    return lines;
}

QByteArray utf16WithOrderMark(const QString &text)
{
    // Little-endian UTF-16: the order mark FF FE, then each code unit low byte first. A character
    // outside the basic plane, such as the emoji, is written as its two surrogate units.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

} // namespace

class TestClassList : public QObject
{
    Q_OBJECT

private slots:
    void previewOfAFile_data();
    void previewOfAFile();
    void refusedFiles_data();
    void refusedFiles();
    void reasonsAsShown();
    void filesOnDisk();
    void nameRefusal_data();
    void nameRefusal();
    void dutchOrder();
};

void TestClassList::previewOfAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("list");      // the class list already there
    QTest::addColumn<QStringList>("expected");  // described()
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("encoding");
    const QStringList none;
    QTest::newRow("one name a line") << QByteArray("Eva\nDaan\nNoor") << none
                                     << QStringList{"1 N Eva", "2 N Daan", "3 N Noor"} << none << "UTF-8";
    QTest::newRow("repeated, case and blanks aside, and on the list")
        << QByteArray("Eva\n  eva \nDaan  de Vries\ndaan de\u00a0vries\nAnne Marie\nAnneMarie\nsem\n") << QStringList{"Sem"}
        << QStringList{"1 N Eva", "2 R eva", "3 N Daan de Vries", "4 R daan de vries", "5 N Anne Marie", "6 R AnneMarie",
                       "7 P sem"}
        << none << "UTF-8";
    // Blank lines and lines of only spaces and tabs are kept as Empty, so the line numbers still
    // match the file.
    QTest::newRow("empty lines and CRLF") << QByteArray("Eva\r\n\r\n \t \r\nDaan\r\n") << none
                                          << QStringList{"1 N Eva", "2 E ", "3 E ", "4 N Daan"} << none << "UTF-8";
    // A lone CR also ends a line, and a final one adds no empty line.
    QTest::newRow("lines ended by CR alone") << QByteArray("Eva\rDaan\r") << none << QStringList{"1 N Eva", "2 N Daan"}
                                             << none << "UTF-8";
    QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBFZo\xC3\xAB\nEva\n") << none
                                       << QStringList{"1 N Zoë", "2 N Eva"} << none << "UTF-8";
    QTest::newRow("a byte order mark before a header") << QByteArray("\xEF\xBB\xBFNaam\r\nZo\xC3\xAB\r\n") << none
                                                       << QStringList{"2 N Zoë"} << QStringList{"Naam"} << "UTF-8";
    // Bytes that are not valid UTF-8 make the file read as Windows-1252.
    QTest::newRow("Latin-1") << QByteArray("Zo\xEB\nJo\xEBl\nFran\xE7ois\n") << none
                             << QStringList{"1 N Zoë", "2 N Joël", "3 N François"} << none << "Windows-1252";
    // The name on the list is matched only if the file is read as Windows-1252 and not as plain
    // Latin-1.
    QTest::newRow("Windows-1252 beyond Latin-1") << QByteArray("\x8Aimon\nZo\xEB\n") << QStringList{"Šimon"}
                                                 << QStringList{"1 P Šimon", "2 N Zoë"} << none << "Windows-1252";
    // A decomposed letter is composed before comparing, so it matches "Zoë" on the list.
    QTest::newRow("decomposed accents are the composed ones") << QByteArray("Zoe\xCC\x88\n") << QStringList{"Zoë"}
                                                              << QStringList{"1 P Zoë"} << none << "UTF-8";
    QTest::newRow("CSV: call name, prefix and surname")
        << QByteArray("Roepnaam;Tussenvoegsel;Achternaam;Groep\r\nEva;de;Vries;4b\r\nDaan;;Jansen;4b\r\n;;;\r\neva;De;VRIES;4b\r\n")
        << none << QStringList{"2 N Eva de Vries", "3 N Daan Jansen", "4 E ", "5 R eva De VRIES"}
        << QStringList{"Roepnaam", "Tussenvoegsel", "Achternaam"} << "UTF-8";
    // Commas separate here, quotes around fields are removed and doubled quotes become one.
    QTest::newRow("CSV: two name columns, a comma and quotes")
        << QByteArray("\"Voornaam\",\"Achternaam\"\n\"Eva\",\"de Vries\"\n\"Sem \"\"Sammy\"\"\",\"O'Brien\"\n") << none
        << QStringList{"2 N Eva de Vries", "3 N Sem \"Sammy\" O'Brien"} << QStringList{"Voornaam", "Achternaam"} << "UTF-8";
    // A single name column keeps the quoted comma as part of the name.
    QTest::newRow("CSV: one column of whole names, commas inside")
        << QByteArray("Groep;Leerling\n4b;\"Vries, Eva de\"\n4b;Noor\n") << none
        << QStringList{"2 N Vries, Eva de", "3 N Noor"} << QStringList{"Leerling"} << "UTF-8";
    // Without a header a comma is no separator, so each whole line is the name.
    QTest::newRow("no header: a comma is part of the name") << QByteArray("Vries, Eva de\nBakker, Noor\n") << none
                                                            << QStringList{"1 N Vries, Eva de", "2 N Bakker, Noor"} << none
                                                            << "UTF-8";
    // UTF-16 is recognised by its order mark and tabs separate the columns. The emoji is kept as a
    // surname.
    QTest::newRow("a spreadsheet's Unicode text: UTF-16, tabs")
        << utf16WithOrderMark(QStringLiteral("Voornaam\tAchternaam\r\nNoor\tBakker\r\nZoë\t🦄\r\n")) << none
        << QStringList{"2 N Noor Bakker", "3 N Zoë 🦄"} << QStringList{"Voornaam", "Achternaam"} << "UTF-16";
    // 200 characters is the longest name allowed; 201 is Long.
    QTest::newRow("over-long names") << QByteArray(201, 'a') + "\n" + QByteArray(200, 'b') + "\n" << none
                                     << QStringList{"1 L " + QString(201, u'a'), "2 N " + QString(200, u'b')} << none << "UTF-8";
    // The unreadable character is shown as '?'.
    QTest::newRow("control characters") << QByteArray("Eva\x01\nDaan\n") << none << QStringList{"1 U Eva?", "2 N Daan"}
                                        << none << "UTF-8";
}

// Every line of the file is shown with what becomes of it, before anything is
// written: new names, names on the list already, and what is skipped.
void TestClassList::previewOfAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, columns);
    QFETCH(QString, encoding);
    // The second argument is the class list already there, against which Present is decided.
    const ImportPreview preview = previewClassFile(bytes, list);
    QCOMPARE(preview.problem, QString());
    QCOMPARE(described(preview), expected);
    QCOMPARE(preview.columns, columns);
    QCOMPARE(preview.encoding, encoding);
    // fresh() must hold exactly the New names, in the order of the file.
    QStringList fresh;
    for (const QString &line : expected)
        if (line.section(u' ', 1, 1) == QLatin1String("N"))
            fresh << line.section(u' ', 2);
    QCOMPARE(preview.fresh(), fresh);
}

void TestClassList::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QByteArray noise(4000, '\0');
    // A fixed seed, so the noise is the same on each run. bounded(255) gives 0 to 254, and plus 1
    // makes every byte 1 to 255.
    QRandomGenerator random(1);
    for (char &c : noise)
        c = char(1 + random.bounded(255));
    // The length is given because the literal holds zero bytes, which would otherwise end it.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) << "geen tekstbestand";
    QTest::newRow("bytes without a zero") << noise << "geen tekstbestand";
    QTest::newRow("empty") << QByteArray() << "Het bestand is leeg.";
    // A byte order mark followed only by blank lines still counts as an empty file.
    QTest::newRow("a byte order mark and blanks") << QByteArray("\xEF\xBB\xBF\r\n  \r\n") << "Het bestand is leeg.";
    QTest::newRow("columns without a name") << QByteArray("Nummer;Groep\n1;4b\n") << "noemt geen kolom met namen";
    QTest::newRow("a prefix is no name") << QByteArray("Tussenvoegsel;Groep\nde;4b\n") << "noemt geen kolom met namen";
    // One byte over the limit; the message names the limit as 1 MB.
    QTest::newRow("too large") << QByteArray(kLargestClassFile + 1, 'a') << "groter dan 1 MB";
    QTest::newRow("too many lines") << QByteArray("Eva\n").repeated(kMostClassFileLines + 1) << "meer dan 2000 regels";
}

// A file that is no list of names says so in one sentence and offers nothing.
void TestClassList::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    // A name on the list is passed so that a refusal is not caused by an empty list.
    const ImportPreview preview = previewClassFile(bytes, {QStringLiteral("Eva")});
    QVERIFY2(preview.problem.contains(problem), qPrintable(preview.problem));
    // The problem is one sentence, ending in a full stop.
    QVERIFY(preview.problem.endsWith(u'.'));
    QVERIFY(preview.names.isEmpty());
}

// The reasons as the preview shows them.
void TestClassList::reasonsAsShown()
{
    const ImportPreview preview = previewClassFile(
        QByteArray("Eva\nSEM\n\neva\n") + QByteArray(201, 'x') + "\nNoor\x02\nsem\n", {QStringLiteral("Sem")});
    QStringList reasons;
    for (const ImportedName &n : preview.names)
        reasons << verdictText(n);
    // A new name has no reason: its text is empty.
    QCOMPARE(reasons, (QStringList{QString(), QStringLiteral("staat al op de klaslijst als Sem"), QStringLiteral("lege regel"),
                                   QStringLiteral("staat ook op regel 1, als Eva"), QStringLiteral("langer dan 200 tekens"),
                                   QStringLiteral("onleesbare tekens"), QStringLiteral("staat ook op regel 2, als SEM")}));
}

// Read from the disk: no more than the largest class list is read, and what is no
// file is no list.
void TestClassList::filesOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile list(dir.filePath(QStringLiteral("groep4b.csv")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("Leerling\r\nEva\r\n");
    list.close();
    // The header "Leerling" is recognised, so only Eva is offered.
    QCOMPARE(previewClassFileAt(list.fileName(), {}).fresh(), QStringList{QStringLiteral("Eva")});

    QFile huge(dir.filePath(QStringLiteral("huge.csv")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(qint64(64) * 1024 * 1024)); // sparse: nothing of it on the disk
    huge.close();
    QElapsedTimer took;
    took.start();
    // The 64 MB file is refused as too large. The two-second limit shows that its size is checked
    // without reading it all.
    QVERIFY(previewClassFileAt(huge.fileName(), {}).problem.contains(QLatin1String("groter dan 1 MB")));
    QVERIFY(took.elapsed() < 2000);

    // A folder, an endless device and a missing file all end in the same sentence, with nothing
    // offered.
    for (const QString &path : {dir.path(), QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("missing.csv"))}) {
        const ImportPreview preview = previewClassFileAt(path, {});
        QVERIFY2(preview.problem.endsWith(QLatin1String("kan niet gelezen worden.")), qPrintable(path));
        QVERIFY(preview.names.isEmpty());
    }
}

void TestClassList::nameRefusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renaming");
    QTest::addColumn<QString>("refusal"); // a part of it; empty: allowed
    QTest::newRow("a new name") << "Noor" << QString() << "";
    QTest::newRow("empty") << "" << QString() << "Vul een naam in.";
    // A tab and a no-break space count as blanks, so this name is empty too.
    QTest::newRow("blanks") << " \t\u00a0" << QString() << "Vul een naam in.";
    // The limit counts characters: 200 × 'ä' is allowed, though it is 400 bytes in UTF-8.
    QTest::newRow("200 characters") << QString(200, u'ä') << QString() << "";
    QTest::newRow("201 characters") << QString(201, u'ä') << QString() << "hoogstens 200 tekens";
    QTest::newRow("a control character") << "Eva\u0007" << QString() << "alleen letters";
    // The refusal names the spelling on the list, not the one typed.
    QTest::newRow("on the list, case and blanks aside") << " eva  DE vries" << QString() << "Er staat al een Eva de Vries";
    // Renaming "Eva de Vries" to "SEM" clashes with Sem.
    QTest::newRow("renamed to another's name") << "SEM" << "Eva de Vries" << "Er staat al een Sem";
    // The name being renamed is left out of the comparison, so a change of case alone is allowed.
    QTest::newRow("renamed in case only") << "EVA DE VRIES" << "Eva de Vries" << "";
}

void TestClassList::nameRefusal()
{
    QFETCH(QString, name);
    QFETCH(QString, renaming);
    QFETCH(QString, refusal);
    // For a new name `renaming` is a null string, so every name on the list counts.
    const QString said = progress::nameRefusal(name, {QStringLiteral("Eva de Vries"), QStringLiteral("Sem")}, renaming);
    if (refusal.isEmpty())
        QCOMPARE(said, QString());
    else
        QVERIFY2(said.contains(refusal), qPrintable(said));
}

// The order a Dutch teacher looks a name up in.
void TestClassList::dutchOrder()
{
    // Case does not count, "Ömer" sorts as an O, numbers compare by value so "Sem 2" comes before
    // "sem 10", and "Zoe" comes before "Zoë".
    QCOMPARE(sortedNames({QStringLiteral("sem 10"), QStringLiteral("Ömer"), QStringLiteral("daan"), QStringLiteral("Sem 2"),
                          QStringLiteral("Eva"), QStringLiteral("Zoë"), QStringLiteral("anne"), QStringLiteral("Zoe")}),
             (QStringList{QStringLiteral("anne"), QStringLiteral("daan"), QStringLiteral("Eva"), QStringLiteral("Ömer"),
                          QStringLiteral("Sem 2"), QStringLiteral("sem 10"), QStringLiteral("Zoe"), QStringLiteral("Zoë")}));
}

// The class list needs no widgets, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestClassList)
#include "tst_classlist.moc"
