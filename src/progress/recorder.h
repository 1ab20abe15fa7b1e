#pragma once
// Keeps the judged minutes of one child. Writing happens on a thread of its own,
// with its own connection, so that no problem, answer or tick ever waits for the
// disk. Nothing is opened, loaded or started before the first minute.
//
// When the record cannot be written (the folder cannot be made, the disk is full,
// another program holds the file), the minutes wait in memory and are written at
// the next chance: with the next minute, after a while, and when the program ends.
// The trouble is told once on standard error.
#include "progress/record.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QThread;

namespace progress {

class RecorderWorker;
class Sender;

class Recorder
{
public:
    // An empty child stands for the computer account's name, looked up at the first
    // minute (on a school network that may ask a directory server).
    Recorder(QString file, QString child);
    // Writes what is still waiting (as far as the file lets it), then ends the
    // thread; see close().
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // How long a write waits for another program that holds the file, and how
    // long after a failed write the next try comes.
    void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }
    void setRetryInterval(int ms) { retryMs_ = ms; }
    // How long the writing thread waits after a hand-over before it writes, so that
    // the write does not take the processor while the pencil is being painted.
    // Set before the first minute.
    void setWriteDelay(int ms) { writeDelayMs_ = ms; }

    // The computer's class: every minute from now on is kept for the class, and a
    // sender on a thread of its own delivers the class's minutes to the server of
    // the libpq service, the first time `afterMs` from now (at start-up, so that
    // minutes kept while the server was away arrive), then after every minute
    // written and on every retry. Without it nothing leaves the computer.
    void deliverTo(const QString &service, const QString &className, int afterMs = 1500);
    // For tests: the name the minutes are kept under instead of this computer's.
    void setComputer(const QString &name) { computer_ = name; }

    // Whether the child is still to be named: a class is configured (deliverTo)
    // and no name was given.
    bool asksForChild() const { return senderThread_ && child_.isEmpty(); }
    // The child every minute from now on is kept under; for the minutes the writing
    // thread has not taken yet too. Called on the thread that hands minutes over.
    void setChild(const QString &child);
    // The class list, for a child to find her name in: `names` is called on the
    // thread of `context`, while it lives, with the names the record keeps (soon,
    // read on the sender's thread, empty when none are kept), then whenever the
    // class's server gives other names. Only with a class (deliverTo).
    void watchClassList(QObject *context, std::function<void(const QStringList &)> names);

    // Hands the minute to the writing thread, which fills in the child's name, a new
    // unique id, the computer and the class. Returns at once.
    void record(RecordedMinute minute);

    // The last write before the program ends: what is still waiting is written (as
    // far as the file lets it) at once, without the delay of a hand-over, and the
    // writing thread ends. A minute handed over after it starts the thread anew.
    void finish();

    // Writes what waits in memory and ends the writing thread, then asks the sender
    // to stop and waits for it a moment only: a delivery stuck on the server is
    // not waited for. False when the sender was still busy then; its thread is left
    // to the end of the process, which should then end at once (_exit) rather
    // than run the destructors of the libraries under it.
    bool close(int waitMs = 300);

    // For tests and the benchmark: has the sender try a delivery at once, waits
    // for it, and tells how many minutes of the class are still undelivered (-1:
    // the record cannot be read).
    int settleDelivery();

    // For tests and the benchmark: has the writing thread try every minute handed
    // over so far at once, waits for it, and tells how many still wait in memory.
    int settle();

    // The recorder of this program, if any: the shell hands judged minutes to it.
    static Recorder *installed();
    static void install(Recorder *recorder);

private:
    QString file_;
    QString child_;
    int busyTimeoutMs_ = 5000;
    int retryMs_ = 30000;
    int writeDelayMs_ = 250;
    QThread *thread_ = nullptr;
    RecorderWorker *worker_ = nullptr;
    QString className_;
    QString computer_;
    QThread *senderThread_ = nullptr;
    Sender *sender_ = nullptr;
    std::atomic<bool> stopping_{false};
    bool closed_ = false;
};

} // namespace progress
