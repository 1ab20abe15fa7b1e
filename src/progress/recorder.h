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
#include <memory>

class QThread;

namespace progress {

class RecorderWorker;

class Recorder
{
public:
    // An empty child stands for the computer account's name, looked up at the first
    // minute (on a school network that may ask a directory server).
    Recorder(QString file, QString child);
    // Writes what is still waiting (as far as the file lets it), then ends the
    // thread, unless finish() did so already.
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

    // Hands the minute to the writing thread, which fills in the child's name.
    // Returns at once.
    void record(RecordedMinute minute);

    // The last write before the program ends: what is still waiting is written (as
    // far as the file lets it) at once, without the delay of a hand-over, and the
    // writing thread ends. A minute handed over after it starts the thread anew.
    void finish();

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
};

} // namespace progress
