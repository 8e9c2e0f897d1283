#pragma once

#include "PxuState.h"
#include "PxuStatus.h"

#include <QList>
#include <QString>
#include <QStringList>

// Builds the data rows of one PXU sample (the layout PxuDataRows names)
// from a decoded status reply, the device name and the poll cycle's two
// timestamp texts. It also owns the effective-state rule: a Quiescent PXU
// with a loop, earth or amplifier problem reads Fault, and one whose last
// settings reply was not compliant reads Check Settings.
//
// Stateless and widget-free; any thread.
class PxuRowBuilder
{
public:
    // settingsToCheck: the PXU's last settings reply was not compliant.
    static PxuState effectiveState(const PxuStatus &status, bool settingsToCheck);

    static QList<QStringList> build(const QString &hexId, const QString &deviceName, const PxuStatus &status,
                                    const QString &timestampSeconds, const QString &timestampMilliseconds,
                                    bool settingsToCheck);
};
