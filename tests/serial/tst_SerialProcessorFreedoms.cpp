// The engine against PXUs that use every freedom a device has in its
// replies: headers and spare characters of their own, lower-case hex,
// codes outside the tables, any second reading, names with any Latin-1
// byte, framed answers to probes and changes, each spelling of the
// end-of-write acknowledgement. Each is read, none is dropped.

#include "ChangeCommand.h"
#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "ExecuteCommand.h"
#include "ExpectedPxuRows.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "PxuSettingsWrite.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"

#include <QtTest>

namespace {

constexpr double Scale = 8.0;
const int ScanWait = EngineTestTime::ScanWaitMs;
const int LongWait = EngineTestTime::LongWaitMs;

// Gathers replies in the order they arrive, so a test can tell them apart by index. A test makes
// its own on the stack, and its count starts at zero.
class ReplyLog : public QObject
{
    Q_OBJECT
public:
    void take(QByteArray reply) { replies << reply; }
    QList<QByteArray> replies;
};

} // namespace

// All tests share one simulated bus and one running engine, started once in initTestCase, because
// the scan is the slow part. Polling therefore goes on during every test, and what a test writes
// to a PXU stays there for the tests after it.
class tst_SerialProcessorFreedoms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPxuIsFound();
    void rowsCarryWhatEachPxuReports_data();
    void rowsCarryWhatEachPxuReports();
    void settingsReadsAreTaken_data();
    void settingsReadsAreTaken();
    void writesEndAsStored_data();
    void writesEndAsStored();

private:
    // Declared before the harness, so that it outlives the engine that talks to it.
    SimulatorFixture sim;
    std::unique_ptr<EngineHarness> h;
};

void tst_SerialProcessorFreedoms::initTestCase()
{
    h = std::make_unique<EngineHarness>(QString(), Scale);
    QVERIFY2(h->startOn(sim, "freedoms.json", ScanWait), qPrintable(sim.errorString()));
    // Exchange records are built only while a reader is attached. Attaching after startOn keeps
    // the scan's own exchanges out, and writesEndAsStored depends on the reader staying attached.
    h->engine().exchangeRecords().attachReader();
}

void tst_SerialProcessorFreedoms::cleanupTestCase()
{
    h->engine().exchangeRecords().detachReader();
    // The queue belongs to the engine, so the reader is detached before the harness goes.
    h.reset();
}

void tst_SerialProcessorFreedoms::everyPxuIsFound()
{
    // A list comparison: the order of the addresses must match too, not just the set.
    QCOMPARE(h->engine().deviceList(), sim.bus().addresses());
}

void tst_SerialProcessorFreedoms::rowsCarryWhatEachPxuReports_data()
{
    QTest::addColumn<QString>("id");
    // Qt Test calls this after initTestCase, so the bus already has its devices; one row is made
    // for each.
    for (const QString &id : sim.bus().addresses())
        QTest::newRow(qPrintable(id + " " + QString::fromLatin1(sim.bus().device(id).settings.name))) << id;
}

void tst_SerialProcessorFreedoms::rowsCarryWhatEachPxuReports()
{
    QFETCH(QString, id);
    // Two polls: the second comes after the settings have been taken.
    QTRY_VERIFY_WITH_TIMEOUT(h->rowsOf(id).size() >= 2, LongWait);
    const SimDeviceSnapshot device = sim.bus().device(id);
    const QList<QStringList> rows = h->rowsOf(id).last();
    // The last argument is true when the settings are not compliant. Only flags, mute and open
    // detection delay are copied for that check; the other fields keep their defaults.
    const QList<QStringList> expected =
        expectedPxuRows(device, QString::fromLatin1(device.settings.name), !settingsCompliant([&] {
                            PxuSettings s;
                            s.flags = device.settings.flags;
                            s.mute = device.settings.mute;
                            s.openDetectionDelay = device.settings.openDetectionDelay;
                            return s;
                        }()));
    // Rows 0 to 9 are compared one by one, so a failure shows the row that differs.
    for (int row = 0; row < 10; ++row)
        QCOMPARE(rows.at(row), expected.at(row));
    QVERIFY(!h->disconnections.contains(id));
}

void tst_SerialProcessorFreedoms::settingsReadsAreTaken_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("own headers and tail") << "01";
    QTest::newRow("lower case") << "02";
    QTest::newRow("UTF-8 bytes in the name") << "09";
    QTest::newRow("bytes above 0x7F") << "0A";
}

void tst_SerialProcessorFreedoms::settingsReadsAreTaken()
{
    QFETCH(QString, id);
    ReplyLog log;
    // Both commands report to the same log. The settings read is queued first, so its reply is
    // expected at index 0 and the firmware text at index 1.
    h->engine().addExternalCommand(
        new ExecuteCommand(id, PxuCommandNumber::ReadSettings, QByteArray(), &log, &ReplyLog::take));
    h->engine().addExternalCommand(
        new RequestCommand(id, PxuCommandNumber::FirmwareId, QByteArray(), &log, &ReplyLog::take));
    QTRY_COMPARE_WITH_TIMEOUT(log.replies.size(), 2, LongWait);
    const PxuSettingsReply settings = decodeSettingsReply(log.replies.at(0));
    QVERIFY(settings.valid);
    const SimDeviceSnapshot device = sim.bus().device(id);
    // Compared as raw bytes: decoding the name first could hide a changed byte above 0x7F.
    QCOMPARE(QByteArray(settings.settings.name), QByteArray(device.settings.name));
    QCOMPARE(settings.settings.obxCount, device.settings.obxCount);
    const PxuTextReply firmware = decodeTextReply(log.replies.at(1));
    QVERIFY(firmware.valid);
    QCOMPARE(firmware.text, QString::fromLatin1(device.settings.firmware));
}

void tst_SerialProcessorFreedoms::writesEndAsStored_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("framed change answers") << "0B";
    QTest::newRow("E, 8 characters") << "0C";
    QTest::newRow("E, 10 characters") << "0D";
    QTest::newRow("C, 10 characters") << "0E";
    QTest::newRow("X, 10 characters") << "0F";
}

void tst_SerialProcessorFreedoms::writesEndAsStored()
{
    QFETCH(QString, id);
    // Throws away what polling and earlier rows left in the queue, so the check at the end sees
    // only exchanges from here on.
    h->engine().exchangeRecords().takeAll();
    ReplyLog log;
    PxuSettingsWrite write;
    write.obxCount = 7;
    // Only the OBX count is named as changed.
    write.changes = {PxuCommandNumber::WriteObxCount};
    write.queue(&h->engine(), id, &log, &ReplyLog::take);
    // The whole write gives one reply to the log, however many exchanges it takes on the bus.
    QTRY_COMPARE_WITH_TIMEOUT(log.replies.size(), 1, LongWait);
    QCOMPARE(PxuSettingsWrite::outcomeOf(log.replies.first()), PxuSettingsWrite::Written);
    // Asks the simulated PXU itself, so an acknowledgement without a stored value does not pass.
    QTRY_COMPARE_WITH_TIMEOUT(sim.bus().device(id).settings.obxCount, quint16(7), LongWait);
    // Each was taken at its first send.
    for (const ExchangeRecord &r : h->engine().exchangeRecords().takeAll()) {
        // Status polls are mixed in with the write and are skipped. A retry of 0 marks a first
        // send; an acknowledgement the engine failed to recognise would show up as unanswered or
        // as a repeat.
        if (r.purpose == ExchangeRecord::Purpose::External)
            QVERIFY2(r.answered() && r.retry == 0, qPrintable(ExchangeRecord::outcomeKey(r.outcome)));
    }
}

QTEST_GUILESS_MAIN(tst_SerialProcessorFreedoms)
#include "tst_SerialProcessorFreedoms.moc"
