#pragma once

#include "SimulatedBus.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// A simulated PXU bus for a test: start it from a scenario, open
// slavePath() with the code under test, inspect and steer the devices through
// bus(), and wait for what the bus received. The bus runs in a thread of its
// own on a fresh pseudo-terminal; the destructor stops it.
//
//   SimulatorFixture sim;
//   QVERIFY2(sim.start("01,05,1A"), qPrintable(sim.errorString()));
//   engine.setComPort(sim.slavePath());
//   ...
//   QVERIFY(sim.waitForRequest("05", SimRequestKind::Execute, 3));
//   sim.bus().setPresent("05", false);           // PXU 05 goes silent
//   sim.bus().setLoopCondition("01", 1, 0, 0);   // loop of 01 reads "Open"
//
// Scenarios: JSON text, a file path, a file name under sim/scenarios/
// ("demo.json", "faults.json", "full-bus.json", "tracking.json") or an
// address list. Format: sim/README.md. The fixture turns byte pacing off by
// default, so tests run at pty speed; call bus().setPacing(true) (or set
// "bus": {"pacing": true} in the scenario with keepScenarioPacing()) when
// the wire time matters.
//
// Time scale: bus().setTimeScale(k) (or "timeScale" in the scenario) makes
// the device clock run k times faster than real time: state sequences
// (factory reset, booting), OBX start-ups and timeline events happen k times
// sooner. Wire pacing and latency stay real. Keep the client polling fast
// (pacing off) when compressing the loop start-up, so each device second
// still gets several samples.
//
// All members are for the test's thread. The wait functions keep that
// thread's event loop running (a QSerialPort or an engine living there
// keeps working) and return false on time-out.
class SimulatorFixture
{
public:
    SimulatorFixture();
    ~SimulatorFixture();
    SimulatorFixture(const SimulatorFixture &) = delete;
    SimulatorFixture &operator=(const SimulatorFixture &) = delete;

    // Picks the form by looking: text starting with '{' is JSON, an existing
    // file or a name under sim/scenarios/ is a file, anything else an
    // address list.
    bool start(const QString &scenario);
    bool startJson(const QByteArray &json);
    bool startFile(const QString &path);
    bool startDevices(const QString &addressList);
    void stop();

    // Keep the pacing the scenario asks for instead of switching it off.
    void keepScenarioPacing(bool keep = true) { keepPacing = keep; }

    QString slavePath() const { return simulatedBus.slavePath(); }
    QString errorString() const;
    SimulatedBus &bus() { return simulatedBus; }
    const SimulatedBus &bus() const { return simulatedBus; }
    SimDeviceSnapshot device(const QString &address) const { return simulatedBus.device(address); }

    // <repository>/sim/scenarios/<fileName>, found through OPD_SOURCE_DIR
    // (set by the test runner) or the source tree this file was built from.
    static QString scenarioPath(const QString &fileName);

    // ---- Waiting (event loop keeps running) ----
    // Predicates run while the bus is locked: they must not call the bus.
    using RequestPredicate = std::function<bool(const SimRequestRecord &)>;
    // First logged request (oldest first, since the last clearLog) that
    // satisfies the predicate.
    bool waitForRequest(const RequestPredicate &predicate, int timeoutMs = 5000, SimRequestRecord *found = nullptr);
    // A request to `address` of that kind (and number, unless -1).
    bool waitForRequest(const QString &address, SimRequestKind kind, int number = -1, int timeoutMs = 5000,
                        SimRequestRecord *found = nullptr);
    // At least `count` logged requests satisfying the predicate.
    bool waitForRequestCount(const RequestPredicate &predicate, int count, int timeoutMs = 5000);
    // The device clock has reached `seconds`.
    bool waitForDeviceTime(double seconds, int timeoutMs = 5000);
    // The device reports that PxuState number.
    bool waitForState(const QString &address, int pxuState, int timeoutMs = 5000);
    // Generic: `condition` turns true.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs);

    // ---- Log helpers ----
    // A scan or discovery probe (any address).
    static bool isProbe(const SimRequestRecord &r) { return r.request.kind == SimRequestKind::Poll; }
    QList<SimRequestRecord> requestsTo(const QString &address) const;
    QList<SimRequestRecord> requestsMatching(const RequestPredicate &predicate) const;
    void clearLog() { simulatedBus.clearLog(); }

private:
    void afterStart(bool ok);

    SimulatedBus simulatedBus;
    QString lastError;
    bool keepPacing = false;
};
