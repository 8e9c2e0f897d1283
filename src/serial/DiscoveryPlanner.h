#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Chooses the address of each background probe. Addresses where a PXU was
// seen before come first (the PXUs last seen on this port, a find of the
// scan that never answered a poll and the address below it, whose late
// answer may have been taken for that find); each gets a few probes before
// it goes back to the sweep. The sweep walks 00 to FD in turn, skipping the
// PXUs on the list.
//
// Plain value; engine thread.
class DiscoveryPlanner
{
public:
    // Probes a seen-before address gets before it is left to the sweep.
    static constexpr int PriorityAttempts = 3;

    struct Probe
    {
        QString address;       // empty: every address is on the list
        bool priority = false; // a seen-before address: it waits longer
    };

    // Forgets the seen-before addresses (a new scan or start); the sweep
    // position stays.
    void reset();
    // Seen-before addresses, probed first when they are not on the list.
    void addSeenBefore(const QStringList &hexIds);
    // A find of the scan that never answered: it, and the address below it.
    void noteDroppedFind(const QString &hexId);

    // The next probe; `listed` are the PXUs polled now.
    Probe next(const QStringList &listed);
    // What the probe of `address` found.
    void noteResult(const QString &address, bool found);

private:
    QStringList priorityOrder;        // seen-before addresses, oldest first
    QHash<QString, int> attemptsLeft; // per seen-before address
    int sweepAddress = -1;            // address swept last
};
