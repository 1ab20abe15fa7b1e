// What a screen reader and a Dutch child meet: every control that can be used or
// read has a Dutch name, the windows are windows, a new problem, a point and the
// judgement are announced, the toolkit's own texts are Dutch, and no text is cut
// at the edge of its label.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/widgets.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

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
    void cleanup() { accessibility::setObserver({}); }

    void everyControlHasAName_data();
    void everyControlHasAName();
    void windowsAreWindowsWithNames();
    void aRightAnswerAndTheJudgementAreAnnounced();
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
    QTest::keyClicks(child<QLineEdit>(&d, QStringLiteral("txtAntwoord")), QString::number(d.expectedAnswer()));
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
    bool alert = false;
    for (qsizetype i = 0; i < g_events.size(); ++i)
        alert = alert || (g_senders[i] == memo && g_events[i] == QAccessible::Alert);
    QVERIFY(alert);
    QCOMPARE(QAccessible::queryAccessibleInterface(memo)->text(QAccessible::Name), QStringLiteral(" Dat is te traag"));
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
