#include "EngineOwner.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"
#include "WatchedOwner.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The owner on a simulated bus reached through a link, as a USB adapter's
// node is: the link can vanish and come back while the owner runs.
class tst_EngineOwner : public QObject
{
    Q_OBJECT

private slots:
    void lostPortIsTriedUntilBack();
    void vanishedNodeIsNoticed();
    void stopEndsTheTries();
    void failureWithoutRetry_data();
    void failureWithoutRetry();
    void restartOpensTheNewPort();
    void builtInBusIsKeptWhileItRuns();

private:
    // Scan floors of the engine: a full scan takes a few seconds.
    static constexpr double Scale = 50;
    static constexpr int Wait = 30000;
};

namespace {

struct LinkedBus
{
    QTemporaryDir dir;
    SimulatorFixture sim;
    QString link() const { return dir.filePath(QStringLiteral("bus")); }
    bool start(const QString &devices) { return sim.start(devices) && QFile::link(sim.slavePath(), link()); }
    // The adapter is pulled: bus and node are gone.
    bool pull()
    {
        sim.stop();
        return QFile::remove(link());
    }
};

QTimer *reconnectTimer(EngineOwner &owner)
{
    return owner.findChild<QTimer *>(QStringLiteral("reconnectTimer"));
}

bool waitFor(QSignalSpy &spy, int count, int timeoutMs)
{
    return SimulatorFixture::waitUntil([&] { return spy.count() >= count; }, timeoutMs);
}

} // namespace

void tst_EngineOwner::lostPortIsTriedUntilBack()
{
    LinkedBus bus;
    QVERIFY2(bus.start(QStringLiteral("01")), qPrintable(bus.sim.errorString()));
    WatchedOwner w(bus.link(), true, Scale);
    EngineOwner &owner = w.owner;
    QSignalSpy &alive = w.alive, &lost = w.lost, &restored = w.restored, &failed = w.failed, &runs = w.runs;
    owner.start();
    QVERIFY(waitFor(alive, 1, Wait));

    QVERIFY(bus.pull());
    QVERIFY(waitFor(lost, 1, Wait));
    QVERIFY(owner.isReconnecting());
    // Several tries pass while the port is away; the loss is told once and
    // no try counts as a failure of its own.
    QSignalSpy tries(reconnectTimer(owner), &QTimer::timeout);
    QVERIFY(waitFor(tries, 2, Wait));
    QVERIFY(runs.count() >= 3);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(restored.count(), 0);
    QVERIFY(owner.isReconnecting());

    QVERIFY2(bus.start(QStringLiteral("01")), qPrintable(bus.sim.errorString()));
    QVERIFY(waitFor(restored, 1, Wait));
    QCOMPARE(alive.count(), 2);
    QVERIFY(!owner.isReconnecting());
    QVERIFY(!reconnectTimer(owner)->isActive());
    // The same engine polls on: the device list survived the loss.
    QCOMPARE(owner.engine()->deviceList(), QStringList{QStringLiteral("01")});
}

void tst_EngineOwner::vanishedNodeIsNoticed()
{
    // The node goes while the bus still answers on the open port, as a pty
    // or a driver may leave it: only the owner's look for the node sees it.
    LinkedBus bus;
    QVERIFY2(bus.start(QStringLiteral("01")), qPrintable(bus.sim.errorString()));
    WatchedOwner w(bus.link(), true, Scale);
    EngineOwner &owner = w.owner;
    QSignalSpy &alive = w.alive, &lost = w.lost, &restored = w.restored;
    owner.start();
    QVERIFY(waitFor(alive, 1, Wait));
    QVERIFY(QFile::remove(bus.link()));
    QVERIFY(waitFor(lost, 1, Wait));

    // The ended run answered until its end: a sample it sent still arrives
    // after the loss was noticed. It is not the port coming back.
    emit owner.engine()->generalInformationUpdated(QStringLiteral("01"), {}, true);
    QCOMPARE(restored.count(), 0);
    QCOMPARE(alive.count(), 1);
    QVERIFY(owner.isReconnecting());
}

void tst_EngineOwner::stopEndsTheTries()
{
    LinkedBus bus;
    QVERIFY2(bus.start(QStringLiteral("01")), qPrintable(bus.sim.errorString()));
    WatchedOwner w(bus.link(), true, Scale);
    EngineOwner &owner = w.owner;
    owner.start();
    QVERIFY(waitFor(w.alive, 1, Wait));
    QVERIFY(bus.pull());
    QVERIFY(waitFor(w.lost, 1, Wait));

    QVERIFY(owner.stop());
    // Ended, not merely ending: only then may the engine be deleted.
    QVERIFY(owner.engineThread()->isFinished());
    QVERIFY(owner.stop()); // twice is harmless
    QVERIFY(!owner.isReconnecting());
    QVERIFY(!reconnectTimer(owner)->isActive());
    // A bus back under the same name is not opened by itself, nor by a
    // restart, which only continues a wanted run.
    QVERIFY2(bus.start(QStringLiteral("01")), qPrintable(bus.sim.errorString()));
    owner.restart();
    QVERIFY(!owner.isRunning());
    QVERIFY(!bus.sim.waitForRequest(QStringLiteral("01"), SimRequestKind::Poll, -1, 10));
}

void tst_EngineOwner::failureWithoutRetry_data()
{
    QTest::addColumn<bool>("reconnect");
    QTest::addColumn<bool>("portOpensFirst");
    // A port that never opened is not tried again; without the reconnect
    // (pxu-cli) neither is one that broke.
    QTest::newRow("never opened, reconnect on") << true << false;
    QTest::newRow("never opened, reconnect off") << false << false;
    QTest::newRow("broke, reconnect off") << false << true;
}

void tst_EngineOwner::failureWithoutRetry()
{
    QFETCH(bool, reconnect);
    QFETCH(bool, portOpensFirst);
    LinkedBus bus;
    QVERIFY2(bus.start(QStringLiteral("01")), qPrintable(bus.sim.errorString()));
    WatchedOwner w(portOpensFirst ? bus.link() : bus.dir.filePath(QStringLiteral("absent")), reconnect, Scale);
    EngineOwner &owner = w.owner;
    owner.start();
    if (portOpensFirst) {
        QVERIFY(waitFor(w.alive, 1, Wait));
        QVERIFY(bus.pull());
    }
    QVERIFY(waitFor(w.failed, 1, Wait));
    QCOMPARE(w.lost.count(), 0);
    QVERIFY(!owner.isReconnecting());
    QVERIFY(!reconnectTimer(owner)->isActive());
}

void tst_EngineOwner::restartOpensTheNewPort()
{
    SimulatorFixture first;
    SimulatorFixture second;
    QVERIFY2(first.start(QStringLiteral("01")), qPrintable(first.errorString()));
    QVERIFY2(second.start(QStringLiteral("07")), qPrintable(second.errorString()));
    WatchedOwner w(first.slavePath(), true, Scale);
    EngineOwner &owner = w.owner;
    QSignalSpy &alive = w.alive;
    owner.start();
    QVERIFY(waitFor(alive, 1, Wait));

    owner.usePort(second.slavePath());
    owner.restart();
    QVERIFY(second.waitForRequest(QStringLiteral("07"), SimRequestKind::Poll, -1, Wait));
    QVERIFY(waitFor(alive, 2, Wait));
    QCOMPARE(owner.port(), second.slavePath());
}

void tst_EngineOwner::builtInBusIsKeptWhileItRuns()
{
    EngineOwner owner;
    owner.setTimeScaleForTesting(Scale);
    owner.useSimulatedBus();
    const QString pty = owner.port();
    QVERIFY(!pty.isEmpty());
    QSignalSpy alive(&owner, &EngineOwner::busAlive);
    owner.start();
    QVERIFY(waitFor(alive, 1, Wait));
    // Chosen again, the running bus stays: the engine's devices stay where they are.
    owner.useSimulatedBus();
    QCOMPARE(owner.port(), pty);

    QString error;
    QVERIFY(!owner.useSimulator(QStringLiteral("no-such-scenario"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(owner.port().isEmpty());
}

QTEST_MAIN(tst_EngineOwner)
#include "tst_EngineOwner.moc"
