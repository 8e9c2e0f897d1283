#include "LogIntervalRule.h"

#include "PxuDataRows.h"

bool LogIntervalRule::keep(const QString &hexId, const QString &pollTimeText)
{
    // Every PXU of a poll cycle carries the same stamp; parse it once.
    if (pollTimeText != lastPollTimeText) {
        lastPollTimeText = pollTimeText;
        lastPollTime = QDateTime::fromString(pollTimeText, PxuDataRows::secondsFormat());
    }
    const QDateTime pollTime = lastPollTime;
    const int address = hexId.toInt(nullptr, 16);

    bool firstCall = false;
    if (!intervalStart.isValid()) {
        intervalStart = pollTime;
        loggedDeviceIds = {address};
        firstCall = true;
    }

    const qint64 seconds = intervalStart.secsTo(pollTime);
    // A clock set back would otherwise keep every poll inside the old
    // interval until the clock caught up, silently dropping lines.
    if (seconds >= intervalSeconds || seconds < 0) {
        intervalStart = pollTime;
        loggedDeviceIds = {address};
        return true;
    }
    if (seconds == 0) {
        if (!loggedDeviceIds.contains(address)) {
            loggedDeviceIds.append(address);
            return true;
        }
        return firstCall;
    }
    return firstCall;
}
