#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class EngineOwner;
class SerialProcessor;

// The application's engine for one pxu-cli run, run by the same EngineOwner
// as in the main window (without its reconnect unless setReconnectEnabled():
// a broken port ends the run), on a named port or on the built-in simulated bus. Every bus action of the
// program goes through engine(), so timing and send counts are the application's.
//
// Threads: the session lives in the main thread. The engine's signals reach
// it queued, in the order the engine emitted them; every signal below is
// emitted there.
class BusSession : public QObject
{
    Q_OBJECT

public:
    explicit BusSession(QObject *parent = nullptr);
    // Stops the engine thread (closing the port) if it still runs.
    ~BusSession() override;

    // Chooses the bus. useSimulator starts the built-in simulated bus
    // (scenario empty: the demo bus); false and *error when it cannot.
    bool usePort(const QString &port);
    bool useSimulator(const QString &scenario, QString *error);
    // The window's reconnect: a port that breaks under a working bus is
    // tried again (connectionLost(), connectionRestored()) instead of ending
    // the run. Before start().
    void setReconnectEnabled(bool enabled);
    // TEST ONLY: shrinks the engine's intervals (SerialProcessor::setTimeScaleForTesting).
    void setTimeScaleForTesting(double factor);

    // Starts the engine thread; the engine scans the bus first. With given
    // PXUs it polls those at once instead (SerialProcessor::setInitialDevices),
    // and scanFinished() comes with them.
    void start(const QStringList &given = QStringList());
    // Ends the engine thread and waits for it; the engine closes the port.
    // Safe to call more than once.
    void stop();

    SerialProcessor *engine() const;
    // The port the engine opens (the simulator's pty for --simulate).
    QString portName() const { return port; }
    bool scanDone() const { return scanned; }

signals:
    // The first scan is over and each of its finds has had a poll (or the
    // scan was skipped for given PXUs); found is the engine's device list.
    void scanFinished(const QStringList &found);
    // Right before scanFinished: finds of the scan that answered the probe
    // but not their poll, left out of found (SerialProcessor::scanSettled).
    void findsUnanswered(const QStringList &hexIds);
    // Such a find answered none of its polls and has been dropped.
    void scanFindDropped(const QString &hexId);
    // unconfirmedRows comes right before the rows of the same poll.
    void unconfirmedRows(const QString &hexId, int rowMask);
    // answered: as the engine's generalInformationUpdated tells it (false:
    // its stand-in for a PXU that did not answer).
    void rows(const QString &hexId, const QList<QStringList> &dataList, bool answered);
    void externalCommandsQueued(int count);
    void pxuDisconnected(const QString &hexId);
    void deviceListChanged(const QStringList &hexIds);
    // The port would not open or broke; reason names the system's cause.
    void portFailed(const QString &reason);
    // With reconnect enabled: the port went away and is tried again; data flows again.
    void connectionLost();
    void connectionRestored();

private:
    void onScanState(bool initializing);
    void onScanSettled(const QStringList &found, const QStringList &unanswered);
    void onCommunicationFailed();

    std::unique_ptr<EngineOwner> owner;
    QString port;
    bool scanStarted = false;
    bool scanned = false;
    bool failed = false;
};
