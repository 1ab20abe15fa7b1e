// The picture set and the faces: every picture loads at the size its window needs,
// every face of the windows finds an installed free face.
#include "fixture.h"
#include "platform/pictures.h"
#include "platform/widgets.h"

#include <QDirIterator>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void everyPictureLoads_data();
    void everyPictureLoads();
    void noPictureIsLeftOver();
    void picturesOfClosedWindowsAreLetGo();
    void facesAreInstalled_data();
    void facesAreInstalled();

private:
    QSet<QString> listed_;
};

void TestPictures::everyPictureLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const struct
    {
        const char *name;
        int w, h;
    } pictures[] = {
        {"wizard", 32, 32},        {"shield", 150, 180},       {"emblem", 109, 114},      {"dog_running", 32, 28},
        {"dog_seated", 41, 50},    {"old_man", 32, 32},        {"paw", 27, 27},           {"stop", 32, 32},
        {"plus_green", 16, 16},    {"minus_green", 16, 16},    {"teacher", 365, 234},     {"sun_cloud", 168, 174},
        {"pencil_red", 220, 41},   {"pencil_green", 220, 41},  {"pencil_yellow", 220, 41}, {"pencil_blue", 220, 41},
        {"owl", 80, 85},           {"cover_plus", 380, 290},   {"cover_min", 380, 277},   {"light_red", 32, 32},
        {"light_green", 32, 32},   {"sign_plus", 32, 32},      {"sign_minus", 32, 32},    {"arrow_down", 32, 32},
        {"arrow_right", 32, 32},   {"arrow_left", 32, 32},     {"arrow_up", 32, 32},      {"btn_start", 32, 32},
        {"btn_clear", 32, 32},
    };
    for (const auto &p : pictures) {
        QTest::newRow(p.name) << QString::fromLatin1(p.name) << QSize(p.w, p.h);
        listed_ << QString::fromLatin1(p.name);
    }
}

void TestPictures::everyPictureLoads()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QSvgRenderer svg(picturePath(name));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.defaultSize(), size);
    // Drawn at twice the size for a high-density screen, it paints something.
    const QPixmap pm = picturePixmap(name, size, 2.0);
    QCOMPARE(pm.size(), size * 2);
    const QImage img = pm.toImage();
    int painted = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            painted += qAlpha(img.pixel(x, y)) > 0;
    QVERIFY(painted > img.width() * img.height() / 4 / 10);
}

void TestPictures::noPictureIsLeftOver()
{
    if (listed_.isEmpty())
        everyPictureLoads_data();
    QDirIterator it(QStringLiteral(":/pictures"));
    QStringList extra;
    while (it.hasNext()) {
        const QString file = QFileInfo(it.next()).completeBaseName();
        if (!listed_.contains(file))
            extra << file;
    }
    QVERIFY2(extra.isEmpty(), qPrintable(extra.join(u' ')));
}

void TestPictures::picturesOfClosedWindowsAreLetGo()
{
    // A picture shown by a window that shows stays drawn; one that only hidden or
    // deleted windows showed is let go, and drawn again when it shows once more.
    QWidget shown, hidden;
    auto *kept = new ImageBox(&shown, QStringLiteral("kept"), {0, 0, 600, 600}, QStringLiteral("pencil_red"));
    auto *hiddenBox = new ImageBox(&hidden, QStringLiteral("hidden"), {0, 0, 600, 600}, QStringLiteral("pencil_green"));
    auto *gone = new ImageBox(&shown, QStringLiteral("gone"), {0, 0, 600, 600}, QStringLiteral("sign_plus"));
    auto *both = new ImageBox(&hidden, QStringLiteral("both"), {0, 0, 630, 630}, QStringLiteral("pencil_red"));
    shown.show();
    hidden.show();
    shown.grab(); // paints every picture once
    const QImage before = hidden.grab().toImage();
    // Earlier tests may have drawn the same pictures at other sizes, shown by no widget.
    auto count = [](const char *name) { return int(drawnPictures().count(QLatin1String(name))); };
    const int red = count("pencil_red"), green = count("pencil_green"), sign = count("sign_plus");
    QVERIFY(red >= 2 && green >= 1 && sign >= 1);
    picturePixmap(QStringLiteral("cover_min"), QSize(21, 21)); // shown by no widget: kept for good
    const int cover = count("cover_min");

    hidden.hide();
    delete gone;
    forgetPicturesNotShown();
    QCOMPARE(count("pencil_red"), red - 1); // the hidden size goes, the shown one stays
    QCOMPARE(count("pencil_green"), green - 1);
    QCOMPARE(count("sign_plus"), sign - 1);
    QCOMPARE(count("cover_min"), cover);

    hidden.show();
    QCOMPARE(hidden.grab().toImage(), before);
    QCOMPARE(count("pencil_green"), green);
    Q_UNUSED(kept);
    Q_UNUSED(both);
    Q_UNUSED(hiddenBox);
}

void TestPictures::facesAreInstalled_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("installed");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Comic Sans MS") << "Comic Sans MS" << "Comic Neue";
    QTest::newRow("Baskerville Old Face") << "Baskerville Old Face" << "C059";
}

void TestPictures::facesAreInstalled()
{
    QFETCH(QString, face);
    QFETCH(QString, installed);
    const QFont font = fonts::make(face, 13.5, true);
    QVERIFY2(QFontInfo(font).family().startsWith(installed), qPrintable(QFontInfo(font).family()));
    QCOMPARE(font.pixelSize(), 18);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
