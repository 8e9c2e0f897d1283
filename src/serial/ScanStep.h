#pragma once

#include "BusScan.h"

#include <QString>
#include <QStringList>

class BackgroundDiscovery;
class DisconnectTracker;
class EngineSharedState;

// The engine's scan step: whether a scan is due, its begin, the next
// address it probes, its end, and what its finds do to the device list
// (appended as they answer; a find that never answers a poll leaves it).
// The engine sends the probes and emits the signals; this decides.
//
// Threads: engine thread only. The shared state is reached through its own
// locking functions; the BackgroundDiscovery is the engine's.
class ScanStep
{
public:
    ScanStep(EngineSharedState &shared, BackgroundDiscovery &discovery);

    // A start: no scan under way; discovery is told the addresses seen before.
    void restart();
    // A start with a given list: what the end of a scan sets up, without one.
    void skip();
    bool running() const { return scan.running(); }

    enum class Kind {
        Idle,  // no scan due and nothing to poll: the engine idles
        Poll,  // no scan due: on to the status requests
        Begin, // a scan begins with the probe of address
        Probe, // the scan goes on with the probe of address
        End    // FD has been probed: the scan is over
    };
    struct Step
    {
        Kind kind = Kind::Poll;
        QString address; // the address to probe; empty unless Begin or Probe
        int checked = 0; // addresses probed before this step
        int found = 0;   // PXUs found so far
    };
    // The step the engine takes now in state DeviceScan.
    Step next();

    // An accepted answer to the probe of address.
    void answered(const QString &address);
    // Some poll request of hexId got an acceptable reply: a PXU for good.
    void noteAnswered(const QString &hexId) { scan.noteAnswered(hexId); }
    // A poll of hexId got no acceptable reply at all. On Drop the find has
    // left the list: *list is the new one and *index moved with it.
    BusScan::Miss missOfFind(const QString &hexId, DisconnectTracker &disconnects, int *index, QStringList *list);

private:
    EngineSharedState &shared;
    BackgroundDiscovery &discovery;
    BusScan scan;
};
