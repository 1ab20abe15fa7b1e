// The floor of the benchmark: a bare Qt Widgets program, one window with a label and
// a button, in the same style as the trainer. Whatever the trainer costs above it is
// the trainer's own. Without arguments it is a program like the trainer (with the
// same first-frame probe: HOOFDREKENEN_FIRST_FRAME=1); with a figure's name it
// measures the way bench_trainer does and prints the same keys:
//
//   bench_floor state [idle-seconds]  memory after start, the same again at the moment
//                                     the trainer has opened all its windows (the
//                                     floor has only one), then idle CPU and wake-ups
//   bench_floor answer [count]        a new number in the label, painted
//   bench_floor tick [count]          the label moved down a step, painted
//   bench_floor open                  24 times a new window of the same kind, painted
//   bench_floor qbench [Qt Test options] [answer tick | open reopen]
//                                     the same steps by Qt Test's QBENCHMARK, as
//                                     bench_trainer qbench
#include "bench/measure.h"
#include "process/firstframe.h"

#include <QApplication>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <map>
#include <memory>

namespace {

class FloorWindow : public QWidget
{
public:
    explicit FloorWindow(const QString &name)
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("floor"));
        label = new QLabel(QStringLiteral("34 + 20 = ."), this);
        label->setGeometry(20, 20, 200, 30);
        button = new QPushButton(QStringLiteral("start"), this);
        button->setGeometry(20, 140, 100, 32);
        resize(320, 200);
    }
    QLabel *label;
    QPushButton *button;
};

int state(int idleSeconds)
{
    bench::settle(300);
    bench::putMemory("start", bench::memory());
    bench::settle(300);
    bench::put("windows_created", 1);
    bench::putMemory("all", bench::memory());
    bench::idle(idleSeconds);
    return 0;
}

int answer(FloorWindow &w, int count)
{
    bench::PaintCounter paints(w.label);
    bench::timeSteps("answer", count, &w, paints,
                     [&w](int i) { w.label->setText(QString::number(i % 100) + QStringLiteral(" + 1 = .")); });
    bench::put("answer_refused", 0);
    return 0;
}

int tick(FloorWindow &w, int count)
{
    bench::PaintCounter paints(w.label);
    bench::timeSteps("tick", count, &w, paints, [&w](int i) { w.label->move(20, 20 + (i % 40) * 2); });
    return 0;
}

// 24 new windows of the same kind, each shown until painted and hidden again (the
// trainer keeps its windows too); then each shown again.
int open()
{
    QStringList names;
    for (int i = 0; i < 24; ++i)
        names << QStringLiteral("floor%1").arg(i);
    std::map<QString, std::unique_ptr<FloorWindow>> windows;
    bench::timeOpenings(
        names,
        [&windows](const QString &name) {
            std::unique_ptr<FloorWindow> &w = windows[name];
            if (!w)
                w = std::make_unique<FloorWindow>(name);
            w->show();
        },
        [&windows](const QString &name) { windows[name]->hide(); });
    return 0;
}

// The means per step by QBENCHMARK, as the trainer's (bench/trainer.cpp, QBench):
// no percentiles there, so the p50 and p99 figures stay with the functions above.
class QBench : public QObject
{
    Q_OBJECT

public:
    explicit QBench(FloorWindow &w) : w_(w) {}

private slots:
    // A new text in the label, then the window's pending repaint.
    void answer()
    {
        int i = 0;
        steps([&] { w_.label->setText(QString::number(i++ % 100) + QStringLiteral(" + 1 = .")); });
    }

    // The label moved 2 px, then the window's pending repaint.
    void tick()
    {
        int i = 0;
        steps([&] { w_.label->move(20, 20 + (i++ % 40) * 2); });
    }

    // A new window of the same kind shown until painted, then hidden; with
    // -iterations 24, 24 of them.
    void open() { openEach(false); }
    // Each of them shown again until painted, then hidden.
    void reopen() { openEach(true); }

private:
    // The step followed by the window's pending repaint: kWarmUpSteps untimed ones
    // as timeSteps takes, then QBENCHMARK's; each must paint the label. The mean
    // includes delivering the events the step before posted.
    template <class Step>
    void steps(Step step)
    {
        for (int i = 0; i < bench::kWarmUpSteps; ++i) {
            step();
            bench::flushUpdates(&w_);
        }
        bench::PaintCounter paints(w_.label);
        int unpainted = 0;
        QBENCHMARK {
            // What the step before posted besides its repaint, delivered as the event
            // loop would between two steps (left to pile up, every delivery of the
            // repaint would search a longer queue).
            QCoreApplication::sendPostedEvents();
            const int before = paints.count;
            step();
            bench::flushUpdates(&w_);
            unpainted += paints.count == before ? 1 : 0;
        }
        QCOMPARE(unpainted, 0);
    }

    void openEach(bool again)
    {
        // Qt Test's wall-time measurer runs a benchmark function once as a warm-up
        // and throws that figure away: that pass opens nothing, as the trainer's.
        const bool warmUpPass = !warmedUp_[again];
        warmedUp_[again] = true;
        int step = 0, unpainted = 0;
        QBENCHMARK {
            if (!warmUpPass) {
                const QString name = QStringLiteral("floor%1").arg(step % 24);
                ++step;
                bench::PaintCounter paints(name);
                std::unique_ptr<FloorWindow> &w = windows_[name];
                if (!w)
                    w = std::make_unique<FloorWindow>(name);
                w->show();
                unpainted += bench::untilPainted(paints, 0) ? 0 : 1;
                w->hide();
            }
        }
        if (warmUpPass)
            return;
        QVERIFY2(step == 24 && windows_.size() == 24, "run with -iterations 24: one step for each window");
        QCOMPARE(unpainted, 0);
    }

    FloorWindow &w_;
    std::map<QString, std::unique_ptr<FloorWindow>> windows_;
    bool warmedUp_[2] = {false, false};
};

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray figure = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const int amount = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    const QList<QByteArray> figures{"", "state", "answer", "tick", "open", "qbench"};
    if (!figures.contains(figure)) {
        std::fprintf(stderr, "usage: bench_floor [state [idle-seconds] | answer [count] | tick [count] | open | "
                             "qbench [Qt Test options] [functions]]\n");
        return 2;
    }
    // Qt Test's arguments, before the application object takes its own.
    QStringList testArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 2; i < argc; ++i)
        testArguments << QString::fromLocal8Bit(argv[i]);
    if (!figure.isEmpty())
        qputenv("HOOFDREKENEN_FIRST_FRAME", "1");

    QApplication app(argc, argv);
    firstframe::installIfAsked();
    QApplication::setStyle(QStringLiteral("Fusion"));
    FloorWindow window(QStringLiteral("floor"));
    window.show();
    if (figure.isEmpty())
        return QApplication::exec();
    QApplication::exec(); // until the window has been painted
    bench::putVersion();

    if (figure == "state")
        return state(amount > 0 ? amount : 10);
    if (figure == "answer")
        return answer(window, amount > 0 ? amount : 1000);
    if (figure == "tick")
        return tick(window, amount > 0 ? amount : 2000);
    if (figure == "qbench") {
        QBench qbench(window);
        return QTest::qExec(&qbench, testArguments);
    }
    return open();
}

#include "floor.moc"
