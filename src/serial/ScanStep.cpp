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
    discovery.addSeenBefore(shared.rememberedDevices());
}

void ScanStep::skip()
{
    scan.forgetFinds();
    discovery.scanEnded();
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
    step.kind = Kind::Probe;
    if (!scan.running()) {
        scan.begin();
        shared.beginScan();
        discovery.scanBegins();
        step.kind = Kind::Begin;
    }
    step.checked = scan.probed();
    step.found = shared.deviceCount();
    step.address = scan.nextAddress();
    if (step.address.isEmpty()) {
        step.kind = Kind::End;
        discovery.scanEnded();
        discovery.addSeenBefore(shared.rememberedDevices());
    }
    return step;
}

void ScanStep::answered(const QString &address)
{
    if (!scan.running())
        return;
    shared.addFound(address);
    scan.noteFind(address);
}

BusScan::Miss ScanStep::missOfFind(const QString &hexId, DisconnectTracker &disconnects, int *index, QStringList *list)
{
    const BusScan::Miss miss = scan.missOfFind(hexId, disconnects);
    if (miss == BusScan::Miss::Drop) {
        *list = shared.dropFound(hexId, index);
        discovery.noteDroppedFind(hexId);
    }
    return miss;
}
