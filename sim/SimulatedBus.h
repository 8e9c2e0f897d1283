#pragma once

#include "SimBusFaults.h"
#include "SimDeviceConfig.h"
#include "SimDeviceSnapshot.h"
#include "SimReplyRecord.h"
#include "SimRequest.h"
#include "SimScenario.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class BusModel;
class BusWorker;
class PseudoTerminal;

// A bus of simulated PXUs behind a pseudo-terminal. start() opens a fresh pty
// (raw mode) and serves it from a thread of its own; a client opens
// slavePath() with QSerialPort exactly as it would open a USB-to-RS-485
// adapter. Used by the tests, by the application's built-in demo bus and by
// the pxu-simulator executable.
//
// Threads: construct, start, stop and destroy from one thread (the owner's).
// Every other function is thread-safe and may be called from any thread
// while the bus runs; the getters return copies.
class SimulatedBus : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedBus(QObject *parent = nullptr);
    ~SimulatedBus() override; // stops the bus, closes the pty

    // Each start variant returns false (and sets errorString()) when the
    // scenario does not parse or the pty cannot be opened. Starting a running
    // bus stops it first.
    bool start(const SimScenario &scenario);
    bool startFromJson(const QByteArray &json);
    bool startFromFile(const QString &path);
    bool startWithDevices(const QString &addressList); // "01,05,1A"
    bool startDemo();                                  // the demo scenario compiled into the library
    void stop();

    bool isRunning() const;
    QString slavePath() const; // e.g. "/dev/pts/7"; empty when not running
    QString errorString() const;

    // Closes the pty master under a running client (the adapter is pulled).
    // The worker thread stops serving; the client sees read errors.
    void closeMaster();

    // Scaled device clock, seconds since start. Time scale: device seconds per
    // real second; raising it compresses the state sequences, the loop
    // start-up and the timeline (wire pacing and latency stay real).
    double deviceTime() const;
    void setTimeScale(double scale);
    double timeScale() const;

    // ---- Devices (thread-safe) ----
    QStringList addresses() const;                          // ascending
    SimDeviceSnapshot device(const QString &address) const; // exists == false when absent
    // Applies every field that is set in `patch` to the device `patch.address`
    // (creating it when it does not exist yet). Returns false for a bad address.
    bool applyPatch(const SimDeviceConfig &patch);
    bool removeDevice(const QString &address);

    // Shorthands for the common injections; all return false when no device
    // has that address.
    bool setPresent(const QString &address, bool present); // silent / back
    bool setState(const QString &address, int pxuState);
    bool setLoopCondition(const QString &address, int open, int shortCircuit, int dcLeakage); // -1: model
    bool setEarthCondition(const QString &address, int open, int leakage);                    // -1: model
    bool setPortShort(const QString &address, int primary, int secondary);                    // -1: model
    bool setAmplifier(const QString &address, int amplifierState);
    bool setSettings(const QString &address, const SimDeviceSettings &settings);
    bool setWriteAckCode(const QString &address, int code);
    // Every choice the reply layouts leave to the device at once (headers,
    // spare bytes, digit case, answer forms).
    bool setReplyStyle(const QString &address, const SimReplyStyle &style);
    bool setFactoryResetFails(const QString &address, bool fails);
    // Leaves requests of that kind and number unanswered (number ignored for probes).
    bool setUnanswered(const QString &address, SimRequestKind kind, int number, bool unanswered = true);
    bool placeFault(const QString &address, const SimLoopFault &fault);
    bool clearFaults(const QString &address);
    bool setSecondaryPortConnected(const QString &address, bool connected);

    // ---- Wire (thread-safe) ----
    SimBusFaults busFaults() const;
    void setBusFaults(const SimBusFaults &faults);
    void setPacing(bool on);
    void setLatencyMs(int ms);
    void setDropRate(double rate);
    void setCorruptionRate(double rate);
    void setDamageRate(double rate);
    void setNoiseRate(double rate);

    // ---- Log (thread-safe) ----
    QList<SimRequestRecord> requests() const; // every frame received, oldest first
    QList<SimReplyRecord> replies() const;    // every answer sent or dropped, oldest first
    // The logged requests that satisfy the predicate (at most `limit`, -1 for
    // all), scanned under the bus lock without copying the whole log. The
    // predicate runs in the calling thread while the bus is locked: it must
    // not call the bus.
    QList<SimRequestRecord> requestsMatching(const std::function<bool(const SimRequestRecord &)> &predicate,
                                             int limit = -1) const;
    quint64 requestCount() const; // frames received since start (not reset by clearLog)
    void clearLog();
    // At most this many entries per log (default 200000, about 40 MB);
    // the oldest go first. Holds for this and later starts. A bus that runs
    // for hours (the demo) may keep less.
    void setLogLimit(int entries);
    // Blocks the calling thread (no event processing) until a logged request
    // satisfies `predicate` or `timeoutMs` passes. Searches from the oldest
    // entry kept. Tests whose client lives in the calling thread should use
    // SimulatorFixture::waitForRequest, which keeps the event loop running.
    bool waitForRequestBlocking(const std::function<bool(const SimRequestRecord &)> &predicate, int timeoutMs,
                                SimRequestRecord *found = nullptr) const;

private:
    void setError(const QString &error);

    std::shared_ptr<BusModel> model;
    std::unique_ptr<PseudoTerminal> pty;
    std::unique_ptr<BusWorker> worker;
    QString error;
    int logLimit = -1; // -1: the model's default
};
