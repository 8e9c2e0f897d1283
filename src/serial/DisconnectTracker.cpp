/*
 * Counts missed polls per PXU until the counter passes the limit, then keeps the PXU on the
 * disconnected list until clearDevice() or clear(). Both counting functions share nextCount(), so
 * a scan find and an ordinary PXU reach the limit at the same miss.
 */
#include "DisconnectTracker.h"

#include "PxuState.h"

DisconnectTracker::DisconnectTracker(int limit)
    : missLimit(limit)
{
}

int DisconnectTracker::nextCount(const QString &hexId) const
{
    const auto it = missedPolls.constFind(hexId);
    return (it == missedPolls.constEnd()) ? 2 : it.value() + 1;
}

DisconnectTracker::Miss DisconnectTracker::countMiss(const QString &hexId)
{
    if (!disconnectedDevices.contains(hexId)) {
        const int misses = nextCount(hexId);
        missedPolls.insert(hexId, misses);
        // With a limit of 3, the first two misses store 2 and 3 and return here; the third stores
        // 4 and declares the PXU disconnected.
        if (misses <= missLimit)
            return Miss();
        disconnectedDevices.append(hexId);
        newlyDisconnectedDevices.append(hexId);
    }
    Miss miss;
    miss.disconnected = true;
    if (newlyDisconnectedDevices.contains(hexId)) {
        // Taking the entry out makes the announcement single: later misses skip the counting above
        // and report only disconnected.
        newlyDisconnectedDevices.removeAll(hexId);
        miss.announce = true;
    }
    return miss;
}

bool DisconnectTracker::countMissWithinLimit(const QString &hexId)
{
    const int misses = nextCount(hexId);
    if (misses > missLimit)
        return false;
    missedPolls.insert(hexId, misses);
    return true;
}

void DisconnectTracker::clearDevice(const QString &hexId)
{
    missedPolls.remove(hexId);
    disconnectedDevices.removeAll(hexId);
    newlyDisconnectedDevices.removeAll(hexId);
}

void DisconnectTracker::clear()
{
    missedPolls.clear();
    disconnectedDevices.clear();
    newlyDisconnectedDevices.clear();
}

PxuStatus DisconnectTracker::disconnectedStatus()
{
    PxuStatus status;
    status.spareByte = 1;
    status.state = Disconnected;
    status.loopOpen = 255;
    status.loopShort = 15;
    status.loopDcLeakage = 15;
    status.earthLeakage = 255;
    status.earthOpen = 255;
    status.primaryShort = 255;
    status.secondaryShort = 255;
    status.amplifier = 255;
    return status;
}
