/*
 * Runs export and import jobs on an engine polling a simulated PXU bus and checks the statuses a
 * job reports, the CSV text, and what the devices hold or were asked. A test puts settings on the
 * bus, starts the engine so that it knows the PXUs, makes a job with the log attached, and waits
 * in the event loop for the outcome. The engine's device list decides what is exported, so it has
 * to be filled first. Statuses of successive jobs add up in one log until it is replaced.
 */
#include "ImportJobHarness.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ImportTest;

namespace {

// Settings that differ from every value the tests import.
SimDeviceSettings scrambled()
{
    // 0xE0 sets the three flag bits that have no column in the file. A round trip of flags 0x1F
    // therefore ends equal only if the import replaces the whole flag byte; merging the five
    // column bits into the old value would leave 0xFF.
    return settingsOf("scrambled", 0xE0, 77, 999, "FW X");
}

} // namespace

// Qt Test runs the private slots as tests, so helpers stay outside that section. Jobs are locals
// of the test functions and are given a pointer to the engine, so they are gone before cleanup()
// takes it down.
class tst_ImportExportDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportFileLayout();
    void exportColumnsFollowTheirFlagBits();
    void emptyDeviceList();
    void exportWithUnansweredFirmwareRequest();
    void exportFileCannotBeOpened();
    void exportToDefaultFolder();
    void roundTrip_data();
    void roundTrip();
    void importOutcomes_data();
    void importOutcomes();
    void importWritesInImportOrder();
    void jobDeletedWithCommandsQueued();

private:
    // A bus with PXUs 01 and 1A of known settings and an engine on it.
    bool startTwoPxuBus();
    // Expects init() to have made the runner; the engine need not be started. The log is attached
    // before the caller starts the job, so statuses sent during the call itself are caught.
    std::unique_ptr<ImportExportDeviceSettings> newJob();

    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<EngineHarness> runner;
    std::unique_ptr<QTemporaryDir> dir;
    StatusLog log;
};

void tst_ImportExportDeviceSettings::init()
{
    sim = std::make_unique<SimulatorFixture>();
    runner = std::make_unique<EngineHarness>(QString(), ImportTest::EngineTimeScale);
    dir = std::make_unique<QTemporaryDir>();
    log = StatusLog();
}

void tst_ImportExportDeviceSettings::cleanup()
{
    // The engine goes first, while the bus it talks to still exists.
    runner.reset();
    sim.reset();
    dir.reset();
}

bool tst_ImportExportDeviceSettings::startTwoPxuBus()
{
    return ImportTest::startTwoPxuBus(*sim, *runner);
}

std::unique_ptr<ImportExportDeviceSettings> tst_ImportExportDeviceSettings::newJob()
{
    auto job = std::make_unique<ImportExportDeviceSettings>(&runner->engine());
    log.attach(job.get());
    return job;
}

void tst_ImportExportDeviceSettings::exportFileLayout()
{
    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    auto job = newJob();
    const QString path = dir->filePath(QStringLiteral("export.csv"));
    sim->clearLog();
    job->exportDeviceSettings(path);

    QTRY_COMPARE_WITH_TIMEOUT(log.statuses, (QList<int>{Status::ExportStarted, Status::ExportFinished}), LONG_WAIT);
    QVERIFY(log.allInJobThread);
    // PXU 01 shows flags 0x13, that is 0x01, 0x02 and 0x10: General Fault, Earth Leakage and
    // Amplifier Detection. Its delay of 10 turns Open Detection to 1. PXU 1A shows 0x0C and delay
    // 0. The bus address is hexadecimal but the ID column is decimal, so 1A is written as 26.
    QCOMPARE(readAll(path), TITLE_AND_HEADER
                                + "1;Hall North;1;1;10;1;0;0;1;12;PXU-FW 3.12.4\n\n"
                                  "26;Stage;0;0;0;0;1;1;0;0;FW 2.0\n\n");

    // One firmware request per PXU, in list order (a repeat on the wire
    // counts once).
    QStringList firmwareOrder;
    const auto firmwareRequests =
        sim->requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Request, 1); });
    // Takes an address only when it differs from the last one taken: 01, 01, 1A gives 01, 1A,
    // while 01, 1A, 01 gives three entries and fails the comparison.
    for (const SimRequestRecord &r : firmwareRequests) {
        if (firmwareOrder.isEmpty() || firmwareOrder.last() != r.request.address)
            firmwareOrder << r.request.address;
    }
    QCOMPARE(firmwareOrder, (QStringList{"01", "1A"}));
}

// One PXU per flag bit: each bit shows in its own column and in no other;
// the bits the file has no column for show nowhere.
void tst_ImportExportDeviceSettings::exportColumnsFollowTheirFlagBits()
{
    // Open Detection has no flag bit of its own: the column is 1 when the delay is not 0. That is
    // why the last case, with bits 0xE0 and delay 1, shows 0;1;1 while the flag columns stay 0.
    struct Case
    {
        const char *address;
        quint8 flags;
        quint16 delay;
        QByteArray columns2to8;
    };
    // Columns: General Fault, Open Detection, Delay, Earth Leakage, Earth Wire Open,
    // Start In Service Mode, Amplifier Detection.
    const QList<Case> cases = {
        {"01", 0x01, 0, "1;0;0;0;0;0;0"}, {"02", 0x02, 0, "0;0;0;1;0;0;0"}, {"03", 0x04, 0, "0;0;0;0;1;0;0"},
        {"04", 0x08, 0, "0;0;0;0;0;1;0"}, {"05", 0x10, 0, "0;0;0;0;0;0;1"}, {"06", 0xE0, 1, "0;1;1;0;0;0;0"},
    };
    QStringList addresses;
    for (const Case &c : cases)
        addresses << QLatin1String(c.address);
    QVERIFY2(sim->start(addresses.join(QLatin1Char(','))), qPrintable(sim->errorString()));
    for (const Case &c : cases)
        sim->bus().setSettings(QLatin1String(c.address), settingsOf("N", c.flags, c.delay, 3, "F"));
    QVERIFY(runner->startListed(*sim, ImportTest::ScanWaitMs));
    // The export goes by the device list, and the expected text below is built in the order of the
    // cases, so the two orders have to agree.
    QCOMPARE(runner->engine().deviceList(), addresses);

    auto job = newJob();
    const QString path = dir->filePath(QStringLiteral("flags.csv"));
    job->exportDeviceSettings(path);
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses, (QList<int>{Status::ExportStarted, Status::ExportFinished}), LONG_WAIT);
    QByteArray expected = TITLE_AND_HEADER;
    for (const Case &c : cases)
        expected += QByteArray::number(QByteArray(c.address).toInt(nullptr, 16)) + ";N;" + c.columns2to8 + ";3;F\n\n";
    QCOMPARE(readAll(path), expected);
}

void tst_ImportExportDeviceSettings::emptyDeviceList()
{
    // An engine that never scanned knows no PXU.
    auto job = newJob();
    const QString path = dir->filePath(QStringLiteral("never.csv"));
    job->exportDeviceSettings(path);
    // Compared without waiting: the failure has to be reported before the call returns. No file
    // may be left behind either, not even one with just the header.
    QCOMPARE(log.statuses, QList<int>{Status::ExportFailed});
    QVERIFY(!QFile::exists(path));

    // A sound file, so that the empty device list is the one thing left to fail the import. The
    // log still holds the export's failure, hence two entries.
    QVERIFY(writeFile(path, TITLE_AND_HEADER + "1;Hall;1;1;10;1;0;0;1;12;fw\n\n"));
    auto importJob = newJob();
    importJob->importDeviceSettings(path);
    QCOMPARE(log.statuses, (QList<int>{Status::ExportFailed, Status::ImportFailed}));
}

void tst_ImportExportDeviceSettings::exportWithUnansweredFirmwareRequest()
{
    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    QVERIFY(sim->bus().setUnanswered(QStringLiteral("1A"), SimRequestKind::Request, 1));
    auto job = newJob();
    const QString path = dir->filePath(QStringLiteral("partial.csv"));
    job->exportDeviceSettings(path);

    const QByteArray expected = TITLE_AND_HEADER
                                + "1;Hall North;1;1;10;1;0;0;1;12;PXU-FW 3.12.4\n\n"
                                  "26;Stage;0;0;0;0;1;1;0;0;\n\n";
    // Both lines are still written; the second carries no firmware rather
    // than the first PXU's.
    QTRY_COMPARE_WITH_TIMEOUT(readAll(path), expected, LONG_WAIT);
    // Every line was written: the export finishes and names the silent PXU.
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses, (QList<int>{Status::ExportStarted, Status::ExportFinished}), LONG_WAIT);
    QCOMPARE(job->unansweredDevices(), QStringList{"1A"});
}

// A file that can't be opened is reported by its own notice, with the path and a non-empty reason,
// and gives no status at all. A caller that waits for statuses alone would wait in vain.
void tst_ImportExportDeviceSettings::exportFileCannotBeOpened()
{
    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    auto job = newJob();
    const QString path = dir->filePath(QStringLiteral("missing-folder/export.csv"));
    sim->clearLog();
    job->exportDeviceSettings(path);
    QVERIFY(log.statuses.isEmpty());
    QCOMPARE(log.openFailures.size(), 1);
    QCOMPARE(log.openFailures.at(0).at(0), path);
    QVERIFY(!log.openFailures.at(0).at(1).isEmpty());
    // Nothing was asked of the PXUs: the next poll chains carry no firmware request.
    QVERIFY(sim->waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                     4, LONG_WAIT));
    // Checking right after the call would pass before a queued request could go out. The wait for
    // four Execute 3 requests lets the polling move on first, so that an empty result means
    // something.
    QVERIFY(sim->requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Request, 1); })
                .isEmpty());
}

void tst_ImportExportDeviceSettings::exportToDefaultFolder()
{
    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    auto job = newJob();
    QVERIFY(job->defaultDirectoryPath().endsWith(QStringLiteral("/files/")));
    job->setDefaultDirectory(dir->path());
    job->setDefaultDirectory(dir->filePath(QStringLiteral("not-there"))); // ignored: no such folder
    QCOMPARE(job->defaultDirectoryPath(), dir->path());

    job->exportDeviceSettings();
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses.size(), 2, LONG_WAIT);
    QCOMPARE(log.statuses.last(), int(Status::ExportFinished));
    const QStringList files = QDir(dir->path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Device List\\[\\d{8}_\\d{6}\\]\\.csv$")).match(files.first()).hasMatch(),
        qPrintable(files.first()));
    QVERIFY(readAll(dir->filePath(files.first())).startsWith(TITLE_AND_HEADER));
}

void tst_ImportExportDeviceSettings::roundTrip_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("awkwardTexts");

    QTest::newRow("demo bus") << QStringLiteral("demo.json") << false;
    QTest::newRow("separator, quotes, full-length name, extreme numbers") << QStringLiteral("01,1A") << true;
}

// Exports the bus, overwrites the devices' settings, imports the file and expects the first
// settings back. The devices must differ from the file in between, or an import that writes
// nothing would pass too.
void tst_ImportExportDeviceSettings::roundTrip()
{
    QFETCH(QString, scenario);
    QFETCH(bool, awkwardTexts);

    QVERIFY2(sim->start(scenario), qPrintable(sim->errorString()));
    if (awkwardTexts) {
        // The semicolon and the quotes would split or end a field if the export didn't escape
        // them. Flags 0x1F set the five bits that have columns.
        sim->bus().setSettings(QStringLiteral("01"), settingsOf("Bay;3 \"B\"", 0x1F, 99, 1000, "FW;1"));
        sim->bus().setSettings(QStringLiteral("1A"), settingsOf("ABCDEFGHIJKLMNOP", 0x00, 0, 65535, "FW 2"));
    }
    QVERIFY(runner->startListed(*sim, ImportTest::ScanWaitMs));
    const QStringList devices = runner->engine().deviceList();
    QVERIFY(!devices.isEmpty());
    QMap<QString, SimDeviceSettings> original;
    for (const QString &id : devices)
        original[id] = sim->device(id).settings;

    const QString path = dir->filePath(QStringLiteral("roundtrip.csv"));
    {
        auto exportJob = newJob();
        exportJob->exportDeviceSettings(path);
        // Waiting for the number of statuses and comparing them afterwards shows a wrong outcome
        // at once, with its values, instead of after the full timeout.
        QTRY_COMPARE_WITH_TIMEOUT(log.statuses.size(), 2, LONG_WAIT);
        QCOMPARE(log.statuses, (QList<int>{Status::ExportStarted, Status::ExportFinished}));
    }

    for (const QString &id : devices) {
        // Mute isn't in the file, and the firmware column isn't written to the device. Both keep
        // their first values here, since an import can't bring them back and the comparison at the
        // end covers the whole record.
        SimDeviceSettings s = scrambled();
        s.mute = original[id].mute;
        s.firmware = original[id].firmware;
        sim->bus().setSettings(id, s);
    }

    log = StatusLog();
    auto importJob = newJob();
    importJob->importDeviceSettings(path);
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses.size(), 2, LONG_WAIT);
    QCOMPARE(log.statuses, (QList<int>{Status::ImportStarted, Status::ImportFinished}));
    QVERIFY(log.allInJobThread);
    for (const QString &id : devices)
        QCOMPARE(sim->device(id).settings, original[id]);
}

void tst_ImportExportDeviceSettings::importOutcomes_data()
{
    QTest::addColumn<QByteArray>("lines"); // after the title and header (lines 1 to 5)
    QTest::addColumn<int>("ackCode01");
    QTest::addColumn<int>("ackCode1A");
    QTest::addColumn<bool>("silentEndOfWrite1A");
    QTest::addColumn<QList<int>>("statuses");
    // The PXUs that get the whole write sequence, whether or not they accept its end. Those in the
    // next column must receive no write at all.
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("untouched");
    QTest::addColumn<QStringList>("notConnected");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("unacknowledged");
    QTest::addColumn<QStringList>("details"); // importDetails(), a line each

    const QByteArray line01 = "1;Hall Import;0;1;25;0;1;0;1;7;fw\n\n";
    const QByteArray line1A = "26;Stage Import;1;0;0;1;0;1;0;3;fw\n\n";
    const QList<int> failed{Status::ImportStarted, Status::ImportFailed};
    const QStringList both{"01", "1A"};
    const QStringList none;

    QTest::newRow("every PXU, decimal IDs")
        << line01 + line1A << 0 << 0 << false << QList<int>{Status::ImportStarted, Status::ImportFinished} << both
        << none << none << none << none << none;
    // The PXUs on the bus are still written; the outcome names the others.
    QTest::newRow("lines for PXUs not on the bus")
        << line01 + "5;Absent;1;1;10;1;0;0;1;0;fw\n\n" + line1A + "7;Absent;1;1;10;1;0;0;1;0;fw\n"
        << 0 << 0 << false << QList<int>{Status::ImportStarted, Status::ImportFailedNotAllConnected} << both << none
        << QStringList{"05", "07"} << none << none
        << QStringList{"Not on the bus, not written: PXU 05 (line 8), PXU 07 (line 12)."};
    // PXU 1A is written although 01 has no line. A gap on the file's side has its own status,
    // apart from the one for PXUs missing on the bus.
    QTest::newRow("PXU without a line") << line1A << 0 << 0 << false
                                        << QList<int>{Status::ImportStarted, Status::ImportFailedSettingsMissing}
                                        << QStringList{"1A"} << QStringList{"01"} << none << none << none
                                        << QStringList{"No line in the file for PXU 01: not changed."};
    QTest::newRow("file that matches nothing")
        << QByteArray("5;A;1;1;10;1;0;0;1;0;fw\n6;B;1;1;10;1;0;0;1;0;fw\n") << 0 << 0 << false << failed << none << both
        << QStringList{"05", "06"} << none << none
        << QStringList{"Nothing was written: no line of the file is for a PXU on the bus.",
                       "Not on the bus, not written: PXU 05 (line 6), PXU 06 (line 7)."};
    // Code 0 accepts the write. The refusal answers the closing request, by which time the values
    // have gone out, so 1A counts as written and the simulated device holds the new ones.
    QTest::newRow("end of write refused by the last PXU")
        << line01 + line1A << 0 << 2 << false << failed << both << none << none << QStringList{"1A"} << none
        << QStringList{"PXU 1A refused the settings (code 2)."};
    // The last PXU's acknowledgement must not turn the outcome into success.
    QTest::newRow("end of write refused by the first PXU")
        << line01 + line1A << 1 << 0 << false << failed << both << none << none << QStringList{"01"} << none
        << QStringList{"PXU 01 refused the settings (code 1)."};
    // The refusal decides the status: ImportFailed, not ImportFailedNotAllConnected. The details
    // still name both, the refusal first.
    QTest::newRow("refused and a PXU not on the bus")
        << line01 + line1A + "5;Absent;1;1;10;1;0;0;1;0;fw\n"
        << 0 << 3 << false << failed << both << none << QStringList{"05"} << QStringList{"1A"} << none
        << QStringList{"PXU 1A refused the settings (code 3).", "Not on the bus, not written: PXU 05 (line 10)."};
    QTest::newRow("end of write unanswered")
        << line01 + line1A << 0 << 0 << true << failed << both << none << none << none << QStringList{"1A"}
        << QStringList{"No acknowledgement from PXU 1A; the settings may not be stored."};
}

void tst_ImportExportDeviceSettings::importOutcomes()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, ackCode01);
    QFETCH(int, ackCode1A);
    QFETCH(bool, silentEndOfWrite1A);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, written);
    QFETCH(QStringList, untouched);
    QFETCH(QStringList, notConnected);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, unacknowledged);
    QFETCH(QStringList, details);

    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    QVERIFY(sim->bus().setWriteAckCode(QStringLiteral("01"), ackCode01));
    QVERIFY(sim->bus().setWriteAckCode(QStringLiteral("1A"), ackCode1A));
    if (silentEndOfWrite1A)
        QVERIFY(sim->bus().setUnanswered(QStringLiteral("1A"), SimRequestKind::Execute, 6));
    const SimDeviceSettings before01 = sim->device(QStringLiteral("01")).settings;
    const SimDeviceSettings before1A = sim->device(QStringLiteral("1A")).settings;
    const QString path = dir->filePath(QStringLiteral("import.csv"));
    QVERIFY(writeFile(path, TITLE_AND_HEADER + lines));

    sim->clearLog();
    auto job = newJob();
    job->importDeviceSettings(path);
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses.size(), statuses.size(), LONG_WAIT);
    QCOMPARE(log.statuses, statuses);
    QVERIFY(log.allInJobThread);
    QCOMPARE(job->notConnectedDevices(), notConnected);
    QCOMPARE(job->refusedDevices(), refused);
    QCOMPARE(job->unacknowledgedDevices(), unacknowledged);
    // An empty text has to become an empty list; without SkipEmptyParts split() would give a list
    // with one empty string, and the rows without details would fail.
    QCOMPARE(job->importDetails().split(QLatin1Char('\n'), Qt::SkipEmptyParts), details);
    QVERIFY(job->importProblem().isEmpty());

    // Writes go out in file order, so once the written PXUs' end-of-write
    // has arrived, nothing for an untouched PXU can still be queued.
    if (written.isEmpty())
        QVERIFY(nothingWritten(*sim));
    for (const QString &id : qAsConst(written))
        QVERIFY(sim->waitForRequest(id, SimRequestKind::Execute, 6, LONG_WAIT));

    // Starting from the old settings demands that mute and firmware stay as they were, even though
    // the line has fw in its firmware column.
    SimDeviceSettings expected01 = before01;
    expected01.name = "Hall Import";
    // The flag columns of line01, leaving out Open Detection and the delay, read 0;0;1;0;1. They
    // stand for 0x04 and 0x10, so the flag byte is 0x14.
    expected01.flags = 0x04 | 0x10;
    expected01.openDetectionDelay = 25;
    expected01.obxCount = 7;
    SimDeviceSettings expected1A = before1A;
    expected1A.name = "Stage Import";
    expected1A.flags = 0x01 | 0x02 | 0x08;
    expected1A.openDetectionDelay = 0;
    expected1A.obxCount = 3;

    if (written.contains("01"))
        QCOMPARE(sim->device(QStringLiteral("01")).settings, expected01);
    if (written.contains("1A"))
        QCOMPARE(sim->device(QStringLiteral("1A")).settings, expected1A);
    for (const QString &id : qAsConst(untouched)) {
        QVERIFY(sim->requestsMatching([id](const SimRequestRecord &r) { return isWriteTo(r, id); }).isEmpty());
        QCOMPARE(sim->device(id).settings, id == "01" ? before01 : before1A);
    }
}

// Name, open detection delay, flags, OBX count, then the end of the write,
// one PXU after the other in file order; the audio mute is not in the file
// and is left alone.
void tst_ImportExportDeviceSettings::importWritesInImportOrder()
{
    // The file lists 1A before 01, the reverse of the device list, so a job that followed the
    // device list would be noticed.
    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    const QString path = dir->filePath(QStringLiteral("order.csv"));
    QVERIFY(writeFile(path, TITLE_AND_HEADER
                                + "26;Stage Import;1;0;0;1;0;1;0;3;fw\n\n"
                                  "1;Hall Import;0;1;25;0;1;0;1;7;fw\n\n"));
    sim->clearLog();
    auto job = newJob();
    job->importDeviceSettings(path);
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses, (QList<int>{Status::ImportStarted, Status::ImportFinished}), LONG_WAIT);

    // A letter for the kind of request, c for a change and x for an execute, and its number: name,
    // delay, flags, OBX count, end of write. x06 has to close the row, since its answer accepts or
    // refuses the settings as a whole.
    const QStringList order{"c02", "c17", "c14", "c03", "x06"};
    QCOMPARE(writeSequence(*sim, QStringLiteral("1A")), order);
    QCOMPARE(writeSequence(*sim, QStringLiteral("01")), order);
    // File order: every write to 1A comes before the first to 01.
    QStringList addressRuns;
    for (const SimRequestRecord &r : sim->requestsMatching(isAnyWrite)) {
        if (addressRuns.isEmpty() || addressRuns.last() != r.request.address)
            addressRuns << r.request.address;
    }
    QCOMPARE(addressRuns, (QStringList{"1A", "01"}));
}

void tst_ImportExportDeviceSettings::jobDeletedWithCommandsQueued()
{
    QVERIFY2(startTwoPxuBus(), qPrintable(sim->errorString()));
    const QString path = dir->filePath(QStringLiteral("abandoned.csv"));
    {
        // The first job reports its start and is then destroyed; commands it left with the engine
        // may still be answered. Those answers must not reach the dead job nor keep the next one
        // from finishing.
        auto job = newJob();
        job->exportDeviceSettings(path);
    } // replaced by the next job before any reply came
    auto next = newJob();
    next->exportDeviceSettings(dir->filePath(QStringLiteral("next.csv")));
    QTRY_COMPARE_WITH_TIMEOUT(log.statuses.size(), 3, LONG_WAIT);
    QCOMPARE(log.statuses, (QList<int>{Status::ExportStarted, Status::ExportStarted, Status::ExportFinished}));
}

// Runs with a QCoreApplication, so the waits have an event loop without a display. The moc include
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_ImportExportDeviceSettings)
#include "tst_ImportExportDeviceSettings.moc"
