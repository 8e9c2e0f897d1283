#pragma once

#include "ObxLoop.h"
#include "SimDeviceConfig.h"
#include "SimDeviceSettings.h"
#include "SimDeviceSnapshot.h"
#include "SimRequest.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <random>

// One simulated PXU: its stored settings, its operating state with the timed
// sequences of the actions, its loop, and its answers to requests. Times are
// device seconds and must not go backwards. Not thread-safe: BusModel holds
// its lock around every call.
class SimDevice
{
public:
    // Durations of the timed sequences, device seconds.
    static constexpr double ObxResetSeconds = 3.0;     // 40, then 42 for as long again
    static constexpr double FactoryResetSeconds = 8.0; // 50, then 52 (or 51) until restarted
    static constexpr double BootSeconds = 4.0;         // 0, then 10 (or 30)

    SimDevice(const QString &address, quint32 seed, bool animate);

    QString address() const { return addr; }
    bool present() const { return isPresent; }

    // Applies what is set in the patch at time `now`.
    void apply(const SimDeviceConfig &patch, double now);
    void advance(double now);

    // The answer to one request (framed reply, ACK or NAK), or empty for
    // silence. Broadcast commands are carried out and never answered.
    QByteArray handle(const SimRequest &request, double now);

    SimDeviceSnapshot snapshot(double now);

    int latencyMs() const { return fixedLatencyMs; }
    int latencyRandomMs() const { return randomLatencyMs; }
    int probeLatencyMs() const { return extraProbeLatencyMs; }

    void setUnanswered(const QString &requestKey, bool on)
    {
        if (on)
            unanswered.insert(requestKey);
        else
            unanswered.remove(requestKey);
    }

private:
    enum class Phase { Idle, ObxReset, FactoryReset, FactoryResetOver, Booting };

    QByteArray answer(const SimRequest &request, double now, bool *known);
    QByteArray act(const QByteArray &action, double now, bool *known);
    QByteArray accepted(SimRequestKind kind, int number) const;
    bool change(int number, const QByteArray &data);
    SimDeviceSnapshot report(double now, bool withNoise);
    quint8 condition(int forced, bool live, bool seen) const;
    double noise(double amplitude);
    void finishPhase(double at);

    QString addr;
    quint8 addrByte = 0;
    bool isPresent = true;
    bool animate = true;
    SimDeviceSettings settings;
    int state = 10;
    Phase phase = Phase::Idle;
    double phaseStart = 0.0;
    int resumeState = 10;
    bool factoryFresh = false; // factory reset done: the next restart starts the OBXs one by one
    bool factoryResetFails = false;
    int writeAckCode = 0;
    quint8 amplifier = 0;
    int forcedLoopOpen = -1, forcedLoopShort = -1, forcedLoopDcLeakage = -1;
    int forcedEarthOpen = -1, forcedEarthLeakage = -1;
    int forcedPrimaryShort = -1, forcedSecondaryShort = -1;
    int forcedPrimaryVoltage = -1, forcedSecondaryVoltage = -1;
    int forcedPrimaryVoltageAux = -1, forcedSecondaryVoltageAux = -1;
    int forcedPrimaryCurrent = SimModelCurrent, forcedSecondaryCurrent = SimModelCurrent;
    bool obxCountSet = false;
    QSet<QString> unanswered;
    QSet<QString> refused;
    int fixedLatencyMs = 0;
    int randomLatencyMs = 0;
    int extraProbeLatencyMs = 0;
    SimReplyStyle style;
    quint8 replyCounter = 0;
    ObxLoop loop;
    std::mt19937 rng;
    double wanderPhase = 0.0;
};
