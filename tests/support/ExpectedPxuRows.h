#pragma once

#include "PxuSampleRows.h"
#include "SimDeviceSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

// The reply fields of what a simulated PXU reports right now.
inline PxuStatus statusOf(const SimDeviceSnapshot &d)
{
    PxuStatus status;
    status.address = quint8(d.address.toInt(nullptr, 16));
    status.state = PxuState(d.state);
    status.loopOpen = d.loopOpen;
    status.loopShort = d.loopShort;
    status.loopDcLeakage = d.loopDcLeakage;
    status.earthOpen = d.earthOpen;
    status.earthLeakage = d.earthLeakage;
    status.primaryShort = d.primaryShort;
    status.secondaryShort = d.secondaryShort;
    status.amplifier = d.amplifier;
    status.primaryVoltage = d.primaryVoltage;
    status.primaryVoltageAux = d.primaryVoltageAux;
    status.secondaryVoltage = d.secondaryVoltage;
    status.secondaryVoltageAux = d.secondaryVoltageAux;
    status.primaryCurrent = d.primaryCurrent;
    status.secondaryCurrent = d.secondaryCurrent;
    return status;
}

// Rows 0 to 9 as the engine must build them from what a simulated PXU
// reports (the timestamp is the engine's own); checkSettings: its last
// settings reply was not compliant. For tests and benchmarks that compare
// every field of a row with the device. Header only.
inline QList<QStringList> expectedPxuRows(const SimDeviceSnapshot &d, const QString &name, bool checkSettings)
{
    return PxuSampleRows(d.address).status(statusOf(d)).name(name).settingsToCheck(checkSettings).rows().mid(0, 10);
}
