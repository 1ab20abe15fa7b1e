// The judgement at the end of a minute: the band of every score edge, standard and
// lowered, and what each band shows.
#include "catalogue/judgement.h"

#include <QtTest>

// Checks the score-to-band mapping for both threshold tables and the text, colours and pencil
// picture that each band shows.
class TestJudgement : public QObject
{
    Q_OBJECT
private slots:
    void bands_data();
    void bands();
    void rows_data();
    void rows();
};

void TestJudgement::bands_data()
{
    QTest::addColumn<bool>("lowered");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("band");
    // Standard table: 25 and up is band 1 and only 24 is band 2. Below that each band spans three
    // scores, 21–23 band 3 down to 6–8 band 8, and 0–5 is band 9. The rows test both ends of each
    // band.
    const int standard[][2] = {{40, 1}, {25, 1}, {24, 2}, {23, 3}, {21, 3}, {20, 4}, {18, 4}, {17, 5}, {15, 5},
                               {14, 6}, {12, 6}, {11, 7}, {9, 7},  {8, 8},  {6, 8},  {5, 9},  {1, 9}, {0, 9}};
    for (const auto &c : standard)
        QTest::addRow("standard %d", c[0]) << false << c[0] << c[1];
    // Lowered table: 22 and up is band 1 and only 21 is band 2, then 19–20 band 3, 16–18 band 4,
    // and so on in threes down to 4–6 band 8, with 0–3 band 9.
    const int lowered[][2] = {{22, 1}, {21, 2}, {20, 3}, {19, 3}, {18, 4}, {16, 4}, {15, 5}, {13, 5}, {12, 6},
                              {10, 6}, {9, 7},  {7, 7},  {6, 8},  {4, 8},  {3, 9},  {0, 9}};
    for (const auto &c : lowered)
        QTest::addRow("lowered %d", c[0]) << true << c[0] << c[1];
}

void TestJudgement::bands()
{
    QFETCH(bool, lowered);
    QFETCH(int, score);
    QFETCH(int, band);
    QCOMPARE(judgementBand(score, lowered ? kLoweredThresholds : kStandardThresholds), band);
}

void TestJudgement::rows_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QString>("pencil");
    const QColor green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0), red(255, 0, 0), black(0, 0, 0),
        white(255, 255, 255);
    // Bands 1–2 are green with black text, 3–5 blue with white, 6–7 yellow with black and 8–9 red
    // with white. The pencil picture follows the colour, and leading or trailing blanks in the
    // texts must match exactly.
    QTest::newRow("1") << 1 << "Dat is SUPER " << green << black << "Imgpotloodgroen";
    // Band 2's text is whatever judgementRow is given as its second argument, here the marker
    // passed at the call below.
    QTest::newRow("2") << 2 << "<band 2>" << green << black << "Imgpotloodgroen";
    QTest::newRow("3") << 3 << "Dat is turbosnel " << blue << white << "Imgpotloodblauw";
    QTest::newRow("4") << 4 << "Dat is uitstekend " << blue << white << "Imgpotloodblauw";
    QTest::newRow("5") << 5 << " Dat is prima" << blue << white << "Imgpotloodblauw";
    QTest::newRow("6") << 6 << " Dat is zeer goed" << yellow << black << "Imgpotloodgeel";
    QTest::newRow("7") << 7 << "Dat gaat al aardig" << yellow << black << "Imgpotloodgeel";
    QTest::newRow("8") << 8 << " Nog wat oefenen" << red << white << "Imgpotloodrood";
    QTest::newRow("9") << 9 << " Dat is te traag" << red << white << "Imgpotloodrood";
}

void TestJudgement::rows()
{
    QFETCH(int, band);
    QFETCH(QString, text);
    QFETCH(QColor, background);
    QFETCH(QColor, textColour);
    QFETCH(QString, pencil);
    const JudgementBand row = judgementRow(band, QStringLiteral("<band 2>"));
    QCOMPARE(row.band, band);
    QCOMPARE(row.text, text);
    QCOMPARE(row.background, background);
    QCOMPARE(row.textColour, textColour);
    // The pencil is wrapped in QLatin1String so it compares as text with the expected QString.
    QCOMPARE(QLatin1String(row.pencil), pencil);
}

// Runs without a GUI application, since these tests create no widgets and only compare computed
// values.
QTEST_GUILESS_MAIN(TestJudgement)
#include "tst_judgement.moc"
