#pragma once
// Delivers the minutes of a class from the computer's record to the class's
// PostgreSQL server. Lives on a thread of its own, never the window's: a server
// that is away, slow or refusing never holds up a tick, a paint or the end of the
// program.
//
// The record stays the first and only place a minute is written to when it is
// judged. The sender reads the minutes not yet delivered, adds them on the server
// in one transaction (a minute whose id is there already changes nothing), and
// marks them delivered in the record only after the server's commit. So a minute
// is never lost because the server was away, and never counted twice because the
// program died between the server's commit and its own mark: the next delivery
// of it changes nothing.
//
// When a delivery fails it is tried again after a pause that grows from two
// seconds to five minutes (with some randomness, so that the computers of a school
// do not all come back at once). Each kind of trouble is told once on standard
// error.
//
// It also brings the class list to the window that asks a child for her name:
// first the list the record keeps, at once, then the server's, which the record
// keeps from then on, so that the names are there when the server is away.
#include "progress/store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <set>

class QTimer;

namespace progress {

class ClassServer;

class Sender : public QObject
{
    Q_OBJECT
public:
    Sender(QString file, QString service, std::atomic<bool> &stopping);
    ~Sender() override;

    // The pauses between tries; the longest also from HOOFDREKENEN_DELIVERY_PAUSE_MS.
    void setPauses(int shortestMs, int longestMs);

    // Delivers after `ms`, unless a try is already due sooner.
    void deliverSoon(int ms);
    // Delivers now; the number of minutes still undelivered (-1: the record
    // cannot be read).
    int settle();
    // Closes the connections; the thread is ending.
    void finish();

    // Reads the class list the record keeps for the class and tells it
    // (classList); the server's is fetched after the next delivery (the first
    // comes soon after the start), until the server has given it: when it
    // differs, it is kept in the record and told too.
    void readClassList(const QString &className);

signals:
    // The names of the class list, in no particular order; empty when none is known.
    void classList(const QStringList &names);

private:
    // The record for the sender, opened if it is not yet; `create` makes it when
    // it is missing (Missing otherwise, and store_ stays empty). On other trouble
    // store_ stays, so that its problem() can be told.
    Store::Status openStore(bool create);
    // Fetches the server's class list; see readClassList().
    void fetchClassList();
    // Delivers everything pending (deliverMinutes), then fetches the class list if
    // it is wanted. False on trouble.
    bool deliverPending();
    // Delivers every minute pending, in batches. False on trouble.
    bool deliverMinutes();
    void trouble(int kind, const QString &sentence);
    // Says that the record cannot be read now and lets go of it; false.
    bool recordUnreadable();
    void retryLater();

    QString file_;
    QString service_;
    std::atomic<bool> &stopping_;
    QTimer *next_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<ClassServer> server_;
    int shortestMs_ = 2000;
    int longestMs_ = 300000;
    int pauseMs_ = 0;
    std::set<int> told_;
    QString className_;      // whose class list is fetched; empty: none is asked for
    QStringList classList_;  // the names told last
    bool classListFetched_ = false;
};

} // namespace progress
