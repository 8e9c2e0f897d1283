#pragma once

#include "SimDeviceSettings.h"
#include "SimLoopFault.h"
#include "SimReplyStyle.h"

#include <QString>

// A copy of everything one simulated PXU would report right now, taken under
// the bus lock. Field names and codes are those of the status reply.
struct SimDeviceSnapshot
{
    bool exists = false; // false: no device at that address
    QString address;
    bool present = true; // false: the device is silent (unplugged)
    SimDeviceSettings settings;

    int state = 10;      // PxuState number as reported
    quint8 loopOpen = 0; // 0 none, 1 now, 2 latched
    quint8 loopShort = 0;
    quint8 loopDcLeakage = 0;
    quint8 earthOpen = 0;
    quint8 earthLeakage = 0;
    quint8 primaryShort = 0; // 1 port in short, 2 latched
    quint8 secondaryShort = 0;
    quint8 amplifier = 0; // PxuAmplifierState number

    quint16 primaryVoltage = 0; // mV
    quint16 primaryVoltageAux = 0;
    quint16 secondaryVoltage = 0;
    quint16 secondaryVoltageAux = 0;
    qint16 primaryCurrent = 0; // 0.01 mA
    qint16 secondaryCurrent = 0;

    // Loop model
    int obxInstalled = 0;        // OBXs physically on the loop
    int obxStartedPrimary = 0;   // started so far, fed by the primary port
    int obxStartedSecondary = 0; // started so far, fed by the secondary port
    bool secondaryPortConnected = true;
    SimLoopFaultList faults;

    int writeAckCode = 0;    // code of the end-of-write acknowledgement
    SimReplyStyle style;     // how the device spells what the layouts leave to it
    double deviceTime = 0.0; // device seconds since the bus started
};
