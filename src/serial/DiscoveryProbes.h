#pragma once

#include "BackgroundDiscovery.h"
#include "DiscoveryPlanner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class EngineSharedState;
class EngineTiming;

// The engine's background probe steps between two poll chains: whether one
// is due at this boundary, which address it goes to, what its reply means
// (a lone ACK needs a status request to confirm it, anything that names
// the address is a PXU) and the find joining the device list. The engine
// sends the requests and moves its state; this decides.
//
// Threads: engine thread only. The shared state is reached through its own
// locking functions; the BackgroundDiscovery is the engine's.
class DiscoveryProbes
{
public:
    DiscoveryProbes(BackgroundDiscovery &discovery, EngineSharedState &shared, const EngineTiming &timing);

    // A run that polls a given list only probes nothing.
    void setOff(bool off) { runOff = off; }

    // A status request is about to open the next PXU's poll chain. True
    // when a background probe goes first (at most one per boundary between
    // two chains; the same step is then taken again after the probe). Any
    // boundary will do, so the probes keep their interval however long a
    // poll cycle takes.
    bool dueBeforeChain(bool scanRunning);
    // The next address to probe; empty when there is none to probe.
    DiscoveryPlanner::Probe next();
    // How long the probe just sent waits for its answer, ms.
    void probeSent(int waitMs) { discovery.setProbeWait(waitMs); }

    enum class Reply {
        Confirm, // a lone ACK to the probe: a status request must confirm it
        Found    // the address answered: a PXU
    };
    // An accepted reply to the probe (probeStep) or its confirmation. On
    // Found, *joined is the new device list, or empty when the PXU was
    // listed already.
    Reply take(bool probeStep, const QByteArray &reply, const QString &address, QStringList *joined);
    // Nobody answered at address.
    void missed(const QString &address) { discovery.noteResult(address, false); }

private:
    bool due(bool scanRunning) const;

    BackgroundDiscovery &discovery;
    EngineSharedState &shared;
    const EngineTiming &timing;
    bool runOff = false;
};
