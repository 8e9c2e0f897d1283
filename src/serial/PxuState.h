#pragma once

#include <QMetaType>
#include <QtGlobal>

// Operating state of a PXU as reported in its status reply. CheckSettings,
// Fault and Disconnected are laid over the reported state by the engine.
// The device sends one byte; values without a name are kept as they are.
enum PxuState : qint32 {
    Booting = 0,
    Quiescent = 10,
    Measuring = 20,
    ServiceMode = 30,
    ObxResetExecuting = 40,
    ObxResetFailed = 41,
    ObxResetDone = 42,
    FactoryResetExecuting = 50,
    FactoryResetFailed = 51,
    FactoryResetDone = 52,
    CheckSettings = 253,
    Fault = 254,
    Disconnected = 255
};
Q_DECLARE_METATYPE(PxuState)

// Loop condition: three 2-bit fields (live bit, latched bit) packed into
// one int, see composeLoopState().
enum PxuLoopState : int {
    LoopOk = 0,
    LoopOpen = 1,
    LoopOpenMemory = 2,
    LoopShort = 4,
    LoopShortMemory = 8,
    LoopDcLeakage = 16,
    LoopDcLeakageMemory = 32
};

// Earth condition: two 2-bit fields, see composeEarthState(). A field equal
// to 3 means the condition is absent.
enum PxuEarthState : int { EarthOk = 0, EarthOpen = 1, EarthOpenMemory = 2, EarthLeakage = 4, EarthLeakageMemory = 8 };

// Link between the PXU and its amplifier, one byte of the status reply.
enum PxuAmplifierState : int {
    AmplifierOk = 0,
    AmplifierPolling = 1,
    AmplifierDisconnected = 2,
    AmplifierReconnected = 3,
    AmplifierNotSupported = 254
};
