#pragma once

#include "EngineOwner.h"
#include "PxuState.h"
#include "SerialProcessor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QThread>

class SimulatorFixture;

// The engine as the programs run it: a SerialProcessor run by an
// EngineOwner (its own thread, no reconnect), with every signal recorded in
// the test's thread. The records are touched by the test's thread only: the
// signals arrive queued.
class EngineHarness : public QObject
{
    Q_OBJECT

public:
    struct Rows
    {
        QString hexId;
        QList<QStringList> dataList;
        int unconfirmedRows = 0; // from unconfirmedRowsUpdated, just before
        bool answered = true;    // false: the engine's stand-in for a silent PXU
        bool confirmed(int row) const { return (unconfirmedRows & (1 << row)) == 0; }
    };

    // timeScale: the engine's test-only interval divisor.
    EngineHarness(const QString &portName, double timeScale);
    ~EngineHarness() override;

    SerialProcessor &engine();
    EngineOwner &owner() { return *engineOwner; }
    void start();
    // Points the engine at port, starts and waits until the first scan has
    // ended and each of its finds has had a poll (scanSettled); false if it
    // did not within scanWaitMs.
    bool startAndWaitForScan(const QString &port, int scanWaitMs);
    // For tests that do not check the scan: points the engine at sim's port
    // and starts it polling the simulated PXUs at once
    // (SerialProcessor::setInitialDevices); false if the start was not
    // announced as over within waitMs.
    bool startListed(SimulatorFixture &sim, int waitMs);
    // Starts sim from a scenario (as SimulatorFixture::start takes it),
    // points the engine at it, starts and waits for the scan to end.
    bool startOn(SimulatorFixture &sim, const QString &scenario, int scanWaitMs);
    // Ends the engine thread and waits for it; false if it did not end.
    bool stop(int timeoutMs = 10000);
    bool isRunning() const;
    QThread &engineThread();
    void clearRecords();

    QList<Rows> rows;
    QList<QPair<QString, PxuState>> states;
    QList<int> rowsBeforeState; // per state update: how many rows had come before it
    QStringList disconnections;
    QList<bool> initializationChanges;
    QList<QPair<int, int>> progress;
    QList<QStringList> settledScans;    // scanSettled: the device list then
    QList<QStringList> unansweredFinds; // scanSettled: the finds without a poll answer
    QStringList droppedFinds;           // scanFindDropped
    QList<int> queueCounts;
    int failures = 0;
    int stops = 0;

    // Rows recorded for one PXU.
    QList<QList<QStringList>> rowsOf(const QString &hexId) const;

private slots:
    void recordRows(QString hexId, QList<QStringList> dataList, bool answered);
    void recordState(QString hexId, PxuState state);

private:
    QHash<QString, int> pendingUnconfirmed;
    EngineOwner *engineOwner = nullptr; // a child: stopped and deleted with the harness
};
