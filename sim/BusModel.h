#pragma once

#include "SimBusFaults.h"
#include "SimDevice.h"
#include "SimReplyRecord.h"
#include "SimRequest.h"
#include "SimScenario.h"

#include <QElapsedTimer>
#include <QList>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>

// Everything the simulated bus knows: the devices, the timeline, the wire
// faults, the scaled device clock and the logs. Thread-safe: every public
// function takes the one lock (the worker thread and the owner's thread
// share it). A standard mutex rather than QMutex, so thread checkers see it.
class BusModel
{
public:
    // The answer to one request as the worker should put it on the wire.
    struct Answer
    {
        bool none = true; // nobody answers
        QString address;
        QByteArray intended; // as the device built it
        QByteArray wire;     // after noise and corruption; empty when dropped
        bool dropped = false;
        int latencyMs = 0; // the device's own delay before this answer, real ms
    };

    // Entries kept per log unless setLogLimit says otherwise; older ones go
    // first. Roughly 200 bytes an entry.
    static constexpr int DefaultLogLimit = 200000;

    explicit BusModel(const SimScenario &scenario);

    qint64 realMicros() const;                                // since the model was made
    qint64 realNanos() const { return clock.nsecsElapsed(); } // lock-free: the clock never changes
    double deviceTime() const;
    void setTimeScale(double scale);
    double timeScale() const;

    // Worker side: log the request and let the addressed device answer.
    Answer handleFrame(const QByteArray &frame, qint64 arrivalUs, quint64 *sequence);
    void logReply(const SimReplyRecord &record);

    // Owner side.
    QStringList addresses() const;
    SimDeviceSnapshot device(const QString &address); // runs the timeline up to now first
    bool applyPatch(const SimDeviceConfig &patch);
    bool patchExisting(const QString &address, const std::function<void(SimDeviceConfig &)> &fill);
    bool removeDevice(const QString &address);
    bool changeUnanswered(const QString &address, const QString &requestKey, bool unanswered);

    SimBusFaults busFaults() const;
    void setBusFaults(const SimBusFaults &faults);
    void changeBusFaults(const std::function<void(SimBusFaults &)> &change);

    // Copies that share no container with the log (the worker appends to it).
    QList<SimRequestRecord> requests() const;
    // Scans under the lock; the predicate must not call back into the bus.
    QList<SimRequestRecord> requestsMatching(const std::function<bool(const SimRequestRecord &)> &predicate,
                                             int limit = -1) const;
    QList<SimReplyRecord> replies() const;
    quint64 requestCount() const;
    void clearLog();
    void setLogLimit(int entries);
    bool waitForRequest(const std::function<bool(const SimRequestRecord &)> &predicate, int timeoutMs,
                        SimRequestRecord *found) const;

private:
    double deviceTimeLocked() const;
    void runTimelineLocked(double now);
    SimDevice *deviceLocked(const QString &address) const;
    void applyLocked(const SimDeviceConfig &patch, double at);

    mutable std::mutex mutex;
    mutable std::condition_variable requestArrived;
    QElapsedTimer clock;
    double scale = 1.0;
    double deviceAtRebase = 0.0; // device time when the scale last changed
    qint64 realAtRebase = 0;     // real microseconds at that moment
    quint32 seed = 1;
    bool animate = true;
    std::map<QString, std::unique_ptr<SimDevice>> devices;
    SimTimeline timeline; // sorted by time
    int nextEvent = 0;
    SimBusFaults faults;
    std::mt19937 rng;
    QList<SimRequestRecord> requestLog;
    QList<SimReplyRecord> replyLog;
    quint64 received = 0;
    int logLimit = DefaultLogLimit;
};
