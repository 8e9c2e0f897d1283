#include "SerialProcessor.h"

#include "BusPort.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "ISerialCommand.h"
#include "PollCommand.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"

#include <QTimer>

using namespace EngineStep;

SerialProcessor::SerialProcessor(QObject *parent)
    : QObject(parent)
    , tuning(TuningValues::read())
    , timing(tuning.bytesReceivedWaitTime)
    , disconnects(tuning.disconnectedCount)
    , discovery(tuning.discoveryInterval)
{
    qRegisterMetaType<QList<QStringList>>("QList<QStringList>");
    qRegisterMetaType<PxuState>("PxuState");

    shared.requestReload();
    initializeVariables();
}

SerialProcessor::~SerialProcessor()
{
    // Pairs with the end of stop(): whatever the engine thread did is
    // visibly complete here, not only through the thread join.
    shared.synchronize();
    delete responseTimer;
    delete serialPort;
}

void SerialProcessor::addExternalCommand(ISerialCommand *command)
{
    if (!command)
        return;
    shared.addCommand(command);
    // Queued: runs in the engine thread, which may be waiting for it.
    QMetaObject::invokeMethod(
        this, [this] { commandQueued(); }, Qt::QueuedConnection);
}

void SerialProcessor::commandQueued()
{
    if (!waitingForCommands || !serialPort || !serialPort->isOpen())
        return;
    waitingForCommands = false;
    state = DeviceScan;
    processState();
}

void SerialProcessor::takeOwnStep()
{
    switch (own.next(shared.headCommand() != nullptr)) {
    case OwnExchanges::Step::Command:
        state = ExternalCommand;
        processState();
        return;
    case OwnExchanges::Step::Poll:
        state = PollStatus;
        currentDeviceId = own.target();
        poll.beginPxu(true);
        responseTimer->start();
        sendCommand(ExecuteCommand(currentDeviceId, PxuCommandNumber::ReadStatus));
        return;
    case OwnExchanges::Step::Wait:
        // Nothing follows the last exchange: its record is handed on now.
        exchange.publish();
        responseTimer->stop();
        waitingForCommands = true;
        return;
    }
}

void SerialProcessor::settingsStepOrEnd()
{
    if (!own.active()) {
        state = PollSettings;
        return;
    }
    state = ExternalCommand;
    finishPoll();
}

void SerialProcessor::sendTimed(const QByteArray &commandText, const DiscoveryPlanner::Probe *probe)
{
    // Counted from the write: the frame must leave the wire and the whole
    // reply come back, so a PXU that answers some tens of milliseconds late
    // still completes.
    exchange.expect(commandText);
    const QByteArray frame = FrameCodec::createCommand(commandText);
    const int replyBytes = exchange.expectation().replyWireBytes();
    const int wait = probe ? timing.probeAfterWrite(frame.size(), replyBytes, probe->priority)
                           : timing.afterWrite(frame.size(), replyBytes);
    if (probe)
        probes.probeSent(wait);
    responseTimer->setInterval(wait);
    responseTimer->start();
    sendSerialData(frame);
}

bool SerialProcessor::start()
{
    // Taken first: orders this run after the previous run's stop(), which
    // may have run in another thread of the same QThread object.
    const QString portName = shared.comPort();
    initializeVariables();
    failureReported = false;
    exchange.clearReply();

    delete responseTimer;
    responseTimer = new QTimer();
    // A coarse timer may fire 5 % late: every empty probe would cost that.
    responseTimer->setTimerType(Qt::PreciseTimer);
    delete serialPort;
    serialPort = BusPort::create(portName);
    exchange.attach(serialPort);

    connect(serialPort, &QSerialPort::readyRead, this, &SerialProcessor::readData);
    connect(serialPort, &QSerialPort::errorOccurred, this, &SerialProcessor::processPortError);
    connect(responseTimer, &QTimer::timeout, this, &SerialProcessor::timeout);
    responseTimer->setInterval(timing.pollWait());

    qDeleteAll(shared.takeAllCommands());

    if (!serialPort->open(QIODevice::ReadWrite)) {
        reportCommunicationFailure();
        return true;
    }

    // Bytes the system received before this start (the answer to a request
    // of the port's previous user, say) would be taken for the first reply.
    serialPort->clear(QSerialPort::Input);
    pacing.attach(serialPort, [this] { replyDue(); });
    responseTimer->start();
    state = DeviceScan;
    const ScanStep::Start run = scan.startRun();
    probes.setOff(run == ScanStep::Start::Given);
    const OwnExchanges::Polls ownPolls = shared.takeOwnExchanges();
    own.begin(run == ScanStep::Start::Given ? ownPolls : OwnExchanges::Polls::Off, shared.deviceList());
    waitingForCommands = false;
    if (run != ScanStep::Start::Scan) {
        // The next step polls the list; with a quick start the scan follows.
        poll.cycleDue();
        emit pxuListInitializationStateChange(true);
    }
    if (run == ScanStep::Start::Given) {
        emit pxuListInitializationStateChange(false);
        emit scanSettled(shared.deviceList(), QStringList());
    }
    processState();
    return true;
}

void SerialProcessor::stop()
{
    pacing.settle();
    awaitAnswerUnderWay();
    if (responseTimer)
        responseTimer->stop();
    exchange.interrupt();
    if (serialPort)
        serialPort->close();
    emit stopped();
    // Publishes this run to the next start() or the destructor (see there).
    shared.synchronize();
}

void SerialProcessor::awaitAnswerUnderWay()
{
    if (!serialPort || !responseTimer || !responseTimer->isActive())
        return;
    // Taken there rather than through readData: nothing may be sent after it.
    disconnect(serialPort, &QSerialPort::readyRead, this, &SerialProcessor::readData);
    exchange.awaitAnswer(responseTimer->remainingTime(), damagedLine);
}

void SerialProcessor::processState()
{
    responseTimer->setInterval(timing.pollWait());

    switch (state) {
    case DeviceScan: {
        if (own.active()) {
            takeOwnStep();
            return;
        }
        const ScanStep::Step step = scan.next();
        if (step.kind == ScanStep::Kind::Idle) {
            exchange.publish();
            emit stopped();
            responseTimer->stop();
            return;
        }
        if (step.kind == ScanStep::Kind::Poll) {
            state = PollStatus;
            processState();
            return;
        }

        // A missed probe hides a PXU only until background discovery finds
        // it, while a command answered late goes out twice: the scan may be
        // compressed further.
        responseTimer->setInterval(timing.scanProbeWait(step.longWait));
        responseTimer->start();
        if (step.kind == ScanStep::Kind::Begin)
            emit pxuListInitializationStateChange(true);
        else
            emit pxuListInitializationProgress(step.checked, step.found);

        currentDeviceId = step.address;
        if (step.kind == ScanStep::Kind::End) {
            // FD has been probed; polling starts (or goes on) when the timer fires next.
            QStringList list;
            if (!step.alongside) {
                deviceIndex = 0;
                poll.cycleDue();
            } else if (scan.dropUnconfirmed(&deviceIndex, &list)) {
                emit deviceListChanged(list);
            }
            emit pxuListInitializationStateChange(false);
            announceSettledScan();
            return;
        }
        sendCommand(PollCommand(currentDeviceId));
        break;
    }
    case PollStatus: {
        ++deviceIndex;
        bool newCycle = false;
        if (!shared.pollCheck(deviceIndex, &newCycle)) {
            state = DeviceScan;
            processState();
            return;
        }
        if (probes.dueBeforeChain(scan.running())) {
            // Between two chains: one background probe first, then this step again.
            --deviceIndex;
            sendDiscoveryProbe();
            return;
        }
        if (newCycle)
            deviceIndex = 0;
        poll.beginPxu(newCycle);
        currentDeviceId = shared.pollTarget(&deviceIndex);
        responseTimer->start();
        sendCommand(ExecuteCommand(currentDeviceId, PxuCommandNumber::ReadStatus));
        break;
    }
    case PollName:
        responseTimer->start();
        sendCommand(RequestCommand(currentDeviceId, PxuCommandNumber::ReadName));
        break;
    case PollSettings:
        responseTimer->start();
        sendCommand(ExecuteCommand(currentDeviceId, PxuCommandNumber::ReadSettings));
        break;
    case ExternalCommand: {
        QByteArray commandText;
        if (!commands.begin(&commandText)) {
            state = DeviceScan;
            processState();
            return;
        }
        sendTimed(commandText);
        break;
    }
    case DiscoveryProbe:
        sendDiscoveryProbe();
        break;
    case DiscoveryConfirm:
        sendDiscoveryConfirmation();
        break;
    default:
        break;
    }
}

void SerialProcessor::sendCommand(const ISerialCommand &command)
{
    exchange.expect(command.getCommand());
    sendSerialData(FrameCodec::createCommand(command.getCommand()));
}

void SerialProcessor::sendDiscoveryProbe()
{
    const DiscoveryPlanner::Probe discoveryProbe = probes.next();
    if (discoveryProbe.address.isEmpty()) {
        state = PollStatus;
        processState();
        return;
    }
    state = DiscoveryProbe;
    currentDeviceId = discoveryProbe.address;
    sendTimed(PollCommand(discoveryProbe.address).getCommand(), &discoveryProbe);
}

void SerialProcessor::sendDiscoveryConfirmation()
{
    state = DiscoveryConfirm;
    sendTimed(ExecuteCommand(currentDeviceId, PxuCommandNumber::ReadStatus).getCommand());
}

void SerialProcessor::finishPoll()
{
    // One miss per poll, whatever step failed: a PXU counts as disconnected
    // only after that many polls in a row got no acceptable reply at all.
    scan.notePolled(currentDeviceId);
    if (poll.answered()) {
        clearDisconnectedDevice(currentDeviceId);
        announceSettledScan();
        return;
    }
    if (scan.unconfirmed(currentDeviceId))
        return;
    // A find of the scan that never answered any poll request is most likely
    // a late answer of another address: it leaves the list instead.
    QStringList list;
    const BusScan::Miss miss = scan.missOfFind(currentDeviceId, disconnects, &deviceIndex, &list);
    announceSettledScan();
    if (miss == BusScan::Miss::Drop) {
        emit scanFindDropped(currentDeviceId);
        emit deviceListChanged(list);
    } else if (miss == BusScan::Miss::NotAFind) {
        addDisconnectedDevice(currentDeviceId, poll.seconds(), poll.milliseconds());
    }
}

void SerialProcessor::announceSettledScan()
{
    QStringList unanswered;
    if (scan.takeSettled(&unanswered))
        emit scanSettled(shared.deviceList(), unanswered);
}

bool SerialProcessor::lineDamaged() const
{
    return damagedLine.isDamaged(timing.scaled(DamagedLine::MemoryMs, DamagedLine::MinimumScaledMemoryMs));
}

void SerialProcessor::replyDue()
{
    if (exchange.answerWaiting())
        readData();
}

int SerialProcessor::likelyReplyBytes() const
{
    if (state == PollName)
        return ReplyExpectation::textReplyWireBytes(rows.confirmedName(currentDeviceId).size());
    return exchange.expectation().shortestReplyWireBytes();
}

void SerialProcessor::readData()
{
    const QByteArray chunk = serialPort->readAll();
    const BusExchange::Intake intake = exchange.take(chunk, damagedLine);
    if (intake == BusExchange::Intake::Incomplete) {
        pacing.incomplete(chunk.size());
        return;
    }
    pacing.settle();
    if (intake != BusExchange::Intake::Accepted)
        return;
    responseTimer->stop();
    const QByteArray &reply = exchange.reply();
    if (state == DiscoveryProbe || state == DiscoveryConfirm) {
        // Leaves timeoutCount alone: discovery must not change how often
        // the poll requests are sent.
        QStringList joined;
        const DiscoveryProbes::Reply kind = probes.take(state == DiscoveryProbe, reply, currentDeviceId, &joined);
        exchange.clearReply();
        if (kind == DiscoveryProbes::Reply::Confirm) {
            sendDiscoveryConfirmation();
            return;
        }
        if (!joined.isEmpty())
            emit deviceListChanged(joined);
        state = PollStatus;
        processState();
        return;
    }
    timeoutCount = 0;
    // Whatever a find of the scan answers makes it a PXU: it is kept, and
    // shown as Disconnected if its status replies stay away.
    if (state == PollStatus || state == PollName || state == PollSettings) {
        const QStringList shown = scan.noteAnswered(currentDeviceId);
        if (!shown.isEmpty())
            emit deviceListChanged(shown);
    }

    switch (state) {
    case DeviceScan:
        scan.answered(currentDeviceId);
        break;
    case PollStatus:
        state = PollName;
        if (poll.takeStatus(reply)) {
            clearDisconnectedDevice(currentDeviceId);
            if (exchange.recording().isRecording()) {
                bool stateChange = false;
                const int mask = rows.statusMask(currentDeviceId, poll.status().status, poll.seconds(),
                                                 poll.milliseconds(), lineDamaged(), &stateChange);
                exchange.recording().setUnconfirmed(mask != 0, stateChange);
            }
        } else {
            settingsStepOrEnd();
        }
        break;
    case PollName: {
        settingsStepOrEnd();
        const PxuTextReply name = decodeTextReply(reply);
        const QString deviceName = name.valid ? name.text : QString();
        if (poll.status().valid) {
            handleGeneralInformationEmit(currentDeviceId, deviceName, poll.status().status, poll.seconds(),
                                         poll.milliseconds());
        }
        break;
    }
    case PollSettings: {
        state = ExternalCommand;
        // Settings alone do not make a poll answered: a PXU whose status
        // replies all fail gives no rows and must show as Disconnected.
        rows.takeSettings(currentDeviceId, reply);
        finishPoll();
        break;
    }
    case ExternalCommand: {
        // On a damaged line a settings read is handed on only when two reads agree.
        const bool settingsRead = exchange.expectation().kind() == ReplyExpectation::Kind::Settings;
        if (commands.finish(reply, settingsRead, settingsRead && lineDamaged()) == QueuedCommands::Outcome::SendAgain) {
            exchange.recording().setUnconfirmed();
            exchange.clearReply();
            timeoutCount = 0;
            responseTimer->start();
            retrySendSerialData();
            return;
        }
        state = DeviceScan;
        break;
    }
    default:
        break;
    }

    exchange.clearReply();
    processState();
}

void SerialProcessor::timeout()
{
    // On a busy machine this thread may wake after the answer has arrived:
    // an answer already waiting in the port came in time.
    pacing.settle();
    const quint64 acceptedBefore = exchange.acceptedCount();
    if (exchange.answerWaiting())
        readData();
    if (exchange.acceptedCount() != acceptedBefore)
        return;
    // A garbled window may hide a PXU: its address is probed again.
    if (state == DeviceScan && exchange.heardSinceSend())
        scan.garbled();
    // What came short of a whole answer is no answer: no wait for the rest.
    pacing.settle();
    exchange.clearReply();
    exchange.endUnanswered();
    const OnTimeout next = EngineStep::afterTimeout(state, timeoutCount + 1);
    if (next == OnTimeout::Discovery) {
        // Nobody there; polling goes on as if the probe had not been sent.
        probes.missed(currentDeviceId);
        state = PollStatus;
        processState();
        return;
    }
    ++timeoutCount;

    switch (next) {
    case OnTimeout::Retry:
        retrySendSerialData();
        return;
    case OnTimeout::SkipName:
        // The status came: the PXU is there and its rows are fresh; the
        // name shown is the last one known, marked unconfirmed.
        if (poll.status().valid) {
            rowSource = PollRows::Source::NameUnanswered;
            handleGeneralInformationEmit(currentDeviceId, rows.confirmedName(currentDeviceId), poll.status().status,
                                         poll.seconds(), poll.milliseconds());
            rowSource = PollRows::Source::Reply;
        }
        settingsStepOrEnd();
        break;
    case OnTimeout::SkipStatus:
        settingsStepOrEnd();
        break;
    case OnTimeout::EndPoll:
        state = ExternalCommand;
        finishPoll();
        break;
    case OnTimeout::DropCommand:
        commands.giveUp();
        state = DeviceScan;
        break;
    case OnTimeout::Proceed:
    case OnTimeout::Discovery:
        break;
    }
    processState();
}

void SerialProcessor::sendSerialData(QByteArray data)
{
    const bool opensCycle = poll.takeCycleStart() && state == PollStatus;
    exchange.send(data, EngineStep::purpose(state), opensCycle);
    pacing.requestSent(exchange.replyExpected() ? likelyReplyBytes() : 0);
}

void SerialProcessor::retrySendSerialData()
{
    sendSerialData(exchange.repeatLast());
}

void SerialProcessor::initializeVariables()
{
    state = DeviceScan;
    disconnects.clear();
    deviceIndex = 0;
    currentDeviceId.clear();
    poll.restart();
    discovery.restart();
    rows.clear();
    damagedLine.clear();
    scan.restart();
    shared.resetRun();
}

void SerialProcessor::handleGeneralInformationEmit(QString hexId, QString deviceName, PxuStatus pxuStatus,
                                                   QString timestampSeconds, QString timestampMiliseconds)
{
    PollRows::Sample sample =
        rows.build(hexId, deviceName, pxuStatus, timestampSeconds, timestampMiliseconds, rowSource, lineDamaged());
    if (sample.unconfirmed != 0)
        exchange.recording().setUnconfirmed(true, sample.stateUnconfirmed);
    if (scan.unconfirmed(hexId))
        sample.markPxuUnconfirmed();
    if (own.active() && rowSource == PollRows::Source::Reply && sample.unconfirmed == 0)
        own.noteConfirmedRows(hexId);

    emit unconfirmedRowsUpdated(hexId, sample.unconfirmed);
    emit generalInformationUpdated(hexId, sample.rows, rowSource != PollRows::Source::Disconnected);

    if (sample.announcesState && shared.updateDeviceState(hexId, sample.effective))
        emit pxuStateUpdated(hexId, sample.effective);
}

void SerialProcessor::addDisconnectedDevice(QString hexId, QString timestampSeconds, QString timestampMiliseconds)
{
    if (serialPort && BusPort::breaksLink(serialPort->error())) {
        reportCommunicationFailure();
        disconnects.forgetAnnouncements();
        return;
    }
    if (hexId.isEmpty())
        return;

    const DisconnectTracker::Miss miss = disconnects.countMiss(hexId);
    if (!miss.disconnected)
        return;
    if (miss.announce)
        emit pxuDisconnected(hexId);
    rowSource = PollRows::Source::Disconnected;
    handleGeneralInformationEmit(hexId, tr("Disconnected"), DisconnectTracker::disconnectedStatus(), timestampSeconds,
                                 timestampMiliseconds);
    rowSource = PollRows::Source::Reply;
}

void SerialProcessor::processPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !BusPort::isFatal(error))
        return;
    // Open failures are reported by start(); here only a port that was
    // working. Closing it at once ends Qt's repeated ReadError reports.
    if (!serialPort || !serialPort->isOpen())
        return;
    responseTimer->stop();
    pacing.settle();
    serialPort->close();
    reportCommunicationFailure();
}

void SerialProcessor::reportCommunicationFailure()
{
    if (failureReported)
        return;
    failureReported = true;
    emit communicationFailed();
}
