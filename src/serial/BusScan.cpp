/*
 * Walks the bus in two phases, a sweep over the device addresses and then the seen-before
 * addresses still silent. The caller alternates nextAddress() with the note functions, which must
 * report a probe's outcome before the next address is asked for. Finds then have to settle through
 * polls, after which takeSettled() gives out the result once.
 */
#include "BusScan.h"

#include "DisconnectTracker.h"
#include "FrameCodec.h"
#include "PxuProtocol.h"

void BusScan::begin(const QStringList &seenBefore)
{
    scanning = true;
    settlePending = true;
    lastProbed = -1;
    probesHere = 0;
    garbled = false;
    inSeenBefore = false;
    current.clear();
    seenBeforeLeft.clear();
    for (const QString &hexId : seenBefore) {
        if (PxuAddress::isDeviceAddress(hexId) && !seenBeforeLeft.contains(hexId))
            seenBeforeLeft.append(hexId);
    }
    answeredProbes.clear();
    unansweredFinds.clear();
    pollsToSettle.clear();
}

void BusScan::forgetFinds()
{
    unansweredFinds.clear();
    pollsToSettle.clear();
    settlePending = false;
}

QString BusScan::nextAddress()
{
    const bool again = garbled || inSeenBefore;
    garbled = false;
    // An answer outranks noise, so an answered address is not repeated. A garbled one gets its
    // first probe with probesHere at 1, then repeats at 2 and 3, and the sweep moves on.
    if (again && !current.isEmpty() && !answeredProbes.contains(current) && probesHere < MaxProbes) {
        ++probesHere;
        return current;
    }
    probesHere = 1;
    if (lastProbed < PxuAddress::LastDeviceAddress) {
        ++lastProbed;
        current = QString::fromLatin1(FrameCodec::intToHex(lastProbed));
        return current;
    }
    // The sweep is over: the PXUs seen before that did not answer.
    while (!seenBeforeLeft.isEmpty()) {
        current = seenBeforeLeft.takeFirst();
        if (answeredProbes.contains(current))
            continue;
        // While this is set, the next call repeats the address even after plain silence; only in
        // the sweep does a repeat need garbled bytes.
        inSeenBefore = true;
        return current;
    }
    scanning = false;
    inSeenBefore = false;
    current.clear();
    return QString();
}

void BusScan::noteProbeAnswered(const QString &hexId)
{
    answeredProbes.insert(hexId);
}

void BusScan::noteFind(const QString &hexId)
{
    unansweredFinds.insert(hexId);
    pollsToSettle.insert(hexId, SettlingPolls);
}

void BusScan::noteAnswered(const QString &hexId)
{
    unansweredFinds.remove(hexId);
    pollsToSettle.remove(hexId);
}

void BusScan::notePolled(const QString &hexId)
{
    const auto it = pollsToSettle.find(hexId);
    if (it != pollsToSettle.end() && --it.value() <= 0)
        pollsToSettle.erase(it);
}

bool BusScan::takeSettled(QStringList *unanswered)
{
    // A find added late in the scan still has polls open, so the result waits until the scan has
    // stopped and the map is empty.
    if (!settlePending || scanning || !pollsToSettle.isEmpty())
        return false;
    settlePending = false;
    *unanswered = QStringList(unansweredFinds.begin(), unansweredFinds.end());
    unanswered->sort();
    return true;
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
