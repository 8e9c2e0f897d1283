#pragma once

#include "DiscoveryPlanner.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// When the engine sends a background probe between two poll chains, and to
// which address (DiscoveryPlanner). A probe is due once the interval (the
// tuning value DISCOVERY_INTERVAL, 0: off) has passed since the last one,
// and never sooner than its own cost allows: probes take at most a small
// share of the polling time.
//
// Threads: engine thread only. The device list and the remembered PXUs it
// is given are copies the engine takes from EngineSharedState.
class BackgroundDiscovery
{
public:
    explicit BackgroundDiscovery(int intervalMs);

    int interval() const { return intervalMs; } // ms, 0: off
    bool enabled() const { return intervalMs > 0; }

    // A start: the clock runs afresh, the cost of the last probe is forgotten.
    void restart();
    // A scan begins: the seen-before addresses are forgotten.
    void scanBegins() { planner.reset(); }
    // A scan ended: the interval counts from now.
    void scanEnded() { sinceProbe.start(); }
    void addSeenBefore(const QStringList &hexIds) { planner.addSeenBefore(hexIds); }
    void noteLateSuspect(const QString &hexId, const QStringList &listed) { planner.noteLateSuspect(hexId, listed); }

    // The (test-scaled) interval and the cost bound have both passed.
    bool intervalPassed(int scaledIntervalMs) const;
    // Discovery is on, no scan runs and the interval has passed.
    bool due(bool scanRunning, int scaledIntervalMs) const
    {
        return enabled() && !scanRunning && intervalPassed(scaledIntervalMs);
    }

    // At most one probe per boundary between two poll chains.
    bool doneAtBoundary() const { return boundaryDone; }
    void setDoneAtBoundary(bool done) { boundaryDone = done; }

    // The next probe, given the PXUs on the list; restarts the interval.
    DiscoveryPlanner::Probe next(const QStringList &listed);
    // How long the probe just sent waits for its answer, ms.
    void setProbeWait(int ms) { lastProbeWaitMs = ms; }
    void noteResult(const QString &address, bool found) { planner.noteResult(address, found); }

private:
    int intervalMs;
    DiscoveryPlanner planner;
    QElapsedTimer sinceProbe;
    int lastProbeWaitMs = 0;
    bool boundaryDone = false;
};
