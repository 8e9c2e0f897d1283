#pragma once

#include "SideCounter.h"
#include "TrackingTimeScale.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

// The counting half of a tracking run: it watches the port currents of one
// PXU while the loop powers up after a factory reset, counts one OBX per
// start-up step on each side and locates shorts, opens and leakages.
//
// It owns no widget. Everything the window shows or sends is asked for
// through the signals below, so the logic can be fed with samples directly.
// Lives in the GUI thread; processData is reached from the engine thread
// only through a queued connection.
class TrackingCounter : public QObject
{
    Q_OBJECT

public:
    enum Command {
        FactoryResetCommand, // ExecuteCommand 0 "02"
        PxuResetCommand,     // ExecuteCommand 0 "01"
        AudioMuteOnCommand   // ChangeCommand 22 "01"
    };
    Q_ENUM(Command)

    enum Leakage { EarthLeakage, LoopLeakage };
    Q_ENUM(Leakage)

    enum Port { PrimaryPort = 0, SecondaryPort = 1 };

    // Status codes; the window maps their sum to the result text.
    enum Status {
        PrimaryConnected = 0,
        PrimaryOpen = 1,
        PrimaryShort = 2,
        SecondaryConnected = 0,
        SecondaryOpen = 4,
        SecondaryShort = 8
    };

    // Production intervals in ms (divided by the run's TrackingTimeScale).
    static constexpr int START_TRACKING_MS = 15000;
    static constexpr int LOOP_CLOSED_MS = 4000;
    static constexpr int SHORT_RESET_MS = 4000;
    static constexpr int COUNT_BLANKING_MS = 16000;
    static constexpr int PRIMARY_SPACING_MS = 23000;
    static constexpr int PRIMARY_INITIAL_BLANKING_MS = 22000;
    static constexpr int PRIMARY_CONSECUTIVE_COUNT_MS = 70000;
    static constexpr int SECONDARY_SPACING_MS = 33000;
    static constexpr int SECONDARY_INITIAL_BLANKING_MS = 24000;
    static constexpr int SECONDARY_CONSECUTIVE_COUNT_MS = 100000;
    static constexpr int SECONDARY_FIRST_MODULE_MS = 50000;

    // PxuState numbers the handshake reacts to.
    static constexpr int STATE_BOOTING = 0;
    static constexpr int STATE_FACTORY_RESET_EXECUTING = 50;
    static constexpr int STATE_FACTORY_RESET_FAILED = 51;
    static constexpr int STATE_FACTORY_RESET_DONE = 52;
    static constexpr int STATE_DISCONNECTED = 255;

    // Thresholds in hundredths of a milliampere (the raw current unit);
    // every timer interval is divided by timeScale (the creator's choice).
    TrackingCounter(const QString &hexId, int shortDetectionCurrent, int primaryObxStartupCurrent,
                    int secondaryObxStartupCurrent, const TrackingTimeScale &timeScale, QObject *parent = nullptr);

    QString hexId() const { return m_hexId; }
    bool commissioning() const { return m_commissioning; }
    bool running() const { return m_running; }
    bool trackingReady() const { return m_trackingReady; }
    bool factoryResetRequested() const { return m_factoryResetRequested; }
    bool factoryResetStarted() const { return m_factoryResetStarted; }
    bool factoryResetDone() const { return m_factoryResetDone; }
    int lastLoopState() const { return m_lastLoopState; }
    int firstFaultSide() const { return m_firstFaultSide; }
    bool earthLeakageReported() const { return m_earthLeakageReported; }
    bool loopLeakageReported() const { return m_loopLeakageReported; }
    bool primaryShortSeen() const { return m_primaryShortSeen; }
    bool loopOpened() const { return m_loopOpened; }
    int shortDetectionCurrent() const { return m_shortDetectionCurrent; }
    int primaryObxStartupCurrent() const { return m_primaryObxStartupCurrent; }
    int secondaryObxStartupCurrent() const { return m_secondaryObxStartupCurrent; }

    // Side 0 primary, 1 secondary; read only for the window and for tests.
    const SideCounter &side(int pxuPort) const;
    QTimer *startTrackingTimer() const { return m_startTrackingTimer; }
    QTimer *loopClosedTimer() const { return m_loopClosedTimer; }
    // The eleven timers of the counter, for stopping them all.
    QList<QTimer *> timers() const;

    // Where a leakage lies, counted in OBXs from the side's port.
    static int position(int count, bool otherSideFailedFirst);

    // Sets of PxuLoopState / PxuEarthState values the rules look for.
    static bool isLoopOpen(int loopState);
    static bool isLoopClosedAgain(int loopState);
    static bool isLoopConnected(int loopState);
    static bool isLoopShort(int loopState);
    static bool isLoopDcLeakage(int loopState);
    static bool isEarthLeakage(int earthState);

public slots:
    // Run-start values of every run-wide and side field; commissioning false.
    void initVariables();
    void setCommissioning(bool commissioning);
    // Samples count only while a run is live; a sample still queued when the
    // run ended is dropped (it must not send a factory reset after a Stop).
    void setRunning(bool running);
    void stopAllTimers();

    // Entry point for every sample of the engine.
    void processData(QString hexId, QList<QStringList> dataList);
    bool processPxuState(int state);
    void processCurrent(double primaryCurrent, double secondaryCurrent);
    void processPlotData(double primaryCurrent, double secondaryCurrent, const QDateTime &time);
    void processShort(int state, double primaryCurrent, double secondaryCurrent);
    void processLoopClosed(int state);
    bool processEarthFault(int earthState);
    bool processLoopLeakageFault(int loopState);

    void checkAndStartIntialTimer(int pxuPort);
    double updateAverageCurrent(int pxuPort, double newValue);
    bool isStartupDetected(int pxuPort, double currentValue, double averageCurrent, bool measurementTimerActive);
    void increaseCount(int pxuPort, bool restartTimers = true);
    void decreaseCount(int pxuPort);

    void primaryConsecutiveCountTimeout();
    void secondaryConsecutiveCountTimeout();
    void primaryShortResetTimeout();
    void secondaryShortResetTimeout();
    void loopClosed();
    void startTracking();

signals:
    // Every sample of the device, ready or not.
    void deviceInformationUpdated(QString name, QString mode, QString loopState, QString earthState);
    // Factory reset failed or Disconnected: the run has to end.
    void stopRequested();
    void factoryResetCountdownVisibilityRequested(bool visible);
    void countingInformationVisibilityRequested(bool visible);
    // A command for this device; the window creates and queues it.
    void commandRequested(TrackingCounter::Command command);
    // startTracking has sent its commands (zoom becomes useful).
    void trackingStarted();
    // One point for the side's current plot, in milliamperes.
    void plotPointReady(int pxuPort, double milliampere, double timeMsSinceEpoch);
    void countChanged(int pxuPort, int count);
    // The side finished with the given status code.
    void sideFinished(int pxuPort, int status);
    // A leakage was found; a position of -1 means that side is not reported.
    // Receivers may open a modal box: the counter has marked it reported before.
    void leakageLocated(TrackingCounter::Leakage kind, int primaryPosition, int secondaryPosition);
    // Every needed side has finished.
    void resultsReady(int totalCount, int statusSum);

private:
    SideCounter &sideRef(int pxuPort);
    QTimer *createTimer(void (TrackingCounter::*slot)());
    void initTimerSettings();
    void showResults();
    void reportLeakage(Leakage kind);
    void startTimer(QTimer *timer, int productionMs);
    double startupThreshold(int pxuPort) const;

    const QString m_hexId;
    const int m_shortDetectionCurrent;
    const int m_primaryObxStartupCurrent;
    const int m_secondaryObxStartupCurrent;
    const TrackingTimeScale m_timeScale;

    bool m_running = false;
    bool m_commissioning = false;
    bool m_trackingReady = false;
    bool m_factoryResetRequested = false;
    bool m_factoryResetStarted = false;
    bool m_factoryResetDone = false;
    int m_lastLoopState = 0;
    int m_firstFaultSide = 0;
    bool m_earthLeakageReported = false;
    bool m_loopLeakageReported = false;
    bool m_primaryShortSeen = false;
    bool m_loopOpened = false;

    SideCounter m_primary;
    SideCounter m_secondary;
    QTimer *m_startTrackingTimer = nullptr;
    QTimer *m_loopClosedTimer = nullptr;
};
