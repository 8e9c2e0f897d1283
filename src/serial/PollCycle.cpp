/*
 * Keeps the timestamps shared by the rows of one cycle and whether the current PXU has answered.
 * beginPxu opens a cycle and arms takeCycleStart, which reports it once.
 */
#include "PollCycle.h"

#include "PxuDataRows.h"

#include <QDateTime>

void PollCycle::restart()
{
    pollAnswered = false;
    timestampsDue = true;
}

void PollCycle::beginPxu(bool newCycle)
{
    if (newCycle || timestampsDue) {
        timestampsDue = false;
        cycleStartPending = true;
        const QDateTime first = QDateTime::currentDateTime();
        const QDateTime second = QDateTime::currentDateTime();
        timestampSeconds = PxuDataRows::secondsText(first);
        timestampMiliseconds = PxuDataRows::millisecondsText(second);
    }
    // Cleared for each PXU, also in the middle of a cycle.
    pollAnswered = false;
}

bool PollCycle::takeCycleStart()
{
    const bool pending = cycleStartPending;
    cycleStartPending = false;
    return pending;
}

bool PollCycle::takeStatus(const QByteArray &reply)
{
    lastStatus = decodeStatusReply(reply);
    // Only set here, never cleared, so a later bad reply does not undo an earlier good one.
    if (lastStatus.valid)
        pollAnswered = true;
    return lastStatus.valid;
}
