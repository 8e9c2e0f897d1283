#include "BusSession.h"

#include "BuiltInSimulator.h"
#include "PortFailureText.h"
#include "SerialProcessor.h"

#include <QThread>

BusSession::BusSession(QObject *parent)
    : QObject(parent)
    , serialProcessor(new SerialProcessor)
    , thread(new QThread)
{
    serialProcessor->moveToThread(thread);
    connect(thread, &QThread::started, serialProcessor, &SerialProcessor::start);
    connect(thread, &QThread::finished, serialProcessor, &SerialProcessor::stop);
    connect(serialProcessor, &SerialProcessor::pxuListInitializationStateChange, this, &BusSession::onScanState);
    connect(serialProcessor, &SerialProcessor::unconfirmedRowsUpdated, this, &BusSession::unconfirmedRows);
    connect(serialProcessor, &SerialProcessor::deviceListChanged, this, &BusSession::deviceListChanged);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, this, &BusSession::rows);
    connect(serialProcessor, &SerialProcessor::externalCommandsInQueueUpdated, this,
            &BusSession::externalCommandsQueued);
    connect(serialProcessor, &SerialProcessor::pxuDisconnected, this, &BusSession::pxuDisconnected);
    connect(serialProcessor, &SerialProcessor::communicationFailed, this, &BusSession::onCommunicationFailed);
}

BusSession::~BusSession()
{
    stop();
    // The engine is deleted only once its thread has ended.
    delete serialProcessor;
    delete thread;
}

bool BusSession::usePort(const QString &portName)
{
    port = portName;
    serialProcessor->setComPort(port);
    return true;
}

bool BusSession::useSimulator(const QString &scenario, QString *error)
{
    simulator = std::make_unique<BuiltInSimulator>();
    if (!simulator->start(scenario)) {
        *error = simulator->errorString();
        return false;
    }
    return usePort(simulator->slavePath());
}

void BusSession::setTimeScaleForTesting(double factor)
{
    serialProcessor->setTimeScaleForTesting(factor);
}

void BusSession::start()
{
    thread->start();
}

void BusSession::stop()
{
    if (!thread->isRunning())
        return;
    thread->quit();
    thread->wait();
}

void BusSession::onScanState(bool initializing)
{
    if (initializing) {
        scanStarted = true;
        return;
    }
    if (!scanStarted || scanned)
        return;
    scanned = true;
    emit scanFinished(serialProcessor->deviceList());
}

void BusSession::onCommunicationFailed()
{
    if (failed)
        return;
    failed = true;
    emit portFailed(PortFailureText::describe(port, scanStarted));
}
