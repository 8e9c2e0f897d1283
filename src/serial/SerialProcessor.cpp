#include "SerialProcessor.h"

#include "BusPort.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "ISerialCommand.h"
#include "PollCommand.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "PxuRowBuilder.h"
#include "RequestCommand.h"
#include "UnconfirmedRows.h"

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
        discovery.setProbeWait(wait);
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
    responseTimer->start();
    state = DeviceScan;
    discoveryOff = shared.takeInitialDevices();
    if (discoveryOff) {
        // What the end of a scan sets up; the next step polls the list.
        scan.forgetFinds();
        poll.cycleDue();
        discovery.scanEnded();
        emit pxuListInitializationStateChange(true);
        emit pxuListInitializationStateChange(false);
    }
    processState();
    return true;
}

void SerialProcessor::stop()
{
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
    // An answer still on its way would reach the port's next user (the next
    // pxu-cli run, a restart) as the reply to its first request and make the
    // line look damaged there. A PXU that answers is done within its reply's
    // wire time; one that does not costs at most a short answer's wait.
    if (!serialPort || !responseTimer || !responseTimer->isActive())
        return;
    const int limitMs =
        qMin(responseTimer->remainingTime(),
             EngineTiming::ShortAnswerMs + ReplyExpectation::wireMilliseconds(exchange.expectation().replyWireBytes()));
    // Taken there rather than through readData: nothing may be sent after it.
    disconnect(serialPort, &QSerialPort::readyRead, this, &SerialProcessor::readData);
    exchange.awaitAnswer(limitMs, damagedLine);
}

void SerialProcessor::processState()
{
    responseTimer->setInterval(timing.pollWait());

    switch (state) {
    case DeviceScan: {
        bool reload = false;
        bool empty = false;
        shared.scanCheck(&reload, &empty);
        if (!reload && !scan.running()) {
            if (empty) {
                exchange.publish();
                emit stopped();
                responseTimer->stop();
                return;
            }
            state = PollStatus;
            processState();
            return;
        }

        // A missed probe hides a PXU only until background discovery finds
        // it, while a command answered late goes out twice: the scan may be
        // compressed further.
        responseTimer->setInterval(timing.scanProbeWait());
        responseTimer->start();

        if (!scan.running()) {
            scan.begin();
            shared.beginScan();
            discovery.scanBegins();
            emit pxuListInitializationStateChange(true);
        } else {
            emit pxuListInitializationProgress(scan.probed(), deviceCount());
        }

        currentDeviceId = scan.nextAddress();
        if (currentDeviceId.isEmpty()) {
            // FD has been probed; polling starts when the timer fires next.
            deviceIndex = 0;
            poll.cycleDue();
            discovery.scanEnded();
            discovery.addSeenBefore(shared.rememberedDevices());
            emit pxuListInitializationStateChange(false);
            return;
        }
        sendCommand(PollCommand(currentDeviceId));
        break;
    }
    case PollStatus: {
        ++deviceIndex;
        QString focus;
        bool newCycle = false;
        if (!shared.pollCheck(deviceIndex, &focus, &newCycle)) {
            state = DeviceScan;
            processState();
            return;
        }
        if (newCycle && !discovery.doneAtBoundary() && discoveryDue()) {
            // Between two cycles: one background probe first, then this step again.
            --deviceIndex;
            discovery.setDoneAtBoundary(true);
            sendDiscoveryProbe();
            return;
        }
        discovery.setDoneAtBoundary(false);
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

bool SerialProcessor::discoveryDue() const
{
    // The list is full at 254.
    return !discoveryOff && discovery.due(scan.running(), timing.scaled(discovery.interval()))
           && shared.discoveryAllowed(PxuAddress::LastDeviceAddress);
}

void SerialProcessor::sendDiscoveryProbe()
{
    const DiscoveryPlanner::Probe discoveryProbe = discovery.next(shared.deviceList());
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

void SerialProcessor::addDiscoveredDevice(const QString &hexId)
{
    const QStringList list = shared.insertDiscovered(hexId);
    if (!list.isEmpty())
        emit deviceListChanged(list);
}

void SerialProcessor::finishPoll()
{
    // One miss per poll, whatever step failed: a PXU counts as disconnected
    // only after that many polls in a row got no acceptable reply at all.
    if (poll.answered()) {
        clearDisconnectedDevice(currentDeviceId);
    } else if (!dropUnansweredFind(currentDeviceId)) {
        addDisconnectedDevice(currentDeviceId, poll.seconds(), poll.milliseconds());
    }
}

bool SerialProcessor::dropUnansweredFind(const QString &hexId)
{
    const BusScan::Miss miss = scan.missOfFind(hexId, disconnects);
    if (miss != BusScan::Miss::Drop)
        return miss == BusScan::Miss::Counted;
    const QStringList list = shared.dropFound(hexId, &deviceIndex);
    discovery.noteDroppedFind(hexId);
    emit deviceListChanged(list);
    return true;
}

bool SerialProcessor::lineDamaged() const
{
    return damagedLine.isDamaged(timing.scaled(DamagedLine::MemoryMs, DamagedLine::MinimumScaledMemoryMs));
}

bool SerialProcessor::holdSettingsReadForConfirmation(const QByteArray &reply)
{
    const bool settingsRead = exchange.expectation().kind() == ReplyExpectation::Kind::Settings;
    const DamagedLine::Verdict verdict = commands.judge(reply, settingsRead, settingsRead && lineDamaged());
    if (verdict == DamagedLine::Verdict::Pass)
        return false;
    if (verdict == DamagedLine::Verdict::GiveUp) {
        // No two reads agreed: given up like an unanswered command.
        state = DeviceScan;
        finishHeadCommand(QByteArray());
        exchange.clearReply();
        processState();
        return true;
    }
    exchange.recording().setUnconfirmed();
    exchange.clearReply();
    timeoutCount = 0;
    responseTimer->start();
    retrySendSerialData();
    return true;
}

void SerialProcessor::readData()
{
    if (exchange.take(serialPort->readAll(), damagedLine) != BusExchange::Intake::Accepted)
        return;
    responseTimer->stop();
    const QByteArray &reply = exchange.reply();
    if (state == DiscoveryProbe || state == DiscoveryConfirm) {
        // Leaves timeoutCount alone: discovery must not change how often
        // the poll requests are sent. A lone ACK may be a late answer to an
        // earlier command, so only a reply that names the address counts.
        const bool loneAck = reply.size() == 1;
        exchange.clearReply();
        if (state == DiscoveryProbe && loneAck) {
            sendDiscoveryConfirmation();
            return;
        }
        discovery.noteResult(currentDeviceId, true);
        addDiscoveredDevice(currentDeviceId);
        state = PollStatus;
        processState();
        return;
    }
    timeoutCount = 0;
    // Whatever a find of the scan answers makes it a PXU: it is kept, and
    // shown as Disconnected if its status replies stay away.
    if (state == PollStatus || state == PollName || state == PollSettings)
        scan.noteAnswered(currentDeviceId);

    switch (state) {
    case DeviceScan:
        if (scan.running()) {
            shared.addFound(currentDeviceId);
            scan.noteFind(currentDeviceId);
        }
        break;
    case PollStatus:
        state = PollName;
        if (poll.takeStatus(reply)) {
            clearDisconnectedDevice(currentDeviceId);
            if (exchange.recording().isRecording()) {
                const QList<QStringList> rows =
                    PxuRowBuilder::build(currentDeviceId, QString(), poll.status().status, poll.seconds(),
                                         poll.milliseconds(), compliance.needsCheck(currentDeviceId));
                // The name comes with the next reply.
                const int mask =
                    rowConfirmation.peek(currentDeviceId, rows, lineDamaged()) & ~(1 << PxuDataRows::NameRow);
                exchange.recording().setUnconfirmed(mask != 0);
            }
        } else {
            state = PollSettings;
        }
        break;
    case PollName: {
        state = PollSettings;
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
        const PxuSettingsReply settings = decodeSettingsReply(reply);
        if (settings.valid)
            compliance.take(currentDeviceId, settingsCompliant(settings.settings));
        finishPoll();
        break;
    }
    case ExternalCommand:
        if (holdSettingsReadForConfirmation(reply))
            return;
        state = DeviceScan;
        finishHeadCommand(reply);
        break;
    default:
        break;
    }

    exchange.clearReply();
    processState();
}

void SerialProcessor::finishHeadCommand(const QByteArray &response)
{
    int left = 0;
    // Deleted at the end of the scope, after the signal.
    const std::unique_ptr<ISerialCommand> head = commands.deliver(response, &left);
    if (head)
        emit externalCommandsInQueueUpdated(left);
}

void SerialProcessor::timeout()
{
    // On a busy machine this thread may wake after the answer has arrived:
    // an answer already waiting in the port came in time.
    const quint64 acceptedBefore = exchange.acceptedCount();
    if (serialPort && serialPort->isOpen()) {
        if (serialPort->bytesAvailable() > 0)
            readData();
        else
            serialPort->waitForReadyRead(0); // emits readyRead for what the system holds
    }
    if (exchange.acceptedCount() != acceptedBefore)
        return;
    exchange.clearReply();
    exchange.endUnanswered();
    const OnTimeout next = EngineStep::afterTimeout(state, timeoutCount + 1);
    if (next == OnTimeout::Discovery) {
        // Nobody there; polling goes on as if the probe had not been sent.
        discovery.noteResult(currentDeviceId, false);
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
            nameUnanswered = true;
            handleGeneralInformationEmit(currentDeviceId, rowConfirmation.confirmedName(currentDeviceId),
                                         poll.status().status, poll.seconds(), poll.milliseconds());
            nameUnanswered = false;
        }
        state = PollSettings;
        break;
    case OnTimeout::SkipStatus:
        state = PollSettings;
        break;
    case OnTimeout::EndPoll:
        state = ExternalCommand;
        finishPoll();
        break;
    case OnTimeout::DropCommand:
        finishHeadCommand(QByteArray());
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
}

void SerialProcessor::retrySendSerialData()
{
    sendSerialData(exchange.repeatLast());
}

void SerialProcessor::initializeVariables()
{
    scan.stop();
    state = DeviceScan;
    disconnects.clear();
    compliance.clear();
    deviceIndex = 0;
    currentDeviceId.clear();
    poll.restart();
    discovery.restart();
    rowConfirmation.clear();
    damagedLine.clear();
    discovery.addSeenBefore(shared.rememberedDevices());
    shared.resetRun();
}

void SerialProcessor::handleGeneralInformationEmit(QString hexId, QString deviceName, PxuStatus pxuStatus,
                                                   QString timestampSeconds, QString timestampMiliseconds)
{
    const bool settingsToCheck = compliance.needsCheck(hexId);
    const PxuState effective = PxuRowBuilder::effectiveState(pxuStatus, settingsToCheck);
    const QList<QStringList> dataList =
        PxuRowBuilder::build(hexId, deviceName, pxuStatus, timestampSeconds, timestampMiliseconds, settingsToCheck);
    // The rows of a silent PXU are the engine's own record, not a reply.
    int unconfirmed = buildingDisconnectedRows ? 0 : rowConfirmation.take(hexId, dataList, lineDamaged());
    if (nameUnanswered)
        unconfirmed = UnconfirmedRows::with(unconfirmed, PxuDataRows::NameRow);
    if (unconfirmed != 0)
        exchange.recording().setUnconfirmed();

    emit unconfirmedRowsUpdated(hexId, unconfirmed);
    emit generalInformationUpdated(hexId, dataList);

    // A state change waits until it is confirmed: one damaged reply must
    // not announce a Fault.
    if (UnconfirmedRows::contains(unconfirmed, PxuDataRows::ModeRow))
        return;
    if (shared.updateDeviceState(hexId, effective))
        emit pxuStateUpdated(hexId, effective);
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
    buildingDisconnectedRows = true;
    handleGeneralInformationEmit(hexId, tr("Disconnected"), DisconnectTracker::disconnectedStatus(), timestampSeconds,
                                 timestampMiliseconds);
    buildingDisconnectedRows = false;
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
