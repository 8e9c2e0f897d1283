/*
 * Runs a SerialProcessor on its own thread and records what it signals, for a test to look at
 * afterwards. The constructor connects everything, startOn points the engine at a simulated bus
 * and waits for its first scan, and stop ends the thread. The signals cross from the engine's
 * thread to the harness's, so the records grow only while the harness's thread runs its event
 * loop.
 */
#include "EngineHarness.h"

#include "SimulatorFixture.h"

#include <QDebug>

EngineHarness::EngineHarness(const QString &portName, double timeScale)
    : processor(std::make_unique<SerialProcessor>())
{
    processor->setComPort(portName);
    processor->setTimeScaleForTesting(timeScale);
    processor->moveToThread(&thread);
    connect(&thread, &QThread::started, processor.get(), &SerialProcessor::start);
    // The ending thread emits finished itself, so the engine's stop still runs on that thread,
    // before the wait in the harness's stop returns.
    connect(&thread, &QThread::finished, processor.get(), &SerialProcessor::stop);

    SerialProcessor *p = processor.get();
    connect(p, &SerialProcessor::unconfirmedRowsUpdated, this,
            [this](QString id, int mask) { pendingUnconfirmed.insert(id, mask); });
    connect(p, &SerialProcessor::generalInformationUpdated, this, &EngineHarness::recordRows);
    connect(p, &SerialProcessor::pxuStateUpdated, this, &EngineHarness::recordState);
    connect(p, &SerialProcessor::pxuDisconnected, this, [this](QString id) { disconnections << id; });
    connect(p, &SerialProcessor::pxuListInitializationStateChange, this,
            [this](bool on) { initializationChanges << on; });
    connect(p, &SerialProcessor::pxuListInitializationProgress, this,
            [this](int checked, int found) { progress << qMakePair(checked, found); });
    connect(p, &SerialProcessor::externalCommandsInQueueUpdated, this, [this](int n) { queueCounts << n; });
    connect(p, &SerialProcessor::communicationFailed, this, [this] { ++failures; });
    connect(p, &SerialProcessor::stopped, this, [this] { ++stops; });
}

EngineHarness::~EngineHarness()
{
    stop();
}

void EngineHarness::start()
{
    thread.start();
}

bool EngineHarness::stop(int timeoutMs)
{
    if (!thread.isRunning())
        return true;
    thread.quit();
    return thread.wait(timeoutMs);
}

void EngineHarness::clearRecords()
{
    rows.clear();
    states.clear();
    rowsBeforeState.clear();
    disconnections.clear();
    initializationChanges.clear();
    progress.clear();
    queueCounts.clear();
    failures = 0;
    stops = 0;
}

QList<QList<QStringList>> EngineHarness::rowsOf(const QString &hexId) const
{
    QList<QList<QStringList>> out;
    for (const Rows &r : rows) {
        if (r.hexId == hexId)
            out << r.dataList;
    }
    return out;
}

void EngineHarness::recordRows(QString hexId, QList<QStringList> dataList)
{
    // take also removes the mask, so it counts for one row update; an update with no mask before
    // it gets 0.
    rows << Rows{hexId, dataList, pendingUnconfirmed.take(hexId)};
}

void EngineHarness::recordState(QString hexId, PxuState state)
{
    states << qMakePair(hexId, state);
    // Keeps the order between the two lists: a state that came after two row updates stores 2.
    rowsBeforeState << rows.size();
}

bool EngineHarness::startOn(SimulatorFixture &sim, const QString &scenario, int scanWaitMs)
{
    if (!sim.start(scenario)) {
        qWarning() << sim.errorString();
        return false;
    }
    engine().setComPort(sim.slavePath());
    start();
    // The flag goes on and then off again, so two changes mean one whole scan.
    return SimulatorFixture::waitUntil([this] { return initializationChanges.size() >= 2; }, scanWaitMs);
}
