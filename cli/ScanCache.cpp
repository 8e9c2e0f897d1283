#include "ScanCache.h"

#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {

const char LastBusKey[] = "lastBus";

// A port name holds '/', which QSettings reads as a group separator.
QString keyOf(const QString &bus)
{
    return QStringLiteral("ids/") + QString::fromLatin1(QUrl::toPercentEncoding(bus));
}

} // namespace

QString ScanCache::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/scans.ini");
}

QString ScanCache::simulatorBus(const QString &scenario)
{
    return QStringLiteral("--simulate=") + scenario;
}

void ScanCache::store(const QString &bus, const QStringList &hexIds)
{
    QSettings cache(filePath(), QSettings::IniFormat);
    cache.setValue(keyOf(bus), hexIds.join(QLatin1Char(' ')));
    cache.setValue(QLatin1String(LastBusKey), bus);
}

QStringList ScanCache::load(const QString &bus)
{
    const QSettings cache(filePath(), QSettings::IniFormat);
    const QString key = keyOf(bus.isEmpty() ? cache.value(QLatin1String(LastBusKey)).toString() : bus);
    return cache.value(key).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
