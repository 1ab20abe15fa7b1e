// The drill window's furniture: its size, nothing of it cut off, covered or written
// over in any state, the colour schemes, the stacking, the focus order, the clock
// and the tips.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "platform/clocktext.h"
#include "platform/widgets.h"
#include "shell/namewindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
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
    void noControlCutOffCoveredOrWrittenOver_data();
    void noControlCutOffCoveredOrWrittenOver();
    void theNameWindowCutsNothingOff_data();
    void theNameWindowCutsNothingOff();
};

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

// What of a window's visible controls is cut off, covered or written over: a control
// that sticks out of the window's client area, a label or button whose text is
// wider than the control, a button or text box under another control (a click
// there would not reach it), and two texts on top of each other.
QStringList layoutFaults(const Form &f)
{
    QStringList faults;
    const QRect client(QPoint(0, 0), f.client()->size());
    auto named = [&f](const QWidget *w) {
        return w->isVisibleTo(&f) && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
    };
    auto textOf = [](const QWidget *w) {
        if (auto *label = qobject_cast<const QLabel *>(w); label && label->pixmap().isNull())
            return label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            return button->text();
        return QString();
    };
    // Where a label's text is drawn, in its parent; nothing for a picture or no text.
    auto inkOf = [](const QWidget *w) {
        const auto *label = qobject_cast<const QLabel *>(w);
        if (!label || !label->pixmap().isNull() || label->text().trimmed().isEmpty())
            return QRect();
        const int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()))
                          | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        return label->fontMetrics().boundingRect(inner, flags, label->text()).translated(label->pos()) & label->geometry();
    };
    auto takesInput = [](const QWidget *w) { return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w); };
    // Rounding to pixels may let neighbours share a line of pixels.
    auto overlap = [](const QWidget *a, const QWidget *b) {
        const QRect both = a->geometry() & b->geometry();
        return both.width() > 1 && both.height() > 1;
    };
    for (const QWidget *w : f.client()->findChildren<QWidget *>()) {
        if (!named(w))
            continue;
        // A control inside a frame or picture area is clipped by it; the frame is checked itself.
        if (w->parentWidget() == f.client() && !client.contains(QRect(w->mapTo(f.client(), QPoint(0, 0)), w->size())))
            faults << w->objectName() + QStringLiteral(" sticks out");
        const auto *label = qobject_cast<const QLabel *>(w);
        const QString text = label && label->wordWrap() ? QString() : textOf(w);
        for (const QString &line : text.split(u'\n')) {
            // Measured as it is drawn: what the face's glyphs take, blanks at the ends included.
            const int wide = QFontMetrics(w->font()).horizontalAdvance(line);
            if (wide > w->contentsRect().width() + 1)
                faults << QStringLiteral("%1 (\"%2\" %3 px in %4)").arg(w->objectName(), line).arg(wide).arg(w->contentsRect().width());
        }
        const QObjectList siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings[i]);
            if (!above || !named(above) || !overlap(w, above))
                continue;
            if (takesInput(w))
                faults << QStringLiteral("%1 under %2").arg(w->objectName(), above->objectName());
            else if ((inkOf(w) & inkOf(above)).isValid())
                faults << QStringLiteral("%1 written over by %2").arg(w->objectName(), above->objectName());
        }
    }
    return faults;
}

} // namespace

void TestLayout::noControlCutOffCoveredOrWrittenOver_data()
{
    QTest::addColumn<QString>("form");
    for (const ExerciseKind &k : catalogue())
        QTest::newRow(k.formName) << QString::fromLatin1(k.formName);
}

void TestLayout::noControlCutOffCoveredOrWrittenOver()
{
    // Before the first minute, while it runs, with the help open, and judged with
    // every pencil: nothing of the window is cut off, covered or written over.
    QFETCH(QString, form);
    DrillWindow &d = Forms::drill(form);
    d.present();
    QStringList cut = layoutFaults(d);
    d.onStartClicked();
    d.onMouseOverStart();
    cut << layoutFaults(d);
    if (d.kind().hasHundredField) {
        d.onHelpClicked();
        d.onCellHovered(99);
        cut << layoutFaults(d);
        d.onIKnowClicked();
    }
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    for (int score : {0, 12, 18, 22, 30}) {
        d.onStartClicked();
        for (int i = 0; i < score; ++i)
            QTest::keyClicks(answer, QString::number(d.minute().expectedAnswer()));
        for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
            d.onCountdownTick();
        cut << layoutFaults(d);
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestLayout::theNameWindowCutsNothingOff_data()
{
    QTest::addColumn<int>("classSize");
    QTest::addColumn<int>("nameLength");
    QTest::newRow("one") << 1 << 4;
    QTest::newRow("five") << 5 << 8;
    QTest::newRow("30") << 30 << 10;
    QTest::newRow("30 of 200 characters") << 30 << 200;
    QTest::newRow("60") << 60 << 10;
}

void TestLayout::theNameWindowCutsNothingOff()
{
    // Names shortened to their buttons, every button inside the frame and over
    // none other.
    QFETCH(int, classSize);
    QFETCH(int, nameLength);
    QStringList names;
    for (int i = 0; i < classSize; ++i)
        names << QStringLiteral("W%1").arg(i) + QString(nameLength - 3, u'm');
    auto *w = new NameWindow; // the main window's, gone with it
    w->load();
    w->setNames(names);
    w->present();
    QStringList cut = layoutFaults(*w);
    const QWidget *view = child<QWidget>(w, QStringLiteral("namen"));
    const QRect inside(view->mapTo(w, QPoint(0, 0)), view->size());
    int seen = 0;
    for (const QPushButton *b : w->buttons()) {
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        if (at.top() >= inside.bottom())
            continue; // below, to scroll to
        ++seen;
        if (!inside.contains(at))
            cut << b->accessibleName() + QStringLiteral(" sticks out of the frame");
    }
    QCOMPARE(seen, std::min(classSize, NameWindow::rowsPerColumn * NameWindow::mostColumns));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
