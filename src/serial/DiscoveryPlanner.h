#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Chooses the address of each background probe. Addresses where a PXU was
// seen before come first (the PXUs last seen on this port); each gets a few
// probes before it goes back to the sweep. A find of the scan that does not
// answer its poll is most likely the late answer of a PXU below it, whose
// own answer was taken for the next address and so on up a row of PXUs:
// that find's address and the one below the row of listed PXUs under it
// are probed every other probe, with the longer wait, until one of them
// answers. The sweep walks 00 to FD in turn, skipping the PXUs on the list.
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
    // A find of the scan that did not answer its poll; `listed` are the
    // PXUs polled now.
    void noteLateSuspect(const QString &hexId, const QStringList &listed);

    // The next probe; `listed` are the PXUs polled now.
    Probe next(const QStringList &listed);
    // What the probe of `address` found.
    void noteResult(const QString &address, bool found);

private:
    bool nextLate(const QStringList &listed, Probe *probe);

    QStringList priorityOrder;        // seen-before addresses, oldest first
    QHash<QString, int> attemptsLeft; // per seen-before address
    int sweepAddress = -1;            // address swept last
    QList<QStringList> lateSuspects;  // per unanswered find: its address and the one below its row
    int lateTurn = 0;                 // round robin over the suspects
    bool lastWasLate = false;         // a suspect was probed last: the next probe is another
};
