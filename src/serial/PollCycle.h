#pragma once

#include "PxuDecoding.h"

#include <QByteArray>
#include <QString>

// The poll of one PXU (status, name, settings) and the poll cycle it
// belongs to: every row built in one cycle carries the timestamps taken
// when the cycle's first status request went out, and a poll counts as
// answered when one of its requests got an acceptable status reply.
//
// Threads: engine thread only.
class PollCycle
{
public:
    // A start or the end of a scan: the next status request opens a cycle.
    void restart();
    void cycleDue() { timestampsDue = true; }

    // The status request of the next PXU goes out; newCycle: the list
    // starts over. Takes fresh timestamps when a cycle opens.
    void beginPxu(bool newCycle);
    // Once true after a cycle opened: the request now written opens it.
    bool takeCycleStart();

    const QString &seconds() const { return timestampSeconds; }
    const QString &milliseconds() const { return timestampMiliseconds; }

    // The status reply of the PXU polled; true when it decoded.
    bool takeStatus(const QByteArray &reply);
    const PxuStatusReply &status() const { return lastStatus; }
    // Some step of the current PXU's poll got an acceptable reply.
    bool answered() const { return pollAnswered; }

private:
    QString timestampSeconds;
    QString timestampMiliseconds;
    PxuStatusReply lastStatus;
    bool pollAnswered = false;
    // The next status request takes fresh cycle timestamps (first cycle after
    // a start or a scan, which starts part way through the list).
    bool timestampsDue = true;
    bool cycleStartPending = false;
};
