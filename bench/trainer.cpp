// The trainer's side of the benchmark. It links the program's own code, starts
// through the program's own start (startup::application), lets the event loop run
// until the first window has been painted (the first-frame probe ends that loop),
// and then measures one figure, printed as "key value" lines for bench/run.py:
//
//   bench_trainer state [idle-seconds]  memory after start and after every window has
//                                       been opened once, then idle CPU and wake-ups
//                                       with the choice window showing; real timers
//   bench_trainer answer [answers]      one right answer: last key to painted problem
//   bench_trainer tick [ticks]          one fall tick with its repaint
//   bench_trainer open                  the first opening of each of the 24 drills
//   bench_trainer minute                one real minute, Start to judgement; real timers
//   bench_trainer record [minutes]      the cost of keeping one judged minute: on the
//                                       user-interface thread (the judging tick with
//                                       and without a recorder, a fall tick while the
//                                       writing thread writes) and the write itself
//   bench_trainer qbench [Qt Test options] [answer tick | open reopen]
//                                       the means per step by Qt Test's QBENCHMARK:
//                                       one right answer, one fall tick (one process),
//                                       opening each drill and opening it again after
//                                       it was closed (another, with -iterations 24)
//
// answer, tick, open and qbench hold the timers (only the benchmark calls tick handlers), so
// that no tick of another timer falls into a measurement. The platform comes from
// QT_QPA_PLATFORM, as for the program itself.
#include "bench/measure.h"

#include "catalogue/exercisekind.h"
#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "platform/ticker.h"
#include "process/program.h"
#include "process/startup.h"
#include "progress/recorder.h"
#include "shell/choicewindow.h"
#include "shell/forms.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr const char *kDrill = "train100";

// Runs `open` and waits until the window of that name has been painted.
bool painted(const QString &name, const std::function<void()> &open)
{
    bench::PaintCounter paints(name);
    open();
    return bench::untilPainted(paints, 0);
}

void fail(const char *what)
{
    std::fprintf(stderr, "bench_trainer: %s\n", what);
    std::fflush(stderr);
}

// ---- memory and idling ------------------------------------------------------------

int state(int idleSeconds)
{
    bench::settle(300);
    bench::putMemory("start", bench::memory());

    // Every window once, the way a child gets there: the welcome window's button to
    // the choice window, the subtraction menu, each drill (shown, painted, then hidden
    // and its widgets given back, as its stop button does), the menus closed by their
    // end buttons, the information window through to
    // its end, and the choice window once more. That end would quit the program; here
    // it does not.
    program::setEndHook([] {});
    int unpainted = 0;
    auto open = [&](const QString &name, const std::function<void()> &how) {
        if (painted(name, how))
            return;
        // A window wholly behind the window in front is shown without a paint.
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible() && w->visibleRegion().isEmpty())
                return;
        ++unpainted;
        std::fprintf(stderr, "bench_trainer: %s was not painted\n", qPrintable(name));
    };
    // The main window, the welcome window and the addition menu are open already; the
    // choice window comes behind that menu.
    open(QStringLiteral("frmSplash"), [] { Forms::welcomeWindow().onContinueClicked(); });
    open(QStringLiteral("frmbasis2"), [] { Forms::subtractionMenuWindow().present(); });
    for (const ExerciseKind &kind : catalogue()) {
        const QString name = QString::fromLatin1(kind.formName);
        open(name, [&name] { Forms::drill(name).present(); });
        Forms::drill(name).hide();
        Forms::closeDrillWindow(kind);
    }
    // The menus closed by their end buttons, which give their widgets back.
    Forms::additionMenuWindow().onEndClicked();
    Forms::subtractionMenuWindow().onEndClicked();
    open(QStringLiteral("frminfo"), [] {
        Forms::infoWindow().present();
        Forms::choiceWindow().hide();
    });
    // The information window's ticks until it has hidden itself and ended the
    // program, without waiting for its eleven seconds.
    InfoWindow &info = Forms::infoWindow();
    int ticks = 0;
    for (; info.isVisible() && ticks < 1000; ++ticks)
        info.onTick();
    bench::put("information_ticks", ticks);
    open(QStringLiteral("frmSplash"), [] { Forms::choiceWindow().present(); });
    bench::settle(300);

    int windows = 0;
    for (QWidget *w : QApplication::allWidgets())
        windows += w->inherits("Form") ? 1 : 0;
    bench::put("windows_created", windows);
    bench::put("unpainted_windows", unpainted);
    bench::putMemory("all", bench::memory());
    bench::idle(idleSeconds);
    return 0;
}

// ---- one drill --------------------------------------------------------------------

// The falling problem of a drill window; says so when it is missing.
QLabel *problemLabelOf(DrillWindow &d)
{
    auto *problem = d.findChild<QLabel *>(QStringLiteral("lblvalprobleem"));
    if (!problem)
        fail("lblvalprobleem is missing");
    return problem;
}

DrillWindow &startedDrill()
{
    DrillWindow &d = Forms::drill(QLatin1String(kDrill));
    if (!painted(QLatin1String(kDrill), [&d] { d.present(); }))
        fail("the drill window was not painted");
    bench::settle(100);
    d.onStartClicked();
    bench::settle(100);
    return d;
}

// Sends one key press and release for the character, as the keyboard would.
void typeKey(QWidget *target, QChar c)
{
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Minus;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
}

// From the key event of the answer's last character (the others typed and painted
// before) until the window's pending repaint has been done: the handler's new
// problem, the cleared answer box, the score and the problem label painted into the
// backing store and flushed.
int answer(int count)
{
    DrillWindow &d = startedDrill();
    auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtAntwoord"));
    auto *problem = d.findChild<QLabel *>(QStringLiteral("lblvalprobleem"));
    if (!box || !problem) {
        fail("txtAntwoord or lblvalprobleem is missing");
        return 1;
    }
    bench::PaintCounter problemPaints(problem);
    const qint16 correctBefore = d.minute().correct();
    QString text;
    bench::timeSteps(
        "answer", count, &d, problemPaints, [&](int) { typeKey(box, text.back()); },
        [&](int) {
            // Every character but the last, typed and painted before the timed key.
            text = QString::number(d.minute().expectedAnswer());
            for (int k = 0; k + 1 < text.size(); ++k)
                typeKey(box, text[k]);
            bench::flushUpdates(&d);
        });
    // The answers not taken as right.
    bench::put("answer_refused", bench::kWarmUpSteps + count - (d.minute().correct() - correctBefore));
    return 0;
}

// One call of the fall-tick handler, then the window's pending repaint (the falling
// area around the old and the new place of the problem, and the problem itself).
int tick(int count)
{
    DrillWindow &d = startedDrill();
    QLabel *problem = problemLabelOf(d);
    if (!problem)
        return 1;
    bench::PaintCounter problemPaints(problem);
    bench::timeSteps("tick", count, &d, problemPaints, [&d](int) { d.onFallTick(); });
    return 0;
}

// From Forms::drill(name).present() (what the menu's button does; the window is created
// and loaded then) until the window has been painted and flushed, for all 24 drills;
// then each opened again after its Stop gave its widgets back (it is built again from
// its model).
int open()
{
    QStringList names;
    for (const ExerciseKind &kind : catalogue())
        names << QString::fromLatin1(kind.formName);
    bench::timeOpenings(
        names, [](const QString &name) { Forms::drill(name).present(); },
        [](const QString &name) {
            Forms::drill(name).dismiss();
            Forms::closeDrillWindow(*findKind(name));
        });
    return 0;
}

// From the Start button's handler until the end of the minute hides the falling
// problem (the judgement is written in the same handler), with the real timers.
int minute()
{
    DrillWindow &d = Forms::drill(QLatin1String(kDrill));
    if (!painted(QLatin1String(kDrill), [&d] { d.present(); }))
        fail("the drill window was not painted");
    bench::settle(300);
    QLabel *problem = problemLabelOf(d);
    if (!problem)
        return 1;
    QEventLoop loop;
    double endMs = -1;
    bench::Stopwatch sw;
    bench::EventWatch hidden(problem, QEvent::Hide, [&] {
        if (endMs < 0) {
            endMs = sw.ms();
            loop.quit();
        }
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    sw = bench::Stopwatch();
    d.onStartClicked();
    loop.exec();
    bench::put("minute_ms", endMs);
    return endMs < 0 ? 1 : 0;
}

// One judged minute kept in a record in a scratch folder. The timers are held: the
// minute is played by calling the countdown's handler, and the 61st call, which
// judges the minute, shows the pencil and hands the minute to the recorder, is
// timed with its repaint. The same tick is timed without a recorder, as the
// program was before. Then one fall tick of the next minute is timed while the
// writing thread writes (the recorder's delay before a write set to none, so that
// the write does run then), and the write itself from the hand-over until the
// writing thread has committed it (one transaction, synced to the disk). Last, the
// judging tick again with the recorder's own delay before a write.
int record(int count)
{
    QTemporaryDir scratch;
    progress::Recorder recorder(scratch.filePath(QStringLiteral("hoofdrekenen/resultaten.sqlite")),
                                QStringLiteral("bench"));
    DrillWindow &d = startedDrill();
    QLabel *problem = problemLabelOf(d);
    if (!problem)
        return 1;
    bench::PaintCounter problemPaints(problem);
    bench::Samples plain, judged, judgedDelayed, tickPlain, tickWhileWriting, write, warming;
    int lost = 0;
    auto playTo60 = [&d] {
        d.onStartClicked();
        for (int i = 0; i < 60; ++i)
            d.onCountdownTick();
        bench::flushUpdates(&d);
    };
    auto judge = [&d](bench::Samples &into) {
        into.begin();
        bench::Stopwatch sw;
        d.onCountdownTick();
        bench::flushUpdates(&d);
        into.end(sw.us());
    };
    const int warmUp = 5;
    // The same fall tick as below, without a write going on.
    auto fallTickAfterStart = [&d](bench::Samples &into) {
        d.onStartClicked();
        bench::flushUpdates(&d);
        into.begin();
        bench::Stopwatch tick;
        d.onFallTick();
        bench::flushUpdates(&d);
        into.end(tick.us());
    };
    for (int i = 0; i < warmUp + count; ++i) {
        progress::Recorder::install(nullptr);
        playTo60();
        judge(i >= warmUp ? plain : warming);
        fallTickAfterStart(i >= warmUp ? tickPlain : warming);
        for (int t = 0; t <= 60; ++t)
            d.onCountdownTick();
    }
    double firstMs = -1;
    // The write begins at once, as it would on a slow disk whose write is still
    // going when the next minute is started: the worst case for the fall tick.
    recorder.setWriteDelay(0);
    for (int i = 0; i < warmUp + count; ++i) {
        progress::Recorder::install(&recorder);
        playTo60();
        bench::Stopwatch handed;
        judge(i >= warmUp ? judged : warming);
        // The next minute starts at once; its first fall tick while the write runs.
        bench::Samples one;
        fallTickAfterStart(one);
        const double tickUs = one.last();
        if (recorder.settle() != 0)
            ++lost;
        const double writeUs = handed.us();
        if (i == 0)
            firstMs = writeUs / 1000.0;
        if (i >= warmUp) {
            tickWhileWriting.end(tickUs);
            write.begin();
            write.end(writeUs);
        }
        for (int t = 0; t < 60; ++t)
            d.onCountdownTick();
        progress::Recorder::install(nullptr);
        d.onCountdownTick(); // ends that minute unrecorded
    }
    {
        progress::Recorder delayed(scratch.filePath(QStringLiteral("delayed/resultaten.sqlite")),
                                   QStringLiteral("bench"));
        progress::Recorder::install(&delayed);
        for (int i = 0; i < warmUp + count; ++i) {
            playTo60();
            judge(i >= warmUp ? judgedDelayed : warming);
            bench::settle(2); // the events of the repaint, as between two ticks
            if (delayed.settle() != 0)
                ++lost;
        }
        progress::Recorder::install(nullptr);
    }
    plain.put("judge_plain");
    judgedDelayed.put("judge_recorded_delayed");
    judged.put("judge_recorded");
    tickPlain.put("tick_after_start");
    tickWhileWriting.put("tick_while_writing");
    write.put("record_write");
    bench::put("record_first_ms", firstMs);
    bench::put("record_waiting", lost);
    return 0;
}

// ---- the means by QBENCHMARK ------------------------------------------------------
//
// Qt Test measures the same steps as above (the floor's bench_floor qbench its own),
// and gives a mean per step over as many steps as it takes for a sure figure: the
// whole loop is timed, so each step is whole. QBENCHMARK gives no percentiles: the
// p50 and p99 figures stay with timeSteps and timeOpenings. Each step is checked as
// above (the answer taken, the problem painted, the window painted); a step that was
// not fails the function.
class QBench : public QObject
{
    Q_OBJECT

private slots:
    // One right answer, all its keys typed as the keyboard sends them, to the
    // window's pending repaint done (the new problem painted). Unlike answer above,
    // the keys before the last are in the step too.
    void answer()
    {
        DrillWindow &d = started();
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtAntwoord"));
        QLabel *problem = problemLabelOf(d);
        QVERIFY(box && problem);
        bench::PaintCounter problemPaints(problem);
        auto step = [&] {
            const QString text = QString::number(d.minute().expectedAnswer());
            for (const QChar c : text)
                typeKey(box, c);
        };
        warmUp(d, step);
        const int correctBefore = d.minute().correct();
        int answers = 0, unpainted = 0;
        QBENCHMARK {
            // What the answer before posted besides its repaint, delivered as the
            // event loop would (left to pile up, every delivery of the repaint would
            // search a longer queue).
            QCoreApplication::sendPostedEvents();
            const int before = problemPaints.count;
            step();
            bench::flushUpdates(&d);
            unpainted += problemPaints.count == before ? 1 : 0;
            ++answers;
        }
        QCOMPARE(d.minute().correct() - correctBefore, answers);
        QCOMPARE(unpainted, 0);
    }

    // One call of the fall-tick handler with the window's pending repaint.
    void tick()
    {
        DrillWindow &d = started();
        QLabel *problem = problemLabelOf(d);
        QVERIFY(problem);
        bench::PaintCounter problemPaints(problem);
        warmUp(d, [&d] { d.onFallTick(); });
        int unpainted = 0;
        QBENCHMARK {
            QCoreApplication::sendPostedEvents(); // as in answer()
            const int before = problemPaints.count;
            d.onFallTick();
            bench::flushUpdates(&d);
            unpainted += problemPaints.count == before ? 1 : 0;
        }
        QCOMPARE(unpainted, 0);
    }

    // Each drill opened (created, loaded, shown) until painted, then closed as its
    // Stop does; with -iterations 24 every step is a drill's first opening.
    void open() { openEach(false); }
    // The same again: each drill is built again from its model.
    void reopen() { openEach(true); }

private:
    // The untimed steps that timeSteps takes first (at each pass of QBENCHMARK).
    template <class Step>
    static void warmUp(DrillWindow &d, Step step)
    {
        for (int i = 0; i < bench::kWarmUpSteps; ++i) {
            step();
            bench::flushUpdates(&d);
        }
    }

    DrillWindow &started()
    {
        if (!drill_)
            drill_ = &startedDrill();
        return *drill_;
    }

    void openEach(bool again)
    {
        QVERIFY2(!drill_, "the drills are opened in a process of their own");
        // Qt Test's wall-time measurer runs a benchmark function once as a warm-up
        // and throws that figure away: that pass opens nothing, so that the measured
        // pass has each drill's first opening (or its second).
        const bool warmUpPass = !warmedUp_[again];
        warmedUp_[again] = true;
        QStringList names;
        for (const ExerciseKind &kind : catalogue())
            names << QString::fromLatin1(kind.formName);
        int step = 0, unpainted = 0;
        QBENCHMARK {
            if (!warmUpPass) {
                const QString &name = names[step % names.size()];
                ++step;
                bench::PaintCounter paints(name);
                Forms::drill(name).present();
                unpainted += bench::untilPainted(paints, 0) ? 0 : 1;
                Forms::drill(name).dismiss();
                Forms::closeDrillWindow(*findKind(name));
            }
        }
        // The closed windows go, as they would once the handler returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (warmUpPass)
            return;
        QVERIFY2(step == names.size(), "run with -iterations 24: one step for each drill");
        QCOMPARE(unpainted, 0);
    }

    DrillWindow *drill_ = nullptr;
    bool warmedUp_[2] = {false, false};
};

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray figure = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const int amount = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    const QList<QByteArray> figures{"state", "answer", "tick", "open", "minute", "record", "qbench"};
    if (!figures.contains(figure)) {
        std::fprintf(stderr, "usage: bench_trainer state [idle-seconds] | answer [answers] | tick [ticks] | open | minute | "
                             "record [minutes] | qbench [Qt Test options] [functions]\n");
        return 2;
    }
    // Qt Test's arguments, before the application object takes its own.
    QStringList testArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 2; i < argc; ++i)
        testArguments << QString::fromLocal8Bit(argv[i]);
    qputenv("HOOFDREKENEN_FIRST_FRAME", "1");

    // The program's own start.
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    if (figure == "answer" || figure == "tick" || figure == "open" || figure == "record" || figure == "qbench")
        Ticker::setManualMode(true); // only the benchmark calls the tick handlers
    Forms::start();
    QApplication::exec(); // until the first window has been painted
    bench::putVersion();

    int rc = 0;
    if (figure == "state")
        rc = state(amount > 0 ? amount : 10);
    else if (figure == "answer")
        rc = answer(amount > 0 ? amount : 1000);
    else if (figure == "tick")
        rc = tick(amount > 0 ? amount : 2000);
    else if (figure == "open")
        rc = open();
    else if (figure == "record")
        rc = record(amount > 0 ? amount : 100);
    else if (figure == "qbench") {
        QBench qbench;
        rc = QTest::qExec(&qbench, testArguments);
    }
    else
        rc = minute();
    Forms::reset();
    return rc;
}

#include "trainer.moc"
