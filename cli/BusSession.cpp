/*
 * Passes the signals of the engine and its owner on to the commands, and turns two of them into
 * events that come at most once per run: the end of the first scan and the failure of the port.
 * The bus is chosen first, then start() runs the engine. The flags behind this are set once and
 * never cleared.
 */
#include "BusSession.h"

#include "EngineOwner.h"
#include "PortFailureText.h"
#include "SerialProcessor.h"

BusSession::BusSession(QObject *parent)
    : QObject(parent)
    , owner(std::make_unique<EngineOwner>())
{
    // The engine exists before its thread is started, so these connections are in place when the
    // first scan begins.
    SerialProcessor *serialProcessor = owner->engine();
    connect(serialProcessor, &SerialProcessor::pxuListInitializationStateChange, this, &BusSession::onScanState);
    connect(serialProcessor, &SerialProcessor::scanSettled, this, &BusSession::onScanSettled);
    connect(serialProcessor, &SerialProcessor::scanFindDropped, this, &BusSession::scanFindDropped);
    connect(serialProcessor, &SerialProcessor::unconfirmedRowsUpdated, this, &BusSession::unconfirmedRows);
    connect(serialProcessor, &SerialProcessor::deviceListChanged, this, &BusSession::deviceListChanged);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, this, &BusSession::rows);
    connect(serialProcessor, &SerialProcessor::externalCommandsInQueueUpdated, this,
            &BusSession::externalCommandsQueued);
    connect(serialProcessor, &SerialProcessor::pxuDisconnected, this, &BusSession::pxuDisconnected);
    connect(owner.get(), &EngineOwner::communicationFailed, this, &BusSession::onCommunicationFailed);
    connect(owner.get(), &EngineOwner::connectionLost, this, &BusSession::connectionLost);
    connect(owner.get(), &EngineOwner::connectionRestored, this, &BusSession::connectionRestored);
}

// The owner stops the engine thread (closing the port) before it deletes the engine.
BusSession::~BusSession() = default;

SerialProcessor *BusSession::engine() const
{
    return owner->engine();
}

bool BusSession::usePort(const QString &portName)
{
    port = portName;
    owner->usePort(port);
    return true;
}

bool BusSession::useSimulator(const QString &scenario, QString *error)
{
    if (!owner->useSimulator(scenario, error))
        return false;
    port = owner->port();
    return true;
}

void BusSession::setReconnectEnabled(bool enabled)
{
    owner->setReconnectEnabled(enabled);
}

void BusSession::setTimeScaleForTesting(double factor)
{
    owner->setTimeScaleForTesting(factor);
}

void BusSession::start(const QStringList &given)
{
    // Has to come before the owner starts the thread, as the list decides whether the engine scans
    // or polls at once.
    owner->engine()->setInitialDevices(given);
    owner->start();
}

void BusSession::stop()
{
    owner->stop();
}

void BusSession::onScanState(bool initializing)
{
    if (initializing)
        scanStarted = true;
}

void BusSession::onScanSettled(const QStringList &found, const QStringList &unanswered)
{
    // A settling before a scan was seen, or after one was reported, is dropped: with two scans in
    // a run only the first emits scanFinished.
    if (!scanStarted || scanned)
        return;
    // Set before the signals, so scanDone() is already true in their slots.
    scanned = true;
    if (!unanswered.isEmpty())
        emit findsUnanswered(unanswered);
    emit scanFinished(found);
}

void BusSession::onCommunicationFailed()
{
    if (failed)
        return;
    failed = true;
    emit portFailed(PortFailureText::describe(port, scanStarted));
}
