/*
 * Starts the built command line program as a child process on a simulated bus and checks it from
 * three sides: exit status, printed text or JSON, and the requests the simulated devices recorded.
 * Before each test a fresh bus and a fresh settings folder are made, and tests that need other
 * devices restart the bus before they ask for its path. Short commands go through one helper that
 * waits for the end; watch, monitor and interrupted runs drive the process by hand, wait for a
 * sign of progress and then send a signal or cut the line. Exit status 0 means done, 1 that a PXU
 * or the command failed, 2 a usage error and 3 a port error. The simulator runs in this process on
 * its own thread, so its state can be read and changed between runs.
 */
#include "ExchangeDecoder.h"
#include "ExpectedPxuRows.h"
#include "FileLogger.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "SimulatorFixture.h"
#include "StrictCsvParser.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

// The built pxu-cli, run as a user runs it, against a simulated bus on a
// pseudo-terminal: every subcommand, its --json output compared field by
// field with the simulated devices, and its errors with their exit status.
class tst_PxuCli : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test and every data row, so a device changed
    // in one row is back to its starting state in the next.
    void init();
    void cleanup();

    void helpForProgramAndEachCommand();
    void usageErrorTouchesNoBus();
    void scanListsEveryPxu();
    void statusGivesEveryRowOfEachPxu();
    void unknownPxuIsNamed_data();
    void unknownPxuIsNamed();
    void namedPxuIsAskedWithoutScan_data();
    void namedPxuIsAskedWithoutScan();
    void namedCommandSendsOnlyItsOwnRequests_data();
    void namedCommandSendsOnlyItsOwnRequests();
    void statusOfANamedPxuCarriesAnIsoTime();
    void silentPxuIsNamed();
    void pxuNamedLikeTheStandInIsRead();
    void pxuWithoutRowsEndsAtTheTimeout_data();
    void pxuWithoutRowsEndsAtTheTimeout();
    void watchWritesLoggerLinesUntilInterrupted_data();
    void watchWritesLoggerLinesUntilInterrupted();
    void settingsReadsEveryField();
    void setReadsFirstWritesThenVerifies();
    void refusedWriteExitsOne();
    void setWritesOnlyTheKeysGiven_data();
    void setWritesOnlyTheKeysGiven();
    void settingsShowsValuesOutsideTheLimits();
    void unansweredNameIsMarked();
    void refusedCommandIsNamed_data();
    void refusedCommandIsNamed();
    void unansweredCommandIsNamed_data();
    void unansweredCommandIsNamed();
    void serviceModeKeepsItsLimits_data();
    void serviceModeKeepsItsLimits();
    void exportThenImportRoundTrip();
    void badFileIsAUsageError_data();
    void badFileIsAUsageError();
    void resetSendsTheDeviceAction_data();
    void resetSendsTheDeviceAction();
    void portErrors_data();
    void portErrors();
    void lateProbeAnswerListsNoPhantom();
    void missingPxusAreNamed();
    void importNamesItsLines();
    void freedomsAreRead();
    void simulateRunsTheBuiltInBus();
    void quietPrintsNothingButErrors();
    void signalCutsACommandShort();
    void pulledAdapterEndsWatchWithPortError();
    void monitorShowsEveryExchangeUntilInterrupted();
    void quietWatchPrintsNoLines();
    void refusedNameIsNotStored();
    void controlBytesOfAPxuAreEscaped_data();
    void controlBytesOfAPxuAreEscaped();

private:
    struct Run
    {
        // Stays -1 when the program did not start, crashed or was killed. No test expects -1, so
        // such a run cannot pass by accident.
        int exitCode = -1;
        bool finished = false;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &args, int timeoutMs = 90000);
    // Reads the path of the current fixture at the time of the call. A list built before
    // startBus() would name the port of a bus that is gone.
    QStringList onBus(const QStringList &args) const { return QStringList{"--port", sim->slavePath()} + args; }
    static QList<QJsonObject> jsonLines(const QByteArray &out);
    bool startBus(const QByteArray &json);
    static QProcessEnvironment environment();
    QString lockFile() const;
    QList<int> changeNumbersTo(const QString &address) const;

    // Owned by hand: startBus() deletes and replaces it, cleanup() deletes it after the test.
    SimulatorFixture *sim = nullptr;
    // One folder for the whole run of the test program, unlike config. Files of earlier tests are
    // still in it, so a test that needs a missing file must use a name that no other test writes.
    QTemporaryDir dir;
    std::unique_ptr<QTemporaryDir> config; // the per-user store of this test
    // Static because environment() is static. init() points it at the new folder before any
    // program is started.
    static QString configHome;
};

QString tst_PxuCli::configHome;

namespace {

// Fixed readings (no measurement noise), so a poll can be compared with a
// snapshot. 1A has an earth leakage (Fault) and refuses settings writes;
// 30 is in service mode.
const QByteArray BUS = R"({
    "animate": false,
    "devices": [
        { "address": "01", "name": "Hall North", "loop": { "obx": 3 } },
        { "address": "05", "name": "Platform; 2", "flags": 31, "openDetectionDelay": 45,
          "obxCount": 250, "firmware": "PXU-FW 4.0.1" },
        { "address": "1A", "name": "Car Park", "writeAckCode": 2, "earth": { "leakage": 1 } },
        { "address": "30", "name": "On Service", "state": 30 }
    ]
})";

// The same without the refusing device, for a clean import.
const QByteArray WRITABLE_BUS = R"({
    "animate": false,
    "devices": [
        { "address": "01", "name": "Hall North" },
        { "address": "05", "name": "Platform 2", "flags": 23, "openDetectionDelay": 45, "obxCount": 250 }
    ]
})";

// Scan probes at their 30 ms floor: a scan takes under ten seconds.
const char TIME_SCALE[] = "8";

// --timeout for runs that wait for a PXU that never answers: room for the
// scan of a loaded machine, which the limit includes.
const char TIMEOUT_S[] = "15";

// Reads what the program has printed so far, adds it to collected and asks done about the whole
// text, because a line may arrive split over two reads. It returns false when timeoutMs runs out,
// and collected then still holds the text for a failure message. Output printed after the last
// read is not in collected; a caller that parses the text must add the rest once the process has
// ended.
bool waitForOutput(QProcess &process, const std::function<bool(const QByteArray &)> &done, QByteArray *collected,
                   int timeoutMs)
{
    return SimulatorFixture::waitUntil(
        [&]() {
            collected->append(process.readAllStandardOutput());
            return done(*collected);
        },
        timeoutMs);
}

QStringList loggerFields(const QList<QStringList> &rows)
{
    // What the logger writes per row: the plain number for the port rows.
    QStringList fields;
    // Rows 4 to 7 give their cell 1, the other rows their cell 0. simplified() trims the cell and
    // folds runs of blanks into one, the form in which the fields of the watch output are
    // compared.
    for (int row = 0; row < rows.size(); ++row)
        fields << (row >= 4 && row <= 7 ? rows.at(row).value(1) : rows.at(row).value(0)).simplified();
    return fields;
}

} // namespace

QProcessEnvironment tst_PxuCli::environment()
{
    // Taken anew for each run, so a variable that a test sets with qputenv(), such as TZ, reaches
    // the program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PXU_CLI_TEST_TIME_SCALE", TIME_SCALE);
    // The PXUs seen before stay out of the user's home, one store per test.
    static QTemporaryDir cache;
    // The cache folder is shared by all runs of this test program, while the config folder changes
    // with each init(). Two runs within one test share both, which missingPxusAreNamed() needs:
    // its second run must remember what the first one found.
    env.insert("XDG_CACHE_HOME", cache.path());
    env.insert("XDG_CONFIG_HOME", configHome);
    return env;
}

void tst_PxuCli::init()
{
    config = std::make_unique<QTemporaryDir>();
    configHome = config->path();
    sim = new SimulatorFixture;
    QVERIFY2(startBus(BUS), qPrintable(sim->errorString()));
}

void tst_PxuCli::cleanup()
{
    delete sim;
    sim = nullptr;
}

// Each start gets a new fixture, so the request log begins empty and the port path may differ from
// the one before. Called from a test, it replaces the bus that init() had started; no run may be
// using that bus any more.
bool tst_PxuCli::startBus(const QByteArray &json)
{
    delete sim;
    sim = new SimulatorFixture;
    return sim->startJson(json);
}

// Builds the path of the port's lock file: "/dev/pts/5" loses "/dev/", its slash becomes an
// underscore, and the result is "/run/lock/LCK..pts_5". Tests look for it to see whether a program
// still holds the port or has let go of it.
QString tst_PxuCli::lockFile() const
{
    QString name = sim->slavePath().mid(QStringLiteral("/dev/").size());
    name.replace('/', '_');
    return QStringLiteral("/run/lock/LCK..") + name;
}

// Runs the program to its end and collects exit status and both outputs. A run that exceeds
// timeoutMs is killed: finished stays false and exitCode becomes -1, but the output read up to
// then is returned, so a failing check can show it.
tst_PxuCli::Run tst_PxuCli::run(const QStringList &args, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(PXU_CLI_PATH), args);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    // The simulator answers from its own thread; waiting here blocks nothing it needs.
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        // Waits for the killed process to be gone, so it no longer holds the port when the bus is
        // replaced.
        process.waitForFinished(5000);
    }
    // exitCode() has a meaning after a normal exit alone; a crash or a kill must not look like one
    // of the program's own codes.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Parses output that holds one JSON object per line. A single line that is no object empties the
// whole result, so the size checks in the tests fail instead of passing on the lines that happened
// to be good. Blank lines are skipped, since the newline at the end leaves an empty last piece.
QList<QJsonObject> tst_PxuCli::jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QByteArray &line : out.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (!document.isObject()) {
            qWarning("not a JSON object line: %s (%s)", line.constData(), qPrintable(error.errorString()));
            return {};
        }
        objects << document.object();
    }
    return objects;
}

void tst_PxuCli::helpForProgramAndEachCommand()
{
    // No bus is given: help has to work without a port.
    const Run overview = run({"--help"});
    QCOMPARE(overview.exitCode, 0);
    // The two blanks in front make this look for the entry in the list of commands and not for the
    // word somewhere in a sentence.
    for (const char *command :
         {"scan", "status", "watch", "settings", "set", "export", "import", "reset", "monitor", "publish"})
        QVERIFY2(overview.out.contains(QByteArray("  ") + command), command);

    for (const char *command :
         {"scan", "status", "watch", "settings", "set", "export", "import", "reset", "monitor", "publish"}) {
        // Both ways of asking must print the same text. The check on the first line then covers
        // both, as the second output is compared with the first.
        const Run viaHelp = run({"help", command});
        const Run viaOption = run({command, "--help"});
        QCOMPARE(viaHelp.exitCode, 0);
        QCOMPARE(viaOption.exitCode, 0);
        QVERIFY2(viaHelp.out.startsWith("Usage: pxu-cli [BUS] " + QByteArray(command)), viaHelp.out.constData());
        QCOMPARE(viaOption.out, viaHelp.out);
    }
    // The settings help names every field key the set command takes.
    const Run setHelp = run({"help", "set"});
    for (const char *key : {"name", "open-detection-delay", "audio-mute", "obx-count"})
        QVERIFY(setHelp.out.contains(key));
}

void tst_PxuCli::usageErrorTouchesNoBus()
{
    // 100 is one above the upper limit of 99, so the smallest possible step out of range is
    // already refused.
    const Run badValue = run(onBus({"set", "01", "open-detection-delay=100"}));
    QCOMPARE(badValue.exitCode, 2);
    QVERIFY2(badValue.err.contains("open-detection-delay"), badValue.err.constData());
    const Run unknown = run(onBus({"frobnicate"}));
    QCOMPARE(unknown.exitCode, 2);
    // Counts over both runs: the arguments are judged before a byte goes out, although a working
    // port was named.
    QCOMPARE(sim->bus().requestCount(), quint64(0));
}

void tst_PxuCli::scanListsEveryPxu()
{
    const Run result = run(onBus({"--json", "scan"}));
    QVERIFY2(result.finished, result.err.constData());
    QCOMPARE(result.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(result.out);
    const QStringList addresses = sim->bus().addresses();
    QCOMPARE(lines.size(), addresses.size());
    // The output has to follow the address order of the bus: line i is compared with the i-th
    // device. Of the expected rows, row 2 holds the mode, with its text in cell 0 and its number
    // in cell 1.
    for (int i = 0; i < lines.size(); ++i) {
        const SimDeviceSnapshot device = sim->device(addresses.at(i));
        const QJsonObject &pxu = lines.at(i);
        QCOMPARE(pxu.value("id").toString(), device.address);
        // The same address twice, as text and as number: "1A" and 26.
        QCOMPARE(pxu.value("address").toInt(), device.address.toInt(nullptr, 16));
        QCOMPARE(pxu.value("name").toString(), QString::fromLatin1(device.settings.name));
        QCOMPARE(pxu.value("firmware").toString(), QString::fromLatin1(device.settings.firmware));
        const QList<QStringList> expected = expectedPxuRows(device, QString::fromLatin1(device.settings.name), false);
        QCOMPARE(pxu.value("state").toInt(), expected.at(2).at(1).toInt());
        QCOMPARE(pxu.value("mode").toString(), expected.at(2).at(0));
    }
    // A finished run leaves no lock behind; otherwise the next program would find the port taken.
    QVERIFY(!QFileInfo::exists(lockFile()));
}

void tst_PxuCli::statusGivesEveryRowOfEachPxu()
{
    // The addresses are given out of order and one in lower case. The lines must come in the order
    // asked, with the addresses in upper case.
    const Run result = run(onBus({"status", "--json", "1a", "01"}));
    QCOMPARE(result.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).value("id").toString(), QString("1A"));
    QCOMPARE(lines.at(1).value("id").toString(), QString("01"));
    for (const QJsonObject &pxu : lines) {
        const SimDeviceSnapshot device = sim->device(pxu.value("id").toString());
        const QString name = QString::fromLatin1(device.settings.name);
        const QList<QStringList> expected = expectedPxuRows(device, name, false);
        const QJsonArray rows = pxu.value("rows").toArray();
        QCOMPARE(rows.size(), 11);
        // The loop runs over the expected rows, of which there are ten. The eleventh row received
        // is the time of the poll, which cannot be known beforehand;
        // statusOfANamedPxuCarriesAnIsoTime() checks that one.
        for (int row = 0; row < expected.size(); ++row) {
            QStringList cells;
            for (const QJsonValue &cell : rows.at(row).toArray())
                cells << cell.toString();
            QCOMPARE(cells, expected.at(row));
        }
        // The decoded fields agree with the device as well.
        QCOMPARE(pxu.value("name").toString(), name);
        QCOMPARE(pxu.value("primaryVoltageMv").toInt(), int(device.primaryVoltage));
        QCOMPARE(pxu.value("secondaryCurrentRaw").toInt(), int(device.secondaryCurrent));
        QCOMPARE(pxu.value("earthState").toInt(), composeEarthState(device.earthOpen, device.earthLeakage));
        QCOMPARE(pxu.value("loopState").toInt(),
                 composeLoopState(device.loopOpen, device.loopShort, device.loopDcLeakage));
        QCOMPARE(pxu.value("amplifierState").toInt(), int(device.amplifier));
    }
    // 1A has an earth leakage in the bus file, which is what makes its mode a fault.
    QCOMPARE(lines.at(0).value("mode").toString(), QString("Fault"));
}

// Address 07 is in none of the bus files used here. The status row also names 01, which is
// present, so one good address must not hide the missing one.
void tst_PxuCli::unknownPxuIsNamed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("status") << QStringList{"status", "01", "07"};
    QTest::newRow("settings") << QStringList{"settings", "07"};
    QTest::newRow("set") << QStringList{"set", "07", "audio-mute=on"};
    QTest::newRow("reset") << QStringList{"reset", "07", "pxu"};
    QTest::newRow("watch") << QStringList{"watch", "07"};
}

void tst_PxuCli::unknownPxuIsNamed()
{
    QFETCH(QStringList, args);
    // After a scan the absent address is known as absent before any poll.
    const Run result = run(onBus(QStringList{"--scan"} + args));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("not on the bus: PXU 07"), result.err.constData());
    // Nothing but the scan went to the absent address.
    QCOMPARE(sim->requestsTo("07").size(), 1);
}

void tst_PxuCli::namedPxuIsAskedWithoutScan_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("error"); // part of the one error line; empty: none
    QTest::addColumn<bool>("scans");
    // Direct runs end at their own short default deadline: no --timeout.
    QTest::newRow("status, 07 absent") << QStringList{"status", "05", "07"} << 1
                                       << QByteArray("no answer from PXU 07 within 7 s") << false;
    QTest::newRow("settings") << QStringList{"settings", "05"} << 0 << QByteArray() << false;
    QTest::newRow("settings, absent") << QStringList{"settings", "07"} << 1 << QByteArray("no settings from PXU 07")
                                      << false;
    QTest::newRow("set") << QStringList{"set", "05", "audio-mute=on"} << 0 << QByteArray() << false;
    QTest::newRow("reset") << QStringList{"reset", "05", "pxu"} << 0 << QByteArray() << false;
    QTest::newRow("reset, absent") << QStringList{"reset", "07", "pxu"} << 1
                                   << QByteArray("PXU 07 did not answer the PXU reset") << false;
    QTest::newRow("--scan status") << QStringList{"--scan", "status", "05"} << 0 << QByteArray() << true;
    // The one row that scans without being told to: "all" names no PXU, so the program first has
    // to find out who is there.
    QTest::newRow("reset all") << QStringList{"reset", "all", "obx"} << 0 << QByteArray() << true;
}

void tst_PxuCli::namedPxuIsAskedWithoutScan()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, error);
    QFETCH(bool, scans);
    const Run result = run(onBus(args));
    QVERIFY2(result.finished, result.err.constData());
    QCOMPARE(result.exitCode, exitCode);
    QList<QByteArray> errors;
    // Lines that begin with the program's name count as errors. Other text on the error output,
    // such as progress, does not disturb the count.
    for (const QByteArray &line : result.err.split('\n'))
        if (line.startsWith("pxu-cli: "))
            errors << line;
    QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QVERIFY2(errors.first().contains(error), result.err.constData());

    const auto probes = [&]() {
        return sim->requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Poll); });
    };
    if (scans) {
        // A full scan probes 00 to FD, which is 254 addresses. The bus may log the last frames a
        // moment after the program has ended, hence the wait instead of a plain compare.
        QVERIFY(SimulatorFixture::waitUntil([&]() { return probes().size() >= 254; }, 5000));
        return;
    }
    // No probe, and nothing to a PXU that was not named.
    QCOMPARE(probes().size(), 0);
    // These are the other devices of the bus file. 07 is not among them, because some rows name it
    // and it may be asked.
    for (const char *other : {"01", "1A", "30"})
        QVERIFY2(sim->requestsTo(other).isEmpty(), other);
}

void tst_PxuCli::namedCommandSendsOnlyItsOwnRequests_data()
{
    // Requests as kind letter and number: x03 status, r02 name, r01
    // firmware, x04 settings, c02 name change, x06 end of write.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("status") << QStringList{"status", "05"} << QStringList{"x03", "r02"};
    QTest::newRow("settings") << QStringList{"settings", "05"} << QStringList{"r01", "x04"};
    // Read first (x03, r02, r01, x04), then the change and the end of write (c02, x06), then the
    // settings once more to verify (r01, x04).
    QTest::newRow("set") << QStringList{"set", "05", "name=Renamed"}
                         << QStringList{"x03", "r02", "r01", "x04", "c02", "x06", "r01", "x04"};
}

void tst_PxuCli::namedCommandSendsOnlyItsOwnRequests()
{
    // A command that names its PXU sends what it uses, its queued commands
    // back to back, and nothing after its last answer.
    QFETCH(QStringList, args);
    QFETCH(QStringList, requests);
    const Run result = run(onBus(args));
    QVERIFY2(result.finished, result.err.constData());
    QStringList sent;
    for (const SimRequestRecord &r : sim->requestsTo("05")) {
        // A request of another kind, such as a scan probe, becomes "?" and so breaks the compare
        // below instead of being dropped.
        const char kind = r.request.kind == SimRequestKind::Execute   ? 'x'
                          : r.request.kind == SimRequestKind::Request ? 'r'
                          : r.request.kind == SimRequestKind::Change  ? 'c'
                                                                      : '?';
        // The number is padded to two digits, so execute 3 reads "x03" as in the table.
        sent << QString("%1%2").arg(kind).arg(r.request.number, 2, 10, QChar('0'));
    }
    QVERIFY2(result.exitCode == 0, qPrintable(sent.join(' ') + ": " + result.err));
    QCOMPARE(sent, requests);
    // The requests to 05 already equal the expected list. When the count over the whole bus is the
    // same, nothing went to any other address.
    QCOMPARE(sim->requestsMatching([](const SimRequestRecord &) { return true; }).size(), requests.size());
}

void tst_PxuCli::statusOfANamedPxuCarriesAnIsoTime()
{
    // A zone an hour east of UTC, whatever the machine's own: the offset must show.
    const QByteArray zone = qgetenv("TZ");
    // An unset TZ and an empty one both read as an empty text but mean different things, so the
    // difference is kept for putting it back.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // In this notation the number counts hours west of UTC, so "CET-1" is one hour east, the 3600
    // seconds checked below. Without a daylight saving rule the offset is the same on any date.
    qputenv("TZ", "CET-1");
    const Run result = run(onBus({"--json", "status", "05"}));
    // Put back before the first check, because a failing check returns from the function at once
    // and would leave the changed zone to the tests that follow.
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    QCOMPARE(result.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 1);
    const QJsonObject &pxu = lines.first();
    QCOMPARE(pxu.value("id").toString(), QString("05"));
    const SimDeviceSnapshot device = sim->device("05");
    const QJsonArray rows = pxu.value("rows").toArray();
    QCOMPARE(rows.at(1).toArray().at(0).toString(), QString::fromLatin1(device.settings.name));
    QCOMPARE(pxu.value("primaryVoltageMv").toInt(), int(device.primaryVoltage));
    QVERIFY(
        sim->requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Poll); }).isEmpty());

    const QString text = pxu.value("timestampText").toString();
    QCOMPARE(text, rows.at(10).toArray().at(1).toString());
    // The time is parsed with its offset, then written again in the rows' own format and compared
    // with the row's text. An offset that did not fit the local time would show up in one check or
    // the other.
    const QDateTime time = QDateTime::fromString(pxu.value("timestamp").toString(), Qt::ISODateWithMs);
    QVERIFY2(time.isValid(), qPrintable(pxu.value("timestamp").toString()));
    QCOMPARE(time.offsetFromUtc(), 3600);
    // The same moment as the rows' own text, to the millisecond.
    QCOMPARE(PxuDataRows::millisecondsText(time), text);
}

void tst_PxuCli::pxuNamedLikeTheStandInIsRead()
{
    // Name, state and amplifier codes are the PXU's own: one that looks like
    // the engine's record of a silent PXU still answered, and is read.
    SimDeviceSettings settings = sim->device("05").settings;
    settings.name = "Disconnected";
    QVERIFY(sim->bus().setSettings("05", settings));
    QVERIFY(sim->bus().setState("05", 255));
    QVERIFY(sim->bus().setAmplifier("05", 255));
    const Run status = run(onBus({"--json", "--timeout", TIMEOUT_S, "status", "05"}));
    QCOMPARE(status.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(status.out);
    QCOMPARE(lines.size(), 1);
    // Whether a PXU answered must come from the reply having arrived, not from what the reply
    // says. Name, state and amplifier are all set to the values in question at once, and the PXU
    // still counts as answered.
    QCOMPARE(lines.at(0).value("answered").toBool(), true);
    QVERIFY(lines.at(0).contains("primaryVoltage"));
}

void tst_PxuCli::silentPxuIsNamed()
{
    // 05 answers the scan and then nothing of its polls; its firmware is
    // answered, its settings are not.
    QVERIFY(sim->bus().setUnanswered("05", SimRequestKind::Execute, 3));
    QVERIFY(sim->bus().setUnanswered("05", SimRequestKind::Execute, 4));
    const Run status = run(onBus({"--json", "--timeout", TIMEOUT_S, "status", "01", "05"}));
    // One silent PXU fails the command, but the PXU that answered is still printed in full.
    QCOMPARE(status.exitCode, 1);
    QVERIFY2(status.err.contains("no answer from PXU 05 within"), status.err.constData());
    const QList<QJsonObject> lines = jsonLines(status.out);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).value("mode").toString(), QString("Quiescent"));
    QCOMPARE(lines.at(0).value("answered").toBool(), true);
    // The engine's "Disconnected" rows are no reply: no value is printed.
    QCOMPARE(lines.at(1).value("id").toString(), QString("05"));
    // The default of true makes a missing key fail as well: the line must say plainly that there
    // was no answer. The same trick is used wherever false is expected.
    QCOMPARE(lines.at(1).value("answered").toBool(true), false);
    for (const char *key : {"mode", "state", "primaryVoltage", "loop", "rows"})
        QVERIFY2(!lines.at(1).contains(key), key);

    // To a scan it is a find that answers no poll: left out, and named.
    const Run exported = run(onBus({"export", dir.filePath("partial.csv")}));
    QVERIFY2(exported.err.contains("PXU 05 answered the scan's probe but not its poll"), exported.err.constData());
    QCOMPARE(exported.exitCode, 0);
    // Expected, it fails the export.
    const Run expected = run(onBus({"--expect", "01,05", "export", dir.filePath("partial.csv")}));
    QCOMPARE(expected.exitCode, 1);
    QVERIFY2(expected.err.contains("expected PXU 05 not found"), expected.err.constData());
    QFile partial(dir.filePath("partial.csv"));
    QVERIFY(partial.open(QIODevice::ReadOnly));
    QVERIFY(partial.readAll().contains("Not found during this visit: PXU 05\n"));

    const Run settings = run(onBus({"settings", "05"}));
    QCOMPARE(settings.exitCode, 1);
    QVERIFY2(settings.err.contains("no settings from PXU 05"), settings.err.constData());
}

void tst_PxuCli::pxuWithoutRowsEndsAtTheTimeout_data()
{
    QTest::addColumn<QStringList>("args");
    // 3 selects the status request, an execute; any other number is taken as a request for
    // reading, such as 2 for the name.
    QTest::addColumn<int>("number"); // the request 05 never answers: execute 3 or request 2
    QTest::addColumn<QByteArray>("error");
    // Its settings replies do not keep 05 from counting as disconnected;
    // without a status reply the engine builds no rows for it.
    const QByteArray noAnswer("no answer from PXU 05 within " + QByteArray(TIMEOUT_S) + " s");
    QTest::newRow("status, status unanswered") << QStringList{"status"} << 3 << noAnswer;
    QTest::newRow("scan") << QStringList{"scan"} << 3
                          << QByteArray("no full answer from PXU 05 within " + QByteArray(TIMEOUT_S) + " s");
    // What an OBX reset may do depends on the state of the PXU, so the program asks for that first
    // and gives up before the reset when the state stays unknown.
    QTest::newRow("OBX reset") << QStringList{"reset", "05", "obx"} << 3 << noAnswer + ": nothing sent";
    QTest::newRow("watch") << QStringList{"watch", "05"} << 3 << noAnswer;
}

void tst_PxuCli::pxuWithoutRowsEndsAtTheTimeout()
{
    QFETCH(QStringList, args);
    QFETCH(int, number);
    QFETCH(QByteArray, error);
    QVERIFY(sim->bus().setUnanswered("05", number == 3 ? SimRequestKind::Execute : SimRequestKind::Request, number));
    const Run result = run(onBus(QStringList{"--json", "--timeout", TIMEOUT_S} + args));
    // The program has to stop by its own time limit. Had run() been forced to kill it, the exit
    // status would say nothing.
    QVERIFY2(result.finished, "the command did not end by itself");
    QCOMPARE(result.exitCode, 1);
    // One error, naming 05 alone: the others answered.
    QList<QByteArray> errors;
    for (const QByteArray &line : result.err.split('\n'))
        if (line.startsWith("pxu-cli: "))
            errors << line;
    // Comparing the whole list proves two things at once: the error is there, and there is no
    // second one for a PXU that did answer.
    QCOMPARE(errors, QList<QByteArray>{"pxu-cli: " + error});
    QVERIFY(!QFileInfo::exists(lockFile()));
    for (const QJsonObject &line : jsonLines(result.out)) {
        if (line.value("id").toString() != "05")
            continue;
        // Not every row prints a line for 05. When there is one, it must say that no answer came
        // and must hold no reading.
        QCOMPARE(line.value("answered").toBool(true), false);
        // Nothing the PXU did not say: no name, mode or readings.
        for (const char *key : {"mode", "primaryVoltage", "rows"})
            QVERIFY2(!line.contains(key) || line.value(key).isNull(), key);
    }
    // The OBX reset waits for a state it never learns, and sends nothing.
    QVERIFY(sim->requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 0); })
                .isEmpty());
}

void tst_PxuCli::unansweredNameIsMarked()
{
    // The status is answered, the name never: the values are real, the
    // name is not known and says so.
    QVERIFY(sim->bus().setUnanswered("05", SimRequestKind::Request, 2));
    const Run result = run(onBus({"--json", "--timeout", TIMEOUT_S, "status", "05"}));
    // A missing name does not fail the command, since the readings did arrive. The field is listed
    // as unconfirmed instead, so a reader of the JSON can tell a real name from one that is not
    // known.
    QCOMPARE(result.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().value("mode").toString(), QString("Quiescent"));
    QCOMPARE(lines.first().value("unconfirmed").toArray(), QJsonArray{"name"});
}

void tst_PxuCli::refusedCommandIsNamed_data()
{
    QTest::addColumn<QStringList>("args");
    // Kind letter and number of the request that the simulated PXU refuses, in the notation of
    // namedCommandSendsOnlyItsOwnRequests_data(): "x00" is execute 0, "c02" the name change.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("OBX reset") << QStringList{"reset", "05", "obx"} << "x00"
                               << QByteArray("PXU 05 refused the OBX reset");
    QTest::newRow("name write") << QStringList{"set", "05", "name=Renamed"} << "c02"
                                << QByteArray("PXU 05 refused the name write");
}

void tst_PxuCli::refusedCommandIsNamed()
{
    // A NAK is a refusal, not silence.
    QFETCH(QStringList, args);
    QFETCH(QString, key);
    QFETCH(QByteArray, error);
    // Replaces the bus from init() by a small one, in which 05 carries the refused request of this
    // row and 01 is an ordinary neighbour.
    QVERIFY(startBus("{\"devices\": [{\"address\": \"01\"}, {\"address\": \"05\", \"refused\": [\"" + key.toLatin1()
                     + "\"]}]}"));
    const Run result = run(onBus(QStringList{"--timeout", TIMEOUT_S} + args));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(error), result.err.constData());
}

void tst_PxuCli::watchWritesLoggerLinesUntilInterrupted_data()
{
    QTest::addColumn<int>("every"); // seconds; 0: no --every
    QTest::newRow("every second") << 0;
    QTest::newRow("--every 2") << 2;
}

void tst_PxuCli::watchWritesLoggerLinesUntilInterrupted()
{
    QFETCH(int, every);
    QProcess process;
    process.setProcessEnvironment(environment());
    const QStringList interval = every > 0 ? QStringList{"--every", QString::number(every)} : QStringList();
    // The interval stands between the command and its addresses, so this also shows that options
    // are accepted there.
    process.start(QStringLiteral(PXU_CLI_PATH), onBus(QStringList{"watch"} + interval + QStringList{"01", "05"}));
    QVERIFY(process.waitForStarted(10000));
    QByteArray out;
    // A header and two polls of each PXU asked.
    const bool enough = waitForOutput(
        process, [](const QByteArray &text) { return text.count("\n01;") >= 2 && text.count("\n05;") >= 2; }, &out,
        60000);
    QVERIFY2(enough, out.constData());
    // Seeing the lock while the watch runs gives the later check its meaning: the file was there,
    // and stopping removed it.
    QVERIFY(QFileInfo::exists(lockFile()));

    ::kill(pid_t(process.processId()), SIGINT);
    // Being interrupted is the normal way to end a watch, so the program must leave by itself with
    // status 0 and not die of the signal.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Adds what was printed between the last read and the end; without it the final line might be
    // cut in the middle and fail to parse.
    out += process.readAllStandardOutput();
    // Interrupted cleanly: the engine closed the port and its lock is gone.
    QVERIFY(!QFileInfo::exists(lockFile()));

    StrictCsvParser csv;
    QVERIFY2(csv.parse(QString::fromLocal8Bit(out)), qPrintable(csv.error()));
    const QList<QStringList> records = csv.result();
    QCOMPARE(records.first().join(';'), FileLogger::headerLine());
    // 1A is on the bus but was not asked for.
    QVERIFY(!out.contains("\n1A;"));
    QHash<QString, QDateTime> previous; // per PXU: the poll time of its last line
    for (int i = 1; i < records.size(); ++i) {
        const QStringList &fields = records.at(i);
        // One line per PXU and interval, by the polls' own time.
        const QDateTime polled = QDateTime::fromString(fields.value(10), PxuDataRows::secondsFormat());
        QVERIFY2(polled.isValid(), qPrintable(fields.value(10)));
        // Polls of the same PXU must lie at least the interval apart, and at least one second when
        // none was given: qMax(0, 1) is 1, qMax(2, 1) is 2. The first line of a PXU has nothing to
        // be compared with.
        if (previous.contains(fields.first()))
            QVERIFY2(previous.value(fields.first()).secsTo(polled) >= qMax(every, 1),
                     qPrintable(fields.first() + " " + fields.value(10)));
        previous.insert(fields.first(), polled);
        // Eleven fields, each ended by ";".
        QCOMPARE(fields.size(), 12);
        QCOMPARE(fields.last(), QString());
        const SimDeviceSnapshot device = sim->device(fields.first());
        const QStringList expected =
            loggerFields(expectedPxuRows(device, QString::fromLatin1(device.settings.name), false));
        // The first ten fields are the device's values. The eleventh is the time of the poll, used
        // above, and the twelfth the empty text after the last separator.
        QCOMPARE(fields.mid(0, 10), expected);
    }
}

void tst_PxuCli::settingsReadsEveryField()
{
    const Run result = run(onBus({"--json", "settings", "05"}));
    QCOMPARE(result.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 1);
    const QJsonObject s = lines.first();
    const SimDeviceSettings device = sim->device("05").settings;
    QCOMPARE(s.value("id").toString(), QString("05"));
    QCOMPARE(s.value("name").toString(), QString::fromLatin1(device.name));
    QCOMPARE(s.value("general-fault-output").toBool(), bool(device.flags & SimDeviceSettings::GeneralFaultOutput));
    QCOMPARE(s.value("earth-leakage-detection").toBool(),
             bool(device.flags & SimDeviceSettings::EarthLeakageDetection));
    QCOMPARE(s.value("earth-wire-open-detection").toBool(),
             bool(device.flags & SimDeviceSettings::EarthWireOpenDetection));
    QCOMPARE(s.value("start-in-service-mode").toBool(), bool(device.flags & SimDeviceSettings::StartInServiceMode));
    QCOMPARE(s.value("amplifier-detection").toBool(), bool(device.flags & SimDeviceSettings::AmplifierDetection));
    // Open detection has no flag of its own in the device: it counts as on when the delay is not
    // 0. 05 holds a delay of 45, so the program must report both "on" and 45.
    QCOMPARE(s.value("open-detection").toBool(), device.openDetectionDelay != 0);
    QCOMPARE(s.value("open-detection-delay").toInt(), int(device.openDetectionDelay));
    QCOMPARE(s.value("audio-mute").toBool(), device.mute);
    QCOMPARE(s.value("obx-count").toInt(), int(device.obxCount));
    QCOMPARE(s.value("firmware").toString(), QString::fromLatin1(device.firmware));
}

void tst_PxuCli::setReadsFirstWritesThenVerifies()
{
    const SimDeviceSettings before = sim->device("01").settings;
    // Three keys of different kinds in one command: a text, a number and a switch.
    const Run result = run(onBus({"--json", "set", "01", "name=Renamed", "open-detection-delay=25", "audio-mute=on"}));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().value("written").toBool());
    QVERIFY(lines.first().value("verified").toBool());
    QCOMPARE(lines.first().value("settings").toObject().value("name").toString(), QString("Renamed"));

    const SimDeviceSettings after = sim->device("01").settings;
    QCOMPARE(after.name, QByteArray("Renamed"));
    QCOMPARE(after.openDetectionDelay, quint16(25));
    QVERIFY(after.mute);
    // What was not named keeps the value the PXU reported.
    QCOMPARE(after.flags, before.flags);
    QCOMPARE(after.obxCount, before.obxCount);

    // Read, then every change and the end of write, then read back.
    const QList<SimRequestRecord> requests = sim->requestsTo("01");
    // Each index stays -1 when its step is missing. The chain of comparisons below then fails,
    // because every index has to be larger than the one before it and the first must be at least
    // 0.
    int firstRead = -1, firstChange = -1, endOfWrite = -1, readBack = -1;
    for (int i = 0; i < requests.size(); ++i) {
        const SimRequest &r = requests.at(i).request;
        // Counts as the first read just while no change has been seen, so a read that comes too
        // late cannot stand in for it.
        if (r.is(SimRequestKind::Execute, 4) && firstRead < 0 && firstChange < 0)
            firstRead = i;
        if (r.kind == SimRequestKind::Change && firstChange < 0)
            firstChange = i;
        if (r.is(SimRequestKind::Execute, 6))
            endOfWrite = i;
        // The read-back has to come after the end of write; a settings request before that shows
        // nothing about what was stored.
        if (r.is(SimRequestKind::Execute, 4) && endOfWrite >= 0 && readBack < 0)
            readBack = i;
    }
    QVERIFY(firstRead >= 0);
    QVERIFY(firstRead < firstChange);
    QVERIFY(firstChange < endOfWrite);
    QVERIFY(endOfWrite < readBack);
    // Only the values given, in the panel's order: name, delay, mute.
    QCOMPARE(changeNumbersTo("01"), (QList<int>{2, 23, 22}));
}

void tst_PxuCli::refusedWriteExitsOne()
{
    // 1A answers the end of write with code 2, as set by "writeAckCode" in the bus file.
    const Run result = run(onBus({"--json", "set", "1A", "obx-count=9"}));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("PXU 1A refused the settings (code 2)"), result.err.constData());
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().value("written").toBool(true), false);
    QCOMPARE(lines.first().value("refusedCode").toInt(), 2);
    // The count write itself was accepted; the refusal belongs to the end of write alone, and the
    // output must keep the two apart.
    QCOMPARE(lines.first().value("refused").toArray(), QJsonArray({"end of write"}));
    QCOMPARE(lines.first().value("sent").toArray(), QJsonArray({"OBX count write", "end of write"}));
    // This PXU keeps a value it then refuses to store: the read-back, not
    // the refusal, says what it holds.
    QCOMPARE(sim->device("1A").settings.obxCount, quint16(9));
    QCOMPARE(lines.first().value("stored").toArray(), QJsonArray({"obx-count"}));
    QCOMPARE(lines.first().value("settings").toObject().value("obx-count").toInt(), 9);
    QVERIFY2(result.err.contains("obx-count stored nevertheless"), result.err.constData());
}

// Lists the numbers of the change requests that reached one address, in the order the bus received
// them. Reads, resets and the end of write are left out, so an empty list means that no value was
// sent.
QList<int> tst_PxuCli::changeNumbersTo(const QString &address) const
{
    QList<int> numbers;
    for (const SimRequestRecord &record : sim->requestsTo(address))
        if (record.request.kind == SimRequestKind::Change)
            numbers << record.request.number;
    return numbers;
}

void tst_PxuCli::setWritesOnlyTheKeysGiven_data()
{
    QTest::addColumn<int>("heldDelay"); // what 05 holds before; 45 in the bus file
    QTest::addColumn<int>("heldObxCount");
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QList<int>>("changes"); // the change commands the PXU must receive
    QTest::newRow("name") << 45 << 250 << QStringList{"name=Renamed"} << QList<int>{2};
    // Values outside the panel's limits stay as the PXU holds them.
    QTest::newRow("name beside a delay of 300") << 300 << 1500 << QStringList{"name=Renamed"} << QList<int>{2};
    QTest::newRow("name beside a delay of 5") << 5 << 250 << QStringList{"name=Renamed"} << QList<int>{2};
    // The PXU already holds 250, so there is nothing to change and the list is empty, yet the
    // command succeeds and the end of write is still sent.
    QTest::newRow("a value it holds already") << 45 << 250 << QStringList{"obx-count=250"} << QList<int>{};
    // 05 holds every flag (31).
    QTest::newRow("a flag") << 300 << 250 << QStringList{"earth-wire-open-detection=off"} << QList<int>{20};
    // Switching open detection off is sent as change 23, the delay, and leaves the device with a
    // delay of 0.
    QTest::newRow("open detection off") << 300 << 250 << QStringList{"open-detection=off"} << QList<int>{23};
    // The keys are given as count, then mute, but mute goes out first (22, then 3): the order on
    // the bus does not depend on the order typed.
    QTest::newRow("OBX count and mute") << 45 << 1500 << QStringList{"obx-count=12", "audio-mute=on"}
                                        << QList<int>{22, 3};
}

void tst_PxuCli::setWritesOnlyTheKeysGiven()
{
    QFETCH(int, heldDelay);
    QFETCH(int, heldObxCount);
    QFETCH(QStringList, assignments);
    QFETCH(QList<int>, changes);
    // Puts 05 into the starting state of this row. Name, flags and the rest keep the values of the
    // bus file.
    SimDeviceSettings held = sim->device("05").settings;
    held.openDetectionDelay = quint16(heldDelay);
    held.obxCount = quint16(heldObxCount);
    QVERIFY(sim->bus().setSettings("05", held));

    const Run result = run(onBus(QStringList{"--json", "set", "05"} + assignments));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(changeNumbersTo("05"), changes);
    // The end of write goes out every time.
    QCOMPARE(sim->requestsMatching([](const SimRequestRecord &r) {
                    return r.request.address == "05" && r.request.is(SimRequestKind::Execute, 6);
                })
                 .size(),
             1);

    // Every value not named is what it was; the named ones are as given.
    SimDeviceSettings expected = held;
    // Applies the assignments to a copy of the held settings and so predicts the result without
    // using the program's own code. section() cuts at the first "=", so the rest of the text is
    // the value.
    for (const QString &assignment : qAsConst(assignments)) {
        const QString key = assignment.section('=', 0, 0);
        const QString value = assignment.section('=', 1);
        if (key == "name")
            expected.name = value.toLatin1();
        else if (key == "obx-count")
            expected.obxCount = quint16(value.toInt());
        else if (key == "audio-mute")
            expected.mute = value == "on";
        else if (key == "open-detection")
            expected.openDetectionDelay = 0;
        else if (key == "earth-wire-open-detection")
            expected.flags &= quint8(~SimDeviceSettings::EarthWireOpenDetection);
    }
    // The whole structure is compared, so a value that changed without being named fails the test
    // whichever field it is.
    QCOMPARE(sim->device("05").settings, expected);
    const QJsonObject line = jsonLines(result.out).value(0);
    QVERIFY(line.value("verified").toBool());
    // The read-back must show a value such as 300 as the PXU holds it, neither clipped to the
    // limits nor replaced.
    QCOMPARE(line.value("settings").toObject().value("open-detection-delay").toInt(), int(expected.openDetectionDelay));
    QCOMPARE(line.value("settings").toObject().value("obx-count").toInt(), int(expected.obxCount));
}

void tst_PxuCli::settingsShowsValuesOutsideTheLimits()
{
    SimDeviceSettings held = sim->device("05").settings;
    // 300 lies above the delay's limit of 99 and 1500 above the count's limit of 1000. Both can be
    // in a device even though the panel would not write them.
    held.openDetectionDelay = 300;
    held.obxCount = 1500;
    QVERIFY(sim->bus().setSettings("05", held));
    const Run json = run(onBus({"--json", "settings", "05"}));
    QVERIFY2(json.exitCode == 0, json.err.constData());
    const QJsonObject s = jsonLines(json.out).value(0);
    QCOMPARE(s.value("open-detection-delay").toInt(), 300);
    QCOMPARE(s.value("obx-count").toInt(), 1500);
    // The JSON keeps the plain numbers and lists the keys concerned separately, so a script can
    // read the values without parsing a remark. The text output puts the remark beside each
    // number.
    QCOMPARE(s.value("outsideLimits").toArray(), QJsonArray({"open-detection-delay", "obx-count"}));

    const Run text = run(onBus({"settings", "05"}));
    QVERIFY2(text.exitCode == 0, text.err.constData());
    QVERIFY2(text.out.contains("300  (outside the panel's limits, 10 to 99)"), text.out.constData());
    QVERIFY2(text.out.contains("1500  (outside the panel's limits, 0 to 1000)"), text.out.constData());
    QVERIFY2(!text.out.contains("45  (outside"), text.out.constData());
}

void tst_PxuCli::unansweredCommandIsNamed_data()
{
    QTest::addColumn<QStringList>("args");
    // Kept as a plain int in the table and cast back to the enum in the test.
    QTest::addColumn<int>("kind"); // SimRequestKind 05 leaves unanswered
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("OBX reset") << QStringList{"reset", "05", "obx"} << int(SimRequestKind::Execute) << 0
                               << QByteArray("PXU 05 did not answer the OBX reset");
    // Both resets are execute 0 and differ in their data alone, so the same unanswered request
    // serves the two rows. The message still has to name the right one.
    QTest::newRow("PXU reset") << QStringList{"reset", "05", "pxu"} << int(SimRequestKind::Execute) << 0
                               << QByteArray("PXU 05 did not answer the PXU reset");
    // Two changes, of which just the name goes unanswered. The count is still sent and stored,
    // which the test checks in the read-back.
    QTest::newRow("name write") << QStringList{"set", "05", "name=Renamed", "obx-count=7"}
                                << int(SimRequestKind::Change) << 2
                                << QByteArray("PXU 05 did not answer the name write");
    QTest::newRow("end of write") << QStringList{"set", "05", "obx-count=7"} << int(SimRequestKind::Execute) << 6
                                  << QByteArray("PXU 05 did not answer the end of write");
    // 250 is what 05 already holds, so no change goes out and the end of write is the one command
    // that can stay unanswered.
    QTest::newRow("unchanged write, end of write")
        << QStringList{"set", "05", "obx-count=250"} << int(SimRequestKind::Execute) << 6
        << QByteArray("PXU 05 did not answer the end of write");
}

void tst_PxuCli::unansweredCommandIsNamed()
{
    QFETCH(QStringList, args);
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QByteArray, error);
    QVERIFY(sim->bus().setUnanswered("05", SimRequestKind(kind), number));
    const Run result = run(onBus(QStringList{"--json", "--timeout", TIMEOUT_S} + args));
    QVERIFY2(result.finished, result.err.constData());
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(error), result.err.constData());
    // Silence is not called a refusal.
    QVERIFY2(!result.err.contains("refused"), result.err.constData());
    const QJsonObject line = jsonLines(result.out).value(0);
    // A reset reports one command, with plain yes or no values; a settings write reports lists,
    // because several commands belong to it. The defaults of true make a missing "accepted" or
    // "refused" fail.
    if (args.first() == "reset") {
        QCOMPARE(line.value("accepted").toBool(true), false);
        QCOMPARE(line.value("refused").toBool(true), false);
    } else {
        QVERIFY(!line.value("unanswered").toArray().isEmpty());
        QCOMPARE(line.value("refused").toArray(), QJsonArray());
        // The change that was answered is stored and read back as such.
        QCOMPARE(line.value("settings").toObject().value("obx-count").toInt(),
                 int(sim->device("05").settings.obxCount));
    }
}

void tst_PxuCli::serviceModeKeepsItsLimits_data()
{
    // Device 30 starts in service mode. There the mute and two of the resets are refused, while
    // other settings and the PXU reset still go through.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("mute change refused") << QStringList{"set", "30", "audio-mute=on"} << 1;
    QTest::newRow("OBX reset refused") << QStringList{"reset", "30", "obx"} << 1;
    QTest::newRow("service mode again refused") << QStringList{"reset", "30", "service"} << 1;
    QTest::newRow("other settings written") << QStringList{"set", "30", "obx-count=4"} << 0;
    QTest::newRow("PXU reset sent") << QStringList{"reset", "30", "pxu"} << 0;
}

void tst_PxuCli::serviceModeKeepsItsLimits()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const Run result = run(onBus(args));
    QVERIFY2(result.exitCode == exitCode, result.err.constData());
    // True when a change or a reset reached 30. Reads do not count, since the program has to ask
    // for the state before it can refuse.
    const bool sent =
        !sim->requestsMatching([](const SimRequestRecord &r) {
                return r.request.address == "30"
                       && (r.request.kind == SimRequestKind::Change || r.request.is(SimRequestKind::Execute, 0));
            })
             .isEmpty();
    // Ties the bus to the exit status: a refused command must have sent nothing that alters the
    // PXU, so the refusal comes from the program and not from the device.
    QCOMPARE(sent, exitCode == 0);
    if (exitCode != 0)
        QVERIFY2(result.err.contains("service mode"), result.err.constData());
}

void tst_PxuCli::exportThenImportRoundTrip()
{
    // The usual bus has a device that refuses writes, which would make the import fail for a
    // reason this test is not about.
    QVERIFY2(startBus(WRITABLE_BUS), qPrintable(sim->errorString()));
    const QString file = dir.filePath("bus.csv");
    const Run exported = run(onBus({"export", file}));
    QVERIFY2(exported.exitCode == 0, exported.err.constData());

    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    QCOMPARE(lines.first(), QByteArray("Generated by Pelorin Dezivid."));
    QList<QByteArray> dataLines;
    // The file holds addresses as plain decimal numbers without a leading zero, so 05 begins a
    // line as "5;".
    for (const QByteArray &line : lines)
        if (line.startsWith("1;") || line.startsWith("5;"))
            dataLines << line;
    QCOMPARE(dataLines.size(), 2);
    for (const QByteArray &line : dataLines) {
        const QList<QByteArray> f = line.split(';');
        QCOMPARE(f.size(), 11);
        const SimDeviceSettings s =
            sim->device(QStringLiteral("%1").arg(f.at(0).toInt(), 2, 16, QChar('0')).toUpper()).settings;
        QCOMPARE(f.at(1), s.name);
        // Each flag has a column of its own. PXU 05 has flags 23, binary 10111, so bits 0, 1 and
        // 4, checked here and below, are all 1.
        QCOMPARE(f.at(2).toInt(), int(s.flags & 1));
        QCOMPARE(f.at(4).toInt(), int(s.openDetectionDelay));
        QCOMPARE(f.at(5).toInt(), int((s.flags >> 1) & 1));
        QCOMPARE(f.at(8).toInt(), int((s.flags >> 4) & 1));
        QCOMPARE(f.at(9).toInt(), int(s.obxCount));
        QCOMPARE(f.at(10), s.firmware);
    }

    // Edit the file as a user would, then import it.
    QByteArray text;
    // Each piece gets its newline back, also the last one, which had none; chop() below takes that
    // extra one away. Apart from the new name the file is then what the export wrote.
    for (const QByteArray &line : lines)
        text += (line.startsWith("5;") ? QByteArray(line).replace("Platform 2", "Imported") : line) + '\n';
    text.chop(1);
    QVERIFY(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
    in.write(text);
    in.close();
    const Run imported = run(onBus({"--json", "import", file}));
    QVERIFY2(imported.exitCode == 0, imported.err.constData());
    QCOMPARE(jsonLines(imported.out).first().value("outcome").toString(), QString("finished"));
    QCOMPARE(sim->device("05").settings.name, QByteArray("Imported"));
    // The line of 01 was not edited, so its name must come through the import as it was.
    QCOMPARE(sim->device("01").settings.name, QByteArray("Hall North"));
}

void tst_PxuCli::badFileIsAUsageError_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QByteArray>("errorPart");
    QTest::newRow("import of a missing file") << "import"
                                              << "missing.csv" << QByteArray() << QByteArray("cannot open");
    // The data line is the fourth of the file, after the title and two blank lines, and has four
    // fields where an exported line has eleven. The message has to give both the line and the PXU.
    QTest::newRow("import of a short line")
        << "import"
        << "short.csv" << QByteArray("Generated by Pelorin Dezivid.\n\n\n1;Hall;1;1\n") << QByteArray("line 4, PXU 01");
    QTest::newRow("export into a missing folder")
        << "export"
        << "no/such/folder/out.csv" << QByteArray() << QByteArray("cannot open");
}

void tst_PxuCli::badFileIsAUsageError()
{
    QFETCH(QString, command);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, errorPart);
    const QString file = dir.filePath(fileName);
    // An empty content means that no file is made. Otherwise the file is closed at the end of this
    // block, before the program is started and reads it.
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const Run result = run(onBus({command, file}));
    // A file that cannot be used counts as a wrong argument, status 2, and not as a failure of a
    // PXU.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(errorPart), result.err.constData());
    // An import file is read before the scan: a bad one costs no bus time.
    if (command == "import")
        QCOMPARE(sim->bus().requestCount(), quint64(0));
    // Nothing was written to any PXU.
    QVERIFY(sim->requestsMatching([](const SimRequestRecord &r) { return r.request.kind == SimRequestKind::Change; })
                .isEmpty());
}

void tst_PxuCli::resetSendsTheDeviceAction_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("address");
    // The code sent with execute 0, as two digits of text: 00 for the OBX reset, 01 for the PXU
    // reset and 03 for service mode.
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("OBX reset of one") << "05"
                                      << "obx"
                                      << "05" << QByteArray("00");
    QTest::newRow("PXU reset of one") << "01"
                                      << "pxu"
                                      << "01" << QByteArray("01");
    QTest::newRow("service mode of one") << "1A"
                                         << "service"
                                         << "1A" << QByteArray("03");
    // "all" goes out as one address, FF, and the JSON reports that address as well.
    QTest::newRow("PXU reset of all") << "all"
                                      << "pxu"
                                      << "FF" << QByteArray("01");
}

void tst_PxuCli::resetSendsTheDeviceAction()
{
    QFETCH(QString, target);
    QFETCH(QString, action);
    QFETCH(QString, address);
    QFETCH(QByteArray, data);
    const Run result = run(onBus({"--json", "reset", target, action}));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(jsonLines(result.out).first().value("accepted").toBool(), true);
    QCOMPARE(jsonLines(result.out).first().value("id").toString(), address);
    QCOMPARE(jsonLines(result.out).first().value("action").toString(), action);
    const QList<SimRequestRecord> actions =
        sim->requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 0); });
    QVERIFY(!actions.isEmpty());
    // Every reset on the bus is checked. A repeated one is allowed, but one to another address or
    // with another code fails, as would a reset of all sent to the PXUs one by one.
    for (const SimRequestRecord &record : actions) {
        QCOMPARE(record.request.address, address);
        QCOMPARE(record.request.data, data);
    }
}

void tst_PxuCli::portErrors_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("advice");
    QTest::newRow("missing") << false << QByteArray("No such file or directory")
                             << QByteArray("does not exist. Check that the adapter is plugged in, or name another "
                                           "port with --port.");
    // The program that holds the port is this test itself, so its own name must appear in the
    // advice. The process number changes from run to run, and the compared text stops before it.
    QTest::newRow("busy") << true << QByteArray("Device or resource busy")
                          << QByteArray("is in use by another program: tst_PxuCli (PID ");
}

void tst_PxuCli::portErrors()
{
    QFETCH(bool, busy);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, advice);
    // Made in both rows but opened in the busy one alone. It stays open until the function
    // returns, so the port is held for the whole run.
    QSerialPort holder(sim->slavePath());
    QString port = QStringLiteral("/dev/pxu-cli-test-no-such-port");
    if (busy) {
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
        port = sim->slavePath();
    }
    const Run result = run({"--port", port, "scan"});
    // Both cases are port errors with status 3. What sets them apart for the user is the reason
    // and the advice, and the message must name the port in question.
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(reason), result.err.constData());
    QVERIFY2(result.err.contains(advice), result.err.constData());
    QVERIFY(result.err.contains(port.toLocal8Bit()));
    // A terminal has no Start button and no settings dialog.
    QVERIFY2(!result.err.contains("Start") && !result.err.contains("in the settings"), result.err.constData());
    if (busy)
        QVERIFY2(result.err.contains("then run the command again"), result.err.constData());
}

void tst_PxuCli::lateProbeAnswerListsNoPhantom()
{
    // 20 answers its scan probe after the probe's time-out, in the window
    // of 21's probe: 21 is no PXU and is never listed. 20 is listed once
    // the engine's longer probe of the address has found it; a loaded
    // machine may instead split or delay that late answer so that no
    // address takes it, and 20 is then left to the background sweep.
    QVERIFY(startBus(R"({"devices": [{"address": "01"}, {"address": "20", "probeLatencyMs": 45}]})"));
    const Run result = run(onBus({"--json", "--timeout", TIMEOUT_S, "scan"}));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QStringList ids;
    for (const QJsonObject &line : jsonLines(result.out))
        ids << line.value("id").toString();
    // Both outcomes described above are accepted. 21 is in neither list, so a phantom fails the
    // test in any case.
    QVERIFY2(ids == QStringList({"01", "20"}) || ids == QStringList({"01"}), qPrintable(ids.join(' ')));
    // The find its late answer made is named, not listed.
    QVERIFY2(!result.err.contains("PXU 21 answered") || !ids.contains("21"), result.err.constData());
    if (ids == QStringList({"01"}))
        QVERIFY2(result.err.contains("warning: PXU 21 answered the scan's probe but not its poll"),
                 result.err.constData());
}

void tst_PxuCli::missingPxusAreNamed()
{
    // A first scan finds both; 05 is gone for the next runs.
    const Run first = run(onBus({"scan"}));
    QVERIFY2(first.exitCode == 0, first.err.constData());
    QVERIFY(sim->bus().setPresent("05", false));
    // Seen before: a warning only.
    const Run seen = run(onBus({"--json", "status"}));
    QVERIFY2(seen.err.contains("warning: PXU 05 was seen on this bus before and was not found"), seen.err.constData());
    QVERIFY2(seen.exitCode == 0, seen.err.constData());
    // Expected: named and failed, whichever of the listing commands.
    for (const QString &command : {QString("scan"), QString("status")}) {
        // The list mixes "1" and "05", so expected addresses may be written with one digit or two.
        // 1A is present and must not be reported.
        const Run expected = run(onBus({"--expect", "1,05,1A", command}));
        QVERIFY2(expected.exitCode == 1, qPrintable(command + ": " + expected.err));
        QVERIFY2(expected.err.contains("expected PXU 05 not found on the bus"), expected.err.constData());
        QVERIFY2(!expected.err.contains("1A not found"), expected.err.constData());
    }
    // FF is no address of a PXU, so the list is refused as a usage error, and the message quotes
    // the bad entry.
    const Run bad = run(onBus({"--expect", "05,FF", "scan"}));
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.err.contains("--expect: \"FF\" is no PXU ID"), bad.err.constData());
}

void tst_PxuCli::importNamesItsLines()
{
    // The file is read before the scan: a delay the panel does not offer
    // is named with its line; a line for 07, which is not on the bus, and
    // 05, which has no line, are named after the writes.
    QVERIFY2(startBus(WRITABLE_BUS), qPrintable(sim->errorString()));
    const QString file = dir.filePath("partial.csv");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("Generated by Pelorin Dezivid.\n\n\nID;Name\n\n1;Hall North;1;1;500;1;0;0;1;12;x\n\n"
              "7;Gone;1;1;10;1;0;0;1;0;x\n");
    out.close();
    const Run imported = run(onBus({"--json", "import", file}));
    // The line for the absent 07 is what the run could not carry out, so the import does not count
    // as a full success although 01 was written.
    QCOMPARE(imported.exitCode, 1);
    QVERIFY2(imported.err.contains("warning: Line 6, PXU 01: Open Detection Delay 500"), imported.err.constData());
    QVERIFY2(imported.err.contains("PXU 07 (line 8)") && imported.err.contains("is not on the bus"),
             imported.err.constData());
    QVERIFY2(imported.err.contains("PXU 05 is on the bus but"), imported.err.constData());
    const QJsonObject outcome = jsonLines(imported.out).value(0);
    QCOMPARE(outcome.value("notOnBus").toArray(), QJsonArray({"07"}));
    QCOMPARE(outcome.value("withoutLine").toArray(), QJsonArray({"05"}));
    // The delay of 500 brought a warning and was written all the same.
    QCOMPARE(sim->device("01").settings.openDetectionDelay, 500);
}

void tst_PxuCli::freedomsAreRead()
{
    // PXUs with headers of their own, lower case, codes outside the tables,
    // Latin-1 names: each is listed with what it reports.
    delete sim;
    // This bus comes from a scenario file, so start() is used and not startBus(), which takes JSON
    // text.
    sim = new SimulatorFixture;
    QVERIFY2(sim->start("freedoms.json"), qPrintable(sim->errorString()));
    // The program's own limit of 90 seconds lies below the 120 seconds of run(), so a slow run
    // ends with the program's message and is not killed.
    const Run result = run(onBus({"--json", "--timeout", "90", "status"}), 120000);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), sim->bus().addresses().size());
    for (const QJsonObject &line : lines) {
        const QString id = line.value("id").toString();
        QVERIFY2(line.value("answered").toBool(), qPrintable(id));
        QCOMPARE(line.value("name").toString(), QString::fromLatin1(sim->bus().device(id).settings.name));
        // Compares two yes or no answers: 03 has to report state 11, and no other PXU may. A line
        // without a state reads as -1 and counts as "not 11".
        QCOMPARE(line.value("state").toInt(-1) == 11, id == "03");
    }
}

void tst_PxuCli::simulateRunsTheBuiltInBus()
{
    // Unpaced, so a scaled engine meets no wire time it cannot wait for.
    const QString scenario = dir.filePath("two.json");
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({ "bus": { "pacing": false },
                    "devices": [ { "address": "03", "name": "Lobby" }, { "address": "C0", "name": "Roof" } ] })");
    file.close();
    // No port is given: the program runs its own bus from this file, and the fixture of this test
    // takes no part.
    const Run result = run({"--json", "--simulate=" + scenario, "scan"});
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).value("id").toString(), QString("03"));
    QCOMPARE(lines.at(0).value("name").toString(), QString("Lobby"));
    QCOMPARE(lines.at(1).value("id").toString(), QString("C0"));
    QCOMPARE(lines.at(1).value("name").toString(), QString("Roof"));

    // A scenario that cannot be found is a wrong argument, so status 2, with the name repeated in
    // the message.
    const Run unknown = run({"--simulate=no-such-scenario", "scan"});
    QCOMPARE(unknown.exitCode, 2);
    QVERIFY(unknown.err.contains("no-such-scenario"));
}

void tst_PxuCli::quietPrintsNothingButErrors()
{
    const Run fine = run(onBus({"--quiet", "scan"}));
    // With --quiet a successful scan leaves both outputs empty; the exit status is the whole
    // answer.
    QCOMPARE(fine.exitCode, 0);
    QCOMPARE(fine.out, QByteArray());
    QCOMPARE(fine.err, QByteArray());
    // 33 is not on the bus. Even with --json nothing goes to the standard output, but the error is
    // still printed and names the PXU.
    const Run unknown = run(onBus({"--quiet", "--json", "status", "33"}));
    QCOMPARE(unknown.exitCode, 1);
    QCOMPARE(unknown.out, QByteArray());
    QVERIFY(unknown.err.contains("PXU 33"));
}

void tst_PxuCli::signalCutsACommandShort()
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(PXU_CLI_PATH), onBus({"status"}));
    QVERIFY(process.waitForStarted(10000));
    // In the middle of the scan.
    QVERIFY(sim->waitForRequest("10", SimRequestKind::Poll, -1, 30000));
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Unlike watch and monitor, a status that is stopped has not delivered its result, so it ends
    // with 1. It still ends normally and releases the port.
    QCOMPARE(process.exitCode(), 1);
    // The message says how far the command had come.
    QVERIFY(process.readAllStandardError().contains("during the scan"));
    QVERIFY(!QFileInfo::exists(lockFile()));
}

void tst_PxuCli::pulledAdapterEndsWatchWithPortError()
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(PXU_CLI_PATH), onBus({"watch"}));
    QVERIFY(process.waitForStarted(10000));
    QByteArray out;
    // Waits for the first data line, so the port is open and the scan is over when the line goes
    // away. An earlier cut would test the opening of the port instead.
    QVERIFY(waitForOutput(
        process, [](const QByteArray &text) { return text.contains("\n01;"); }, &out, 60000));
    // The far end goes away, as when a USB adapter is pulled.
    sim->bus().closeMaster();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Losing the port in the middle gives the same status as not being able to open it.
    QCOMPARE(process.exitCode(), 3);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains(sim->slavePath().toLocal8Bit()), err.constData());
}

void tst_PxuCli::monitorShowsEveryExchangeUntilInterrupted()
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(PXU_CLI_PATH), onBus({"--json", "monitor"}));
    QVERIFY(process.waitForStarted(10000));
    QByteArray out;
    // The whole scan and then polls of 05.
    QVERIFY2(
        waitForOutput(
            process, [](const QByteArray &text) { return text.count("\"purpose\":\"status\"") >= 6; }, &out, 60000),
        out.right(2000).constData());
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Like a watch, a monitor has no end of its own, so the signal is the normal way to stop it.
    QCOMPARE(process.exitCode(), 0);
    out += process.readAllStandardOutput();
    QVERIFY(!QFileInfo::exists(lockFile()));

    const QList<QJsonObject> records = jsonLines(out);
    // The scan alone gives 254 records, so more than that shows that polls followed it.
    QVERIFY(records.size() > 254);
    // The scan: one probe per address, 00 to FD in order, answered where a PXU is.
    const QStringList addresses = sim->bus().addresses();
    // The scan goes through the addresses in order, so the record at position n belongs to address
    // n: record 26 must be the probe of 1A.
    for (int address = 0; address <= 0xFD; ++address) {
        const QJsonObject &probe = records.at(address);
        const QString hexId = QStringLiteral("%1").arg(address, 2, 16, QChar('0')).toUpper();
        QCOMPARE(probe.value("purpose").toString(), QString("scan"));
        QCOMPARE(probe.value("pxu").toString(), hexId);
        QCOMPARE(probe.value("outcome").toString(),
                 addresses.contains(hexId) ? QString("accepted") : QString("time-out"));
    }
    // Every exchange shows the bytes the bus really got, in order, and an
    // answered one the reply's meaning and a latency.
    // The bus logs a frame once it has read it off the pty: give it a moment.
    SimulatorFixture::waitUntil([&]() { return sim->bus().requests().size() >= records.size(); }, 5000);
    const QList<SimRequestRecord> received = sim->bus().requests();
    // Only the exchange cut short by the stop may be missing: its frame was
    // still in the port when the engine closed it.
    QVERIFY2(received.size() == records.size() || received.size() == records.size() - 1,
             qPrintable(QStringLiteral("%1 exchanges, %2 frames").arg(records.size()).arg(received.size())));
    qint64 previousSequence = 0;
    int answeredStatus = 0;
    for (int i = 0; i < records.size(); ++i) {
        const QJsonObject &record = records.at(i);
        // Sequence numbers have to rise from one record to the next, starting above 0, so a record
        // that is repeated or out of place is caught.
        QVERIFY(record.value("sequence").toVariant().toLongLong() > previousSequence);
        previousSequence = record.value("sequence").toVariant().toLongLong();
        // The last record may have no frame on the bus, as allowed above. It is printed for
        // information and not compared.
        if (i < received.size())
            QCOMPARE(record.value("request").toString(), ExchangeDecoder::hexText(received.at(i).request.frame));
        else
            qInfo("exchange cut by the stop: %s", QJsonDocument(record).toJson(QJsonDocument::Compact).constData());
        // Polls that timed out are left out here; the reply's address must be that of the PXU
        // asked, so an answer is not credited to another one.
        if (record.value("purpose").toString() == "status" && record.value("outcome").toString() == "accepted") {
            ++answeredStatus;
            QCOMPARE(record.value("replyMeaning").toObject().value("kind").toString(), QString("Status reply"));
            QCOMPARE(record.value("replyMeaning").toObject().value("address").toString(),
                     record.value("pxu").toString());
            QVERIFY(record.value("latencyMs").toInt() >= 0);
        }
    }
    // The wait above counted all status exchanges in the raw text. This count is stricter, since
    // it takes the answered ones alone.
    QVERIFY(answeredStatus >= 6);
}

void tst_PxuCli::quietWatchPrintsNoLines()
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(PXU_CLI_PATH), onBus({"--quiet", "watch", "05"}));
    QVERIFY(process.waitForStarted(10000));
    // Polls after the scan: the watch has begun and rows have come.
    QVERIFY(sim->waitForRequestCount(
        [](const SimRequestRecord &r) { return r.request.address == "05" && r.request.is(SimRequestKind::Execute, 3); },
        4, 60000));
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(20000));
    // Stopping a quiet watch is as normal as stopping a plain one: status 0 and not a word on
    // either output.
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

void tst_PxuCli::controlBytesOfAPxuAreEscaped_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("scan") << QStringList{"scan"};
    QTest::newRow("status") << QStringList{"status", "01"};
    QTest::newRow("settings") << QStringList{"settings", "01"};
}

void tst_PxuCli::controlBytesOfAPxuAreEscaped()
{
    QFETCH(QStringList, args);
    // A name that would retitle the terminal and ring its bell, a firmware
    // text that would clear the screen.
    QVERIFY(startBus(R"({"animate": false, "devices": [{"address": "01", "name": "\u001b]0;x\u0007Hall",
                         "firmware": "FW\u001b[2J\u009b1"}]})"));
    const Run result = run(onBus(args));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // Both outputs end up on the same terminal, so both are searched. In UTF-8 the control 9b is
    // written as the two bytes c2 9b.
    for (const QByteArray &output : {result.out, result.err}) {
        QVERIFY2(!output.contains('\x1b') && !output.contains('\x07') && !output.contains("\xc2\x9b"),
                 output.toHex().constData());
    }
    // The bytes are shown as readable text, a backslash, an x and two digits, so nothing of the
    // name is lost.
    QVERIFY2(result.out.contains("\\x1b]0;x\\x07Hall"), result.out.constData());
    // Status does not ask for the firmware of a named PXU, so there is no firmware text to look
    // for in its output.
    if (args.first() != QLatin1String("status"))
        QVERIFY2(result.out.contains("FW\\x1b[2J"), result.out.constData());
}

void tst_PxuCli::refusedNameIsNotStored()
{
    // The name write gets a NAK and is not carried out; the OBX count is.
    QVERIFY(startBus(R"({"devices": [{"address": "01"}, {"address": "05", "refused": ["c02"]}]})"));
    const Run result = run(onBus({"--json", "--timeout", TIMEOUT_S, "set", "05", "name=Renamed", "obx-count=7"}));
    QCOMPARE(result.exitCode, 1);
    const QList<QJsonObject> lines = jsonLines(result.out);
    QCOMPARE(lines.size(), 1);
    const QJsonObject &line = lines.first();
    // All three commands go out although the first was refused: one refusal does not stop the rest
    // of the write.
    QCOMPARE(line.value("sent").toArray(), QJsonArray({"name write", "OBX count write", "end of write"}));
    QCOMPARE(line.value("refused").toArray(), QJsonArray({"name write"}));
    // What was stored is decided by reading the settings back. The count is there and the name is
    // not, so the two keys land in different lists, and nothing else has changed.
    QCOMPARE(line.value("stored").toArray(), QJsonArray({"obx-count"}));
    QCOMPARE(line.value("notStored").toArray(), QJsonArray({"name"}));
    QCOMPARE(line.value("unexpected").toArray(), QJsonArray());
    // One value that did not arrive is enough to make the whole write unverified.
    QCOMPARE(line.value("verified").toBool(true), false);
    QVERIFY2(result.err.contains("name still holds"), result.err.constData());
}

// The test needs no display, so the main function without a GUI is used. The class is declared in
// this source file, hence the include of the moc output after it.
QTEST_GUILESS_MAIN(tst_PxuCli)
#include "tst_PxuCli.moc"
