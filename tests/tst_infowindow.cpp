// The information window: the scrolling slogan, the progress bar in the status bar
// and the end of the program after 151 ticks.
#include "fixture.h"

#include "platform/statusbar.h"
#include "shell/infowindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// The text the status bar's first panel starts with; the scrolling tests compare it after padding
// with blanks on the left.
const QString slogan = QStringLiteral("Zolderlab,educatieve software voor de basisschool");

// Builds the run of n spaces that the tests put before the slogan to form the expected padded
// text.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

class TstFrmInfo : public QObject
{
    Q_OBJECT

private:
    // The window shown as the choice window shows it, with a blank of the given width.
    InfoWindow &shown(int blankTwips = 80)
    {
        InfoWindow &info = Forms::infoWindow();
        // Fixes the blank's width so the padding does not depend on the font. With the default 80
        // the first tick pads with 25 blanks, as in the firstTickShowsPaddedSlogan row.
        info.setBlankMeasure([blankTwips] { return blankTwips; });
        info.present();
        return info;
    }

    // Calls the tick handler directly instead of waiting on the timer, so a test runs the same
    // number of ticks whatever the 75 ms interval.
    static void tick(InfoWindow &info, int times)
    {
        for (int i = 0; i < times; ++i)
            info.onTick();
    }

private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }
    void cleanupTestCase() { Forms::reset(); } // the windows go before the application

    void slogPadding_data()
    {
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<int>("blank");
        QTest::addColumn<int>("expected");
        // The rows expect the panel width divided by the blank's width, rounded: 2000 / 45 = 44.4
        // gives 44 and 2000 / 30 = 66.7 gives 67.
        QTest::newRow("44.4 rounds down") << 2000 << 45 << 44;
        QTest::newRow("exact 25") << 2000 << 80 << 25;
        QTest::newRow("66.7 rounds up") << 2000 << 30 << 67;
        // Exact halves round to the even neighbour: 2450 / 100 = 24.5 gives 24 and 2550 / 100 =
        // 25.5 gives 26.
        QTest::newRow("24.5 goes to even 24") << 2450 << 100 << 24;
        QTest::newRow("25.5 goes to even 26") << 2550 << 100 << 26;
    }
    void slogPadding()
    {
        QFETCH(int, panelWidth);
        QFETCH(int, blank);
        QFETCH(int, expected);
        QCOMPARE(::slogPadding(panelWidth, blank), expected);
    }

    void choiceWindowOpensTheWindow()
    {
        // Opens the window the way the program does, through the choice window's stop sign, which
        // hides the choice window.
        Forms::choiceWindow().onStopSignClicked();
        InfoWindow &info = Forms::infoWindow();
        QVERIFY(info.isVisible());
        QVERIFY(!Forms::choiceWindow().isVisible());
        QVERIFY(Forms::mainWindow().inputEnabled());
        QVERIFY(info.timer1()->isEnabled());
        QCOMPARE(info.timer1()->interval(), 75);
        QCOMPARE(info.tickCount(), 0);
        StatusBar *bar = info.statusBar();
        QCOMPARE(bar->panelCount(), 5);
        QCOMPARE(bar->panel(0).text(), slogan);
        // The tag stays empty until the first tick stores the padded slogan in it.
        QVERIFY(bar->panel(0).tag().isEmpty());
        QCOMPARE(bar->panel(4).text(), QStringLiteral("Gratis software"));
        QVERIFY(info.lblgeld()->text().startsWith(
            QStringLiteral(" Sinds mijn 60ste verjaardag is de software gratis\r\n")));
    }

    void clockPanelsShowDateAndTime()
    {
        // The clock is read before and after the panels, so a minute or day that rolls over
        // between the reads still matches one of the two values.
        const QLocale locale;
        const QString dateBefore = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
        const QString timeBefore = locale.toString(QTime::currentTime(), QLocale::ShortFormat);
        StatusBar *bar = Forms::infoWindow().statusBar();
        const QString date = bar->panel(2).shown();
        const QString time = bar->panel(3).shown();
        QCOMPARE(bar->panel(2).kind(), StatusPanel::Kind::Date);
        QCOMPARE(bar->panel(3).kind(), StatusPanel::Kind::Time);
        QVERIFY(date == dateBefore || date == locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        QVERIFY(time == timeBefore || time == locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    }

    void firstTickShowsPaddedSlogan_data()
    {
        QTest::addColumn<int>("blank");
        QTest::addColumn<int>("n");
        QTest::newRow("blank 80") << 80 << 25;
        QTest::newRow("blank 45") << 45 << 44;
    }
    void firstTickShowsPaddedSlogan()
    {
        QFETCH(int, blank);
        QFETCH(int, n);
        InfoWindow &info = shown(blank);
        // The first tick stores the padded slogan in the tag and already shows it with one leading
        // character dropped, so the text starts with n - 1 blanks.
        info.onTick();
        const StatusPanel &panel = info.statusBar()->panel(0);
        QCOMPARE(panel.tag(), blanks(n) + slogan);
        QCOMPARE(panel.text(), blanks(n - 1) + slogan);
    }

    void sloganScrollsOutAndStartsAgain()
    {
        InfoWindow &info = shown(80);
        const StatusPanel &panel = info.statusBar()->panel(0);
        const QString padded = blanks(25) + slogan;
        // Each tick drops one more leading character. After padded.size() ticks the text is empty,
        // and the next tick shows the whole padded slogan again before the dropping starts over.
        for (int k = 1; k <= padded.size(); ++k) {
            info.onTick();
            QCOMPARE(panel.text(), padded.mid(k));
        }
        QVERIFY(panel.text().isEmpty());
        info.onTick();
        QCOMPARE(panel.text(), padded);
        info.onTick();
        QCOMPARE(panel.text(), padded.mid(1));
    }

    // The padding is measured on the first tick only. A wider panel or a narrower blank set
    // afterwards changes nothing: the tag keeps 25 blanks and the second tick shows 23.
    void paddingIsFixedOnce()
    {
        InfoWindow &info = shown(80);
        StatusPanel &panel = info.statusBar()->panel(0);
        info.onTick();
        panel.setWidth(4000);
        info.setBlankMeasure([] { return 40; });
        info.onTick();
        QCOMPARE(panel.tag(), blanks(25) + slogan);
        QCOMPARE(panel.text(), blanks(23) + slogan);
    }

    void barCoversTheSecondPanel()
    {
        InfoWindow &info = shown();
        QProgressBar *progress = info.progressBar();
        StatusBar *bar = info.statusBar();
        QCOMPARE(progress->parentWidget(), bar);
        QVERIFY(progress->isVisible());
        // The bar takes the second panel's rectangle, lies right of the first panel, is 3500 twips
        // wide to within one pixel, and fits within the bar's height.
        QCOMPARE(progress->geometry(), bar->panelRect(1));
        const QRect first = bar->panelRect(0);
        QVERIFY(progress->x() >= first.x() + first.width());
        QVERIFY(qAbs(fixture::twipsOf(progress).width - 3500) < twips::perPixel);
        QVERIFY(progress->y() + progress->height() <= bar->height());
    }

    // For ticks 1 to 150 the bar's value follows the tick count and the program does not end, so
    // the window and its timer stay on.
    void barFollowsTheTicks()
    {
        InfoWindow &info = shown();
        QProgressBar *progress = info.progressBar();
        QCOMPARE(progress->minimum(), 0);
        QCOMPARE(progress->maximum(), 150);
        QCOMPARE(progress->value(), 0);
        for (int i = 1; i <= 150; ++i) {
            info.onTick();
            QCOMPARE(info.tickCount(), i);
            QCOMPARE(progress->value(), i);
            QCOMPARE(fixture::endCount(), 0);
        }
        QVERIFY(info.isVisible());
        QVERIFY(info.timer1()->isEnabled());
    }

    // Presenting the window again sets only the bar back to 0. The tick count and the slogan's
    // scroll position stay, so the next tick sets the value from the count, 11, not 1.
    void reactivationResetsTheBarOnly()
    {
        InfoWindow &info = shown();
        tick(info, 10);
        const QString slogan10 = info.statusBar()->panel(0).text();
        info.present();
        QCOMPARE(info.progressBar()->value(), 0);
        QCOMPARE(info.tickCount(), 10);
        QCOMPARE(info.statusBar()->panel(0).text(), slogan10);
        QCOMPARE(info.progressBar()->geometry(), info.statusBar()->panelRect(1));
        info.onTick();
        QCOMPARE(info.progressBar()->value(), 11);
    }

    void tick151EndsTheProgram()
    {
        Forms::choiceWindow().onStopSignClicked();
        InfoWindow &info = Forms::infoWindow();
        // The window is opened without the shown helper here, so the blank's width is set by hand
        // before the first tick.
        info.setBlankMeasure([] { return 80; });
        tick(info, 150);
        QCOMPARE(fixture::endCount(), 0);
        info.onTick();
        // Tick 151 ends the program once. It hides the window, stops the timer, sets the count
        // back to 0, and hides the bar again under the client area.
        QCOMPARE(fixture::endCount(), 1);
        QVERIFY(!info.isVisible());
        QVERIFY(!info.timer1()->isEnabled());
        QCOMPARE(info.tickCount(), 0);
        QProgressBar *progress = info.progressBar();
        QVERIFY(progress->isHidden());
        QCOMPARE(progress->parentWidget(), info.client());
        QCOMPARE(progress->value(), 150); // the last tick sets no value
    }
};

// Creates the application the widget tests need; initTestCase starts the program's own setup on
// top of it.
QTEST_MAIN(TstFrmInfo)
#include "tst_infowindow.moc"
