/*
 * Runs the delivery of a class's minutes on the sender's thread. A single-shot timer calls
 * deliverPending, which sends the record's undelivered minutes to the class server in batches and
 * then fetches the class list, until the server has given it once. A failed try reschedules itself
 * through retryLater with a growing pause, and deliverSoon or settle can bring a try forward. The
 * record (store_) and the server connection (server_) are opened on first need. They are dropped
 * after record trouble, so the next try opens them anew, and finish closes them. The shared
 * stopping flag makes each step return early without scheduling another try.
 */
#include "progress/sender.h"

#include "progress/classserver.h"
#include "progress/store.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace progress {

namespace {

// Minutes per transaction on the server.
constexpr int kBatch = 200;
// The kinds of trouble of the record, after those of the server, and of the
// class list.
constexpr int kRecordTrouble = 100;
// Record troubles use 100 and 101 and class-list troubles 200 to 202 as keys of told_, beside the
// server's kinds, which are told under their own enum values.
constexpr int kClassListTrouble = 200;

// Takes copies, so sorting leaves the callers' lists as they are; a server giving the same names
// in another order counts as no change.
bool sameNames(QStringList a, QStringList b)
{
    a.sort();
    b.sort();
    return a == b;
}

} // namespace

Sender::Sender(QString file, QString service, std::atomic<bool> &stopping)
    : file_(std::move(file)), service_(std::move(service)), stopping_(stopping), next_(new QTimer(this))
{
    next_->setSingleShot(true);
    // Each timeout is one try: a failed one starts the timer again with a longer pause, and a
    // successful one leaves it idle until deliverSoon.
    connect(next_, &QTimer::timeout, this, [this] {
        if (!deliverPending())
            retryLater();
    });
    bool ok = false;
    // A value of 500, for example, lowers the shortest pause to it too, so every pause is 500 ms
    // (a wait of 375 to 500); a value above 2000 only lowers the ceiling.
    const int longest = qEnvironmentVariableIntValue("HOOFDREKENEN_DELIVERY_PAUSE_MS", &ok);
    if (ok && longest > 0)
        setPauses(std::min(shortestMs_, longest), longest);
}

Sender::~Sender() = default;

void Sender::setPauses(int shortestMs, int longestMs)
{
    // At least 1 ms, so a pause doubled from zero never stays zero, and the longest is never below
    // the shortest.
    shortestMs_ = std::max(1, shortestMs);
    longestMs_ = std::max(shortestMs_, longestMs);
}

void Sender::deliverSoon(int ms)
{
    // A pending try that comes sooner is kept; a later one, such as a retry pause of a minute, is
    // replaced by this nearer one.
    if (next_->isActive() && next_->remainingTime() <= ms)
        return;
    next_->start(ms);
}

int Sender::settle()
{
    next_->stop();
    if (!deliverPending())
        retryLater();
    // -1 when the file exists but the record was let go after trouble; 0 when there is no file
    // yet.
    if (!store_)
        return QFileInfo::exists(file_) ? -1 : 0;
    return store_->undeliveredCount();
}

void Sender::finish()
{
    next_->stop();
    // Dropped here, on the sender's thread, because a Qt database connection is used only on the
    // thread that made it.
    server_.reset();
    store_.reset();
}

void Sender::trouble(int kind, const QString &sentence)
{
    // told_ lives as long as the sender, so a trouble that repeats is told only the first time.
    if (!told_.insert(kind).second)
        return;
    std::fprintf(stderr, "hoofdrekenen: %s.\n", qPrintable(sentence));
    std::fflush(stderr);
}

void Sender::retryLater()
{
    if (stopping_)
        return;
    // With the default pauses, 0 becomes 2000, then 4000, 8000 and so on up to 300000; for 2000
    // the wait is 2000 minus 0 to 500, so 1500 to 2000 ms.
    pauseMs_ = pauseMs_ == 0 ? shortestMs_ : std::min(longestMs_, pauseMs_ * 2);
    // From three quarters of the pause to the whole of it.
    const int wait = pauseMs_ - int(QRandomGenerator::global()->bounded(pauseMs_ / 4 + 1));
    next_->start(wait);
}

bool Sender::recordUnreadable()
{
    trouble(kRecordTrouble, QStringLiteral("the minutes for the class cannot be read from %1 now (%2); they are "
                                           "delivered later")
                                .arg(file_, store_->problem()));
    store_.reset();
    return false;
}

bool Sender::deliverPending()
{
    if (!deliverMinutes())
        return false;
    // The server answers: the class list, if it is still wanted.
    if (!className_.isEmpty() && !classListFetched_)
        fetchClassList();
    return true;
}

bool Sender::deliverMinutes()
{
    // Returning true while stopping keeps retryLater from starting the timer again.
    if (stopping_)
        return true;
    if (const Store::Status status = openStore(false); status == Store::Status::Missing)
        return true; // nothing kept yet
    else if (status != Store::Status::Open)
        return recordUnreadable();
    if (!server_)
        server_ = std::make_unique<ClassServer>(service_);
    for (;;) {
        if (stopping_)
            return true;
        const QList<ClassMinute> batch = store_->undelivered(kBatch);
        // undelivered() clears and sets problem(), so an empty batch with a problem is a failed
        // read, not the end of the work.
        if (batch.isEmpty() && !store_->problem().isEmpty())
            return recordUnreadable();
        if (batch.isEmpty()) {
            pauseMs_ = 0;
            return true;
        }
        QList<ClassMinute> refused;
        if (!server_->deliver(batch) && server_->trouble() == ClassServer::Trouble::Data) {
            // One minute the server will not take must not hold up the others: each
            // alone, and what is refused stays on this computer only.
            for (const ClassMinute &c : batch) {
                if (server_->deliver({c}))
                    continue;
                // Any other trouble on a single minute ends the loop, and the check below then
                // treats the whole batch as not delivered, to be tried again.
                if (server_->trouble() != ClassServer::Trouble::Data)
                    break;
                trouble(int(ClassServer::Trouble::Data),
                        QStringLiteral("the class server refuses a minute of %1 for its values (%2); it stays on this "
                                       "computer only")
                            .arg(c.minute.child.left(40), server_->problem()));
                refused << c;
            }
        }
        if (server_->trouble() != ClassServer::Trouble::None && server_->trouble() != ClassServer::Trouble::Data) {
            const QString why = server_->problem();
            switch (server_->trouble()) {
            case ClassServer::Trouble::Driver:
                trouble(int(server_->trouble()),
                        QStringLiteral("%1, so the minutes of the class stay on this computer").arg(why));
                break;
            case ClassServer::Trouble::Refused:
                trouble(int(server_->trouble()),
                        QStringLiteral("the class server of service \"%1\" refuses the minutes (%2); they stay on this "
                                       "computer and are delivered once the service's role and password are right")
                            .arg(service_, why));
                break;
            case ClassServer::Trouble::Schema:
                trouble(int(server_->trouble()),
                        QStringLiteral("%1; the minutes of the class stay on this computer until that is mended").arg(why));
                break;
            case ClassServer::Trouble::Slow:
                trouble(int(server_->trouble()),
                        QStringLiteral("the class server of service \"%1\" is too slow to answer (%2); the minutes are "
                                       "delivered later")
                            .arg(service_, why));
                break;
            default:
                trouble(int(server_->trouble()),
                        QStringLiteral("the class server of service \"%1\" cannot take the minutes now (%2); they stay on "
                                       "this computer and are delivered when it can")
                            .arg(service_, why));
                break;
            }
            return false;
        }
        QStringList ids, refusedIds;
        for (const ClassMinute &c : batch)
            (refused.contains(c) ? refusedIds : ids) << c.stamp.id;
        // Refused minutes are marked too, with a different text, so that they are never read as
        // undelivered again.
        if (!store_->markDelivered(ids) || !store_->markDelivered(refusedIds, true)) {
            // Delivered again next time, which changes nothing on the server.
            trouble(kRecordTrouble + 1, QStringLiteral("the delivered minutes cannot be marked in %1 now (%2); they are "
                                                       "marked at the next delivery")
                                            .arg(file_, store_->problem()));
            store_.reset();
            return false;
        }
        // A full batch may have more behind it: 450 pending minutes give batches of 200, 200 and
        // 50, and the short last one ends the loop without another query.
        if (batch.size() < kBatch) {
            pauseMs_ = 0;
            return true;
        }
    }
}

Store::Status Sender::openStore(bool create)
{
    if (store_)
        return store_->status();
    // The record is first opened for delivery, which never creates a file.
    store_ = std::make_unique<Store>(file_, Store::Mode::Deliver);
    Store::Status status = store_->open();
    if (status == Store::Status::Missing && create) {
        // A school computer keeps its class list before its first minute.
        store_ = std::make_unique<Store>(file_, Store::Mode::Record);
        status = store_->open();
    }
    // After this, store_ holds either an open record or one whose problem is still to be told,
    // never a missing one.
    if (status == Store::Status::Missing)
        store_.reset();
    return status;
}

void Sender::readClassList(const QString &className)
{
    className_ = className;
    // What the record keeps first, at once: the server may be away or slow.
    QStringList kept;
    if (const Store::Status status = openStore(false); status == Store::Status::Open) {
        kept = store_->classList(className_);
    } else if (status != Store::Status::Missing) {
        trouble(kClassListTrouble,
                QStringLiteral("the class list kept in %1 cannot be read now (%2)").arg(file_, store_->problem()));
        store_.reset();
    }
    // Told even when it is empty, so the window learns at once that no names are kept.
    classList_ = kept;
    emit classList(kept);
    // The server's list comes with the first delivery: loading PostgreSQL's
    // driver and connecting would take the processor from the first windows.
}

void Sender::fetchClassList()
{
    if (stopping_)
        return;
    if (!server_)
        server_ = std::make_unique<ClassServer>(service_);
    const QStringList fresh = server_->classList(className_);
    // The list is not marked fetched, so it is asked for again after the next delivery that
    // succeeds.
    if (server_->trouble() != ClassServer::Trouble::None) {
        trouble(kClassListTrouble + 1,
                QStringLiteral("the class list of \"%1\" cannot be fetched from the class server of service \"%2\" now "
                               "(%3); the names kept on this computer are shown")
                    .arg(className_.left(40), service_, server_->problem()));
        return;
    }
    classListFetched_ = true;
    if (sameNames(fresh, classList_))
        return;
    classList_ = fresh;
    emit classList(classList_);
    // openStore(true) may create the record here, so the list is kept before any minute; the names
    // were already told, whether or not keeping them works.
    if (openStore(true) != Store::Status::Open || !store_->keepClassList(className_, classList_)) {
        trouble(kClassListTrouble + 2, QStringLiteral("the class list cannot be kept in %1 now (%2); it is fetched "
                                                      "again at the next start")
                                           .arg(file_, store_ ? store_->problem() : QString()));
        store_.reset();
    }
}

} // namespace progress
