// Storing a counted number of OBXs through the settings write path, on the
// real engine against the simulated bus: what goes on the wire, what the PXU
// keeps, and what the user is told for each answer the PXU can give.

#include "EngineHarness.h"
#include "ObxCountStore.h"
#include "SimulatorFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString PXU = QStringLiteral("1A");
constexpr double TIME_SCALE = 10.0;

// The change commands and end-of-writes to the PXU, in order: "c3:0c00",
// "x6:". The engine repeats an unanswered frame; a repeat shows once.
QStringList writesTo(const SimulatorFixture &sim)
{
    QStringList writes;
    for (const SimRequestRecord &r : sim.requestsTo(PXU)) {
        if (r.request.kind != SimRequestKind::Change && !r.request.is(SimRequestKind::Execute, 6))
            continue;
        const QString write = QStringLiteral("%1%2:%3")
                                  .arg(r.request.kind == SimRequestKind::Change ? "c" : "x")
                                  .arg(r.request.number)
                                  .arg(QString::fromLatin1(r.request.data));
        if (writes.isEmpty() || writes.last() != write)
            writes << write;
    }
    return writes;
}
} // namespace

class tst_ObxCountStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void oneStoreAtATime();
};

void tst_ObxCountStore::initTestCase()
{
    qRegisterMetaType<ObxCountStore::Outcome>();
}

void tst_ObxCountStore::answers_data()
{
    QTest::addColumn<int>("ackCode");
    QTest::addColumn<int>("silentExecute"); // an execute command the PXU carries out but never answers; -1: none
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("kept"); // the PXU's stored count afterwards
    QTest::addColumn<QString>("told");

    const QStringList countAndEnd{"c3:0c00", "x6:"};
    QTest::newRow("stored") << 0 << -1 << int(ObxCountStore::Stored) << countAndEnd << 12
                            << "The OBX count 12 is stored in the settings of PXU 1A (Hall).";
    // The simulated PXU keeps a change at once; a refusal is only reported.
    QTest::newRow("refused") << 2 << -1 << int(ObxCountStore::Refused) << countAndEnd << 12
                             << "PXU 1A (Hall) refused the OBX count (code 2): it was not stored.";
    QTest::newRow("end-of-write unanswered") << 0 << 6 << int(ObxCountStore::NoWriteReply) << countAndEnd << 12
                                             << "PXU 1A (Hall) did not answer the settings write: the OBX count "
                                                "may not be stored.";
    // Without the PXU's settings nothing is written.
    QTest::newRow("settings read unanswered")
        << 0 << 4 << int(ObxCountStore::NoSettingsReply) << QStringList() << 0
        << "PXU 1A (Hall) did not answer the settings read: the OBX count was not written.";
}

void tst_ObxCountStore::answers()
{
    QFETCH(int, ackCode);
    QFETCH(int, silentExecute);
    QFETCH(int, outcome);
    QFETCH(QStringList, writes);
    QFETCH(int, kept);
    QFETCH(QString, told);

    SimulatorFixture sim;
    EngineHarness engine(QString(), TIME_SCALE);
    QVERIFY2(engine.startOn(sim,
                            QStringLiteral(R"({ "devices": [ { "address": "1A", "name": "Hall", "obxCount": 0 } ] })"),
                            30000),
             qPrintable(sim.errorString()));
    QVERIFY(sim.bus().setWriteAckCode(PXU, ackCode));
    if (silentExecute >= 0)
        QVERIFY(sim.bus().setUnanswered(PXU, SimRequestKind::Execute, silentExecute));
    sim.clearLog();

    ObxCountStore store(PXU, &engine.engine());
    QSignalSpy finished(&store, &ObxCountStore::finished);
    store.store(12);
    QVERIFY(store.isBusy());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).value<ObxCountStore::Outcome>(), ObxCountStore::Outcome(outcome));
    QCOMPARE(finished.first().at(1).toInt(), 12);
    QVERIFY(!store.isBusy());
    QCOMPARE(writesTo(sim), writes);
    QCOMPARE(int(sim.device(PXU).settings.obxCount), kept);
    QCOMPARE(
        ObxCountStore::outcomeText(ObxCountStore::Outcome(outcome), "1A (Hall)", 12, finished.first().at(2).toInt()),
        told);
}

void tst_ObxCountStore::oneStoreAtATime()
{
    SimulatorFixture sim;
    EngineHarness engine(QString(), TIME_SCALE);
    QVERIFY2(engine.startOn(sim, QStringLiteral(R"({ "devices": [ { "address": "1A", "obxCount": 0 } ] })"), 30000),
             qPrintable(sim.errorString()));
    sim.clearLog();
    ObxCountStore store(PXU, &engine.engine());
    QSignalSpy finished(&store, &ObxCountStore::finished);
    store.store(7);
    store.store(9); // ignored: the first is under way
    QVERIFY(finished.wait(20000));
    QCOMPARE(writesTo(sim), (QStringList{"c3:0700", "x6:"}));
    QCOMPARE(sim.device(PXU).settings.obxCount, quint16(7));
}

QTEST_MAIN(tst_ObxCountStore)
#include "tst_ObxCountStore.moc"
