/*
 * Picks one address per background probe from three sources: late suspects, seen-before addresses
 * and the sweep. Suspects get at most every other probe, so they cannot starve the rest. The
 * caller reports each outcome through noteResult(), which uses up attempts and closes suspect
 * groups; without it a silent seen-before address would keep its priority.
 */
#include "DiscoveryPlanner.h"

#include "FrameCodec.h"
#include "PxuProtocol.h"

void DiscoveryPlanner::reset()
{
    priorityOrder.clear();
    attemptsLeft.clear();
    lateSuspects.clear();
    lastWasLate = false;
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

void DiscoveryPlanner::noteLateSuspect(const QString &hexId, const QStringList &listed)
{
    if (!PxuAddress::isDeviceAddress(hexId))
        return;
    for (const QStringList &group : qAsConst(lateSuspects)) {
        if (group.contains(hexId))
            return;
    }
    QStringList group{hexId};
    // Each late answer shifts the ones above it by an address: the PXU that
    // answers late sits below the whole row of listed PXUs under this find.
    int below = hexId.toInt(nullptr, 16) - 1;
    // With 03 and 04 listed and 05 the unanswered find, this steps past 04 and 03 and stops at 02,
    // giving the group 05, 02. A row reaching down to 00 ends at -1, and the group holds the find
    // alone.
    while (below >= 0 && listed.contains(QString::fromLatin1(FrameCodec::intToHex(below))))
        --below;
    if (below >= 0)
        group.append(QString::fromLatin1(FrameCodec::intToHex(below)));
    lateSuspects.append(group);
}

bool DiscoveryPlanner::nextLate(const QStringList &listed, Probe *probe)
{
    QStringList candidates;
    for (const QStringList &group : qAsConst(lateSuspects)) {
        for (const QString &hexId : group) {
            if (!listed.contains(hexId))
                candidates.append(hexId);
        }
    }
    if (candidates.isEmpty())
        return false;
    // The candidate list is rebuilt on each call and may have shrunk, so the modulo also keeps the
    // old turn within range.
    lateTurn = (lateTurn + 1) % candidates.size();
    *probe = Probe{candidates.at(lateTurn), true};
    return true;
}

DiscoveryPlanner::Probe DiscoveryPlanner::next(const QStringList &listed)
{
    Probe late;
    if (!lastWasLate && nextLate(listed, &late)) {
        lastWasLate = true;
        return late;
    }
    lastWasLate = false;
    // Round robin over the seen-before addresses that are not listed.
    for (int left = priorityOrder.size(); left > 0; --left) {
        // A listed address is dropped for good; an unlisted one goes to the back, keeping its
        // attempts until noteResult() counts them.
        const QString candidate = priorityOrder.takeFirst();
        if (listed.contains(candidate)) {
            attemptsLeft.remove(candidate);
            continue;
        }
        priorityOrder.append(candidate);
        return Probe{candidate, true};
    }
    // The step count equals the number of addresses, so one full round from any position tries
    // each once and ends even when all are listed.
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
    if (found) {
        // The late answer is explained: its group is done.
        for (int i = lateSuspects.size() - 1; i >= 0; --i) {
            if (lateSuspects.at(i).contains(address))
                lateSuspects.removeAt(i);
        }
    }
    const auto it = attemptsLeft.find(address);
    if (it == attemptsLeft.end())
        return;
    // Any probe of the address counts, also one chosen as a suspect or by the sweep. The third
    // miss brings 3 down to 0 and removes it.
    if (found || --it.value() <= 0) {
        attemptsLeft.erase(it);
        priorityOrder.removeAll(address);
    }
}
