#pragma once

#include "BackgroundDiscovery.h"
#include "BusExchange.h"
#include "DamagedLine.h"
#include "DisconnectTracker.h"
#include "DiscoveryProbes.h"
#include "EngineSharedState.h"
#include "EngineStep.h"
#include "EngineTiming.h"
#include "PollCycle.h"
#include "PollRows.h"
#include "PxuState.h"
#include "PxuStatus.h"
#include "QueuedCommands.h"
#include "ReplyPacing.h"
#include "ScanStep.h"
#include "TuningValues.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSerialPort>
#include <QSet>
#include <QStringList>

class ISerialCommand;
class QTimer;

// The one object that talks to the bus. It scans the addresses 00 to FD,
// then polls every PXU found (status, name, settings) in an endless cycle,
// sends one queued external command between two PXUs, counts missed polls
// and publishes per-PXU data rows and state changes. Between two poll
// chains it probes, every few seconds, one address that is not in the
// device list, so a PXU the scan missed joins without a new scan. A reply
// is read in a few wake-ups, not one per byte (ReplyPacing).
//
// Stale bytes are dropped before every send, and an answer is taken only
// when it fits the outstanding request (ReplyExpectation): the right
// address, the exact layout and plausible content; anything else counts as
// no answer. A PXU counts as disconnected after DISCONNECTED_COUNT polls in
// a row in which none of its requests got such an answer.
//
// Threads: construct it without parent in the owner's thread, move it into a
// QThread of its own and connect QThread::started to start() and
// QThread::finished to stop(). Every slot, the port, the timer, the observer
// calls and every signal then run in that engine thread; receivers in other
// threads get the signals queued. Only the public member functions marked
// "any thread" below may be called from other threads (the GUI thread asks
// deviceState() while the engine runs); they go to EngineSharedState, which
// takes the engine's one mutex for the length of the access only, never
// across a signal emission or an observer call. The other helpers
// (BusExchange, ScanStep, PollCycle, PollRows, QueuedCommands,
// DisconnectTracker, BackgroundDiscovery, DiscoveryProbes, DamagedLine,
// EngineTiming) live in
// the engine thread and take no lock; what they need of the shared members
// the engine copies out of EngineSharedState first (QueuedCommands asks it
// for the queue, which takes the mutex the same way).
class SerialProcessor : public QObject
{
    Q_OBJECT

public:
    // Takes a snapshot of the tuning file (TuningValues::read()).
    explicit SerialProcessor(QObject *parent = nullptr);
    // Deletes queued commands (observers not called), the timer and the port.
    // Call only while the engine thread is not running.
    ~SerialProcessor() override;

    // Any thread (EngineSharedState takes the engine's mutex). Port name
    // used from the next start().
    void setComPort(QString comPort) { shared.setComPort(comPort); }
    // Any thread. The port name set last.
    QString currentComPort() const { return shared.comPort(); }
    // Any thread. The next pass through state 1 scans the bus again.
    void requestDeviceListReload() { shared.requestReload(); }
    // Any thread. Answer at once.
    int deviceCount() const { return shared.deviceCount(); }
    QStringList deviceList() const { return shared.deviceList(); }
    // Disconnected (255) when unknown; the GUI thread asks it while the
    // engine updates it.
    PxuState deviceState(QString hexId) const { return shared.deviceState(hexId); }
    // Any thread. Polls only hexId while set; ignored when hexId is not in
    // the device list.
    void setPollingFocus(QString hexId) { shared.setPollingFocus(hexId); }
    void clearPollingFocus() { shared.clearPollingFocus(); }
    // Any thread. Takes ownership of command; it is sent between two PXUs,
    // its observer gets the reply (or an empty array after the retries), and
    // it is deleted in the engine thread.
    void addExternalCommand(ISerialCommand *command);
    // Any thread. Every exchange on the wire, once a reader has attached
    // itself (ExchangeRecordQueue::attachReader()); lives as long as the
    // engine object.
    ExchangeRecordQueue &exchangeRecords() { return exchange.records(); }

    // TEST ONLY: divides every engine interval (the 120 ms probe and command
    // time-out and the poll reply time-out) by factor, but to no less than
    // 25 ms (30 ms for the scan probe, 150 ms for the poll reply), so a test
    // can run a full scan quickly and still leave a loaded machine time to
    // answer. Call before start(); production code never calls it.
    void setTimeScaleForTesting(double factor)
    {
        timing.setScale(factor);
        pacing.setTimeScale(factor);
    }

    // Any thread. Addresses where PXUs were seen before on this port (the
    // window remembers them per port). Background discovery probes those
    // that the scan did not find before it sweeps the other addresses.
    void setRememberedDevices(QStringList hexIds) { shared.setRememberedDevices(hexIds); }

    // Any thread. The next start() skips the scan and polls these PXUs at
    // once (for a caller that names the PXUs it wants). The scan's end is
    // still announced (pxuListInitializationStateChange true, then false,
    // no progress), a given PXU that stays silent counts as disconnected
    // like any other, and background discovery stays off for that run:
    // the caller asked for these PXUs only. Used up by that start; a later
    // requestDeviceListReload() scans as usual.
    void setInitialDevices(QStringList hexIds) { shared.setInitialDevices(hexIds); }
    // Any thread. For the next start() with a given list: the caller's own
    // exchanges only (OwnExchanges: queued commands back to back, the polls
    // it asks for, nothing sent while it needs nothing). Used up by that
    // start; Off or a start without a given list: the usual run.
    void setOwnExchanges(OwnExchanges::Polls polls) { shared.setOwnExchanges(polls); }
    // Any thread. A quick start: when the next start() is due to scan, it
    // polls these PXUs (seen before on this port) at once while the scan
    // runs between their poll chains (ScanStep). Their rows come marked:
    // unconfirmedRowsUpdated names every data row, and no state change is
    // announced, until the scan's probe confirms the PXU. The scan's result
    // then holds: a PXU it does not find leaves the list (deviceListChanged)
    // without ever counting as disconnected, one it finds that was not
    // given joins. Announced like any scan (true at once, progress, false).
    // Used up by that start; a start with a given list ignores it.
    void setQuickStartDevices(QStringList hexIds) { shared.setQuickStartDevices(hexIds); }

    // Any thread. Tuning values as read at construction.
    const TuningValues &tuningValues() const { return tuning; }
    int disconnectedCountSetting() const { return tuning.disconnectedCount; }
    int bytesReceivedWaitTimeSetting() const { return tuning.bytesReceivedWaitTime; }
    int discoveryIntervalSetting() const { return tuning.discoveryInterval; } // ms, 0: off

public slots:
    // Engine thread (QThread::started). Always returns true.
    bool start();
    // Engine thread (QThread::finished). Lets an answer under way arrive
    // (at most its wire time and a short wait), closes the port, emits stopped().
    void stop();

signals:
    void stopped();
    void pxuListInitializationStateChange(bool initializing);
    void pxuListInitializationProgress(int checked, int found);
    void pxuStateUpdated(QString hexId, PxuState state);
    // Emitted right before every generalInformationUpdated of the same PXU:
    // the rows of that dataList that are not yet confirmed (UnconfirmedRows).
    // On a clean line the mask is always 0.
    void unconfirmedRowsUpdated(QString hexId, int rowMask);
    // One sample of a PXU in the data rows (PxuDataRows). answered: the rows
    // come from the PXU's own replies to this poll. False: the PXU did not
    // answer and the rows are the engine's fixed Disconnected record, which
    // holds no value of the PXU (whatever its texts say; a PXU may well be
    // named "Disconnected"). Readers show such a sample as "no reading
    // since" the PXU's last answered sample, never as values; the data log
    // keeps writing its line. A receiver may take the first two arguments only.
    void generalInformationUpdated(QString hexId, QList<QStringList> dataList, bool answered);
    void externalCommandsInQueueUpdated(int commandsInQueue);
    void communicationFailed();
    void pxuDisconnected(QString hexId);
    // The device list changed outside a full scan: background discovery
    // found a PXU, a find of the scan answered its first poll (a find is
    // polled but shown nowhere until then), a find that never answered a
    // poll was dropped, or a quick start's scan did not confirm a PXU seen
    // before.
    void deviceListChanged(QStringList hexIds);
    // The scan is over and each of its finds has answered a poll or missed
    // two (a start with a given list: at once). found is the device list
    // then; unanswered are the finds without a reply: they are polled on,
    // hidden, until they answer (deviceListChanged) or are dropped.
    void scanSettled(QStringList found, QStringList unanswered);
    // A find of the scan that answered none of its polls has left the list.
    void scanFindDropped(QString hexId);

private slots:
    void processState();
    void readData();
    void timeout();
    void sendSerialData(QByteArray data);
    void retrySendSerialData();
    void initializeVariables();
    void handleGeneralInformationEmit(QString hexId, QString deviceName, PxuStatus pxuStatus, QString timestampSeconds,
                                      QString timestampMiliseconds);
    void addDisconnectedDevice(QString hexId, QString timestampSeconds, QString timestampMiliseconds);
    void clearDisconnectedDevice(QString hexId) { disconnects.clearDevice(hexId); }

    void processPortError(QSerialPort::SerialPortError error);

private:
    // A wait of the reply pacing is over: reads what the port holds.
    void replyDue();
    // A run of the caller's own exchanges: the step after a chain or a command.
    void takeOwnStep();
    // A command was queued: an engine waiting for one sends it.
    void commandQueued();
    // After the status and name steps: the settings request, or the end of
    // the chain in a run of the caller's own exchanges.
    void settingsStepOrEnd();
    // How long the reply to the request under way is likely to be on the
    // wire: a name as long as the one last read, else the kind's length.
    int likelyReplyBytes() const;
    // At stop: the answer to the request under way, if one is due soon
    // (BusExchange::awaitAnswer).
    void awaitAnswerUnderWay();
    void sendCommand(const ISerialCommand &command);
    // Sends with a time-out counted from the write (EngineTiming): an
    // external command, a discovery probe or its confirmation.
    void sendTimed(const QByteArray &commandText, const DiscoveryPlanner::Probe *probe = nullptr);
    // The poll of currentDeviceId is over: counts its miss, if it was one.
    void finishPoll();
    // scanSettled(), once the scan and the first poll of its finds are over.
    void announceSettledScan();
    // Bad check digits or undecodable fields seen lately (DamagedLine).
    bool lineDamaged() const;
    void sendDiscoveryProbe();
    void sendDiscoveryConfirmation();
    void reportCommunicationFailure();

    // Read once at construction; the helpers below take their limits from it.
    const TuningValues tuning;
    EngineTiming timing;

    // The members other threads reach, behind the engine's mutex: the
    // queued commands, port name, reload request, device list, polling
    // focus, effective states and remembered PXUs.
    EngineSharedState shared;
    QSerialPort *serialPort = nullptr;
    QTimer *responseTimer = nullptr;
    int state = EngineStep::DeviceScan; // step of the state machine (EngineStep)
    int timeoutCount = 0;
    // The request under way: its frame, its answer, its record.
    BusExchange exchange;
    ReplyPacing pacing;            // reads each reply in a few wake-ups
    DisconnectTracker disconnects; // missed polls, declared disconnections
    int deviceIndex = 0;           // position in the device list of the PXU polled last
    QString currentDeviceId;
    PollCycle poll; // timestamps, status and answer of the PXU polled
    PollRows rows;  // the rows of a poll, Check Settings, what stands confirmed
    // Where the rows handleGeneralInformationEmit builds come from.
    PollRows::Source rowSource = PollRows::Source::Reply;

    OwnExchanges own;
    bool waitingForCommands = false; // a run of own exchanges has nothing to send

    BackgroundDiscovery discovery;
    DiscoveryProbes probes{discovery, shared, timing}; // the background probe steps
    ScanStep scan{shared, discovery};                  // the scan: its steps and finds

    DamagedLine damagedLine;
    // The external-command step; announces the queue length left.
    QueuedCommands commands{shared, damagedLine, [this](int left) { emit externalCommandsInQueueUpdated(left); }};

    bool failureReported = false; // communicationFailed() at most once per start()
};
