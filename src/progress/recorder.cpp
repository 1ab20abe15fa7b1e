#include "progress/recorder.h"

#include "progress/classsettings.h"
#include "progress/sender.h"
#include "progress/store.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace progress {

// Lives in the writing thread; everything it holds is touched only there.
class RecorderWorker : public QObject
{
public:
    RecorderWorker(const QString &file, const QString &child, int busyTimeoutMs, int retryMs, int delayMs,
                   const QString &className, const QString &computer, Sender *sender)
        : file_(file), child_(child), busyTimeoutMs_(busyTimeoutMs), retryMs_(retryMs), delayMs_(delayMs),
          className_(className), computer_(computer), sender_(sender), nextTry_(new QTimer(this))
    {
        // The one timer for the next write: shortly after a hand-over, or a while
        // after a failed write. A child of the worker, so it moves to its thread.
        nextTry_->setSingleShot(true);
        connect(nextTry_, &QTimer::timeout, this, [this] { flush(); });
    }

    void add(RecordedMinute m)
    {
        if (newer_)
            return; // a newer program's record: nothing is kept
        if (child_.isEmpty())
            child_ = accountName(); // may ask a directory server: here, not on the window's thread
        m.child = child_;
        Stamp stamp = Stamp::fresh(className_);
        if (!computer_.isEmpty())
            stamp.computer = computer_;
        pending_ << ClassMinute{m, stamp};
        nextTry_->start(delayMs_);
    }

    void setChild(const QString &child) { child_ = child; }

    int settle()
    {
        nextTry_->stop();
        flush();
        return int(pending_.size());
    }

    // The last chance before the program ends.
    void finish()
    {
        nextTry_->stop();
        flush();
        if (!pending_.isEmpty())
            tell(QStringLiteral("%1 minute(s) could not be written to %2 and are lost").arg(pending_.size()).arg(file_),
                 lostTold_);
        store_.reset();
    }

private:
    void flush()
    {
        if (pending_.isEmpty())
            return;
        if (!store_) {
            store_ = std::make_unique<Store>(file_, Store::Mode::Record);
            store_->setBusyTimeout(busyTimeoutMs_);
            const Store::Status status = store_->open();
            if (!store_->movedAsideTo().isEmpty())
                tell(QStringLiteral("%1: %2; it is kept as %3 and a new record is begun")
                         .arg(file_, store_->problem(), store_->movedAsideTo()),
                     movedTold_);
            if (status == Store::Status::Newer) {
                tell(QStringLiteral("%1; it is left untouched and no minutes are recorded").arg(store_->problem()),
                     newerTold_);
                newer_ = true;
                pending_.clear();
                store_.reset();
                return;
            }
            if (status != Store::Status::Open) {
                trouble(store_->problem());
                store_.reset();
                return;
            }
        }
        bool written = false;
        while (!pending_.isEmpty()) {
            if (!store_->append(pending_.first().minute, pending_.first().stamp)) {
                trouble(store_->problem());
                store_.reset(); // opened afresh next time: the file may have changed
                break;
            }
            pending_.removeFirst();
            written = true;
        }
        // Kept: now the class's server may have it.
        if (written && sender_ && !className_.isEmpty())
            QMetaObject::invokeMethod(sender_, [s = sender_] { s->deliverSoon(0); }, Qt::QueuedConnection);
    }

    void trouble(const QString &why)
    {
        tell(QStringLiteral("the results cannot be kept in %1 now (%2); practising goes on, and the minutes "
                            "are kept in memory and written as soon as that is possible")
                 .arg(file_, why),
             troubleTold_);
        nextTry_->start(retryMs_);
    }

    static void tell(const QString &sentence, bool &told)
    {
        if (told)
            return;
        told = true;
        std::fprintf(stderr, "hoofdrekenen: %s.\n", qPrintable(sentence));
        std::fflush(stderr);
    }

    QString file_;
    QString child_;
    int busyTimeoutMs_;
    int retryMs_;
    int delayMs_;
    QString className_;
    QString computer_;
    Sender *sender_;
    QTimer *nextTry_;
    std::unique_ptr<Store> store_;
    QList<ClassMinute> pending_;
    bool newer_ = false;
    bool troubleTold_ = false, movedTold_ = false, newerTold_ = false, lostTold_ = false;
};

namespace {
Recorder *g_installed = nullptr;
}

Recorder::Recorder(QString file, QString child)
    : file_(std::move(file)), child_(std::move(child))
{
}

Recorder::~Recorder()
{
    close();
}

void Recorder::finish()
{
    if (!thread_)
        return;
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_] {
            w->finish();
            delete w;
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    worker_ = nullptr;
}

bool Recorder::close(int waitMs)
{
    if (g_installed == this)
        g_installed = nullptr;
    if (closed_)
        return true;
    closed_ = true;
    stopping_ = true;
    finish();
    if (!senderThread_)
        return true;
    // The sender ends its thread itself, after its own end: a quit from here could
    // end the thread's loop before the sender had its turn.
    QMetaObject::invokeMethod(
        sender_,
        [s = sender_] {
            QThread *thread = s->thread();
            s->finish();
            delete s;
            thread->quit();
        },
        Qt::QueuedConnection);
    sender_ = nullptr;
    if (!senderThread_->wait(QDeadlineTimer(waitMs))) {
        // Busy with the server: not waited for. The minutes it was delivering are
        // in the record, unmarked, and go again next time.
        senderThread_ = nullptr;
        return false;
    }
    delete senderThread_;
    senderThread_ = nullptr;
    return true;
}

void Recorder::deliverTo(const QString &service, const QString &className, int afterMs)
{
    if (senderThread_ || thread_)
        return; // before the first minute only
    className_ = className;
    setDefaultConnectTimeout();
    senderThread_ = new QThread;
    senderThread_->setObjectName(QStringLiteral("delivery"));
    sender_ = new Sender(file_, service, stopping_);
    sender_->moveToThread(senderThread_);
    senderThread_->start(QThread::LowPriority);
    QMetaObject::invokeMethod(sender_, [s = sender_, afterMs] { s->deliverSoon(afterMs); }, Qt::QueuedConnection);
}

void Recorder::setChild(const QString &child)
{
    child_ = child;
    // Queued before any minute handed over after this: they are kept under it.
    if (worker_)
        QMetaObject::invokeMethod(worker_, [w = worker_, child] { w->setChild(child); }, Qt::QueuedConnection);
}

void Recorder::watchClassList(QObject *context, std::function<void(const QStringList &)> names)
{
    if (!sender_)
        return;
    QObject::connect(sender_, &Sender::classList, context, std::move(names), Qt::QueuedConnection);
    QMetaObject::invokeMethod(sender_, [s = sender_, c = className_] { s->readClassList(c); }, Qt::QueuedConnection);
}

int Recorder::settleDelivery()
{
    if (!senderThread_)
        return -1;
    int waiting = -1;
    QMetaObject::invokeMethod(sender_, [s = sender_, &waiting] { waiting = s->settle(); },
                              Qt::BlockingQueuedConnection);
    return waiting;
}

void Recorder::record(RecordedMinute minute)
{
    if (!thread_) {
        // The first minute starts the writing thread; before it, the record costs
        // nothing.
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("progress"));
        worker_ = new RecorderWorker(file_, child_, busyTimeoutMs_, retryMs_, writeDelayMs_, className_, computer_,
                                     sender_);
        worker_->moveToThread(thread_);
        thread_->start(QThread::LowPriority);
    }
    QMetaObject::invokeMethod(worker_, [w = worker_, m = std::move(minute)] { w->add(m); }, Qt::QueuedConnection);
}

int Recorder::settle()
{
    if (!thread_)
        return 0;
    int waiting = 0;
    QMetaObject::invokeMethod(worker_, [w = worker_, &waiting] { waiting = w->settle(); },
                              Qt::BlockingQueuedConnection);
    return waiting;
}

Recorder *Recorder::installed()
{
    return g_installed;
}

void Recorder::install(Recorder *recorder)
{
    g_installed = recorder;
}

} // namespace progress
