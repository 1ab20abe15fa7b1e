// The drill window's furniture: the layout variants read back in twips, the colour
// schemes, the stacking, the focus order, the clock and the tips.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "platform/clocktext.h"
#include "platform/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>
#include <QTextLayout>

using fixture::child;
using fixture::moveOver;

namespace {

// The stacking position among siblings: later children are drawn above earlier ones.
int level(const QWidget *w)
{
    return int(w->parentWidget()->children().indexOf(const_cast<QWidget *>(w)));
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }

    void positions_data();
    void positions();
    void clientHeights_data();
    void clientHeights();
    void colourSchemes_data();
    void colourSchemes();
    void stacking();
    void focusOrder();
    void enterInTheAnswerBoxDoesNothing();
    void clock();
    void tipBesideTheAnswerBox_data();
    void tipBesideTheAnswerBox();
    void everyControlInsideAndWhole_data();
    void everyControlInsideAndWhole();
};

void TestLayout::positions_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<TwipRect>("twips"); // Left, Top, Width, Height in its container
    auto row = [](const char *form, const char *control, int l, int t, int w, int h) {
        QTest::addRow("%s %s", form, control) << form << control << TwipRect{l, t, w, h};
    };
    // The reference window.
    row("train40", "Picture1", 120, 480, 5775, 4335);
    row("train40", "txtAntwoord", 2040, 4920, 1575, 795);
    row("train40", "cmdStart", 4800, 4920, 975, 855);
    row("train40", "Cmdstop", 3720, 4920, 975, 855);
    row("train40", "cmdhelp", 5880, 4920, 975, 855);
    row("train40", "Frame1", 6960, 4800, 3060, 960);
    row("train40", "Lblmoment", 960, 240, 1830, 195);
    row("train40", "Lblnu", 1560, 600, 1230, 195);
    row("train40", "Label2", 6480, 720, 3375, 615);
    row("train40", "Lbltotaal", 6600, 1920, 735, 495);
    row("train40", "Lblchrono", 7440, 4080, 480, 555);
    row("train40", "Lblmemo", 7320, 3420, 2415, 255);
    row("train40", "Imgpotloodblauw", 6600, 3240, 3300, 615);
    row("train40", "Image1", 8760, 1800, 1200, 1275);
    row("train40", "Image8", 9480, 5760, 480, 420);
    row("train40", "shpTip(1)", 120, 4920, 1815, 855);
    row("train40", "lblTip(1)", 360, 5040, 1245, 615);
    row("train40", "txtmemohulp", 120, 0, 4095, 495);
    row("train40", "lblhint", 4560, 0, 1335, 495);
    row("train40", "frame100veld", 0, 0, 5775, 4335);
    row("train40", "Picpaddestoel", 0, 0, 5775, 4335);
    row("train40", "lblhint1", 1320, 240, 3615, 255);
    row("train40", "Label3(1)", 1800, 600, 495, 375);
    row("train40", "Label3(10)", 5040, 600, 375, 375);
    row("train40", "Label3(0)", 5040, 240, 375, 375);
    row("train40", "Label3(100)", 5040, 3840, 375, 375);
    row("train40", "Label3(57)", 3960, 2400, 375, 375);
    row("train40", "Image5", 600, 3120, 480, 480);
    // Lower right-hand column, lower answer box, narrower problem.
    row("train100", "Label2", 6480, 840, 3375, 615);
    row("train100", "Image1", 8760, 1920, 1200, 1275);
    row("train100", "Frame1", 6960, 4800, 3060, 960);
    row("train100", "txtAntwoord", 2040, 4980, 1575, 795);
    row("train100", "lblvalprobleem", 480, 240, 3015, 495);
    // Subtraction: column to the right, taller answer box, a larger field.
    row("mintrain30", "Lbltotaal", 6720, 1920, 735, 495);
    row("mintrain30", "Imgpotloodrood", 6720, 3240, 3300, 615);
    row("mintrain30", "txtAntwoord", 2040, 4920, 1575, 855);
    row("mintrain30", "frame100veld", 0, 0, 5895, 4455);
    row("mintrain30", "lblhint1", 1560, 240, 3375, 255);
    row("mintrain40", "txtmemohulp", 120, 0, 3855, 495);
    row("mintrain40", "lblvalprobleem", 480, 240, 3255, 495);
    row("mintrain80", "txtmemohulp", 120, 0, 3975, 495);
    row("mintrain80", "Label2", 6480, 720, 3375, 615);
    row("mintrain80", "lblvalprobleem", 480, 240, 2775, 495);
    // Place-value windows: column to the left, clock frame further left.
    row("frmsom10", "Label2", 6120, 720, 3375, 615);
    row("frmsom10", "Image1", 8400, 1800, 1200, 1275);
    row("frmsom10", "Frame1", 6480, 4800, 3060, 960);
    row("frmsom10", "Lblmoment", 1560, 240, 1230, 195);
    row("frmsom10", "txtAntwoord", 2040, 4980, 1575, 795);
    row("frmsom10", "lblvalprobleem", 480, 240, 3975, 495);
    row("frmtene", "txtAntwoord", 2040, 4920, 1575, 795);
    row("frmtene", "lblvalprobleem", 480, 240, 3375, 495);
    row("frmminsom100", "Lblchrono", 7560, 4080, 480, 555);
    row("frmminsom100", "txtAntwoord", 2040, 4980, 1575, 795);
}

void TestLayout::positions()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(TwipRect, twips);
    DrillWindow &d = Forms::drill(form);
    QWidget *w = d.findChild<QWidget *>(control);
    if (!w) { // the hundred-field is made when the help is first asked for
        d.present();
        d.onStartClicked();
        d.onHelpClicked();
        w = child<QWidget>(&d, control);
    }
    QVERIFY(w);
    const TwipRect got = fixture::twipsOf(w);
    QVERIFY2(fixture::nearTwips(got, twips), fixture::describe(got).constData());
}

void TestLayout::clientHeights_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("height");
    QTest::newRow("train40") << "train40" << 6255;
    QTest::newRow("mintrain40") << "mintrain40" << 6255;
    QTest::newRow("train100") << "train100" << 6270;
    QTest::newRow("frmde") << "frmde" << 6270;
    QTest::newRow("mintrain90") << "mintrain90" << 6285;
    QTest::newRow("frmsom10") << "frmsom10" << 6180;
    QTest::newRow("frmminsom100") << "frmminsom100" << 6300;
}

void TestLayout::clientHeights()
{
    QFETCH(QString, form);
    QFETCH(int, height);
    DrillWindow &d = Forms::drill(form);
    QVERIFY(fixture::nearTwips(twips::fromPx(d.client()->width()), 10185));
    QVERIFY(fixture::nearTwips(twips::fromPx(d.client()->height()), height));
    // A fixed border and no title bar: the window has no caption text.
    QCOMPARE(d.width(), d.client()->width() + 2 * Form::floatingBorder);
    QCOMPARE(d.height(), d.client()->height() + 2 * Form::floatingBorder);
    QCOMPARE(d.windowTitle().trimmed(), QString());
    QVERIFY(!d.isWindow()); // it floats inside the main window: no window manager controls it
}

void TestLayout::colourSchemes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<QString>("label2");
    const QString add = QStringLiteral("Terwijl de optellingen naar beneden vallen moet je ze oplossen.");
    const QString sub = QStringLiteral("Terwijl de aftrekkingen naar beneden vallen, moet je ze oplossen.");
    QTest::newRow("train60") << "train60" << QColor(255, 192, 128) << QColor(128, 0, 0) << add;
    QTest::newRow("teleen") << "teleen" << QColor(255, 192, 128) << QColor(128, 0, 0) << add;
    QTest::newRow("mintrain60") << "mintrain60" << QColor(192, 255, 192) << QColor(0, 64, 0) << sub;
    QTest::newRow("frmmindt") << "frmmindt" << QColor(192, 255, 192) << QColor(0, 64, 0) << sub;
}

void TestLayout::colourSchemes()
{
    QFETCH(QString, form);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QFETCH(QString, label2);
    DrillWindow &d = Forms::drill(form);
    QCOMPARE(d.client()->palette().color(QPalette::Window), light);
    QCOMPARE(child<EtchedFrame>(&d, QStringLiteral("Frame1"))->background(), light);
    QCOMPARE(child<PictureArea>(&d, QStringLiteral("Picture1"))->inner()->palette().color(QPalette::Window), dark);
    QCOMPARE(backgroundOf(child<QLineEdit>(&d, QStringLiteral("txtAntwoord"))), dark);
    QCOMPARE(child<QLabel>(&d, QStringLiteral("Label2"))->text(), label2);
    QCOMPARE(child<QLabel>(&d, QStringLiteral("Lblchrono"))->text(), QStringLiteral("60"));
    QCOMPARE(child<QLabel>(&d, QStringLiteral("Lbltotaal"))->text(), QStringLiteral("0"));
}

void TestLayout::stacking()
{
    DrillWindow &d = Forms::drill(QStringLiteral("train40"));
    d.present();
    d.onStartClicked();
    d.onHelpClicked(); // the hundred-field is made now
    auto *field = child<QWidget>(&d, QStringLiteral("frame100veld"));
    auto *cover = child<QWidget>(&d, QStringLiteral("Picpaddestoel"));
    auto *problem = child<QWidget>(&d, QStringLiteral("lblvalprobleem"));
    QVERIFY(level(field) > level(cover));
    QVERIFY(level(cover) > level(problem));
    const QStringList frontToBack{"Lblmemo", "Imgpotloodrood", "Imgpotloodgroen", "Imgpotloodgeel", "Imgpotloodblauw"};
    for (int i = 1; i < frontToBack.size(); ++i)
        QVERIFY(level(child<QWidget>(&d, frontToBack[i - 1])) > level(child<QWidget>(&d, frontToBack[i])));
    // Buttons and text boxes above labels and pictures.
    QVERIFY(level(child<QWidget>(&d, QStringLiteral("txtAntwoord"))) > level(child<QWidget>(&d, QStringLiteral("shpTip(1)"))));
    QVERIFY(level(child<QWidget>(&d, QStringLiteral("cmdStart"))) > level(child<QWidget>(&d, QStringLiteral("Image1"))));
    QVERIFY(level(child<QWidget>(&d, QStringLiteral("lblTip(1)"))) > level(child<QWidget>(&d, QStringLiteral("shpTip(1)"))));
}

void TestLayout::focusOrder()
{
    DrillWindow &d = Forms::drill(QStringLiteral("train40"));
    d.present();
    QCOMPARE(d.focusWidget(), child<QWidget>(&d, QStringLiteral("cmdStart")));
    // The picture areas take no focus: a keyboard stop on them would show nothing.
    const QStringList order{"cmdStart", "txtAntwoord", "Cmdstop", "cmdweethet", "cmdhelp", "txtmemohulp", "cmdoeifout"};
    // The named controls in the order the keyboard walks through them.
    QStringList chain;
    QWidget *start = child<QWidget>(&d, QStringLiteral("cmdStart"));
    QWidget *w = start;
    do {
        if (order.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(chain, order);
}

void TestLayout::enterInTheAnswerBoxDoesNothing()
{
    DrillWindow &d = Forms::drill(QStringLiteral("mintrain80"));
    d.present();
    d.onStartClicked();
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    QTest::keyClicks(answer, QStringLiteral("9"));
    const QString problem = child<QLabel>(&d, QStringLiteral("lblvalprobleem"))->text();
    QTest::keyClick(answer, Qt::Key_Return);
    QTest::keyClick(answer, Qt::Key_Enter);
    QCOMPARE(answer->text(), QStringLiteral("9"));
    QCOMPARE(child<QLabel>(&d, QStringLiteral("lblvalprobleem"))->text(), problem);
    QVERIFY(!child<QWidget>(&d, QStringLiteral("cmdStart"))->isVisible());
    QVERIFY(d.isVisible());
}

void TestLayout::clock()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    DrillWindow &d = Forms::drill(QStringLiteral("frmde"));
    auto *date = child<QLabel>(&d, QStringLiteral("Lblmoment"));
    auto *time = child<QLabel>(&d, QStringLiteral("Lblnu"));
    auto *clock = child<Ticker>(&d, QStringLiteral("Timer1"));
    QCOMPARE(date->text(), QStringLiteral("#"));
    QCOMPARE(time->text(), QStringLiteral("#"));
    QVERIFY(!d.isVisible());
    QVERIFY(!clock->isTicking()); // a hidden window's clock sleeps

    // A new window shows "#" until its clock first ticks.
    d.present();
    QVERIFY(clock->isTicking());
    QCOMPARE(time->text(), QStringLiteral("#"));
    d.onClockTick();
    const QDate today = QDate::currentDate();
    QVERIFY(date->text() == clocktext::date(today) || date->text() == clocktext::date(today.addDays(-1)));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(time->text()).hasMatch());

    // Hidden, it sleeps; shown again, it shows the time of now at once.
    d.dismiss();
    QVERIFY(!clock->isTicking());
    time->setText(QStringLiteral("00:00:00"));
    d.present();
    QVERIFY(clock->isTicking());
    QVERIFY(time->text() != QLatin1String("00:00:00"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(time->text()).hasMatch());
}

void TestLayout::tipBesideTheAnswerBox_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("changes"); // a mouse move over "Oei een fout !" changes the tip
    QTest::newRow("train100") << "train100" << true;
    QTest::newRow("train90") << "train90" << false;
    QTest::newRow("frmminde") << "frmminde" << false;
}

void TestLayout::tipBesideTheAnswerBox()
{
    QFETCH(QString, form);
    QFETCH(bool, changes);
    DrillWindow &d = Forms::drill(form);
    d.present();
    auto *tip = child<QLabel>(&d, QStringLiteral("lblTip(1)"));
    auto *box = child<QWidget>(&d, QStringLiteral("shpTip(1)"));
    const QString first = QStringLiteral("Vul hier zo snel mogelijk de oplossing in");
    const QString second = QStringLiteral("Met een klik wis je een fout antwoord ");
    QVERIFY(!tip->isVisible());
    QCOMPARE(tip->text(), first);

    moveOver(child<QWidget>(&d, QStringLiteral("cmdStart")));
    QVERIFY(tip->isVisible());
    QVERIFY(box->isVisible());
    d.onStartClicked();
    QVERIFY(tip->isVisible());
    moveOver(child<QWidget>(&d, QStringLiteral("cmdoeifout")));
    QCOMPARE(tip->text(), changes ? second : first);
    for (int i = 0; i < 61; ++i)
        d.onCountdownTick();
    d.onStopClicked();
    d.present();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), changes ? second : first);
}

namespace {

// What of a window's visible controls is cut off: a control that sticks out of the
// window's client area, or a label or button whose text is wider than the control.
QStringList cutOff(const Form &f)
{
    QStringList cut;
    const QRect client(QPoint(0, 0), f.client()->size());
    for (const QWidget *w : f.client()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&f) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A control inside a frame or picture area is clipped by it; the frame is checked itself.
        if (w->parentWidget() == f.client() && !client.contains(QRect(w->mapTo(f.client(), QPoint(0, 0)), w->size())))
            cut << w->objectName() + QStringLiteral(" sticks out");
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(w); label && !label->wordWrap() && label->pixmap().isNull())
            text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        for (const QString &line : text.split(u'\n')) {
            // Measured as it is drawn: what the face's glyphs take, blanks at the ends included.
            const int wide = QFontMetrics(w->font()).horizontalAdvance(line);
            if (wide > w->contentsRect().width() + 1)
                cut << QStringLiteral("%1 (\"%2\" %3 px in %4)").arg(w->objectName(), line).arg(wide).arg(w->contentsRect().width());
        }
    }
    return cut;
}

} // namespace

void TestLayout::everyControlInsideAndWhole_data()
{
    QTest::addColumn<QString>("form");
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName);
}

void TestLayout::everyControlInsideAndWhole()
{
    // Before the first minute, while it runs, with the help open, and judged with
    // every pencil: nothing of the window is cut off.
    QFETCH(QString, form);
    DrillWindow &d = Forms::drill(form);
    d.present();
    QStringList cut = cutOff(d);
    d.onStartClicked();
    d.onMouseOverStart();
    cut << cutOff(d);
    if (d.kind().hasHundredField) {
        d.onHelpClicked();
        d.onCellHovered(99);
        cut << cutOff(d);
        d.onIKnowClicked();
    }
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    for (int score : {0, 12, 18, 22, 30}) {
        d.onStartClicked();
        for (int i = 0; i < score; ++i)
            QTest::keyClicks(answer, QString::number(d.minute().expectedAnswer()));
        for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
            d.onCountdownTick();
        cut << cutOff(d);
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
