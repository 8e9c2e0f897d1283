#include "BackgroundDiscovery.h"

#include <QtGlobal>

namespace {

// Background probes cost polling at most this share of the time.
constexpr double DiscoveryCostShare = 0.03;

} // namespace

BackgroundDiscovery::BackgroundDiscovery(int intervalMs)
    : intervalMs(intervalMs)
{
}

void BackgroundDiscovery::restart()
{
    boundaryDone = false;
    sinceProbe.start();
    lastProbeWaitMs = 0;
}

bool BackgroundDiscovery::intervalPassed(int scaledIntervalMs) const
{
    // A late answer to an earlier request cannot make a PXU: a lone ACK is
    // confirmed by a status request, and a framed answer names its address.
    const qint64 costFloor = qint64(lastProbeWaitMs / DiscoveryCostShare);
    return sinceProbe.isValid() && sinceProbe.elapsed() >= qMax<qint64>(scaledIntervalMs, costFloor);
}

DiscoveryPlanner::Probe BackgroundDiscovery::next(const QStringList &listed)
{
    const DiscoveryPlanner::Probe probe = planner.next(listed);
    sinceProbe.start();
    return probe;
}
