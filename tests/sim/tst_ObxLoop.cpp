// The loop model: OBXs starting one by one after a factory reset and a
// restart, and faults showing where a real loop would show them.

#include "ObxLoop.h"
#include "PxuDecoding.h"
#include "SerialTestClient.h"
#include "SimulatorFixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(SimLoopFaultList)

class tst_ObxLoop : public QObject
{
    Q_OBJECT

private slots:
    void sequentialStartUp_data()
    {
        QTest::addColumn<int>("obx");
        QTest::addColumn<SimLoopFaultList>("faults");
        QTest::addColumn<bool>("secondaryConnected");
        QTest::addColumn<int>("primaryStarted");
        QTest::addColumn<int>("secondaryStarted");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("shortCircuit");
        QTest::addColumn<bool>("earthLeakage");
        QTest::addColumn<bool>("dcLeakage");
        QTest::addColumn<bool>("primaryPortShort");
        using F = SimLoopFault;
        QTest::newRow("healthy 10") << 10 << SimLoopFaultList{} << true << 5 << 5 << true << false << false << false
                                    << false;
        QTest::newRow("healthy 7") << 7 << SimLoopFaultList{} << true << 4 << 3 << true << false << false << false
                                   << false;
        QTest::newRow("secondary disconnected")
            << 6 << SimLoopFaultList{} << false << 6 << 0 << false << false << false << false << false;
        QTest::newRow("open behind 3") << 8 << SimLoopFaultList{{F::Open, 3}} << true << 3 << 5 << false << false
                                       << false << false << false;
        QTest::newRow("short behind 5") << 8 << SimLoopFaultList{{F::Short, 5}} << true << 5 << 3 << false << true
                                        << false << false << false;
        QTest::newRow("earth leakage behind 2")
            << 8 << SimLoopFaultList{{F::EarthLeakage, 2}} << true << 4 << 4 << true << false << true << false << false;
        QTest::newRow("dc leakage behind 6")
            << 8 << SimLoopFaultList{{F::DcLeakage, 6}} << true << 4 << 4 << true << false << false << true << false;
        QTest::newRow("short at the primary port")
            << 6 << SimLoopFaultList{{F::Short, 0}} << true << 0 << 6 << false << true << false << false << true;
        QTest::newRow("open at the secondary port")
            << 5 << SimLoopFaultList{{F::Open, 5}} << true << 5 << 0 << false << false << false << false << false;
    }
    void sequentialStartUp()
    {
        QFETCH(int, obx);
        QFETCH(SimLoopFaultList, faults);
        QFETCH(bool, secondaryConnected);
        ObxLoop loop(1);
        loop.setInstalled(obx, 0.0);
        loop.setFaults(faults, 0.0);
        loop.setSecondaryConnected(secondaryConnected, 0.0);
        loop.powerUp(10.0, true);
        QVERIFY(loop.live().open);
        QCOMPARE(loop.startedBy(1) + loop.startedBy(2), 0);

        // One module at a time, tens of seconds apart, each a step well above
        // 0.11 mA on its port (plus the short current when the same module
        // also reaches a shorted segment). The module that closes the loop
        // shares its current over both ports as the open-loop sense current
        // stops, so it leaves no step.
        double last = loop.primaryCurrent() + loop.secondaryCurrent();
        int started = 0;
        double lastStartAt = -100.0;
        for (double t = 10.0; t < 1000.0; t += 0.5) {
            loop.advance(t);
            const double now = loop.primaryCurrent() + loop.secondaryCurrent();
            const int nowStarted = loop.startedBy(1) + loop.startedBy(2);
            if (nowStarted != started) {
                QCOMPARE(nowStarted, started + 1);
                QVERIFY2(t - lastStartAt >= 10.0, "start-ups tens of seconds apart");
                const double rise = now - last;
                const double moduleRise = rise > ObxLoop::ShortCurrent ? rise - ObxLoop::ShortCurrent : rise;
                if (loop.closed())
                    QVERIFY2(qAbs(rise) < 0.05, qPrintable(QString::number(rise)));
                else
                    QVERIFY2(moduleRise > 0.25 && moduleRise < 0.4, qPrintable(QString::number(rise)));
                lastStartAt = t;
                started = nowStarted;
            }
            last = now;
        }
        QTEST(loop.startedBy(1), "primaryStarted");
        QTEST(loop.startedBy(2), "secondaryStarted");
        QTEST(loop.closed(), "closed");
        QCOMPARE(loop.live().open, !loop.closed());
        QTEST(loop.live().shortCircuit, "shortCircuit");
        QTEST(loop.live().earthLeakage, "earthLeakage");
        QTEST(loop.live().dcLeakage, "dcLeakage");
        QTEST(loop.live().primaryPortShort, "primaryPortShort");
        QVERIFY(loop.seen().open); // latched from the start-up
        if (!loop.live().primaryPortShort)
            QVERIFY(loop.primaryVoltage() > 23500 && loop.primaryVoltage() < 24100);
    }

    void quickStartAfterPlainRestart()
    {
        ObxLoop loop(2);
        loop.setInstalled(9, 0.0);
        loop.powerUp(0.0, false);
        QVERIFY(loop.closed());
        QCOMPARE(loop.startedBy(1), 5);
        QCOMPARE(loop.startedBy(2), 4);
        QVERIFY(!loop.seen().open);
        // A fault appearing on a running loop shows at once, and is remembered.
        loop.setFaults({{SimLoopFault::Open, 4}}, 5.0);
        QVERIFY(loop.live().open);
        loop.setFaults({}, 6.0);
        QVERIFY(!loop.live().open);
        QVERIFY(loop.seen().open);
        loop.clearMemory();
        QVERIFY(!loop.seen().open);
    }

    void secondaryUnpluggedDuringStartUp()
    {
        ObxLoop loop(3);
        loop.setInstalled(8, 0.0);
        loop.powerUp(0.0, true);
        loop.advance(50.0); // P1 at 27 s, S8 at 40 s
        QCOMPARE(loop.startedBy(2), 1);
        loop.setSecondaryConnected(false, 50.0);
        QCOMPARE(loop.startedBy(2), 0);
        QCOMPARE(loop.secondaryCurrent(), 0.0);
        loop.advance(1000.0);
        QCOMPARE(loop.startedBy(1), 8); // the primary chain walks the whole loop
        QVERIFY(loop.live().open);
    }

    // End to end: the rows the tracking counter reads come from status replies.
    void trackingRunThroughThePty()
    {
        SimulatorFixture sim;
        QVERIFY2(sim.startJson(R"({"devices": [{"address": "01", "loop": {"obx": 6}}]})"),
                 qPrintable(sim.errorString()));
        SerialTestClient client;
        QVERIFY(client.open(sim.slavePath()));
        sim.bus().setTimeScale(100);
        auto poll = [&] { return decodeStatusReply(client.request("FE01737803")); };

        QCOMPARE(client.request("FE0173780002"), QByteArray(1, 0x06));
        QVERIFY(SimulatorFixture::waitUntil([&] { return int(poll().status.state) == FactoryResetDone; }, 5000));
        QCOMPARE(client.request("FE0173780001"), QByteArray(1, 0x06));

        QList<int> states, loops;
        QList<int> primary, secondary;
        QVERIFY(SimulatorFixture::waitUntil(
            [&] {
                const PxuStatusReply r = poll();
                if (!r.valid)
                    return false;
                states.append(int(r.status.state));
                loops.append(composeLoopState(r.status.loopOpen, r.status.loopShort, r.status.loopDcLeakage));
                primary.append(r.status.primaryCurrent);
                secondary.append(r.status.secondaryCurrent);
                return loops.last() == 2; // Open(memory): the loop has closed
            },
            20000));
        QCOMPARE(states.first(), int(Booting));
        QCOMPARE(states.last(), int(Quiescent));
        QVERIFY(loops.count(1) > 10); // open while the OBXs start
        auto steps = [](const QList<int> &currents) {
            int n = 0;
            for (int i = 1; i < currents.size(); ++i)
                n += currents[i] - currents[i - 1] > 20; // 0.2 mA, well above the counter's 0.11 mA
            return n;
        };
        // P1, S6, P2, S5, P3 are counted; S4 closes the loop and shares its current.
        QCOMPARE(steps(primary), 3);
        QCOMPARE(steps(secondary), 2);
        const SimDeviceSnapshot d = sim.device("01");
        QCOMPARE(d.obxStartedPrimary, 3);
        QCOMPARE(d.obxStartedSecondary, 3);
    }
};

QTEST_GUILESS_MAIN(tst_ObxLoop)
#include "tst_ObxLoop.moc"
