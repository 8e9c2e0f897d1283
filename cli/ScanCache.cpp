/*
 * Passes bus names and PXU lists through to SeenBeforePxus, where loading with an empty bus falls
 * back to the last port.
 */
#include "ScanCache.h"

#include "SeenBeforePxus.h"

QString ScanCache::simulatorBus(const QString &scenario)
{
    return QStringLiteral("--simulate=") + scenario;
}

void ScanCache::store(const QString &bus, const QStringList &hexIds)
{
    SeenBeforePxus::store(bus, hexIds);
}

QStringList ScanCache::load(const QString &bus)
{
    return SeenBeforePxus::forPort(bus.isEmpty() ? SeenBeforePxus::lastPort() : bus);
}
