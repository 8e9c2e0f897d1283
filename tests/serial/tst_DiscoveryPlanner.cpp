#include "DiscoveryPlanner.h"

#include <QtTest>

// The order of background probes: seen-before addresses first, each for a
// few tries, then the sweep over every free address.
class tst_DiscoveryPlanner : public QObject
{
    Q_OBJECT

private slots:
    void seenBeforeComeFirstInTurn();
    void seenBeforeLeaveAfterTheirTriesOrAFind_data();
    void seenBeforeLeaveAfterTheirTriesOrAFind();
    void droppedFindBringsTheAddressBelow_data();
    void droppedFindBringsTheAddressBelow();
    void foundLatePxuEndsItsSuspects();
    void onlyDeviceAddressesAreSeenBefore();
    void sweepSkipsTheListedAndWraps();
    void resetKeepsTheSweepPosition();

private:
    // The addresses of the next `count` probes, none of them finding anything.
    static QStringList probes(DiscoveryPlanner &planner, int count, const QStringList &listed = {})
    {
        QStringList addresses;
        for (int i = 0; i < count; ++i) {
            const DiscoveryPlanner::Probe probe = planner.next(listed);
            addresses << probe.address + (probe.priority ? "*" : "");
            planner.noteResult(probe.address, false);
        }
        return addresses;
    }
};

void tst_DiscoveryPlanner::seenBeforeComeFirstInTurn()
{
    DiscoveryPlanner planner;
    planner.addSeenBefore({"30", "12", "05"});
    // 12 is polled now: it needs no probe, and is forgotten.
    QCOMPARE(probes(planner, 4, {"12"}), (QStringList{"30*", "05*", "30*", "05*"}));
    QCOMPARE(probes(planner, 3, {}), (QStringList{"30*", "05*", "00"}));
}

void tst_DiscoveryPlanner::seenBeforeLeaveAfterTheirTriesOrAFind_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("never answers") << false << QStringList{"40*", "40*", "40*", "00", "01"};
    QTest::newRow("found at once") << true << QStringList{"40*", "00", "01", "02", "03"};
}

void tst_DiscoveryPlanner::seenBeforeLeaveAfterTheirTriesOrAFind()
{
    QFETCH(bool, found);
    QFETCH(QStringList, order);
    QCOMPARE(DiscoveryPlanner::PriorityAttempts, 3);
    DiscoveryPlanner planner;
    planner.addSeenBefore({"40"});
    QStringList addresses;
    for (int i = 0; i < order.size(); ++i) {
        const DiscoveryPlanner::Probe probe = planner.next({});
        addresses << probe.address + (probe.priority ? "*" : "");
        planner.noteResult(probe.address, found && probe.priority);
    }
    QCOMPARE(addresses, order);
}

void tst_DiscoveryPlanner::droppedFindBringsTheAddressBelow_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("order");
    // The late PXU sits below the row of listed PXUs under the find; its
    // addresses take every other probe, the sweep goes on in between, and
    // they never run out.
    QTest::newRow("nothing listed below") << "05" << QStringList{} << QStringList{"04*", "00", "05*", "01", "04*"};
    QTest::newRow("a row listed below") << "09" << QStringList{"05", "06", "07", "08"}
                                        << QStringList{"04*", "00", "09*", "01", "04*", "02", "09*"};
    QTest::newRow("the find still listed") << "09" << QStringList{"08", "09"} << QStringList{"07*", "00", "07*", "01"};
    QTest::newRow("00 has none below") << "00" << QStringList{} << QStringList{"00*", "00", "00*", "01"};
}

void tst_DiscoveryPlanner::droppedFindBringsTheAddressBelow()
{
    QFETCH(QString, dropped);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, order);
    DiscoveryPlanner planner;
    QStringList withFind = listed;
    withFind << dropped;
    planner.noteLateSuspect(dropped, withFind);
    QCOMPARE(probes(planner, order.size(), listed), order);
}

void tst_DiscoveryPlanner::foundLatePxuEndsItsSuspects()
{
    DiscoveryPlanner planner;
    planner.noteLateSuspect("09", {"09"});
    QCOMPARE(planner.next({}).address, QString("08"));
    planner.noteResult("08", true);
    QCOMPARE(probes(planner, 3, {"08"}), (QStringList{"00", "01", "02"}));
}

void tst_DiscoveryPlanner::onlyDeviceAddressesAreSeenBefore()
{
    DiscoveryPlanner planner;
    // The broadcast, the frame marker, lower case and a repeat are no new entries.
    planner.addSeenBefore({"FF", "FE", "0a", "07", "07", "x1"});
    QCOMPARE(probes(planner, 4), (QStringList{"07*", "07*", "07*", "00"}));
}

void tst_DiscoveryPlanner::sweepSkipsTheListedAndWraps()
{
    DiscoveryPlanner planner;
    QCOMPARE(probes(planner, 4, {"01", "02"}), (QStringList{"00", "03", "04", "05"}));
    // On to FD, then from 00 again.
    QStringList listed;
    for (int address = 0x06; address <= 0xFB; ++address)
        listed << QString::asprintf("%02X", address);
    QCOMPARE(probes(planner, 4, listed), (QStringList{"FC", "FD", "00", "01"}));
    // Everybody listed: nothing to probe.
    listed.clear();
    for (int address = 0; address <= 0xFD; ++address)
        listed << QString::asprintf("%02X", address);
    QCOMPARE(planner.next(listed).address, QString());
}

void tst_DiscoveryPlanner::resetKeepsTheSweepPosition()
{
    DiscoveryPlanner planner;
    QCOMPARE(probes(planner, 2), (QStringList{"00", "01"}));
    planner.addSeenBefore({"50"});
    planner.reset();
    QCOMPARE(probes(planner, 2), (QStringList{"02", "03"}));
}

QTEST_GUILESS_MAIN(tst_DiscoveryPlanner)
#include "tst_DiscoveryPlanner.moc"
