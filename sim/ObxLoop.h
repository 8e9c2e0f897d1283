#pragma once

#include "SimLoopFault.h"

#include <QVector>

// The loudspeaker loop of one PXU: OBX modules 1..n in a row from the
// primary port to the secondary port, with the cable segments between them
// (segment s lies behind OBX s; segment 0 starts at the primary port,
// segment n ends at the secondary port) and the faults placed on them.
//
// Power-up comes in two forms. A quick start (normal restart) brings every
// reachable OBX up at once. A sequential start (the restart after a factory
// reset) lets each port start its chain of OBXs one after the other, each
// adding its own current step to the port that feeds it, until the chains
// meet (the loop closes) or reach a break. Faults show once a chain
// energises their segment. Times are device seconds; advance() must be fed
// non-decreasing times. Not thread-safe: the owning device serialises use.
class ObxLoop
{
public:
    struct Conditions
    {
        bool open = false;
        bool shortCircuit = false;
        bool dcLeakage = false;
        bool earthLeakage = false;
        bool primaryPortShort = false;
        bool secondaryPortShort = false;
    };

    // Start-up timing of the sequential start, device seconds after power-up.
    struct Timing
    {
        double primaryFirst = 27.0;
        double primaryInterval = 36.0;
        double secondaryFirst = 40.0;
        double secondaryInterval = 36.0;
        double switchDelay = 4.0; // an OBX closes its switch to the next segment
    };

    // Electrical constants (mA, mV, ohm).
    static constexpr double PortBaseCurrent = 0.80;
    static constexpr double OpenSenseCurrent = 0.16; // flows only while the loop is open
    static constexpr double ObxCurrentNominal = 0.32;
    static constexpr double ShortCurrent = 3.00; // a short behind an isolator
    static constexpr double DcLeakageCurrent = 0.05;
    static constexpr double PortShortCurrent = 120.0;
    static constexpr double SupplyMillivolts = 24000.0;
    static constexpr double PortResistance = 20.0;
    static constexpr double ShortedPortMillivolts = 350.0;

    explicit ObxLoop(quint32 seed = 1);

    void setTiming(const Timing &timing) { t = timing; }
    int installed() const { return n; }
    void setInstalled(int count, double now);
    SimLoopFaultList faults() const { return faultList; }
    void setFaults(const SimLoopFaultList &faults, double now);
    bool secondaryConnected() const { return secondaryLinked; }
    void setSecondaryConnected(bool connected, double now);

    void powerOff(double now);
    void powerUp(double now, bool sequentialStart);
    void advance(double now);

    bool powered() const { return isPowered; }
    bool closed() const;
    bool startingUp() const { return isPowered && sequential && (primaryActive || secondaryActive); }
    Conditions live() const;
    Conditions seen() const { return everSeen; } // live at any moment since clearMemory
    void clearMemory();

    int startedBy(int side) const;                           // side 1 primary, 2 secondary
    double primaryCurrent() const { return portCurrent(1); } // mA, noise-free
    double secondaryCurrent() const { return portCurrent(2); }
    double primaryVoltage() const { return portVoltage(1); } // mV
    double secondaryVoltage() const { return portVoltage(2); }

private:
    struct Closure
    {
        double at;
        int segment;
        int side;
    };

    bool faultAt(SimLoopFault::Kind kind, int segment) const;
    bool broken(int segment) const; // open or short
    void energise(int segment, int side);
    void startModule(int module, int side, double at);
    void startChainsQuick();
    void reassignAfterFaultChange();
    void updateSeen();
    double portCurrent(int side) const;
    double portVoltage(int side) const;
    bool portUsable(int side) const;

    Timing t;
    int n = 0;
    SimLoopFaultList faultList;
    bool secondaryLinked = true;
    bool isPowered = false;
    bool sequential = false;
    double powerOnAt = 0.0;
    QVector<int> fedBy;         // 1..n: 0 off, 1 primary, 2 secondary
    QVector<double> obxCurrent; // 1..n, mA
    QVector<int> energisedFrom; // 0..n: bit 1 primary, bit 2 secondary
    QVector<Closure> pendingClosures;
    int primaryFront = 0;
    int secondaryFront = 1;
    int primaryEventsDone = 0;
    int secondaryEventsDone = 0;
    bool primaryActive = false;
    bool secondaryActive = false;
    int sharedModule = 0; // the OBX that closed the loop; its current splits over both ports
    Conditions everSeen;
    quint32 seed;
};
