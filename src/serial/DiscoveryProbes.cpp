#include "DiscoveryProbes.h"

#include "EngineSharedState.h"
#include "EngineTiming.h"
#include "PxuProtocol.h"

DiscoveryProbes::DiscoveryProbes(BackgroundDiscovery &discovery, EngineSharedState &shared, const EngineTiming &timing)
    : discovery(discovery)
    , shared(shared)
    , timing(timing)
{
}

bool DiscoveryProbes::due(bool scanRunning) const
{
    // The list is full at 254.
    return !runOff && discovery.due(scanRunning, timing.scaled(discovery.interval()))
           && shared.discoveryAllowed(PxuAddress::LastDeviceAddress);
}

bool DiscoveryProbes::dueBeforeChain(bool scanRunning)
{
    if (!discovery.doneAtBoundary() && due(scanRunning)) {
        discovery.setDoneAtBoundary(true);
        return true;
    }
    discovery.setDoneAtBoundary(false);
    return false;
}

DiscoveryPlanner::Probe DiscoveryProbes::next()
{
    return discovery.next(shared.pollList());
}

DiscoveryProbes::Reply DiscoveryProbes::take(bool probeStep, const QByteArray &reply, const QString &address,
                                             QStringList *joined)
{
    // A lone ACK may be a late answer to an earlier command, so only a
    // reply that names the address counts.
    if (probeStep && reply.size() == 1)
        return Reply::Confirm;
    discovery.noteResult(address, true);
    *joined = shared.insertDiscovered(address);
    return Reply::Found;
}
