#pragma once

#include "PxuState.h"

#include <QMetaType>
#include <QtGlobal>

// Decoded status reply (50 characters). A plain value type, copied freely.
// Voltages are in millivolts, currents in units of 0.01 mA.
struct PxuStatus
{
    quint8 address = 0;
    quint8 spareByte = 0;
    PxuState state = Booting;
    quint8 loopOpen = 0; // 0 none, 1 open, 2 open latched
    // One reply byte: character 14 is the high nibble, character 15 the low one.
    quint8 loopShort : 4;     // 0 none, 1 short, 2 short latched
    quint8 loopDcLeakage : 4; // 0 none, 1 leakage, 2 leakage latched
    quint8 earthLeakage = 0;  // 0 none, 1 leakage, 2 latched, 3 absent
    quint8 earthOpen = 0;     // 0 none, 1 open, 2 latched, 3 absent
    quint8 primaryShort = 0;  // 1 Short, 2 Short(memory), else no short
    quint8 secondaryShort = 0;
    quint8 amplifier = 0; // PxuAmplifierState
    quint16 primaryVoltage = 0;
    quint16 primaryVoltageAux = 0;
    quint16 secondaryVoltage = 0;
    quint16 secondaryVoltageAux = 0;
    qint16 primaryCurrent = 0;
    qint16 secondaryCurrent = 0;

    PxuStatus()
        : loopShort(0)
        , loopDcLeakage(0)
    {
    }
};
Q_DECLARE_METATYPE(PxuStatus)

// What decodeStatusReply() returns: the record and whether every field of
// the reply converted. An invalid record has every field 0.
struct PxuStatusReply
{
    bool valid = false;
    PxuStatus status;
};
