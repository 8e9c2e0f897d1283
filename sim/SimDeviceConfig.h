#pragma once

#include "SimDeviceSettings.h"
#include "SimLoopFault.h"
#include "SimReplyStyle.h"
#include "SimRequest.h"

#include <QSet>
#include <QString>

#include <optional>

// How one simulated PXU starts out, as a scenario describes it. Every field
// is optional so the same record serves as a patch for a timeline event or
// an injection: only what is set is applied.
struct SimDeviceConfig
{
    QString address; // two upper-case hex digits

    std::optional<bool> present;
    std::optional<QByteArray> name;
    std::optional<quint8> flags;
    std::optional<bool> mute;
    std::optional<quint16> openDetectionDelay;
    std::optional<quint16> obxCount; // stored setting; defaults to the installed OBXs
    std::optional<QByteArray> firmware;

    std::optional<int> state; // PxuState number to report now
    std::optional<quint8> amplifier;

    // Forced conditions: reported as given, whatever the loop model says.
    // A value of -1 hands the field back to the model.
    std::optional<int> loopOpen, loopShort, loopDcLeakage;
    std::optional<int> earthOpen, earthLeakage;
    std::optional<int> primaryShort, secondaryShort;

    // Forced readings (mV, 0.01 mA); -1 (or -32769 for currents) hands back to the model.
    // The second readings follow the first one (35 mV below) unless forced.
    std::optional<int> primaryVoltage, secondaryVoltage;
    std::optional<int> primaryVoltageAux, secondaryVoltageAux;
    std::optional<int> primaryCurrent, secondaryCurrent;

    // Loop model
    std::optional<int> obxInstalled;        // OBXs physically on the loop
    std::optional<SimLoopFaultList> faults; // replaces the list
    std::optional<bool> secondaryPortConnected;

    // Device quirks
    std::optional<int> writeAckCode;         // 0 success, 1..3 failing codes
    std::optional<bool> factoryResetFails;   // factory reset ends in 51 instead of 52
    std::optional<QSet<QString>> unanswered; // request keys left unanswered: "p", "r01", "c14", "x03" ...
    std::optional<QSet<QString>> refused;    // request keys refused with NAK, not carried out
    // Real milliseconds this device takes before each answer, on top of the
    // bus latency: a fixed part and a random part drawn anew for each answer
    // (uniform from 0 to latencyRandomMs).
    std::optional<int> latencyMs;
    std::optional<int> latencyRandomMs;
    std::optional<int> probeLatencyMs; // added to the latency of probe answers only

    // What the reply layouts leave to the device (SimReplyStyle). An empty
    // header or tail gives back the simulator's own.
    std::optional<QByteArray> statusHeader, settingsHeader, textHeader, settingsTail;
    std::optional<quint8> statusSpare, settingsSpare;
    std::optional<bool> lowerCaseHex;
    std::optional<bool> framedProbeAnswer, framedChangeAnswer;
    std::optional<SimReplyStyle::WriteAckForm> writeAckForm;

    // The key of a request kind and number as `unanswered` spells it:
    // "p" for a probe, else the class letter (r, c, x) and two upper-case hex digits.
    static QString requestKey(SimRequestKind kind, int number);
};

// The marker that hands a forced current back to the loop model.
constexpr int SimModelCurrent = -32769;
