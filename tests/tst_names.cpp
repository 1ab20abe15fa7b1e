// "Wie ben jij?": on a school computer the child picks her name before the first
// window, from the class list the record keeps (the class's server is away here:
// a service libpq does not know); with a name given, without a class or without a
// list kept, the start is as it always was. The names stand in Dutch alphabetical
// order, the mouse and the keyboard pick one, and the minutes are kept under it.
#include "fixture.h"
#include "progress/classsettings.h"
#include "progress/recorder.h"
#include "progress/store.h"
#include "shell/mainwindow.h"
#include "shell/namewindow.h"

#include <QPushButton>
#include <QTemporaryDir>

using fixture::child;

namespace {

const QString kClass = QStringLiteral("groep 4b");

// A computer's record with a class list kept, and its recorder.
struct School
{
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("resultaten.sqlite"));
    std::unique_ptr<progress::Recorder> recorder;

    School(const QStringList &kept, bool withClass, const QString &child = {}, bool damaged = false)
    {
        if (!kept.isEmpty()) {
            progress::Store store(file);
            if (store.open() != progress::Store::Status::Open || !store.keepClassList(kClass, kept))
                qWarning("the class list could not be kept: %s", qPrintable(store.problem()));
        }
        if (damaged) {
            // Its first page overwritten, as a failing disk leaves it.
            QFile f(file);
            if (!f.open(QIODevice::ReadWrite) || f.write(QByteArray(4096, '\x5a')) != 4096)
                qWarning("the record could not be damaged");
        }
        recorder = std::make_unique<progress::Recorder>(file, child);
        recorder->setWriteDelay(0);
        if (withClass)
            recorder->deliverTo(QStringLiteral("geen-klasserver"), kClass, 600000);
        progress::Recorder::install(recorder.get());
    }
    ~School()
    {
        Forms::reset();
        // The sender's thread ends too (it has no server to wait for), so that
        // nothing of it is left behind.
        if (!recorder->close(10000))
            qWarning("the sender did not end");
    }

    // The start of the program, until the name window or the first window shows.
    NameWindow *start() const
    {
        namechoice::askThenStart(*recorder, Forms::start);
        if (!QTest::qWaitFor([] { return namechoice::shown() || Forms::existing(QStringLiteral("frmbasis")); }, 5000))
            qWarning("neither the name window nor the first window showed");
        return namechoice::shown();
    }

    // The children of the minutes kept, one per minute.
    QStringList childrenOfTheMinutes() const
    {
        progress::Store store(file, progress::Store::Mode::Overview);
        store.open();
        QStringList children;
        for (const progress::RecordedMinute &m : store.minutes())
            children << m.child;
        return children;
    }
};

QStringList texts(const NameWindow &w)
{
    QStringList shown;
    for (const QPushButton *b : w.buttons())
        shown << b->accessibleName();
    return shown;
}

// A whole minute of "TE tot 40", opened from the addition menu as a child does.
void playAMinute()
{
    const ExerciseKind &kind = *findKind(QStringLiteral("train40"));
    child<QAbstractButton>(&Forms::additionMenuWindow(), QLatin1String(kind.menuButton.button))->click();
    DrillWindow &d = Forms::drill(kind);
    d.onStartClicked();
    for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
        d.onCountdownTick();
}

QStringList someChildren(int count)
{
    if (count > 12) {
        QStringList many;
        for (int i = 1; i <= count; ++i)
            many << QStringLiteral("Kind %1").arg(i, 2, 10, QLatin1Char('0'));
        return many;
    }
    static const QStringList all{QStringLiteral("Sem"),  QStringLiteral("Eva"),   QStringLiteral("Noor"),
                                 QStringLiteral("Daan"), QStringLiteral("Anouk"), QStringLiteral("Bram"),
                                 QStringLiteral("Liv"),  QStringLiteral("Mees"),  QStringLiteral("Julia"),
                                 QStringLiteral("Tim"),  QStringLiteral("Yara"),  QStringLiteral("Finn")};
    return all.mid(0, count);
}

} // namespace

class TestNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }

    void askedOnlyWithAClassAndWithoutAName_data();
    void askedOnlyWithAClassAndWithoutAName();
    void alphabetical_data();
    void alphabetical();
    void theMinutesAreKeptUnderTheNameChosen_data();
    void theMinutesAreKeptUnderTheNameChosen();
    void aFresherListKeepsTheNameInFocus();
    void aLargeClassFitsAndScrolls_data();
    void aLargeClassFitsAndScrolls();
    void theChildIsNamedAlsoWhileTheRecordWrites();
};

void TestNames::askedOnlyWithAClassAndWithoutAName_data()
{
    QTest::addColumn<bool>("withClass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("keptUnder");
    QTest::addColumn<bool>("damaged");
    const QStringList list{QStringLiteral("Noor"), QStringLiteral("Eva")};
    QTest::newRow("a class, no name: asked") << true << QString() << list << QStringLiteral("Eva") << false;
    QTest::newRow("a class and --leerling") << true << QStringLiteral("Sem") << list << QStringLiteral("Sem") << false;
    QTest::newRow("no class") << false << QString() << list << progress::accountName() << false;
    QTest::newRow("no class list kept") << true << QString() << QStringList() << progress::accountName() << false;
    // Moved aside at the first minute, and a new record begun.
    QTest::newRow("a damaged record") << true << QString() << list << progress::accountName() << true;
}

void TestNames::askedOnlyWithAClassAndWithoutAName()
{
    QFETCH(bool, withClass);
    QFETCH(QString, name);
    QFETCH(QStringList, kept);
    QFETCH(QString, keptUnder);
    QFETCH(bool, damaged);
    School school(kept, withClass, name, damaged);
    NameWindow *w = school.start();
    const bool asked = withClass && name.isEmpty() && !kept.isEmpty() && !damaged;
    QCOMPARE(w != nullptr, asked);
    if (asked) {
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Wie ben jij?"));
        // It floats inside the main window, alone in taking input.
        QCOMPARE(w->parentWidget(), &Forms::mainWindow());
        QCOMPARE(Form::frontWindow(), w);
        QVERIFY(!Forms::mainWindow().inputEnabled());
        QVERIFY(w->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(!Forms::existing(QStringLiteral("frmbasis")));
        w->buttons().first()->click();
        QVERIFY(!namechoice::shown());
    }
    // Then the start as it always was: the addition menu in front.
    QTRY_VERIFY(Forms::existing(QStringLiteral("frmbasis")) && Forms::existing(QStringLiteral("frmbasis"))->isVisible());
    QCOMPARE(Form::frontWindow(), &Forms::additionMenuWindow());
    playAMinute();
    QCOMPARE(school.recorder->settle(), 0);
    QCOMPARE(school.childrenOfTheMinutes(), QStringList{keptUnder});
}

void TestNames::alphabetical_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("case and accents second")
        << QStringList{QStringLiteral("eva"), QStringLiteral("Zoë"), QStringLiteral("Émile"), QStringLiteral("Bram"),
                       QStringLiteral("anouk"), QStringLiteral("Daan"), QStringLiteral("Eva")}
        << QStringList{QStringLiteral("anouk"), QStringLiteral("Bram"), QStringLiteral("Daan"), QStringLiteral("Émile"),
                       QStringLiteral("eva"), QStringLiteral("Eva"), QStringLiteral("Zoë")};
    QTest::newRow("numbers by their value")
        << QStringList{QStringLiteral("Kind 10"), QStringLiteral("Kind 2"), QStringLiteral("Kind 1")}
        << QStringList{QStringLiteral("Kind 1"), QStringLiteral("Kind 2"), QStringLiteral("Kind 10")};
    QTest::newRow("blank, twice and too long left out")
        << QStringList{QStringLiteral("  "), QStringLiteral("Noor"), QString(), QStringLiteral("Noor"),
                       QString(progress::kLongestName + 1, u'a'), QString(progress::kLongestName, u'b')}
        << QStringList{QString(progress::kLongestName, u'b'), QStringLiteral("Noor")};
}

void TestNames::alphabetical()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QCOMPARE(NameWindow::alphabetical(names), expected);
    // The window shows them so, down the columns.
    School school(names, true);
    NameWindow *w = school.start();
    QVERIFY(w);
    QCOMPARE(w->names(), expected);
    QCOMPARE(texts(*w), expected);
    for (qsizetype i = 1; i < w->buttons().size(); ++i) {
        const QRect before = w->buttons()[i - 1]->geometry(), now = w->buttons()[i]->geometry();
        QVERIFY(now.top() > before.top() || now.left() > before.left());
    }
}

void TestNames::theMinutesAreKeptUnderTheNameChosen_data()
{
    QTest::addColumn<int>("classSize");
    QTest::addColumn<QList<int>>("keys"); // none: a click on the name
    QTest::addColumn<QString>("chosen");
    using K = QList<int>;
    // Five names stand in one column, twelve in two of six.
    QTest::newRow("a click") << 5 << K{} << QStringLiteral("Eva");
    QTest::newRow("down, down, Enter") << 5 << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << QStringLiteral("Eva");
    QTest::newRow("Tab, space") << 5 << K{Qt::Key_Tab, Qt::Key_Space} << QStringLiteral("Daan");
    QTest::newRow("up at the top stays, keypad Enter") << 5 << K{Qt::Key_Up, Qt::Key_Enter} << QStringLiteral("Anouk");
    QTest::newRow("down past the end stays") << 5 << K(6, Qt::Key_Down) + K{Qt::Key_Space} << QStringLiteral("Sem");
    QTest::newRow("right to the next column") << 12 << K{Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}
                                              << QStringLiteral("Mees");
    QTest::newRow("right, left back") << 12 << K{Qt::Key_Right, Qt::Key_Left, Qt::Key_Return} << QStringLiteral("Anouk");
    QTest::newRow("shift-tab from the second") << 12 << K{Qt::Key_Down, Qt::Key_Backtab, Qt::Key_Space}
                                              << QStringLiteral("Anouk");
    QTest::newRow("right past the shorter last column") << 11 << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                                                   Qt::Key_Down, Qt::Key_Down, Qt::Key_Right,
                                                                   Qt::Key_Return}
                                                        << QStringLiteral("Yara");
    // 40 names scroll, row by row: four to a row.
    QTest::newRow("a class that scrolls: down a row") << 40 << K{Qt::Key_Down, Qt::Key_Right, Qt::Key_Space}
                                                      << QStringLiteral("Kind 06");
    QTest::newRow("a class that scrolls: to the end") << 40 << K(12, Qt::Key_Down) + K{Qt::Key_Return}
                                                      << QStringLiteral("Kind 37");
}

void TestNames::theMinutesAreKeptUnderTheNameChosen()
{
    QFETCH(int, classSize);
    QFETCH(QList<int>, keys);
    QFETCH(QString, chosen);
    School school(someChildren(classSize), true);
    NameWindow *w = school.start();
    QVERIFY(w);
    QCOMPARE(w->columns(), std::min<int>(NameWindow::mostColumns, (classSize + 7) / 8));
    if (keys.isEmpty()) {
        QTest::mouseClick(w->buttons()[w->names().indexOf(chosen)], Qt::LeftButton);
    } else {
        // To whatever holds the focus, as a keyboard does.
        for (int key : std::as_const(keys)) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            const Qt::KeyboardModifiers modifier = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(focus, Qt::Key(key), modifier);
        }
    }
    QVERIFY(!namechoice::shown());
    QTRY_VERIFY(Forms::existing(QStringLiteral("frmbasis")) && Forms::existing(QStringLiteral("frmbasis"))->isVisible());
    playAMinute();
    playAMinute();
    QCOMPARE(school.recorder->settle(), 0);
    QCOMPARE(school.childrenOfTheMinutes(), (QStringList{chosen, chosen}));
}

void TestNames::aFresherListKeepsTheNameInFocus()
{
    School school(someChildren(5), true);
    NameWindow *w = school.start();
    QVERIFY(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // Daan, after Anouk
    w->setNames(someChildren(5) + QStringList{QStringLiteral("Aaron"), QStringLiteral("Britt")});
    QCOMPARE(w->names().first(), QStringLiteral("Aaron"));
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Daan"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Britt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    playAMinute();
    QCOMPARE(school.recorder->settle(), 0);
    QCOMPARE(school.childrenOfTheMinutes(), QStringList{QStringLiteral("Britt")});
}

void TestNames::aLargeClassFitsAndScrolls_data()
{
    QTest::addColumn<int>("classSize");
    QTest::addColumn<int>("nameLength");
    QTest::newRow("30, short") << 30 << 6;
    QTest::newRow("30, of 200 characters") << 30 << progress::kLongestName;
    QTest::newRow("60") << 60 << 12;
}

void TestNames::aLargeClassFitsAndScrolls()
{
    // Every name in the frame, whole or shortened and said whole; a class larger
    // than the frame scrolls to the name that takes the focus.
    QFETCH(int, classSize);
    QFETCH(int, nameLength);
    QStringList names;
    for (int i = 0; i < classSize; ++i)
        names << QStringLiteral("%1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(QString(nameLength - 3, u'x'));
    School school(names, true);
    NameWindow *w = school.start();
    QVERIFY(w);
    QCOMPARE(w->columns(), std::min<int>(NameWindow::mostColumns, (classSize + 7) / 8));
    auto *view = child<QWidget>(w, QStringLiteral("namen"));
    QVERIFY(view);
    const QRect frame(view->mapTo(w, QPoint(0, 0)), view->size());
    QVERIFY(w->rect().contains(frame));
    for (QPushButton *b : w->buttons()) {
        QCOMPARE(b->accessibleName().size(), nameLength);
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width());
        QCOMPARE(b->toolTip(), b->text() == b->accessibleName() ? QString() : b->accessibleName());
    }
    // Down the columns; a class that scrolls row by row, so that scrolling down
    // goes on with the alphabet.
    const bool scrolls = classSize > NameWindow::rowsPerColumn * NameWindow::mostColumns;
    QCOMPARE(w->buttons()[1]->y() > w->buttons()[0]->y(), !scrolls);
    QCOMPARE(w->buttons()[1]->x() > w->buttons()[0]->x(), scrolls);
    QPushButton *last = w->buttons().last();
    last->setFocus(Qt::TabFocusReason);
    const QRect lastIn(last->mapTo(w, QPoint(0, 0)), last->size());
    QVERIFY2(frame.contains(lastIn), qPrintable(QStringLiteral("the last name at %1,%2").arg(lastIn.x()).arg(lastIn.y())));
}

void TestNames::theChildIsNamedAlsoWhileTheRecordWrites()
{
    // The writing thread runs already, with minutes handed over and not yet written:
    // those keep the name they were handed over under, every later one the new.
    School school({}, false);
    school.recorder->setWriteDelay(200);
    progress::RecordedMinute m;
    m.at = QDateTime::currentDateTime();
    m.drill = QStringLiteral("train40");
    m.caption = QStringLiteral("TE tot 40");
    m.judgement = QStringLiteral(" Dat is prima");
    m.band = 5;
    school.recorder->record(m);
    school.recorder->setChild(QStringLiteral("Eva"));
    school.recorder->record(m);
    school.recorder->record(m);
    school.recorder->setChild(QStringLiteral("Noor"));
    school.recorder->record(m);
    QCOMPARE(school.recorder->settle(), 0);
    QCOMPARE(school.childrenOfTheMinutes(), (QStringList{progress::accountName(), QStringLiteral("Eva"),
                                                         QStringLiteral("Eva"), QStringLiteral("Noor")}));
}

QTEST_MAIN(TestNames)
#include "tst_names.moc"
