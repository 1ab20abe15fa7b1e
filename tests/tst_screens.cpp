// Every screen and every size of the main window: on a small or scaled screen, or in
// a main window tiled or made smaller by hand, the whole layout fits, every button
// stays on the screen and inside the main window, a minute scores and judges as at
// full size, and the layout follows a change of the screen. The suite runs it offscreen at scale factors 1.5
// and 2 and under Xvfb at 1280 x 720 x 1.5 and 1024 x 600 (tests/screens.sh).
#include "drill/drillwindow.h"
#include "catalogue/judgement.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "platform/layoutscale.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"
#include "shell/namewindow.h"

#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextLayout>

using fixture::child;

class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }
    void everyControlOnTheScreen_data();
    void everyControlOnTheScreen();
    void aMinuteAsAtFullSize_data();
    void aMinuteAsAtFullSize();
    void theLayoutFollowsTheScreen();
    void noEmptyBoxInTheClock_data();
    void noEmptyBoxInTheClock();

private:
    static QRect screen() { return Forms::mainWindow().screen()->geometry(); }
    // What of the controls lies outside the screen or the main window.
    static QString offScreen(const QWidget *root, const QList<QWidget *> &controls)
    {
        const QRect visible = screen() & fixture::onScreen(&Forms::mainWindow());
        QStringList off;
        for (const QWidget *w : controls)
            if (w->isVisible() && !visible.contains(fixture::onScreen(w)))
                off << w->objectName();
        return off.isEmpty() ? QString() : root->objectName() + QStringLiteral(": ") + off.join(u',');
    }
    // The main window as the platform gives it (maximised), or at that size: tiled
    // beside another program, or made smaller by hand.
    static void sizeMainWindow(const QSize &size)
    {
        if (!size.isValid())
            return;
        MainWindow &main = Forms::mainWindow();
        main.showNormal();
        main.setGeometry(QRect(main.screen()->availableGeometry().topLeft(),
                               size.boundedTo(main.screen()->availableGeometry().size())));
        QApplication::processEvents();
    }

    static QList<QWidget *> buttonsOf(const QWidget *w)
    {
        QList<QWidget *> list;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            list << b;
        return list;
    }
};

void TestScreens::everyControlOnTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("mainSize");
    QStringList windows{QStringLiteral("frmbasis"), QStringLiteral("frmbasis2"), QStringLiteral("frmSplash"),
                        QStringLiteral("frmwiebenjij")};
    for (const ExerciseKind &k : catalogue())
        windows << QString::fromLatin1(k.formName);
    for (const QSize size : {QSize(), QSize(640, 700), QSize(800, 600)})
        for (const QString &w : std::as_const(windows)) {
            const QString row = size.isValid() ? QStringLiteral("%1 in %2x%3").arg(w).arg(size.width()).arg(size.height()) : w;
            QTest::newRow(qPrintable(row)) << w << size;
        }
}

void TestScreens::everyControlOnTheScreen()
{
    QFETCH(QString, window);
    QFETCH(QSize, mainSize);
    if (window == QLatin1String("frmSplash")) {
        // The welcome window's button first, then the choice window's.
        Forms::start();
        sizeMainWindow(mainSize);
        Forms::additionMenuWindow().onEndClicked();
        Forms::choiceWindow().dismiss();
        Forms::welcomeWindow().present();
        QVERIFY2(offScreen(&Forms::welcomeWindow(), buttonsOf(&Forms::welcomeWindow())).isEmpty(),
                 qPrintable(offScreen(&Forms::welcomeWindow(), buttonsOf(&Forms::welcomeWindow()))));
        Forms::welcomeWindow().dismiss();
    }
    if (window == QLatin1String("frmwiebenjij")) {
        // A class of thirty, one with a long name, before the first window.
        QStringList names;
        for (int i = 0; i < 30; ++i)
            names << QStringLiteral("Kind %1").arg(i + 1);
        names << QString(200, u'W');
        Forms::mainWindow();
        auto *w = new NameWindow; // the main window's, gone with it
        w->load();
        w->setNames(names);
        w->present();
        QTest::qWait(20);
        sizeMainWindow(mainSize);
        QVERIFY(w->isVisible());
        const QString off = offScreen(w, buttonsOf(w));
        QVERIFY2(off.isEmpty(), qPrintable(off));
        return;
    }
    Form &f = fixture::openAsAChild(window);
    sizeMainWindow(mainSize);
    QVERIFY(f.isVisible());
    QString off = offScreen(&f, buttonsOf(&f));
    QVERIFY2(off.isEmpty(), qPrintable(off));
    auto *d = qobject_cast<DrillWindow *>(&f);
    if (!d)
        return;
    // The answer box and the falling problem, then the pencil after the minute.
    d->onStartClicked();
    QList<QWidget *> minute{child<QWidget>(d, QStringLiteral("txtAntwoord")),
                            child<QWidget>(d, QStringLiteral("lblvalprobleem"))};
    off = offScreen(d, minute + buttonsOf(d));
    QVERIFY2(off.isEmpty(), qPrintable(off));
    for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
        d->onCountdownTick();
    QList<QWidget *> pencils;
    for (QWidget *w : d->findChildren<QWidget *>())
        if (w->objectName().startsWith(QLatin1String("Imgpotlood")) && w->isVisible())
            pencils << w;
    QCOMPARE(pencils.size(), 1);
    off = offScreen(d, pencils + buttonsOf(d));
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

void TestScreens::aMinuteAsAtFullSize_data()
{
    QTest::addColumn<QSize>("mainSize");
    QTest::newRow("maximised") << QSize();
    QTest::newRow("640x700") << QSize(640, 700);
}

void TestScreens::aMinuteAsAtFullSize()
{
    // At whatever scale the screen and the main window ask for, the fall takes as
    // many ticks to reach the bottom as at full size, and twenty right answers bring
    // the same judgement.
    QFETCH(QSize, mainSize);
    auto &d = static_cast<DrillWindow &>(fixture::openAsAChild(QStringLiteral("train70")));
    sizeMainWindow(mainSize);
    d.onStartClicked();
    int ticks = 0;
    QSignalSpy replaced(&d.minute(), &DrillMinute::problemChanged);
    while (replaced.isEmpty() && ticks < 1000) {
        d.onFallTick();
        ++ticks;
    }
    QCOMPARE(ticks, 190);
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    for (int i = 0; i < 20; ++i)
        QTest::keyClicks(answer, QString::number(d.minute().expectedAnswer()));
    QCOMPARE(d.minute().correct(), qint16(20));
    for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
        d.onCountdownTick();
    QCOMPARE(d.minute().judgement().text, judge(20, d.kind().judgement).text);
}

void TestScreens::theLayoutFollowsTheScreen()
{
    auto &d = static_cast<DrillWindow &>(fixture::openAsAChild(QStringLiteral("train40")));
    MainWindow &main = Forms::mainWindow();
    const double before = twips::scale();
    layoutscale::apply(1.0);
    const QSize fullSize = d.size();
    const QRect fullStart = child<QWidget>(&d, QStringLiteral("cmdStart"))->geometry();
    // A smaller screen, a projector say: the drill that is open fits it.
    const QSize smaller = (main.size() * 0.8).boundedTo(QSize(640, 400));
    layoutscale::apply(layoutscale::fitting(smaller, {fullSize}));
    QVERIFY(d.width() <= smaller.width() && d.height() <= smaller.height());
    QVERIFY(main.rect().contains(d.geometry()));
    auto *start = child<QWidget>(&d, QStringLiteral("cmdStart"));
    QVERIFY(d.rect().contains(QRect(start->mapTo(&d, QPoint(0, 0)), start->size())));
    QVERIFY(start->width() < fullStart.width());
    // A minute goes on as before.
    d.onStartClicked();
    QTest::keyClicks(child<QLineEdit>(&d, QStringLiteral("txtAntwoord")), QString::number(d.minute().expectedAnswer()));
    QCOMPARE(d.minute().correct(), qint16(1));
    // Back at full size every control is where it was, to the pixel.
    layoutscale::apply(1.0);
    QCOMPARE(d.size(), fullSize);
    QCOMPARE(start->geometry(), fullStart);
    // And the main window chooses the scale of its screen again.
    main.fitLayoutToWindow();
    QCOMPARE(twips::scale(), before);
}

void TestScreens::noEmptyBoxInTheClock_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands);
}

void TestScreens::noEmptyBoxInTheClock()
{
    QFETCH(QLocale, locale);
    const QLocale previous;
    QLocale::setDefault(locale);
    auto &d = static_cast<DrillWindow &>(fixture::openAsAChild(QStringLiteral("train40")));
    d.onClockTick();
    QLocale::setDefault(previous);
    for (const char *name : {"Lblnu", "Lblmoment"}) {
        auto *l = child<QLabel>(&d, QLatin1String(name));
        // Laid out as the label draws it: a glyph of index 0 is an empty box.
        QTextLayout layout(l->text(), l->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns())
            QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(QStringLiteral("%1: %2").arg(name, l->text())));
    }
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
