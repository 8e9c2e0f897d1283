/*
 * Checks two things: that TuningValues::read turns an ini file into the expected numbers and table
 * columns, and that DisconnectTracker declares a device lost on the right miss. Qt Test runs a
 * slot once per row of the _data slot with the same name. The reading tests write an ini file into
 * their own temporary directory and compare the snapshot, and the tracker tests feed misses by
 * hand to a tracker of their own. No state passes from one test to another.
 */
#include "Constants.h"
#include "DisconnectTracker.h"
#include "TuningValues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The tuning snapshot as the engine, the tracking window and the tables
// read it, and the missed-poll rule the engine's disconnections follow.
class tst_TuningValues : public QObject
{
    Q_OBJECT

private slots:
    void readsKeysOrDefaults_data();
    void readsKeysOrDefaults();
    void readsTableColumns();
    void missesDisconnectAtTheLimit_data();
    void missesDisconnectAtTheLimit();
    void unansweredFindStopsBeforeTheLimit();
};

namespace {

// The local QFile closes on return, which flushes the content before the caller reads the path.
// The file lives only as long as dir, and a null string comes back when it cannot be opened.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("tuning.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

} // namespace

void tst_TuningValues::readsKeysOrDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // disconnected count, wait, discovery, short detection, primary, secondary
    QTest::addColumn<QList<int>>("expected");

    // The order must match the actual list in readsKeysOrDefaults, as values are compared by
    // position: 220 is the short detection current.
    const QList<int> defaults{3, 1500, 5000, 220, 11, 11};
    QTest::newRow("no file") << QByteArray() << defaults;
    QTest::newRow("every key") << QByteArray("[SerialSettings]\nDISCONNECTED_COUNT=5\nBYTES_RECEIVED_WAIT_TIME=900\n"
                                             "DISCOVERY_INTERVAL=0\n[ObxTracking]\nSHORT_DETECTION_CURRENT=300\n"
                                             "PRIMARY_OBX_STARTUP_CURRENT=7\nSECONDARY_OBX_STARTUP_CURRENT=8\n")
                               << QList<int>{5, 900, 0, 300, 7, 8};
    // The engine falls back to its default; the tracking values read 0.
    QTest::newRow("not numbers") << QByteArray("[SerialSettings]\nDISCONNECTED_COUNT=x\nBYTES_RECEIVED_WAIT_TIME=x\n"
                                               "DISCOVERY_INTERVAL=x\n[ObxTracking]\nSHORT_DETECTION_CURRENT=x\n"
                                               "PRIMARY_OBX_STARTUP_CURRENT=x\nSECONDARY_OBX_STARTUP_CURRENT=x\n")
                                 << QList<int>{3, 1500, 5000, 0, 0, 0};
    // A wait of 0 would spin the engine; a negative interval means off.
    QTest::newRow("out of range") << QByteArray("[SerialSettings]\nDISCONNECTED_COUNT=0\nBYTES_RECEIVED_WAIT_TIME=0\n"
                                                "DISCOVERY_INTERVAL=-5\n")
                                  << QList<int>{0, 1500, 0, 220, 11, 11};
    // Only the wait is given, so the other five are absent and take their defaults, and -1 is
    // replaced by 1500.
    QTest::newRow("negative wait") << QByteArray("[SerialSettings]\nBYTES_RECEIVED_WAIT_TIME=-1\n") << defaults;
}

void tst_TuningValues::readsKeysOrDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Empty content stands for a missing file: absent.ini is named but never created.
    const QString path = content.isEmpty() ? dir.filePath(QStringLiteral("absent.ini")) : writeFile(dir, content);
    const TuningValues t = TuningValues::read(path);
    const QList<int> actual{t.disconnectedCount,     t.bytesReceivedWaitTime,    t.discoveryInterval,
                            t.shortDetectionCurrent, t.primaryObxStartupCurrent, t.secondaryObxStartupCurrent};
    QCOMPARE(actual, expected);
    // No row has a [TableSettings] section, so columns must not appear from nowhere.
    QVERIFY(t.tableColumns.isEmpty());
}

void tst_TuningValues::readsTableColumns()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Laid out like a QSettings array: entries count from 1 in the file but from 0 in the list, so
    // column\1 is read back as at(0).
    const QString path = writeFile(dir, "[TableSettings]\ncolumn\\size=2\ncolumn\\1\\4value0=20\n"
                                        "column\\1\\4color0=red\ncolumn\\2\\5value1=abc\n");
    const TuningValues t = TuningValues::read(path);
    QCOMPARE(t.tableColumns.size(), 2);
    QCOMPARE(t.tableColumns.at(0).value(QStringLiteral("4value0")).toString(), QStringLiteral("20"));
    QCOMPARE(t.tableColumns.at(0).value(QStringLiteral("4color0")).toString(), QStringLiteral("red"));
    // Exactly two keys, so nothing from column\2 has slipped into the first column.
    QCOMPARE(t.tableColumns.at(0).size(), 2);
    QCOMPARE(t.tableColumns.at(1).value(QStringLiteral("5value1")).toString(), QStringLiteral("abc"));
}

void tst_TuningValues::missesDisconnectAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("disconnectingMiss"); // the miss that declares it
    QTest::newRow("limit 3") << 3 << 3;
    QTest::newRow("limit 1") << 1 << 1;
    // A limit of 0 acts like 1: the first miss already disconnects.
    QTest::newRow("limit 0") << 0 << 1;
}

void tst_TuningValues::missesDisconnectAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(int, disconnectingMiss);
    DisconnectTracker tracker(limit);
    const QString id = QStringLiteral("05");
    for (int round = 0; round < 2; ++round) {
        // With limit 3 this covers misses 1 and 2, and the third is the declared one. With limit 1
        // or 0 the body never runs.
        for (int miss = 1; miss < disconnectingMiss; ++miss)
            QVERIFY(!tracker.countMiss(id).disconnected);
        const DisconnectTracker::Miss declared = tracker.countMiss(id);
        QVERIFY(declared.disconnected && declared.announce);
        QVERIFY(tracker.isDisconnected(id));
        // Further misses give rows again, but no second announcement.
        const DisconnectTracker::Miss again = tracker.countMiss(id);
        QVERIFY(again.disconnected && !again.announce);
        // An answer forgets it all: the next round counts from the start.
        tracker.clearDevice(id);
        QVERIFY(!tracker.isDisconnected(id));
    }
}

void tst_TuningValues::unansweredFindStopsBeforeTheLimit()
{
    DisconnectTracker tracker(3);
    const QString id = QStringLiteral("07");
    QVERIFY(tracker.countMissWithinLimit(id));  // counter 2
    QVERIFY(tracker.countMissWithinLimit(id));  // counter 3
    // The refused miss leaves the count at 3, so the ordinary miss below is the one that goes over
    // the limit.
    QVERIFY(!tracker.countMissWithinLimit(id)); // 4 would disconnect: not counted
    QVERIFY(!tracker.isDisconnected(id));
    // The count it reached is the one the ordinary rule goes on from.
    const DisconnectTracker::Miss miss = tracker.countMiss(id);
    QVERIFY(miss.disconnected && miss.announce);
}

QTEST_GUILESS_MAIN(tst_TuningValues)
#include "tst_TuningValues.moc"
