/*
 * Picks the next step of a run: a queued command first, then the next named PXU not yet confirmed,
 * else waiting. begin resets the names, the confirmed set and the position together.
 */
#include "OwnExchanges.h"

void OwnExchanges::begin(Polls runMode, const QStringList &hexIds)
{
    mode = runMode;
    named = hexIds;
    confirmed.clear();
    nextIndex = 0;
    pollTarget.clear();
}

OwnExchanges::Step OwnExchanges::next(bool commandQueued)
{
    if (commandQueued)
        return Step::Command;
    if (mode != Polls::UntilConfirmed)
        return Step::Wait;
    // In turn, so a silent PXU does not hold back the others.
    for (int tried = 0; tried < named.size(); ++tried) {
        // begin sets nextIndex to 0 and the modulo keeps it below named.size(); an empty list
        // never enters the loop.
        const QString &hexId = named.at(nextIndex);
        nextIndex = (nextIndex + 1) % named.size();
        if (!confirmed.contains(hexId)) {
            pollTarget = hexId;
            return Step::Poll;
        }
    }
    return Step::Wait;
}
