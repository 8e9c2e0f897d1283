#include "BusScan.h"

#include "DisconnectTracker.h"
#include "FrameCodec.h"
#include "PxuProtocol.h"

void BusScan::begin()
{
    scanning = true;
    lastProbed = -1;
    unansweredFinds.clear();
}

QString BusScan::nextAddress()
{
    if (lastProbed >= PxuAddress::LastDeviceAddress) {
        scanning = false;
        return QString();
    }
    ++lastProbed;
    return QString::fromLatin1(FrameCodec::intToHex(lastProbed));
}

BusScan::Miss BusScan::missOfFind(const QString &hexId, DisconnectTracker &disconnects)
{
    if (!unansweredFinds.contains(hexId) || disconnects.isDisconnected(hexId))
        return Miss::NotAFind;
    // Counted as a missed poll is counted; at the miss that would
    // disconnect it, it leaves the list instead.
    if (disconnects.countMissWithinLimit(hexId))
        return Miss::Counted;
    unansweredFinds.remove(hexId);
    disconnects.clearDevice(hexId);
    return Miss::Drop;
}
