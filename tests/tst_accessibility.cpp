// What a screen reader and a Dutch child meet: every control that can be used or
// read has a Dutch name, the windows are windows, a new problem, a point and the
// judgement are announced, a whole minute is said in words, the toolkit's own
// texts are Dutch, and no text is cut at the edge of its label.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "help/hundredfield.h"
#include "menus/menuwindow.h"
#include "platform/accessibility.h"
#include "process/application.h"
#include "platform/widgets.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"
#include "shell/namewindow.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using fixture::child;

namespace {

// The roles of the things a screen reader reads out or lets the child use.
bool readable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::StaticText:
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::Graphic:
    case QAccessible::StatusBar:
    case QAccessible::ProgressBar:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::MenuItem:
    case QAccessible::AlertMessage:
        return true;
    default:
        return false;
    }
}

// Every shown control of the window that can take the focus or be read, without a
// name: "Window/objectName (role)".
void unnamed(QAccessibleInterface *iface, QStringList &found)
{
    if (!iface || iface->state().invisible)
        return;
    if ((iface->state().focusable || readable(iface->role())) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject *o = iface->object();
        found << QStringLiteral("%1 (role %2)").arg(o ? o->objectName() : QStringLiteral("?")).arg(int(iface->role()));
    }
    for (int i = 0; i < iface->childCount(); ++i)
        unnamed(iface->child(i), found);
}

QStringList g_said;
void hear(const QString &text)
{
    g_said << text;
}
// What the program said in the step just done: it speaks after the step.
QStringList said()
{
    QCoreApplication::processEvents();
    return std::exchange(g_said, {});
}
// The problem as a child hears it.
QString spokenProblem(const DrillWindow &d)
{
    const bool plus = d.kind().problem.operation == Operation::Addition;
    return QStringLiteral("%1 %2 %3").arg(d.minute().firstNumber()).arg(plus ? "plus" : "min").arg(d.minute().secondNumber());
}

QList<QAccessible::Event> g_events;
QList<QObject *> g_senders;

void record(QObject *control, QAccessible::Event change)
{
    g_events << change;
    g_senders << control;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }
    void cleanup()
    {
        accessibility::setObserver({});
        accessibility::setSpeechObserver({});
    }

    void everyControlHasAName_data();
    void everyControlHasAName();
    void windowsAreWindowsWithNames();
    void theNamesAreSaidWhole();
    void aRightAnswerAndTheJudgementAreAnnounced();
    void aWholeMinuteIsSaidInWords_data();
    void aWholeMinuteIsSaidInWords();
    void theHundredFieldSaysCellAndDifference();
    void theToolkitSpeaksDutch();
    void noTextIsCut_data();
    void noTextIsCut();
};

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("moment");
    for (const char *moment : {"start", "choice window", "subtraction menu", "drill before Start", "help open",
                               "place-value drill judged", "information window"})
        QTest::newRow(moment) << moment;
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(QString, moment);
    Forms::start();
    QWidget *window = &Forms::additionMenuWindow();
    if (moment == QLatin1String("choice window") || moment == QLatin1String("information window")) {
        Forms::additionMenuWindow().onEndClicked();
        if (moment == QLatin1String("information window")) {
            Forms::choiceWindow().onStopSignClicked();
            Forms::infoWindow().onTick();
        }
        window = &Forms::mainWindow();
    } else if (moment == QLatin1String("subtraction menu")) {
        Forms::additionMenuWindow().onEndClicked();
        Forms::choiceWindow().onMinClicked();
        window = &Forms::subtractionMenuWindow();
    } else if (moment != QLatin1String("start")) {
        const bool placeValue = moment.startsWith(QLatin1String("place-value"));
        DrillWindow &d = Forms::drill(placeValue ? QStringLiteral("frmsom10") : QStringLiteral("train40"));
        Forms::additionMenuWindow().dismiss();
        d.present();
        d.onClockTick();
        if (moment != QLatin1String("drill before Start"))
            d.onStartClicked();
        if (moment == QLatin1String("help open"))
            d.onHelpClicked();
        if (placeValue)
            for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
                d.onCountdownTick();
        window = &d;
    }
    QStringList found;
    unnamed(QAccessible::queryAccessibleInterface(window), found);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
}

void TestAccessibility::windowsAreWindowsWithNames()
{
    Forms::start();
    DrillWindow &d = Forms::drill(QStringLiteral("train40"));
    const std::pair<QWidget *, QString> windows[] = {
        {&Forms::mainWindow(), QStringLiteral("Alle kinderen moeten alle kansen krijgen.")},
        {&Forms::additionMenuWindow(), QStringLiteral("KIES OM DE OPTELLING TE OEFENEN")},
        {&d, QStringLiteral("TE tot 40")},
        {&Forms::choiceWindow(), QStringLiteral("Kies hier")},
        {&Forms::welcomeWindow(), QStringLiteral("Welkom")},
    };
    for (const auto &[w, name] : windows) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }
    // The buttons with only a picture are named after their tooltip; the end button
    // of the addition menu, which has none, all the same.
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(&d, QStringLiteral("cmdoeifout")))->text(QAccessible::Name),
             QStringLiteral("Oei een fout !"));
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(&Forms::additionMenuWindow(), QStringLiteral("Cmdeinde")))
                 ->text(QAccessible::Name),
             QStringLiteral("Einde"));
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(&d, QStringLiteral("Lblchrono")))->text(QAccessible::Name),
             QStringLiteral("nog 60 seconden"));
}

void TestAccessibility::theNamesAreSaidWhole()
{
    // "Wie ben jij?": each button is called by the child's whole name, also where
    // the button shows it shortened.
    Forms::mainWindow();
    const QString longName = QStringLiteral("Anna-Sophia van den Berg-Hoogeveen de Groot ") + QString(150, u'x');
    const QStringList names{QStringLiteral("Sem"), QStringLiteral("Émile"), longName, QStringLiteral("Noor")};
    NameWindow w;
    w.load();
    w.setNames(names);
    w.present();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Wie ben jij?"));
    QStringList found;
    unnamed(window, found);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
    QStringList heard;
    for (QPushButton *b : w.buttons()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
        QCOMPARE(iface->role(), QAccessible::PushButton);
        QVERIFY(iface->state().focusable);
        heard << iface->text(QAccessible::Name);
    }
    QCOMPARE(heard, (QStringList{longName, QStringLiteral("Émile"), QStringLiteral("Noor"), QStringLiteral("Sem")}));
    QVERIFY(w.buttons().first()->text() != longName);
    // The first name holds the focus, so that a screen reader says it at once.
    QTRY_COMPARE(QApplication::focusWidget(), w.buttons().first());
}

void TestAccessibility::aRightAnswerAndTheJudgementAreAnnounced()
{
    // Without a screen reader the toolkit passes no announcement on; the program's
    // own are heard here.
    accessibility::setObserver(record);
    g_events.clear();
    g_senders.clear();
    DrillWindow &d = Forms::drill(QStringLiteral("train60"));
    d.present();
    d.onStartClicked();
    auto *score = child<QLabel>(&d, QStringLiteral("Lbltotaal"));
    auto *problem = child<QLabel>(&d, QStringLiteral("lblvalprobleem"));
    auto *chrono = child<QLabel>(&d, QStringLiteral("Lblchrono"));
    g_events.clear();
    g_senders.clear();
    QTest::keyClicks(child<QLineEdit>(&d, QStringLiteral("txtAntwoord")), QString::number(d.minute().expectedAnswer()));
    QVERIFY(g_senders.contains(score));     // the point
    QVERIFY(g_senders.contains(problem));   // the new problem
    QCOMPARE(QAccessible::queryAccessibleInterface(score)->text(QAccessible::Name), QStringLiteral("oefeningen juist: 1"));
    d.onCountdownTick();
    QVERIFY(g_senders.contains(chrono));
    QCOMPARE(QAccessible::queryAccessibleInterface(chrono)->text(QAccessible::Name), QStringLiteral("nog 59 seconden"));
    g_events.clear();
    g_senders.clear();
    for (int i = 0; i < DrillMinute::secondsPerMinute; ++i)
        d.onCountdownTick();
    auto *memo = child<QLabel>(&d, QStringLiteral("Lblmemo"));
    QCOMPARE(QAccessible::queryAccessibleInterface(memo)->text(QAccessible::Name), QStringLiteral(" Dat is te traag"));
}

void TestAccessibility::aWholeMinuteIsSaidInWords_data()
{
    QTest::addColumn<QString>("drill");
    QTest::newRow("addition") << "train40";
    QTest::newRow("subtraction") << "mintrain90";
    QTest::newRow("place value") << "frmsom10";
}

void TestAccessibility::aWholeMinuteIsSaidInWords()
{
    QFETCH(QString, drill);
    accessibility::setSpeechObserver(hear);
    DrillWindow &d = Forms::drill(drill);
    d.present();
    said();
    auto *answer = child<QLineEdit>(&d, QStringLiteral("txtAntwoord"));
    auto *start = child<QWidget>(&d, QStringLiteral("cmdStart"));
    // The answer box tells its key whenever it takes the focus.
    QCOMPARE(answer->accessibleDescription(), QStringLiteral("Druk op F2 voor de tijd."));

    // Start: the problem, once, in words.
    d.onStartClicked();
    QCOMPARE(said(), QStringList{spokenProblem(d)});

    // A right answer: the point and the new problem, said as one.
    QTest::keyClicks(answer, QString::number(d.minute().expectedAnswer()));
    QCOMPARE(said(), QStringList{QStringLiteral("goed, 1 juist. %1").arg(spokenProblem(d))});

    // A problem that falls off: the new one.
    QStringList fell;
    do {
        d.onFallTick();
        fell << said();
    } while (d.minute().problemTop() > 0 && d.minute().problemTop() < 100000);
    QCOMPARE(fell, QStringList{spokenProblem(d)});

    // F2 in the answer box: the time left, the score and the problem; nothing is typed.
    d.onCountdownTick();
    said();
    QTest::keyClick(answer, Qt::Key_F2);
    QCOMPARE(said(), QStringList{QStringLiteral("nog 59 seconden, 1 juist. %1").arg(spokenProblem(d))});
    QCOMPARE(answer->text(), QString());

    // The rest of the minute: the time by itself once, at 10 seconds, never every
    // second; then the judgement, said at once and kept with Start, where the focus lands.
    QStringList minute;
    for (int i = 1; i <= DrillMinute::secondsPerMinute; ++i) {
        d.onCountdownTick();
        minute << said();
    }
    QCOMPARE(d.minute().state(), DrillMinute::State::Judged);
    QCOMPARE(minute, (QStringList{QStringLiteral("nog 10 seconden. %1").arg(spokenProblem(d)),
                                  d.minute().judgement().text.trimmed()}));
    QCOMPARE(start->accessibleDescription(), d.minute().judgement().text.trimmed());
    QVERIFY(!start->accessibleDescription().isEmpty());
    // F2 after the minute says nothing.
    QTest::keyClick(answer, Qt::Key_F2);
    QCOMPARE(said(), QStringList());
}

void TestAccessibility::theHundredFieldSaysCellAndDifference()
{
    accessibility::setSpeechObserver(hear);
    DrillWindow &d = Forms::drill(QStringLiteral("train40"));
    d.present();
    d.onStartClicked();
    d.onHelpClicked();
    said();
    auto *field = child<HundredField>(&d, QStringLiteral("frame100veld"));
    const int marked = d.minute().firstNumber();
    // One step back and two forward from the marked cell; the edge of the field
    // says nothing new.
    QTest::keyClick(field, marked > 0 ? Qt::Key_Left : Qt::Key_Right);
    const int first = marked > 0 ? marked - 1 : marked + 1;
    QCOMPARE(said(), QStringList{QStringLiteral("%1, verschil %2").arg(first).arg(marked > 0 ? "min 1" : "1")});
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Right);
    const int last = first + 2;
    QCOMPARE(said(), QStringList{QStringLiteral("%1, verschil %2").arg(last).arg(last - marked)});
}

void TestAccessibility::theToolkitSpeaksDutch()
{
    QVERIFY(application::toolkitSpeaksDutch());
    Forms::start();
    auto *aim = child<QLineEdit>(&Forms::additionMenuWindow(), QStringLiteral("txtdoel"));
    std::unique_ptr<QMenu> menu(aim->createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    QVERIFY2(!texts.contains(QStringLiteral("&Undo")) && !texts.contains(QStringLiteral("Select All")),
             qPrintable(texts.join(u'|')));
}

void TestAccessibility::noTextIsCut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    for (const char *drill : {"teleen", "frmtene", "frmde", "frmsom10", "train40", "mintrain90"})
        QTest::addRow("%s date", drill) << drill << "Lblmoment";
    QTest::newRow("addition menu") << "frmbasis" << "Lblidee";
    QTest::newRow("subtraction menu") << "frmbasis2" << "Lblidee";
}

void TestAccessibility::noTextIsCut()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QWidget *w = nullptr;
    if (window == QLatin1String("frmbasis")) {
        w = &Forms::additionMenuWindow();
    } else if (window == QLatin1String("frmbasis2")) {
        w = &Forms::subtractionMenuWindow();
    } else {
        DrillWindow &d = Forms::drill(window);
        d.showClock(QDateTime(QDate(2026, 9, 30), QTime(23, 59, 59))); // the longest date of the year
        QCOMPARE(child<QLabel>(&d, QStringLiteral("Lblmoment"))->text(), QStringLiteral("30  september  2026"));
        w = &d;
    }
    auto *l = child<QLabel>(w, label);
    const int needed = QFontMetrics(l->font()).horizontalAdvance(l->text());
    QVERIFY2(needed <= l->contentsRect().width(),
             qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(l->text()).arg(needed).arg(l->contentsRect().width())));
    // No other text of its container lies under the text of the wider label.
    const auto textArea = [](const QWidget *w) {
        const auto *text = qobject_cast<const QLabel *>(w);
        if (!text)
            return w->geometry();
        const int width = QFontMetrics(text->font()).horizontalAdvance(text->text());
        QRect r = w->geometry();
        if (text->alignment() & Qt::AlignHCenter)
            return QRect(r.center().x() - width / 2, r.y(), width, r.height());
        if (text->alignment() & Qt::AlignRight)
            return QRect(r.right() - width, r.y(), width, r.height());
        return QRect(r.x(), r.y(), width, r.height());
    };
    for (QWidget *sibling : l->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (sibling != l && sibling->isVisibleTo(w) && qobject_cast<QLabel *>(sibling))
            QVERIFY2(!textArea(sibling).intersects(textArea(l)), qPrintable(sibling->objectName()));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
