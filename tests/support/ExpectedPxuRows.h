#pragma once

#include "PxuDecoding.h"
#include "PxuState.h"
#include "SimDeviceSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rows 0 to 9 as the engine must build them from what a simulated PXU
// reports; its effective state is Check Settings when checkSettings is set
// and nothing else is wrong. For tests and benchmarks that compare every
// field of a row with the device. Header only.
inline QList<QStringList> expectedPxuRows(const SimDeviceSnapshot &d, const QString &name, bool checkSettings)
{
    const int loop = composeLoopState(d.loopOpen, d.loopShort, d.loopDcLeakage);
    const int earth = composeEarthState(d.earthOpen, d.earthLeakage);
    PxuState mode = PxuState(d.state);
    if (mode == Quiescent && (!loopStateOk(loop) || !earthStateOk(earth) || d.amplifier != 0))
        mode = Fault;
    else if (mode == Quiescent && checkSettings)
        mode = CheckSettings;
    auto volts = [](quint16 mV, quint16 aux) {
        return QStringList{QString::number(mV / 1000.0, 'f', 1) + " V", QString::number(mV / 1000.0, 'g', 6),
                           QString::number(mV), QString::number(aux)};
    };
    auto amps = [](qint16 raw) {
        return QStringList{QString::number(raw / 100.0, 'f', 1) + " mA", QString::number(raw / 100.0, 'g', 6),
                           QString::number(raw)};
    };
    const QString id = d.address;
    return {{id, QString::number(id.toInt(nullptr, 16))},
            {name, QStringLiteral("0")},
            {pxuStateText(mode), QString::number(int(mode))},
            {loopStateText(loop), QString::number(loop)},
            volts(d.primaryVoltage, d.primaryVoltageAux),
            amps(d.primaryCurrent),
            volts(d.secondaryVoltage, d.secondaryVoltageAux),
            amps(d.secondaryCurrent),
            {earthStateText(earth), QString::number(earth)},
            {amplifierStateText(d.amplifier), QString::number(d.amplifier)}};
}
