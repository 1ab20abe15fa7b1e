// The class at a glance: the summaries per child and drill, the grid's model, the
// attention list (a week idle, three low minutes in a row), its CSV and its PDF of
// one page, and a click on a cell that opens the child's drill in the overview.
#include "catalogue/judgement.h"
#include "progress/classgrid.h"
#include "progress/charts.h"
#include "progress/overviewmodel.h"
#include "progress/overviewwindow.h"
#include "progress/store.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace progress;

// Registers the three types with Qt's meta-type system so that lists of them can serve as QTest
// data columns and be compared by QCOMPARE in attention().
Q_DECLARE_METATYPE(progress::RecordedMinute)
Q_DECLARE_METATYPE(progress::IdleChild)
Q_DECLARE_METATYPE(progress::LowDrill)

namespace {

// A fixed day, so idleness and dates are computed from it and not from the clock: nine days before
// it is 12 March 2025, the date the Daan line expects.
const QDate kToday(2025, 3, 21);

// A minute of the child in the drill, `daysAgo` days before kToday at 9:00 plus
// `minute` minutes, judged in `band`.
RecordedMinute minute(const QString &child, const char *drill, int daysAgo, int band, int minute = 0)
{
    RecordedMinute m;
    // QTime takes `minute` as minutes past nine, so it must stay within 0 to 59; wholeClass passes
    // the drill's index, 0 to 23, which gives each drill of a day its own moment.
    m.at = QDateTime(kToday.addDays(-daysAgo), QTime(9, minute));
    m.child = child;
    m.drill = QLatin1String(drill);
    const ExerciseKind *kind = findKind(m.drill);
    // A drill name that is not in the catalogue, such as "nietmeer", keeps its own name as
    // caption.
    m.caption = kind ? captionOf(*kind) : m.drill;
    m.band = band;
    m.judgement = judgementRow(band, QStringLiteral("Dat is SUPER")).text;
    // The count falls as the band rises: band 1 gives 23 right answers and band 9 gives 7.
    m.rightAnswers = 25 - 2 * band;
    // As many exercises as right answers, so every recorded exercise was right.
    m.exercisesMade = m.rightAnswers;
    return m;
}

// A class of `children` children ("leerling 01" ...) who each played every drill
// of the catalogue `perDrill` times, the newest minute of child c in drill d in band
// 1 + (c + d) % 9, the last of them `c % 10` days ago.
QList<RecordedMinute> wholeClass(int children, int perDrill)
{
    // Minutes are appended child by child and drill by drill, oldest first, because n counts down
    // to 0 and n = 0 is the newest, `c % 10` days ago. The band does not depend on n, so every
    // minute of one child in one drill has the same band. Names are padded to two digits: c = 0
    // gives "leerling 01".
    QList<RecordedMinute> minutes;
    for (int c = 0; c < children; ++c)
        for (int d = 0; d < int(catalogue().size()); ++d)
            for (int n = perDrill - 1; n >= 0; --n)
                minutes << minute(QStringLiteral("leerling %1").arg(c + 1, 2, 10, QLatin1Char('0')),
                                  catalogue()[d].formName, c % 10 + n, 1 + (c + d) % 9, d);
    return minutes;
}

// Counts the page objects in the written PDF; returns -1 when the file cannot be opened.
int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot break the
    // reading. The look-ahead skips "/Pages", the page tree node, so only single pages are
    // counted.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

} // namespace

class TestClassGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void attention_data();
    void attention();
    void summariesOfTheMinutes();
    void gridModel();
    void attentionTexts();
    void csvOfTheGrid();
    void pdfOfTheClass_data();
    void pdfOfTheClass();
    void aClickOpensTheChildsDrill();
};

void TestClassGrid::initTestCase()
{
    // Points QStandardPaths at test locations, so nothing these tests save lands among the user's
    // own files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestClassGrid::attention_data()
{
    QTest::addColumn<QList<RecordedMinute>>("minutes");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QList<IdleChild>>("idle");
    QTest::addColumn<QList<LowDrill>>("low");
    const QString eva = QStringLiteral("Eva"), noor = QStringLiteral("Noor");

    // A child without any minute is idle with a null moment as its last practice, and has no drill
    // that can be low.
    QTest::newRow("never practised") << QList<RecordedMinute>{} << QStringList{noor}
                                     << QList<IdleChild>{{noor, {}}} << QList<LowDrill>{};
    QTest::newRow("one minute today") << QList<RecordedMinute>{minute(eva, "train40", 0, 5)} << QStringList{eva}
                                      << QList<IdleChild>{} << QList<LowDrill>{};
    // Six days without practice is not yet idle; the next row shows that seven is.
    QTest::newRow("six days idle") << QList<RecordedMinute>{minute(eva, "train40", 6, 5)} << QStringList{eva}
                                   << QList<IdleChild>{} << QList<LowDrill>{};
    // Eva's newest minute, seven days ago, decides her last moment, not the older one in train40.
    // Noor has no minutes, and the children come out in the order of the list given.
    QTest::newRow("a week idle") << QList<RecordedMinute>{minute(eva, "train40", 9, 5), minute(eva, "teleen", 7, 5)}
                                 << QStringList{eva, noor}
                                 << QList<IdleChild>{{eva, minute(eva, "teleen", 7, 5).at}, {noor, {}}}
                                 << QList<LowDrill>{};
    // Bands 7, 8 and 9 all count as low here. The bands are listed newest first: the minute of one
    // day ago, band 7, leads.
    QTest::newRow("three low minutes")
        << QList<RecordedMinute>{minute(eva, "train40", 3, 9), minute(eva, "train40", 2, 8), minute(eva, "train40", 1, 7)}
        << QStringList{eva} << QList<IdleChild>{} << QList<LowDrill>{{eva, QStringLiteral("train40"), {7, 8, 9}}};
    // Two low minutes are not enough to be listed.
    QTest::newRow("two low minutes") << QList<RecordedMinute>{minute(eva, "train40", 2, 9), minute(eva, "train40", 1, 9)}
                                     << QStringList{eva} << QList<IdleChild>{} << QList<LowDrill>{};
    // Only the newest three minutes count, so a good last minute removes the drill from the list,
    // whatever came before it.
    QTest::newRow("three low, then a good one")
        << QList<RecordedMinute>{minute(eva, "train40", 4, 9), minute(eva, "train40", 3, 9), minute(eva, "train40", 2, 9),
                                 minute(eva, "train40", 1, 6)}
        << QStringList{eva} << QList<IdleChild>{} << QList<LowDrill>{};
    // The minutes are given out of order. Sorted by time they are bands 1, 8, 7, 9, and the newest
    // three, newest first, are 9, 7, 8.
    QTest::newRow("a good one, then three low, in any order")
        << QList<RecordedMinute>{minute(eva, "mintrain40", 1, 9), minute(eva, "mintrain40", 4, 1),
                                 minute(eva, "mintrain40", 3, 8), minute(eva, "mintrain40", 2, 7)}
        << QStringList{eva} << QList<IdleChild>{} << QList<LowDrill>{{eva, QStringLiteral("mintrain40"), {9, 7, 8}}};
    // Band 6 breaks the run, so 6 is not low.
    QTest::newRow("band 6 is not low")
        << QList<RecordedMinute>{minute(eva, "train40", 3, 6), minute(eva, "train40", 2, 9), minute(eva, "train40", 1, 9)}
        << QStringList{eva} << QList<IdleChild>{} << QList<LowDrill>{};
    // Every child's newest minute in drill d is band 1 + (c + d) % 9: three low ones
    // in a row need three minutes of it, so with two each no drill is low.
    QList<IdleChild> idleOfTheClass;
    // Only children whose c % 10 is 7, 8 or 9 last practised a week or more ago. Their newest
    // minute is that of drill 23, at 9:23. For c = 7 that is "leerling 08", seven days before
    // kToday.
    for (const int c : {7, 8, 9, 17, 18, 19, 27, 28, 29})
        idleOfTheClass << IdleChild{QStringLiteral("leerling %1").arg(c + 1, 2, 10, QLatin1Char('0')),
                                    QDateTime(kToday.addDays(-(c % 10)), QTime(9, 23))};
    QStringList theClass;
    for (int c = 1; c <= 30; ++c)
        theClass << QStringLiteral("leerling %1").arg(c, 2, 10, QLatin1Char('0'));
    // Two minutes for each drill gives 30 × 24 × 2 = 1440 minutes to count.
    QTest::newRow("30 children by 24 drills") << wholeClass(30, 2) << theClass << idleOfTheClass << QList<LowDrill>{};
}

void TestClassGrid::attention()
{
    QFETCH(QList<RecordedMinute>, minutes);
    QFETCH(QStringList, children);
    QFETCH(QList<IdleChild>, idle);
    QFETCH(QList<LowDrill>, low);
    // One summary feeds the idle list, the low list and the grid, as in the program.
    const QList<DrillSummary> summaries = summarize(minutes);
    QCOMPARE(idleChildren(children, summaries, kToday), idle);
    QCOMPARE(lowDrills(children, summaries), low);

    // The grid: a row per child, the 24 drills, every minute counted once.
    ClassGridModel grid;
    grid.setGrid(children, summaries);
    QCOMPARE(grid.rowCount(), children.size());
    // The 24 columns are there even without children or minutes.
    QCOMPARE(grid.columnCount(), 24);
    int counted = 0;
    // A cell's display text is its number of minutes; an empty cell reads as 0. So the sum equals
    // the number of minutes only if each minute lands in exactly one cell.
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            counted += grid.index(r, c).data().toInt();
    QCOMPARE(counted, minutes.size());
}

void TestClassGrid::summariesOfTheMinutes()
{
    const QString eva = QStringLiteral("Eva"), sem = QStringLiteral("Sem");
    // Eva's four train40 minutes are 5 days ago with band 4, 1 day ago at 9:10 with band 3, 1 day
    // ago at 9:05 with band 6, and 3 days ago with band 8. The newest is the 9:10 minute with band
    // 3, and her last three, newest first, are 3, 6, 8.
    QList<RecordedMinute> minutes{minute(eva, "train40", 5, 4), minute(sem, "train40", 1, 2),
                                  minute(eva, "train40", 1, 3, 10), minute(eva, "train40", 1, 6, 5),
                                  minute(eva, "frmde", 2, 9), minute(eva, "train40", 3, 8)};
    // Two minutes at the same moment: the one recorded last is the newer.
    minutes << minute(sem, "train40", 1, 7);
    // Each summary reads: child, drill, number of minutes, band of the newest, its moment, and at
    // most three bands, newest first. The rows are sorted by child, then by drill.
    const QList<DrillSummary> expected{
        {eva, QStringLiteral("frmde"), 1, 9, minute(eva, "frmde", 2, 9).at, {9}},
        {eva, QStringLiteral("train40"), 4, 3, minute(eva, "train40", 1, 3, 10).at, {3, 6, 8}},
        {sem, QStringLiteral("train40"), 2, 7, minute(sem, "train40", 1, 7).at, {7, 2}},
    };
    QCOMPARE(summarize(minutes), expected);
    std::reverse(minutes.begin(), minutes.end());
    // Only Eva's train40 row is compared after the reversal: Sem's two minutes tie, so reversing
    // them changes which one is newest.
    QCOMPARE(summarize(minutes)[1], expected[1]); // the order recorded only decides a tie
    QCOMPARE(summarize({}), QList<DrillSummary>{});
}

void TestClassGrid::gridModel()
{
    ClassGridModel grid;
    const QString eva = QStringLiteral("Eva");
    // "nietmeer" has no column, so its minute appears nowhere in the grid. Eva's two train40
    // minutes give the count 2 and band 3, from the minute one day ago.
    grid.setGrid({eva, QStringLiteral("Noor")},
                 summarize({minute(eva, "train40", 2, 8), minute(eva, "train40", 1, 3), minute(eva, "nietmeer", 1, 3)}));
    // The columns are the catalogue's drills in its order, named by their buttons.
    QCOMPARE(grid.columnCount(), int(catalogue().size()));
    for (int c = 0; c < grid.columnCount(); ++c) {
        QCOMPARE(ClassGridModel::drillAt(c), QLatin1String(catalogue()[c].formName));
        QCOMPARE(grid.headerData(c, Qt::Horizontal).toString(),
                 drillLabel(ClassGridModel::drillAt(c), captionOf(catalogue()[c])));
    }
    QCOMPARE(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("brug tot 30 (plus)"));
    QCOMPARE(grid.headerData(1, Qt::Vertical).toString(), QStringLiteral("Noor"));
    // The column of a drill is its index in the catalogue, taken as the distance from the start of
    // its array.
    const int column = int(findKind(QStringLiteral("train40")) - catalogue().data());
    const QModelIndex played = grid.index(0, column);
    QCOMPARE(played.data().toString(), QStringLiteral("2"));
    QCOMPARE(played.data(ClassGridModel::BandRole).toInt(), 3);
    QCOMPARE(played.data(Qt::BackgroundRole).value<QColor>(), bandColour(3));
    QCOMPARE(played.data(Qt::ForegroundRole).value<QColor>(), bandTextColour(3));
    // The date of the newest minute is one day before kToday, written in Dutch.
    QCOMPARE(played.data(Qt::ToolTipRole).toString(),
             QStringLiteral("Eva, TE tot 40 (plus): 2 minuten, de laatste op 20 maart 2025: Dat is turbosnel"));
    // A cell never played has no text, no background, band 0 and no summary.
    const QModelIndex never = grid.index(1, column);
    QCOMPARE(never.data().toString(), QString());
    QVERIFY(!never.data(Qt::BackgroundRole).isValid());
    QCOMPARE(never.data(ClassGridModel::BandRole).toInt(), 0);
    QCOMPARE(never.data(Qt::ToolTipRole).toString(), QStringLiteral("Noor, TE tot 40 (plus): nog niet geoefend"));
    QVERIFY(!grid.summaryAt(1, column));
    QCOMPARE(grid.summaryAt(0, column)->minutes, 2);
}

void TestClassGrid::attentionTexts()
{
    const QString eva = QStringLiteral("Eva");
    // Eva's newest minute is ten days ago at 9:01, in train40, so she is idle since 11 March. Both
    // of her drills end in three low bands: 9, 8, 9 and 7, 7, 7. Sem played today with band 1, so
    // he is in neither section.
    const QList<AttentionSection> sections = attentionList(
        {eva, QStringLiteral("Noor"), QStringLiteral("Sem")},
        summarize({minute(eva, "frmminsom100", 12, 9), minute(eva, "frmminsom100", 11, 8), minute(eva, "frmminsom100", 10, 9),
                   minute(eva, "train40", 12, 7, 1), minute(eva, "train40", 11, 7, 1), minute(eva, "train40", 10, 7, 1),
                   minute(QStringLiteral("Sem"), "train40", 0, 1)}),
        kToday);
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections[0].heading, QStringLiteral("Een week niet geoefend"));
    QCOMPARE(sections[0].lines, (QStringList{QStringLiteral("Eva – laatst op 11 maart 2025"), QStringLiteral("Noor – nog nooit")}));
    QCOMPARE(sections[1].heading, QStringLiteral("Drie keer laag op rij"));
    QCOMPARE(sections[1].explanation,
             QStringLiteral("De laatste drie minuten van deze oefeningen waren „Dat gaat al aardig”, „Nog wat oefenen” of „Dat is te traag”."));
    // One line per child, the drills in the catalogue's order.
    QCOMPARE(sections[1].lines, QStringList{QStringLiteral("Eva – TE tot 40 (plus), T - E = TE")});
    // Both sections are still there when nobody is in them, each with the single line "Niemand.".
    const QList<AttentionSection> none = attentionList({QStringLiteral("Sem")}, summarize({minute(QStringLiteral("Sem"), "train40", 0, 1)}), kToday);
    QCOMPARE(none[0].lines, QStringList{QStringLiteral("Niemand.")});
    QCOMPARE(none[1].lines, QStringList{QStringLiteral("Niemand.")});
}

void TestClassGrid::csvOfTheGrid()
{
    ClassGridModel grid;
    // A name that starts with '=' and holds a semicolon and quotes, so the export must escape it.
    grid.setGrid({QStringLiteral("=Eva; \"Jr\""), QStringLiteral("Noor")},
                 summarize({minute(QStringLiteral("=Eva; \"Jr\""), "train30", 1, 4), minute(QStringLiteral("=Eva; \"Jr\""), "train30", 0, 2)}));
    const QByteArray text = csv(grid);
    // The file starts with the UTF-8 byte order mark, three bytes, which are cut off before the
    // split.
    QVERIFY(text.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(text.mid(3)).split(QStringLiteral("\r\n"));
    // Every line ends in CRLF, so the split leaves one empty string after the last line.
    QCOMPARE(lines.size(), 1 + 2 + 1); // the header, two children, the last line's end
    QVERIFY(lines[0].startsWith(QLatin1String("Leerling;brug tot 30 (plus): minuten;brug tot 30 (plus): laatste band;TE tot 40 (plus): minuten;")));
    // Besides "Leerling", each drill has two columns, minutes and last band: 1 + 48 fields give 48
    // separators.
    QCOMPARE(lines[0].count(u';'), 2 * 24);
    // The name gets an apostrophe before its '=', is quoted because of the ';', and its inner
    // quotes are doubled. Then come 2 minutes and band 2 for train30, the first column, and 23
    // drills × 2 empty fields, 46 semicolons.
    QCOMPARE(lines[1], QStringLiteral("\"'=Eva; \"\"Jr\"\"\";2;2") + QString(2 * 23, u';'));
    // A child without minutes still has a row, with 48 empty fields.
    QCOMPARE(lines[2], QStringLiteral("Noor") + QString(2 * 24, u';'));
}

void TestClassGrid::pdfOfTheClass_data()
{
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("pages");
    QTest::newRow("one child") << 1 << 1;
    QTest::newRow("a class of 30") << 30 << 1;
    QTest::newRow("a class of 60") << 60 << 2;
}

// A class of 30 prints on one page of A4 landscape, with its grid and the whole
// attention list; a larger one goes on on the next.
void TestClassGrid::pdfOfTheClass()
{
    QFETCH(int, children);
    QFETCH(int, pages);
    QTemporaryDir dir;
    // Three minutes per drill: for 30 children that is 2160 minutes.
    const QList<RecordedMinute> minutes = wholeClass(children, 3);
    ClassPage page;
    page.setToday(kToday);
    // The names in order of first appearance, which for wholeClass is "leerling 01" upward.
    QStringList names;
    for (const RecordedMinute &m : minutes)
        if (!names.contains(m.child))
            names << m.child;
    page.setClass(names, summarize(minutes));
    const QString file = dir.filePath(QStringLiteral("klas.pdf"));
    QVERIFY(page.exportPdf(file, QStringLiteral("Resultaten van groep 4b")));
    QCOMPARE(pdfPages(file), pages);
    // A folder that does not exist makes QPainter fail to start, with this warning. Declaring it
    // beforehand keeps it out of the output, and QTest reports it if it never comes.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!page.exportPdf(dir.filePath(QStringLiteral("no/such/folder/klas.pdf")), QString()));
}

// The overview of a computer that three children share opens on the class; a click
// on a cell shows that child's drill with its plot, also one never played.
void TestClassGrid::aClickOpensTheChildsDrill()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hoofdrekenen/resultaten.sqlite"));
    const QList<RecordedMinute> minutes{minute(QStringLiteral("Eva"), "train40", 3, 5), minute(QStringLiteral("Eva"), "teleen", 2, 9),
                                        minute(QStringLiteral("Sem"), "train40", 1, 2), minute(QStringLiteral("Sem"), "mintrain90", 1, 8),
                                        minute(QStringLiteral("Daan"), "frmde", 9, 4)};
    {
        // The Store lives in its own scope, so it is gone before the window opens the same file.
        Store store(file);
        QCOMPARE(store.open(), Store::Status::Open);
        for (const RecordedMinute &m : minutes)
            QVERIFY(store.append(m));
    }
    OverviewWindow overview(file);
    overview.setToday(kToday);
    QVERIFY(overview.showsClassPage());
    ClassPage *page = overview.classPage();
    // The children come out sorted by name, not in the order their minutes were added.
    QCOMPARE(page->grid().children(), (QStringList{QStringLiteral("Daan"), QStringLiteral("Eva"), QStringLiteral("Sem")}));
    QVERIFY(page->view()->model() == &page->grid());
    // Only Daan is idle: his one minute is nine days old, while Eva's and Sem's newest are two
    // days and one day ago.
    QCOMPARE(page->attention()[0].lines, QStringList{QStringLiteral("Daan – laatst op 12 maart 2025")});

    struct Click
    {
        // Which cell to click, and how many points the plot must then show.
        const char *child, *drill;
        int points;
    };
    // Daan never played train40, yet the click still opens that drill, with an empty plot.
    for (const Click &click : {Click{"Sem", "mintrain90", 1}, Click{"Eva", "train40", 1}, Click{"Daan", "train40", 0}}) {
        // A chosen cell leaves the class page, so each click starts by showing it again.
        overview.showClassPage(true);
        const int row = int(page->grid().children().indexOf(QLatin1String(click.child)));
        const int column = int(findKind(QLatin1String(click.drill)) - catalogue().data());
        page->chooseCell(page->grid().index(row, column));
        QVERIFY(!overview.showsClassPage());
        QCOMPARE(overview.child(), QLatin1String(click.child));
        QCOMPARE(overview.drill(), QLatin1String(click.drill));
        QCOMPARE(overview.plot()->points().size(), click.points);
    }
    // The export buttons save the page shown.
    overview.showClassPage(true);
    const QString csvFile = dir.filePath(QStringLiteral("klas.csv"));
    QVERIFY(overview.exportClassCsv(csvFile));
    QFile c(csvFile);
    QVERIFY(c.open(QIODevice::ReadOnly));
    // The file written by the button holds the same bytes as csv() of the grid shown.
    QCOMPARE(c.readAll(), csv(page->grid()));

    // A computer of one child opens on that child.
    QTemporaryDir one;
    {
        Store store(one.filePath(QStringLiteral("r.sqlite")));
        QCOMPARE(store.open(), Store::Status::Open);
        QVERIFY(store.append(minutes[0]));
    }
    OverviewWindow single(one.filePath(QStringLiteral("r.sqlite")));
    // With one child's minutes the window starts on that child, yet its class page still holds a
    // grid of one row.
    QVERIFY(!single.showsClassPage());
    QCOMPARE(single.classPage()->grid().rowCount(), 1);
}

// QTEST_MAIN, unlike the catalogue test, creates an application that can show widgets, which
// OverviewWindow and the table view need.
QTEST_MAIN(TestClassGrid)
#include "tst_classgrid.moc"
