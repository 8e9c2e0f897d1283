#include "EngineOwner.h"

#include "BuiltInSimulator.h"
#include "SerialProcessor.h"

#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <climits>

EngineOwner::EngineOwner(QObject *parent)
    : QObject(parent)
    , processor(new SerialProcessor)
    , thread(new QThread)
{
    processor->moveToThread(thread);
    connect(thread, &QThread::started, processor, &SerialProcessor::start);
    connect(thread, &QThread::finished, processor, &SerialProcessor::stop);
    // Queued: runs after the run's stopped(), which the engine posted first.
    connect(thread, &QThread::finished, this, &EngineOwner::runEnded, Qt::QueuedConnection);

    // Made before any owner's own connections, so the owner has taken a
    // sample or a failure into account before anyone else hears of it.
    connect(processor, &SerialProcessor::generalInformationUpdated, this, &EngineOwner::noteData);
    connect(processor, &SerialProcessor::communicationFailed, this, &EngineOwner::notePortFailure);
    // Any word of a scan means this run had the port open.
    connect(processor, &SerialProcessor::pxuListInitializationStateChange, this, [this]() { portOpened = true; });
    connect(processor, &SerialProcessor::pxuListInitializationProgress, this, [this]() { portOpened = true; });

    reconnectTimer = new QTimer(this);
    reconnectTimer->setObjectName(QStringLiteral("reconnectTimer")); // tests count its tries
    reconnectTimer->setSingleShot(true);
    reconnectTimer->setInterval(ReconnectIntervalMs);
    connect(reconnectTimer, &QTimer::timeout, this, &EngineOwner::restart);
    // An unplugged adapter's node vanishes; a pty or a driver may not report
    // that as a port error, so the owner also looks for the node itself.
    portWatchTimer = new QTimer(this);
    portWatchTimer->setInterval(ReconnectIntervalMs);
    connect(portWatchTimer, &QTimer::timeout, this, &EngineOwner::checkPortPresent);
}

EngineOwner::~EngineOwner()
{
    // Deleted here rather than with deleteLater: after the event loop has
    // ended nothing would run that deletion, and the engine must not
    // outlive the port it polls (nor the simulated bus).
    stop();
    delete processor;
    delete thread;
}

void EngineOwner::usePort(const QString &port)
{
    if (port != enginePort)
        portChanged = true;
    enginePort = port;
    processor->setComPort(port);
}

bool EngineOwner::useSimulator(const QString &scenario, QString *error)
{
    simulator = std::make_unique<BuiltInSimulator>();
    const bool started = simulator->start(scenario);
    if (!started && error)
        *error = simulator->errorString();
    // Empty when the simulator could not start: the engine then reports the failure.
    usePort(simulator->slavePath());
    return started;
}

void EngineOwner::useSimulatedBus()
{
    if (!simulator)
        simulator = std::make_unique<BuiltInSimulator>();
    if (!simulator->isRunning())
        simulator->start(QString());
    usePort(simulator->slavePath());
}

void EngineOwner::setTimeScaleForTesting(double factor)
{
    processor->setTimeScaleForTesting(factor);
}

bool EngineOwner::isRunning() const
{
    return thread->isRunning();
}

void EngineOwner::start()
{
    // A start while the last run is still ending is taken up by runEnded().
    wanted = true;
    if (!thread->isRunning())
        startRun();
}

void EngineOwner::requestStop()
{
    wanted = false;
    reconnecting = false;
    reconnectTimer->stop();
    portWatchTimer->stop();
    endRun();
}

bool EngineOwner::stop(int timeoutMs)
{
    requestStop();
    // Always waits: a thread already ending (isRunning() is false while it
    // emits finished() and the engine closes the port) must have ended
    // before anyone may delete the engine; a thread not running returns at once.
    return thread->wait(timeoutMs < 0 ? ULONG_MAX : static_cast<unsigned long>(timeoutMs));
}

void EngineOwner::restart()
{
    if (!wanted)
        return;
    if (thread->isRunning())
        endRun(); // runEnded() starts it again
    else
        startRun();
}

void EngineOwner::startRun()
{
    emit runStarting();
    runEnding = false;
    dataFlowing = false;
    portOpened = false;
    if (reconnectEnabled)
        portWatchTimer->start();
    // Asked only now: a reload asked while the old run still ran could be
    // taken by that run, and the new port would be polled for the old PXUs.
    if (portChanged) {
        portChanged = false;
        processor->requestDeviceListReload();
    }
    thread->start(QThread::InheritPriority);
}

void EngineOwner::endRun()
{
    // What the engine sent before it saw the quit is still queued for this
    // thread; it belongs to the run that ends and must not count as data.
    runEnding = true;
    thread->quit();
}

void EngineOwner::runEnded()
{
    // While a reconnect waits, its timer starts the next try.
    if (reconnectTimer->isActive())
        return;
    if (!wanted || thread->isRunning()) {
        // finished() is emitted just before the thread stops counting as running.
        if (wanted)
            QTimer::singleShot(1, this, &EngineOwner::runEnded);
        return;
    }
    startRun();
}

void EngineOwner::noteData()
{
    if (dataFlowing || runEnding)
        return;
    dataFlowing = true;
    portOpened = true;
    if (reconnecting) {
        reconnecting = false;
        emit connectionRestored();
    }
    emit busAlive();
}

void EngineOwner::notePortFailure()
{
    if (reconnectEnabled && (portOpened || reconnecting)) {
        // The port went away under a working bus (an adapter pulled, the
        // bus stopped): the same port is tried again.
        if (!reconnecting) {
            reconnecting = true;
            emit connectionLost();
        }
        dataFlowing = false;
        // The run on the vanished port ends now, so no stale poll goes out.
        endRun();
        reconnectTimer->start();
        return;
    }
    emit communicationFailed();
}

void EngineOwner::checkPortPresent()
{
    if (!wanted || reconnecting || enginePort.isEmpty())
        return;
    const QString path = enginePort.startsWith(QLatin1Char('/')) ? enginePort : QStringLiteral("/dev/") + enginePort;
    if (!QFileInfo::exists(path))
        notePortFailure();
}
