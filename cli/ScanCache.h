#pragma once

#include <QString>
#include <QStringList>

// The PXUs the last full scan found, per bus, kept in the user's cache
// folder (QStandardPaths::CacheLocation, "scans.ini") so shell completion
// can offer them without touching the bus. A bus is the port as given on
// the command line, or "--simulate=SCENARIO". Losing the file costs only
// the completion of IDs. Main thread.
class ScanCache
{
public:
    static QString simulatorBus(const QString &scenario);

    static void store(const QString &bus, const QStringList &hexIds);
    // The IDs of bus; for an empty bus those of the last scan of any bus.
    static QStringList load(const QString &bus);

private:
    static QString filePath();
};
