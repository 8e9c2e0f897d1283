#include "ScanStep.h"

#include "BackgroundDiscovery.h"
#include "EngineSharedState.h"

ScanStep::ScanStep(EngineSharedState &shared, BackgroundDiscovery &discovery)
    : shared(shared)
    , discovery(discovery)
{
}

void ScanStep::restart()
{
    scan.stop();
    alongside = false;
    chainsFirst = 0;
    toConfirm.clear();
    discovery.addSeenBefore(shared.rememberedDevices());
}

ScanStep::Start ScanStep::startRun()
{
    if (shared.takeInitialDevices()) {
        // What the end of a scan sets up, without one; a quick start has
        // nothing to run alongside.
        shared.takeQuickStartDevices();
        scan.forgetFinds();
        discovery.scanEnded();
        return Start::Given;
    }
    const QStringList seenBefore = shared.takeQuickStartDevices();
    if (seenBefore.isEmpty())
        return Start::Scan;
    scan.begin(shared.rememberedDevices());
    discovery.scanBegins();
    alongside = true;
    finds = 0;
    toConfirm = QSet<QString>(seenBefore.begin(), seenBefore.end());
    // Every listed PXU shows once before the scan takes the bus.
    probesInTurn = 0;
    chainsFirst = seenBefore.size();
    return Start::Alongside;
}

ScanStep::Step ScanStep::next()
{
    Step step;
    bool reload = false;
    bool empty = false;
    shared.scanCheck(&reload, &empty);
    if (!reload && !scan.running()) {
        step.kind = empty ? Kind::Idle : Kind::Poll;
        return step;
    }
    if (alongside) {
        if (chainsFirst > 0) {
            --chainsFirst;
            return step;
        }
        if (probesInTurn >= ProbesPerTurn) {
            // The polls' turn: the next PXU's chain, then probes again.
            probesInTurn = 0;
            return step;
        }
        ++probesInTurn;
    }
    step.kind = Kind::Probe;
    step.alongside = alongside;
    if (!scan.running()) {
        scan.begin(shared.rememberedDevices());
        shared.beginScan();
        discovery.scanBegins();
        finds = 0;
        step.kind = Kind::Begin;
    }
    step.checked = scan.probed();
    step.found = finds;
    step.address = scan.nextAddress();
    step.longWait = scan.seenBeforePhase();
    if (step.address.isEmpty()) {
        step.kind = Kind::End;
        alongside = false;
        discovery.scanEnded();
        discovery.addSeenBefore(shared.rememberedDevices());
    }
    return step;
}

void ScanStep::answered(const QString &address)
{
    if (!scan.running())
        return;
    scan.noteProbeAnswered(address);
    ++finds;
    if (!alongside) {
        shared.addFound(address);
        scan.noteFind(address);
        return;
    }
    if (toConfirm.remove(address) || shared.pollList().contains(address))
        return;
    // Shown once it answers a poll; one that never does leaves again, as
    // after a full scan.
    shared.insertDiscovered(address, true);
    scan.noteFind(address);
}

QStringList ScanStep::noteAnswered(const QString &hexId)
{
    scan.noteAnswered(hexId);
    return shared.reveal(hexId);
}

bool ScanStep::dropUnconfirmed(int *index, QStringList *list)
{
    if (toConfirm.isEmpty())
        return false;
    for (const QString &hexId : qAsConst(toConfirm))
        *list = shared.dropFound(hexId, index);
    toConfirm.clear();
    return true;
}

BusScan::Miss ScanStep::missOfFind(const QString &hexId, DisconnectTracker &disconnects, int *index, QStringList *list)
{
    const BusScan::Miss miss = scan.missOfFind(hexId, disconnects);
    // From its first miss on, the late PXU it may stand for is looked for.
    if (miss != BusScan::Miss::NotAFind)
        discovery.noteLateSuspect(hexId, shared.pollList());
    if (miss == BusScan::Miss::Drop)
        *list = shared.dropFound(hexId, index);
    return miss;
}
