#pragma once

#include <QString>
#include <QStringList>

// What pxu-cli keeps of a bus between runs: the PXUs its last scan found,
// in the store it shares with the window (SeenBeforePxus), so the next scan
// and shell completion know them without touching the bus. A bus is the
// port as given on the command line, or "--simulate=SCENARIO". Main thread.
class ScanCache
{
public:
    static QString simulatorBus(const QString &scenario);

    static void store(const QString &bus, const QStringList &hexIds);
    // The IDs of bus; for an empty bus those of the last bus stored.
    static QStringList load(const QString &bus);
};
