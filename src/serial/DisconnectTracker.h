#pragma once

#include "PxuStatus.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The engine's missed-poll bookkeeping: a miss counter per PXU, the PXUs
// declared disconnected and those whose disconnection is still to be
// announced. The counter of a PXU starts at 2 with its first miss; a PXU is
// declared disconnected once its counter passes the limit (the tuning value
// DISCONNECTED_COUNT), so at its limit-th miss in a row, already at the
// first for a limit of 0 or 1. Any answered poll step forgets it all.
//
// Threads: engine thread only; SerialProcessor's addDisconnectedDevice and
// clearDisconnectedDevice drive it and emit what it decides.
class DisconnectTracker
{
public:
    explicit DisconnectTracker(int limit);

    int limit() const { return missLimit; }

    // What one more miss of a PXU means.
    struct Miss
    {
        bool disconnected = false; // rows of a disconnected PXU are due
        bool announce = false;     // ... and its pxuDisconnected, once
    };
    Miss countMiss(const QString &hexId);

    // For a find of the scan that never answered: counts the miss and
    // returns true while that leaves the counter within the limit; at the
    // miss that would disconnect it, counts nothing and returns false.
    bool countMissWithinLimit(const QString &hexId);

    bool isDisconnected(const QString &hexId) const { return disconnectedDevices.contains(hexId); }

    // The PXU answered (or left the list): counter and declarations go.
    void clearDevice(const QString &hexId);
    // The link broke: no announcement is due any more.
    void forgetAnnouncements() { newlyDisconnectedDevices.clear(); }
    void clear();

    // The record whose rows stand for a PXU that stopped answering.
    static PxuStatus disconnectedStatus();

private:
    int nextCount(const QString &hexId) const;

    int missLimit;
    QMap<QString, int> missedPolls;
    QStringList disconnectedDevices;
    QStringList newlyDisconnectedDevices; // declared, pxuDisconnected still due
};
