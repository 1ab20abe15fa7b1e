// A monkey at the school computer: it starts the whole program in-process with a
// fixed seed and does what a child could do at that moment, at random, many times
// over: click a button or the menu item, type keys, paste texts, drop texts dragged
// in from another program, move the mouse, let a running timer tick, ask a window to
// close, deal with a message box. After
// every action it checks what must always hold (see Checks). A failure prints the
// seed and the shortest list of actions found that still fails, and writes it to a
// file that --replay runs again.
//
//   monkey --seeds 1-4 --actions 25000        four seeds of 25 000 actions
//   monkey --replay monkey-failure-7.txt      one recorded list, in this process
//
// Each seed runs in a child process, so that even a crash is caught and shrunk.
#include "allowed.h"
#include "fixture.h"
#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "platform/counts.h"
#include "process/application.h"
#include "process/program.h"
#include "platform/randomsource.h"
#include "platform/ticker.h"
#include "shell/forms.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <poll.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- The program under the monkey ----------------------------------------------

bool g_ended = false;

void startProgram(quint64 seed)
{
    Forms::reset();
    setRandomSource(std::make_unique<ClockRandom>(seed, [] { return quint64(42); }));
    program::setEndHook([] { g_ended = true; });
    g_ended = false;
    Forms::start();
}

// The window that takes input now: an open message box, a menu or drill window in
// front, or the main window with the windows inside it.
QWidget *front()
{
    if (QWidget *box = messagebox::shown())
        return box;
    if (Form *f = Form::frontWindow())
        return f;
    auto *main = qobject_cast<MainWindow *>(Forms::existing(QStringLiteral("MDIForm2")));
    return main && main->isVisible() && main->inputEnabled() ? main : nullptr;
}

QList<DrillWindow *> drills()
{
    QList<DrillWindow *> list;
    for (const ExerciseKind &k : catalogue())
        if (auto *d = qobject_cast<DrillWindow *>(Forms::existing(QLatin1String(k.formName))))
            list << d;
    return list;
}

// A widget is named by the names of the windows it lies in and its own:
// "MDIForm2/frmSplash/cmdplus", "frmbasis/Cmd20", "train40/msgAlleenCijfers".
QString pathOf(const QWidget *w)
{
    QStringList names{w->objectName()};
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const Form *>(p) || p->isWindow())
            names.prepend(p->objectName());
    return names.join(u'/');
}

QWidget *widgetAt(const QString &path)
{
    const QStringList names = path.split(u'/');
    QWidget *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == names.first())
            w = top;
    for (qsizetype i = 1; w && i < names.size(); ++i)
        w = w->findChild<QWidget *>(names[i]);
    return w;
}

Ticker *tickerAt(const QString &path)
{
    QWidget *window = widgetAt(path.section(u'/', 0, -2));
    return window ? window->findChild<Ticker *>(path.section(u'/', -1)) : nullptr;
}

QString tickerPath(const Ticker *t)
{
    return pathOf(qobject_cast<const QWidget *>(t->parent())) + u'/' + t->objectName();
}

// ---- Actions ------------------------------------------------------------------------

// One action, as one line of text: "click MDIForm2/frmSplash/cmdplus", "key 49 31",
// "paste 3132", "drop 3132 train40/txtAntwoord", "move frmbasis/Cmd20",
// "tick train40/tmrval", "close frmbasis", "basis", "answer", and inside a message
// box "box ok", "boxtick <ticker>" and "boxdrop <text> <widget>".
struct Action
{
    QString verb;
    QString arg;
    QString arg2;

    QString line() const
    {
        QString l = verb;
        if (!arg.isEmpty())
            l += u' ' + arg;
        if (!arg2.isEmpty())
            l += u' ' + arg2;
        return l;
    }
    static Action parse(const QString &line)
    {
        const QStringList parts = line.split(u' ');
        return {parts.value(0), parts.value(1), parts.value(2)};
    }
    bool insideBox() const
    {
        return verb == QLatin1String("box") || verb == QLatin1String("boxtick") || verb == QLatin1String("boxdrop");
    }
};

QString hex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex());
}

QString unhex(const QString &h)
{
    return QString::fromUtf8(QByteArray::fromHex(h.toLatin1()));
}

void sendKey(QWidget *target, Qt::Key key, const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::NoModifier);
}

QWidget *keyTarget()
{
    QWidget *f = front();
    if (!f)
        return nullptr;
    QWidget *focus = f->focusWidget();
    return focus && focus->isVisible() && focus->isEnabled() ? focus : f;
}

void perform(const Action &a)
{
    if (a.verb == QLatin1String("click")) {
        auto *b = qobject_cast<QAbstractButton *>(widgetAt(a.arg));
        if (b && b->isVisible() && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    } else if (a.verb == QLatin1String("basis")) {
        auto *main = qobject_cast<MainWindow *>(Forms::existing(QStringLiteral("MDIForm2")));
        if (main && main->isVisible() && main->inputEnabled())
            main->basisItem()->trigger();
    } else if (a.verb == QLatin1String("key")) {
        if (QWidget *t = keyTarget())
            sendKey(t, Qt::Key(a.arg.toInt()), unhex(a.arg2));
    } else if (a.verb == QLatin1String("answer")) {
        if (auto *d = qobject_cast<DrillWindow *>(front()))
            for (QChar c : QString::number(d->minute().expectedAnswer()))
                if (QWidget *t = keyTarget())
                    sendKey(t, Qt::Key(Qt::Key_0 + c.digitValue()), c);
    } else if (a.verb == QLatin1String("paste")) {
        QWidget *t = keyTarget();
        const QString text = unhex(a.arg);
        if (auto *edit = qobject_cast<QLineEdit *>(t); edit && !edit->isReadOnly())
            edit->insert(text); // what Ctrl+V does with the clipboard's text
        else if (auto *area = qobject_cast<QTextEdit *>(t); area && !area->isReadOnly())
            area->insertPlainText(text);
    } else if (a.verb == QLatin1String("drop") || a.verb == QLatin1String("boxdrop")) {
        if (QWidget *w = widgetAt(a.arg2); w && w->isVisible())
            fixture::dropText(w, unhex(a.arg));
    } else if (a.verb == QLatin1String("move")) {
        if (QWidget *w = widgetAt(a.arg); w && w->isVisible())
            fixture::moveOver(w);
    } else if (a.verb == QLatin1String("tick") || a.verb == QLatin1String("boxtick")) {
        if (Ticker *t = tickerAt(a.arg); t && t->isTicking())
            emit t->timeout();
    } else if (a.verb == QLatin1String("close")) {
        if (QWidget *w = widgetAt(a.arg); w && w->isVisible())
            w->close();
    } else if (a.verb == QLatin1String("box")) {
        QMessageBox *box = messagebox::shown();
        if (!box)
            return;
        if (a.arg == QLatin1String("ok"))
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else if (a.arg == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (a.arg == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (a.arg == QLatin1String("space"))
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Space);
        else
            box->close();
    }
}

// ---- Choosing an action ----------------------------------------------------------------

class Chooser
{
public:
    explicit Chooser(quint64 seed) : random_(seed) {}

    Action next()
    {
        QWidget *f = front();
        const int roll = pick(1000);
        if (!f)
            return tick(); // nothing takes input: only time goes on
        if (roll < 300)
            return tick();
        if (roll < 600)
            return key();
        if (roll < 680 && qobject_cast<DrillWindow *>(f))
            return {QStringLiteral("answer"), {}, {}};
        if (roll < 850)
            return click(f);
        if (roll < 930)
            return move(f);
        if (roll < 955)
            return paste();
        if (roll < 975)
            return drop(f);
        if (roll < 990)
            return {QStringLiteral("close"), pathOf(f), {}};
        return {QStringLiteral("basis"), {}, {}};
    }

    // What the child does about an open message box: perhaps a timer ticks first,
    // then the box is closed one way or another.
    std::vector<Action> onMessageBox()
    {
        std::vector<Action> actions;
        for (int i = pick(3); i > 0; --i) {
            // Text dragged from another program onto the window beneath the box.
            if (pick(3) == 0) {
                if (QWidget *beneath = Form::frontWindow() ? Form::frontWindow() : messagebox::shown()->parentWidget()) {
                    const Action d = drop(beneath);
                    actions.push_back({QStringLiteral("boxdrop"), d.arg, d.arg2});
                }
                continue;
            }
            const Action t = tick();
            if (!t.arg.isEmpty())
                actions.push_back({QStringLiteral("boxtick"), t.arg, {}});
        }
        static const char *ways[] = {"ok", "enter", "escape", "space", "close"};
        actions.push_back({QStringLiteral("box"), QLatin1String(ways[pick(5)]), {}});
        return actions;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    Action tick()
    {
        // Mostly the timers of the window in front, so that minutes come to an end.
        QWidget *f = front();
        QList<Ticker *> running;
        if (f && pick(10) < 7)
            for (Ticker *t : f->findChildren<Ticker *>())
                if (t->isTicking())
                    running << t;
        if (running.isEmpty())
            for (QWidget *w : QApplication::topLevelWidgets())
                for (Ticker *t : w->findChildren<Ticker *>())
                    if (t->isTicking())
                        running << t;
        if (running.isEmpty())
            return {QStringLiteral("tick"), {}, {}};
        // In the order of their names, not of their addresses, so that a seed
        // chooses the same in every build.
        QStringList paths;
        for (const Ticker *t : std::as_const(running))
            paths << tickerPath(t);
        paths.sort();
        paths.removeDuplicates();
        return {QStringLiteral("tick"), paths[pick(int(paths.size()))], {}};
    }

    Action key()
    {
        const int roll = pick(100);
        if (roll < 60) {
            const int digit = pick(10);
            return {QStringLiteral("key"), QString::number(Qt::Key_0 + digit), hex(QString::number(digit))};
        }
        if (roll < 70) {
            const char c = char('a' + pick(26));
            return {QStringLiteral("key"), QString::number(Qt::Key_A + (c - 'a')), hex(QString(QLatin1Char(c)))};
        }
        static const std::pair<Qt::Key, const char *> others[] = {
            {Qt::Key_Plus, "+"},  {Qt::Key_Minus, "-"},   {Qt::Key_Space, " "},  {Qt::Key_Comma, ","},
            {Qt::Key_Period, "."}, {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"}, {Qt::Key_Escape, "\x1b"},
            {Qt::Key_Tab, "\t"},  {Qt::Key_Backtab, ""},  {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, ""},
        };
        const auto &[k, text] = others[pick(int(std::size(others)))];
        return {QStringLiteral("key"), QString::number(int(k)), hex(QString::fromLatin1(text))};
    }

    Action click(QWidget *f)
    {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && !b->objectName().isEmpty())
                buttons << b;
        if (buttons.isEmpty())
            return key();
        return {QStringLiteral("click"), pathOf(buttons[pick(int(buttons.size()))]), {}};
    }

    Action move(QWidget *f)
    {
        QList<QWidget *> named;
        for (QWidget *w : f->findChildren<QWidget *>())
            if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                named << w;
        if (named.isEmpty())
            return tick();
        return {QStringLiteral("move"), pathOf(named[pick(int(named.size()))]), {}};
    }

    // Text dragged in from another program, dropped mostly on the control with the
    // keyboard (the answer box in a drill), otherwise anywhere in the window.
    Action drop(QWidget *f)
    {
        QWidget *target = f->focusWidget();
        if (!target || pick(2) == 0) {
            QList<QWidget *> named;
            for (QWidget *w : f->findChildren<QWidget *>())
                if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                    named << w;
            target = named.isEmpty() ? f : named[pick(int(named.size()))];
        }
        return {QStringLiteral("drop"), paste().arg, pathOf(target)};
    }

    Action paste()
    {
        static const char *texts[] = {
            "12", "007", " 42 ", "3,5", "3.5", "-4", "+9", "١٢", "１２", "12a", "e", "   ", "\t7", "\xc2\xa0" "8",
            "1\n2", "99999999999999999999", "\xe2\x88\x92" "3", "\xef\xbf\xbd", "\xe2\x80\x8b" "1", "0,", ",",
        };
        QString text = QString::fromUtf8(texts[pick(int(std::size(texts)))]);
        if (pick(20) == 0) // now and then a very long paste
            text = text.repeated(1 + pick(5000));
        return {QStringLiteral("paste"), hex(text), {}};
    }

    std::mt19937_64 random_;
};

// ---- Checks ---------------------------------------------------------------------------

struct Ledger
{
    qint64 rightAnswers = 0; // since the choice window was made
};

std::optional<QString> check(const Ledger &ledger)
{
    // No message box outlives the action after it.
    if (messagebox::shown())
        return QStringLiteral("a message box is still open");

    // Exactly one level takes input, and the program is one native window.
    auto *main = qobject_cast<MainWindow *>(Forms::existing(QStringLiteral("MDIForm2")));
    if (!main || !main->isVisible())
        return QStringLiteral("the main window is not shown");
    QStringList inFront, stranded;
    for (QObject *o : main->children()) {
        auto *w = qobject_cast<Form *>(o);
        if (!w || !w->isVisible() || !(qobject_cast<MenuWindow *>(w) || qobject_cast<DrillWindow *>(w)))
            continue;
        (w->isEnabled() ? inFront : stranded) << w->objectName();
    }
    if (!stranded.isEmpty())
        return QStringLiteral("%1 is shown but takes no input").arg(stranded.join(u','));
    if (main->inputEnabled() && !inFront.isEmpty())
        return QStringLiteral("the main window takes input while %1 is in front").arg(inFront.join(u','));
    if (!main->inputEnabled() && inFront.size() != 1)
        return QStringLiteral("the main window is disabled and %1 windows are in front").arg(inFront.size());
    const qsizetype nativeWindows = fixture::visibleNativeWindows().size();
    if (nativeWindows != 1)
        return QStringLiteral("%1 native windows are shown").arg(nativeWindows);

    // The keyboard is with a visible control of the window that takes input.
    if (QWidget *f = front(); f && !qobject_cast<QMessageBox *>(f)) {
        QWidget *focus = main->focusWidget();
        if (!focus || !focus->isVisible() || !focus->isEnabled() || !(focus == f || f->isAncestorOf(focus)))
            return QStringLiteral("the keyboard is with %1 in %2")
                .arg(focus ? focus->objectName() + (focus->isVisible() ? QString() : QStringLiteral(" (hidden)"))
                           : QStringLiteral("nothing"),
                     f->objectName());
    }

    // The drills agree with themselves.
    int problemsShown = 0;
    for (DrillWindow *d : drills()) {
        const DrillMinute &m = d->minute();
        const QString name = d->objectName();
        const auto *problem = d->findChild<QLabel *>(QStringLiteral("lblvalprobleem"));
        if (problem->isVisible())
            ++problemsShown;
        int pencils = 0;
        for (const char *p : {"Imgpotloodrood", "Imgpotloodgroen", "Imgpotloodgeel", "Imgpotloodblauw"})
            pencils += d->findChild<QWidget *>(QLatin1String(p))->isVisibleTo(d);
        if (pencils > 1 || (m.state() == DrillMinute::State::Judged) != (pencils == 1))
            return QStringLiteral("%1 shows %2 pencils").arg(name).arg(pencils);
        if (m.correct() < 0 || m.exercisesMade() < 0 || m.secondsLeft() < 0 || m.secondsLeft() > 60)
            return QStringLiteral("%1 counts out of range: %2 %3 %4").arg(name).arg(m.correct()).arg(m.exercisesMade()).arg(m.secondsLeft());
        if (m.state() != DrillMinute::State::Running)
            continue;
        const ExerciseKind &k = d->kind();
        const int g1 = m.firstNumber(), g2 = m.secondNumber();
        const QString text = QString::number(g1)
            + (k.problem.operation == Operation::Addition ? QLatin1String(" + ") : QLatin1String(" - "))
            + QString::number(g2) + QLatin1String(" = ") + QLatin1Char(k.problem.endMark);
        if (problem->text() != text || !problem->isVisibleTo(d))
            return QStringLiteral("%1 shows \"%2\" for %3").arg(name, problem->text(), text);
        const int answer = k.problem.operation == Operation::Addition ? g1 + g2 : g1 - g2;
        if (m.expectedAnswer() != answer || !fixture::allowed(k.problem, g1, g2))
            return QStringLiteral("%1 asks %2 with the answer %3").arg(name, text).arg(m.expectedAnswer());
        const QString score = d->findChild<QLabel *>(QStringLiteral("Lbltotaal"))->text();
        if (score != QString::number(m.correct()))
            return QStringLiteral("%1 shows the score %2 for %3").arg(name, score).arg(m.correct());
    }
    if (problemsShown > 1)
        return QStringLiteral("%1 problems are shown at once").arg(problemsShown);

    // The count on the choice window is the right answers given, once handed over.
    const bool drillInFront = qobject_cast<DrillWindow *>(front()) != nullptr;
    if (auto *splash = qobject_cast<ChoiceWindow *>(Forms::existing(QStringLiteral("frmSplash"))); splash && !drillInFront) {
        const QString shown = splash->countLabel()->text();
        const QString want = QString::number(std::min<qint64>(ledger.rightAnswers, 32767));
        if (shown != want)
            return QStringLiteral("the choice window counts %1 exercises, %2 were made").arg(shown, want);
    }
    return std::nullopt;
}

// ---- A run ----------------------------------------------------------------------------

// Where the actions go as they are done (the parent reads them), and where a
// replayed list comes from.
struct Run
{
    quint64 seed = 1;
    int actions = 0;
    int out = -1;                        // write end of the pipe to the parent, or -1
    std::optional<Chooser> chooser;      // choosing at random
    std::vector<Action> script;          // or replaying these
    size_t next = 0;
    Ledger ledger;
    QString failure;
    int done = 0;
    // What the actions came to, to see that the monkey gets around.
    int minutes = 0, stops = 0, boxes = 0, points = 0, restarts = 0;

    void record(const Action &a)
    {
        if (out < 0)
            return;
        const QByteArray line = a.line().toUtf8() + '\n';
        for (qsizetype written = 0; written < line.size();) {
            const ssize_t n = ::write(out, line.constData() + written, size_t(line.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
    }

    void doAction(const Action &a)
    {
        record(a);
        perform(a);
        ++done;
    }

    // An open message box gets the child's next actions.
    void onMessageBox()
    {
        ++boxes;
        QString last; // the last attempt to close it
        auto attempt = [&last](const Action &a) {
            if (a.verb == QLatin1String("box"))
                last = a.line();
        };
        auto boxesUp = [] {
            int n = 0;
            for (QWidget *top : QApplication::topLevelWidgets())
                for (QMessageBox *b : top->findChildren<QMessageBox *>())
                    n += b->isVisible();
            return n;
        };
        auto inside = [&](const Action &a) {
            attempt(a);
            doAction(a);
            if (const int n = boxesUp(); n > 1 && failure.isEmpty())
                failure = QStringLiteral("%1 message boxes are up after \"%2\"").arg(n).arg(a.line());
        };
        if (chooser) {
            for (const Action &a : chooser->onMessageBox())
                inside(a);
        } else {
            while (next < script.size() && script[next].insideBox())
                inside(script[next++]);
        }
        if (QMessageBox *box = messagebox::shown()) {
            // A shortened list may lack the action that closed it; otherwise the box
            // stayed although the child dealt with it.
            if (!last.isEmpty() && failure.isEmpty())
                failure = QStringLiteral("the message box stayed open after \"%1\"").arg(last);
            box->done(QMessageBox::Ok);
        }
    }
};

Run *g_run = nullptr;

class MessageBoxWatch : public QObject
{
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox *>(o))
            QTimer::singleShot(0, qApp, [] {
                if (g_run && messagebox::shown())
                    g_run->onMessageBox();
            });
        return false;
    }
};

void countRightAnswers()
{
    // Every point scored is a right answer given; the checks compare them with
    // what reaches the choice window.
    // A drill's minute outlives its window (a closed drill is built again): it is
    // heard once.
    for (DrillWindow *d : drills()) {
        DrillMinute *m = &d->minute();
        if (m->property("monkeyCounted").toBool())
            continue;
        m->setProperty("monkeyCounted", true);
        QObject::connect(m, &DrillMinute::stateChanged, m, [](DrillMinute::State s) {
            if (g_run && s == DrillMinute::State::Judged)
                ++g_run->minutes;
        });
        QObject::connect(m, &DrillMinute::scoreChanged, m, [m] {
            if (g_run && m->shownScore() == 0 && m->stopOffered())
                ++g_run->stops;
            if (m->shownScore() > 0 && g_run) {
                ++g_run->ledger.rightAnswers;
                ++g_run->points;
                if (m->state() != DrillMinute::State::Running && g_run->failure.isEmpty())
                    g_run->failure = QStringLiteral("%1 scored outside a running minute")
                                         .arg(QLatin1String(m->kind().formName));
            }
        });
    }
}

// Runs the monkey in this process; returns an empty text when every check held.
QString runHere(Run &run)
{
    g_run = &run;
    startProgram(run.seed);
    countRightAnswers();
    while (run.chooser ? run.done < run.actions : run.next < run.script.size()) {
        if (run.chooser) {
            run.doAction(run.chooser->next());
        } else {
            const Action a = run.script[run.next++];
            if (a.insideBox())
                continue; // its message box is not there
            run.doAction(a);
        }
        if (g_ended) { // the program ended itself: start it again
            ++run.restarts;
            startProgram(run.seed + quint64(run.done));
            run.ledger = {};
        }
        countRightAnswers();
        if (!run.failure.isEmpty())
            break;
        if (const std::optional<QString> broken = check(run.ledger)) {
            run.failure = *broken;
            break;
        }
    }
    g_run = nullptr;
    return run.failure;
}

// ---- The parent: one child process a run -------------------------------------------

struct Outcome
{
    bool failed = false;
    QString why;
    QString stats;
    std::vector<Action> actions;
    double seconds = 0;
};

// Runs in a child process: either choosing `actions` actions from the seed, or the
// given script. A crash shows as a failure too.
Outcome inChild(int argc, char **argv, quint64 seed, int actions, const std::vector<Action> *script)
{
    int pipeFd[2];
    if (::pipe(pipeFd) != 0)
        return {true, QStringLiteral("no pipe"), {}, {}, 0};
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        int code = 0;
        {
            // Only what would end the program is worth a line: the offscreen platform's
            // remarks on raising windows would fill the log.
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type == QtFatalMsg || type == QtCriticalMsg)
                    std::fprintf(stderr, "%s\n", qPrintable(message));
            });
            QApplication app(argc, argv);
            application::prepare();
            Ticker::setManualMode(true);
            auto *watch = new MessageBoxWatch;
            watch->setParent(&app);
            app.installEventFilter(watch);
            Run run;
            run.seed = seed;
            run.actions = actions;
            run.out = pipeFd[1];
            if (script)
                run.script = *script;
            else
                run.chooser.emplace(seed * 0x9E3779B97F4A7C15ULL + 1);
            const QString failure = runHere(run);
            const QByteArray stats = QStringLiteral("STATS %1 minutes judged, %2 stops, %3 points, %4 message boxes, %5 ends\n")
                                         .arg(run.minutes).arg(run.stops).arg(run.points).arg(run.boxes).arg(run.restarts)
                                         .toUtf8();
            [[maybe_unused]] const ssize_t s = ::write(pipeFd[1], stats.constData(), size_t(stats.size()));
            if (!failure.isEmpty()) {
                const QByteArray line = "FAIL " + failure.toUtf8() + '\n';
                [[maybe_unused]] const ssize_t n = ::write(pipeFd[1], line.constData(), size_t(line.size()));
                code = 1;
            }
            Forms::reset();
        }
        ::close(pipeFd[1]);
        if (script)
            std::_Exit(code); // a replay while shrinking: no need to tidy up
        std::exit(code);
    }
    ::close(pipeFd[1]);
    Outcome outcome;
    QByteArray buffer;
    char chunk[65536];
    // A child that does nothing for this long is stuck (two boxes waiting for each
    // other, say): it is ended, and that is a failure too.
    constexpr int stuckAfterMs = 15000;
    bool stuck = false;
    for (;;) {
        pollfd readable{pipeFd[0], POLLIN, 0};
        if (::poll(&readable, 1, stuckAfterMs) == 0) {
            stuck = true;
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = ::read(pipeFd[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        buffer.append(chunk, n);
    }
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const QByteArray &line : buffer.split('\n')) {
        if (line.startsWith("FAIL "))
            outcome.why = QString::fromUtf8(line.mid(5));
        else if (line.startsWith("STATS "))
            outcome.stats = QString::fromUtf8(line.mid(6));
        else if (!line.isEmpty())
            outcome.actions.push_back(Action::parse(QString::fromUtf8(line)));
    }
    if (stuck) {
        outcome.failed = true;
        outcome.why = QStringLiteral("the program did nothing for %1 s after the last action").arg(stuckAfterMs / 1000);
    } else if (WIFSIGNALED(status)) {
        outcome.failed = true;
        outcome.why = QStringLiteral("the program crashed (signal %1)").arg(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        outcome.failed = true;
        if (outcome.why.isEmpty())
            outcome.why = QStringLiteral("the program ended with status %1").arg(WEXITSTATUS(status));
    }
    return outcome;
}

// The shortest list found that still fails: chunks are left out for as long as the
// failure stays (delta debugging), within the time given.
std::vector<Action> shrink(int argc, char **argv, quint64 seed, std::vector<Action> actions, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t parts = 2;
    while (actions.size() >= 2 && std::chrono::steady_clock::now() < until) {
        const size_t size = (actions.size() + parts - 1) / parts;
        bool smaller = false;
        for (size_t start = 0; start < actions.size() && std::chrono::steady_clock::now() < until; start += size) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + qsizetype(start));
            candidate.insert(candidate.end(), actions.begin() + qsizetype(std::min(start + size, actions.size())),
                             actions.end());
            if (inChild(argc, argv, seed, 0, &candidate).failed) {
                actions = std::move(candidate);
                parts = std::max<size_t>(parts - 1, 2);
                smaller = true;
                break;
            }
        }
        if (!smaller) {
            if (parts >= actions.size())
                break;
            parts = std::min(parts * 2, actions.size());
        }
    }
    return actions;
}

QList<quint64> parseSeeds(const QString &text)
{
    QList<quint64> seeds;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        if (part.contains(u'-')) {
            for (quint64 s = part.section(u'-', 0, 0).toULongLong(); s <= part.section(u'-', 1).toULongLong(); ++s)
                seeds << s;
        } else {
            seeds << part.toULongLong();
        }
    }
    return seeds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QList<quint64> seeds{1, 2, 3, 4};
    int actions = 25000;
    double shrinkSeconds = 300;
    QString replay;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const QString value = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (a == QLatin1String("--seeds"))
            seeds = parseSeeds(value), ++i;
        else if (a == QLatin1String("--actions"))
            actions = value.toInt(), ++i;
        else if (a == QLatin1String("--shrink-seconds"))
            shrinkSeconds = value.toDouble(), ++i;
        else if (a == QLatin1String("--replay"))
            replay = value, ++i;
        else {
            std::fprintf(stderr, "usage: monkey [--seeds 1-4] [--actions 25000] [--shrink-seconds 300]\n"
                                 "       monkey --replay FILE\n");
            return 2;
        }
    }
    int childArgc = 1;
    char *childArgv[] = {argv[0], nullptr};

    if (!replay.isEmpty()) {
        QFile f(replay);
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const quint64 seed = lines.value(0).section(u' ', 1).toULongLong();
        std::vector<Action> script;
        for (qsizetype i = 1; i < lines.size(); ++i)
            script.push_back(Action::parse(lines[i]));
        const Outcome o = inChild(childArgc, childArgv, seed, 0, &script);
        std::printf("replay of %zu actions, seed %llu: %s\n", script.size(), static_cast<unsigned long long>(seed),
                    o.failed ? qPrintable(o.why) : "every check held");
        return o.failed ? 1 : 0;
    }

    qint64 total = 0;
    double seconds = 0;
    for (quint64 seed : seeds) {
        const Outcome o = inChild(childArgc, childArgv, seed, actions, nullptr);
        total += qint64(o.actions.size());
        seconds += o.seconds;
        std::printf("monkey: seed %llu, %zu actions in %.1f s (%.0f actions/s): %s%s\n",
                    static_cast<unsigned long long>(seed), o.actions.size(), o.seconds, o.actions.size() / o.seconds,
                    qPrintable(o.stats), o.failed ? " FAILED" : "");
        std::fflush(stdout);
        if (!o.failed)
            continue;
        std::printf("seed %llu failed after %zu actions: %s\nshrinking ...\n", static_cast<unsigned long long>(seed),
                    o.actions.size(), qPrintable(o.why));
        std::fflush(stdout);
        const std::vector<Action> shortest = shrink(childArgc, childArgv, seed, o.actions, shrinkSeconds);
        const Outcome again = inChild(childArgc, childArgv, seed, 0, &shortest);
        const QString file = QStringLiteral("monkey-failure-%1.txt").arg(seed);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(QStringLiteral("seed %1\n").arg(seed).toUtf8());
            for (const Action &a : shortest)
                out.write(a.line().toUtf8() + '\n');
        }
        std::printf("seed %llu: the shortest list found has %zu actions and fails with: %s\n",
                    static_cast<unsigned long long>(seed), shortest.size(), qPrintable(again.why));
        for (const Action &a : shortest)
            std::printf("  %s\n", qPrintable(a.line()));
        std::printf("written to %s; run it again with: monkey --replay %s\n", qPrintable(file), qPrintable(file));
        return 1;
    }
    std::printf("monkey: %lld actions over %lld seeds in %.1f s (%.0f actions/s), every check held\n",
                static_cast<long long>(total), static_cast<long long>(seeds.size()), seconds, total / seconds);
    return 0;
}
