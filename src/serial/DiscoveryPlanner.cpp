#include "DiscoveryPlanner.h"

#include "FrameCodec.h"
#include "PxuProtocol.h"

void DiscoveryPlanner::reset()
{
    priorityOrder.clear();
    attemptsLeft.clear();
}

void DiscoveryPlanner::addSeenBefore(const QStringList &hexIds)
{
    for (const QString &hexId : hexIds) {
        if (!PxuAddress::isDeviceAddress(hexId) || attemptsLeft.contains(hexId))
            continue;
        priorityOrder.append(hexId);
        attemptsLeft.insert(hexId, PriorityAttempts);
    }
}

void DiscoveryPlanner::noteDroppedFind(const QString &hexId)
{
    bool ok = false;
    const int address = hexId.toInt(&ok, 16);
    if (!ok)
        return;
    QStringList seen{hexId};
    if (address > 0)
        seen.prepend(QString::fromLatin1(FrameCodec::intToHex(address - 1)));
    addSeenBefore(seen);
}

DiscoveryPlanner::Probe DiscoveryPlanner::next(const QStringList &listed)
{
    // Round robin over the seen-before addresses that are not listed.
    for (int left = priorityOrder.size(); left > 0; --left) {
        const QString candidate = priorityOrder.takeFirst();
        if (listed.contains(candidate)) {
            attemptsLeft.remove(candidate);
            continue;
        }
        priorityOrder.append(candidate);
        return Probe{candidate, true};
    }
    for (int step = 0; step <= PxuAddress::LastDeviceAddress; ++step) {
        sweepAddress = sweepAddress >= PxuAddress::LastDeviceAddress ? 0 : sweepAddress + 1;
        const QString candidate = QString::fromLatin1(FrameCodec::intToHex(sweepAddress));
        if (!listed.contains(candidate))
            return Probe{candidate, false};
    }
    return Probe{};
}

void DiscoveryPlanner::noteResult(const QString &address, bool found)
{
    const auto it = attemptsLeft.find(address);
    if (it == attemptsLeft.end())
        return;
    if (found || --it.value() <= 0) {
        attemptsLeft.erase(it);
        priorityOrder.removeAll(address);
    }
}
