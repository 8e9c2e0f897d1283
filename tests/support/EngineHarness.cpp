/*
 * Drives a SerialProcessor through an EngineOwner and turns its signals into lists that a test can
 * inspect afterwards. The constructor sets the port and time scale and connects the recorders
 * before anything runs, so no early signal is missed. The start functions differ in where the port
 * and devices come from, but those that wait do so by watching the recorded lists fill. Old
 * records satisfy such a wait at once, so clearRecords() belongs before a second run.
 */
#include "EngineHarness.h"

#include "SimulatorFixture.h"

#include <QDebug>

EngineHarness::EngineHarness(const QString &portName, double timeScale)
    : engineOwner(new EngineOwner(this))
{
    engineOwner->usePort(portName);
    engineOwner->setTimeScaleForTesting(timeScale);

    SerialProcessor *p = engineOwner->engine();
    // The mask arrives separately from the rows it describes, so it is parked by id until
    // recordRows() takes it.
    connect(p, &SerialProcessor::unconfirmedRowsUpdated, this,
            [this](QString id, int mask) { pendingUnconfirmed.insert(id, mask); });
    connect(p, &SerialProcessor::generalInformationUpdated, this, &EngineHarness::recordRows);
    connect(p, &SerialProcessor::pxuStateUpdated, this, &EngineHarness::recordState);
    connect(p, &SerialProcessor::pxuDisconnected, this, [this](QString id) { disconnections << id; });
    connect(p, &SerialProcessor::pxuListInitializationStateChange, this,
            [this](bool on) { initializationChanges << on; });
    connect(p, &SerialProcessor::pxuListInitializationProgress, this,
            [this](int checked, int found) { progress << qMakePair(checked, found); });
    // Both lists grow together: the same index in settledScans and unansweredFinds refers to the
    // same scan.
    connect(p, &SerialProcessor::scanSettled, this, [this](QStringList found, QStringList unanswered) {
        settledScans << found;
        unansweredFinds << unanswered;
    });
    connect(p, &SerialProcessor::scanFindDropped, this, [this](QString id) { droppedFinds << id; });
    connect(p, &SerialProcessor::externalCommandsInQueueUpdated, this, [this](int n) { queueCounts << n; });
    connect(p, &SerialProcessor::communicationFailed, this, [this] { ++failures; });
    connect(p, &SerialProcessor::stopped, this, [this] { ++stops; });
}

EngineHarness::~EngineHarness()
{
    // Ends the engine while the record lists still exist, before the members are destroyed.
    stop();
}

SerialProcessor &EngineHarness::engine()
{
    return *engineOwner->engine();
}

void EngineHarness::start()
{
    engineOwner->start();
}

bool EngineHarness::startAndWaitForScan(const QString &port, int scanWaitMs)
{
    engineOwner->usePort(port);
    start();
    // A find shows once it has answered a poll: the scan's result is complete then.
    return SimulatorFixture::waitUntil([this] { return !settledScans.isEmpty(); }, scanWaitMs);
}

bool EngineHarness::startListed(SimulatorFixture &sim, int waitMs)
{
    // The device list has to be in place before the engine starts, since the start is what makes
    // use of it.
    engine().setInitialDevices(sim.bus().addresses());
    return startAndWaitForScan(sim.slavePath(), waitMs);
}

bool EngineHarness::stop(int timeoutMs)
{
    return engineOwner->stop(timeoutMs);
}

bool EngineHarness::isRunning() const
{
    return engineOwner->isRunning();
}

QThread &EngineHarness::engineThread()
{
    return *engineOwner->engineThread();
}

void EngineHarness::clearRecords()
{
    rows.clear();
    states.clear();
    rowsBeforeState.clear();
    disconnections.clear();
    initializationChanges.clear();
    progress.clear();
    settledScans.clear();
    unansweredFinds.clear();
    droppedFinds.clear();
    queueCounts.clear();
    failures = 0;
    stops = 0;
}

// Returns one entry per update of this PXU, in order of arrival, and an empty list if there was
// none.
QList<QList<QStringList>> EngineHarness::rowsOf(const QString &hexId) const
{
    QList<QList<QStringList>> out;
    for (const Rows &r : rows) {
        if (r.hexId == hexId)
            out << r.dataList;
    }
    return out;
}

void EngineHarness::recordRows(QString hexId, QList<QStringList> dataList, bool answered)
{
    // take() removes the mask, so it applies to one update only; without a parked mask the value
    // is 0 and every row counts as confirmed. A mask of 4 has bit 2 set, so confirmed(2) is false
    // and confirmed(1) is true.
    rows << Rows{hexId, dataList, pendingUnconfirmed.take(hexId), answered};
}

void EngineHarness::recordState(QString hexId, PxuState state)
{
    states << qMakePair(hexId, state);
    // Keeps the order between two separate lists. A value of 3 means that rows[0] to rows[2] came
    // before this state and rows[3], if present, came after it.
    rowsBeforeState << rows.size();
}

bool EngineHarness::startOn(SimulatorFixture &sim, const QString &scenario, int scanWaitMs)
{
    if (!sim.start(scenario)) {
        qWarning() << sim.errorString();
        return false;
    }
    engineOwner->usePort(sim.slavePath());
    start();
    // Waits for two initialization changes as well as the settled scan, so a test finds both kinds
    // of record filled in.
    return SimulatorFixture::waitUntil([this] { return initializationChanges.size() >= 2 && !settledScans.isEmpty(); },
                                       scanWaitMs);
}
