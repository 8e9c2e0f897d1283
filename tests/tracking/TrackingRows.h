#pragma once

#include "PxuDataRows.h"
#include "PxuSampleRows.h"

#include <QList>
#include <QString>
#include <QStringList>

// The eleven data rows of one poll of PXU "Hall": raw currents in
// hundredths of a milliampere, the short sentinel for a shorted port;
// timestamp: the milliseconds text, whose first 20 characters make the
// seconds text.
inline QList<QStringList> makeRows(const QString &hexId, int state, int loop, double primaryRaw, double secondaryRaw,
                                   int earth, const QString &timestamp)
{
    PxuSampleRows sample(hexId);
    sample.name(QStringLiteral("Hall")).state(state).loop(loop).earth(earth).stamped(timestamp.left(20), timestamp);
    if (primaryRaw == PxuDataRows::ShortSentinelValue)
        sample.primaryShort();
    else
        sample.primary(23.5, primaryRaw / 100.0);
    if (secondaryRaw == PxuDataRows::ShortSentinelValue)
        sample.secondaryShort();
    else
        sample.secondary(23.5, secondaryRaw / 100.0);
    return sample.rows();
}
