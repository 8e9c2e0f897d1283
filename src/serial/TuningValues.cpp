/*
 * Reads the tuning file into a plain value, one key at a time. Each key brings its own default, so
 * a missing file needs no special case, and values out of range are corrected here, before a
 * reader sees them.
 */
#include "TuningValues.h"

#include "Constants.h"
#include "InstallLayout.h"

#include <QSettings>

namespace {

// For a missing key value() returns the fallback itself; for a text such as "abc" toInt() clears
// ok and the fallback is returned here.
int number(const QSettings &file, const QString &key, int fallback)
{
    bool ok = false;
    const int value = file.value(key, fallback).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

TuningValues::TuningValues()
    : disconnectedCount(DEFAULT_DISCONNECTED_COUNT)
    , bytesReceivedWaitTime(DEFAULT_BYTES_RECEIVED_WAIT_TIME)
    , discoveryInterval(DEFAULT_DISCOVERY_INTERVAL)
    , shortDetectionCurrent(DEFAULT_SHORT_DETECTION_CURRENT)
    , primaryObxStartupCurrent(DEFAULT_PRIMARY_OBX_STARTUP_CURRENT)
    , secondaryObxStartupCurrent(DEFAULT_SECONDARY_OBX_STARTUP_CURRENT)
{
}

TuningValues TuningValues::read()
{
    return read(InstallLayout().tuningFile());
}

TuningValues TuningValues::read(const QString &fileName)
{
    QSettings file(fileName, QSettings::IniFormat);
    TuningValues t;
    t.disconnectedCount = number(file, INI_DISCONNECTED_COUNT, DEFAULT_DISCONNECTED_COUNT);
    const int wait = number(file, INI_BYTES_RECEIVED_WAIT_TIME, DEFAULT_BYTES_RECEIVED_WAIT_TIME);
    // 0 and -5 are numbers, so number() lets them through.
    t.bytesReceivedWaitTime = wait > 0 ? wait : DEFAULT_BYTES_RECEIVED_WAIT_TIME;
    // -1 becomes 0, so the reader has one value for off.
    t.discoveryInterval = qMax(0, number(file, INI_DISCOVERY_INTERVAL, DEFAULT_DISCOVERY_INTERVAL));

    // These three have always read a non-number as 0, not as the default.
    t.shortDetectionCurrent = file.value(INI_SHORT_DETECTION_CURRENT, DEFAULT_SHORT_DETECTION_CURRENT).toInt();
    t.primaryObxStartupCurrent =
        file.value(INI_PRIMARY_OBX_STARTUP_CURRENT, DEFAULT_PRIMARY_OBX_STARTUP_CURRENT).toInt();
    t.secondaryObxStartupCurrent =
        file.value(INI_SECONDARY_OBX_STARTUP_CURRENT, DEFAULT_SECONDARY_OBX_STARTUP_CURRENT).toInt();

    // The array lies inside the group, so endArray() has to come before endGroup().
    file.beginGroup(INI_TABLE_SETTINGS_GROUP);
    const int entries = file.beginReadArray(QStringLiteral("column"));
    for (int i = 0; i < entries; ++i) {
        file.setArrayIndex(i);
        QVariantMap column;
        // Lists the keys of the array element chosen by setArrayIndex() only.
        const QStringList keys = file.childKeys();
        for (const QString &key : keys)
            column.insert(key, file.value(key));
        t.tableColumns << column;
    }
    file.endArray();
    file.endGroup();
    return t;
}
