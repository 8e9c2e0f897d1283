/*
 * Checks what a SerialProcessor announces when it is handed decoded statuses and missed polls, and
 * which tuning values it reads from settings.ini. The cases build their engine through
 * engineWithTuning, which prepares a working directory before the constructor runs. The helpers
 * emitRows, miss and answered then call engine slots by name with direct connections, so signal
 * spies can be compared straight after each call. Expected rows start from one healthy status and
 * its matching row list, which the data cases alter in step. The working directory is state of the
 * whole process, saved before the first case and restored after the last.
 */
#include "PxuDecoding.h"
#include "SerialProcessor.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lets a QVariant carry the row list, which is how both the test columns and the recorded signal
// arguments are read back.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// The engine is given both stamps as text and must return them unchanged in the last row, so no
// case depends on the clock.
const QString Ts = QStringLiteral("2026-12-18: 09:30:00");
const QString TsMs = QStringLiteral("2026-12-18: 09:30:00:123");

// Baseline for the data cases. Fields not set here keep the defaults of PxuStatus, and healthyRows
// relies on them: loop and amplifier must both read "Ok" with code 0.
PxuStatus healthyStatus()
{
    PxuStatus s;
    s.address = 0x0A;
    s.state = Quiescent;
    s.earthOpen = 3; // earth value 3 reads "Ok"
    s.primaryVoltage = 23528;
    s.primaryVoltageAux = 77;
    s.secondaryVoltage = 0;
    s.primaryCurrent = -150;
    s.secondaryCurrent = 1234;
    return s;
}

// The rows healthyStatus must produce, in the order the engine sends them; cases replace entries
// by index, so a new row in the middle shifts them all. Voltages are divided by 1000 (23528 gives
// 23.528, shown as "23.5 V") and currents by 100 (-150 gives -1.5). The two "10" entries are
// unrelated: one is address 0x0A in decimal, the other the code of Quiescent.
QList<QStringList> healthyRows()
{
    return {{"0A", "10"},
            {"Loop East", "0"},
            {"Quiescent", "10"},
            {"Ok", "0"},
            {"23.5 V", "23.528", "23528", "77"},
            {"-1.5 mA", "-1.5", "-150"},
            {"0.0 V", "0", "0", "0"},
            {"12.3 mA", "12.34", "1234"},
            {"Ok", "3"},
            {"Ok", "0"},
            {Ts, TsMs}};
}

} // namespace

// The data rows and the missed-poll bookkeeping, driven through the engine's
// own slots on an engine that has no port (they need none).
class tst_SerialProcessorRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs first, cleanupTestCase last, and a slot
    // ending in _data fills the table for the slot it is named after.
    void initTestCase();
    void cleanupTestCase();
    void rows_data();
    void rows();
    void stateAnnouncedOnChangeOnly();
    void stateFollowsItsRows();
    void disconnection_data();
    void disconnection();
    void recoveryAfterDisconnection();
    void tuningFile_data();
    void tuningFile();

private:
    std::unique_ptr<SerialProcessor> engineWithTuning(const QByteArray &ini);
    static void emitRows(SerialProcessor &engine, const QString &hexId, const QString &name, const PxuStatus &status);
    static void miss(SerialProcessor &engine, const QString &hexId);
    static void answered(SerialProcessor &engine, const QString &hexId);

    QTemporaryDir workDir;
    QString previousDir;
};

void tst_SerialProcessorRows::initTestCase()
{
    QVERIFY(workDir.isValid());
    // Must be saved before the directory changes, or cleanupTestCase would return to the temporary
    // folder.
    previousDir = QDir::currentPath();
    // The tuning file is read from the working directory.
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void tst_SerialProcessorRows::cleanupTestCase()
{
    // Leaves the temporary tree before workDir's destructor removes it.
    QDir::setCurrent(previousDir);
}

// Returns a new engine that has seen just the given tuning text. A null ini means no file at all,
// while an empty but non-null one creates an empty file. The working directory stays on the new
// folder after the return.
std::unique_ptr<SerialProcessor> tst_SerialProcessorRows::engineWithTuning(const QByteArray &ini)
{
    // A fresh folder each time: QSettings caches a file it has read, and a
    // rewrite of the same size within a second would not be seen.
    static int serial = 0;
    const QString dir = workDir.filePath(QString::number(++serial));
    QDir().mkpath(dir);
    QDir::setCurrent(dir);
    if (!ini.isNull()) {
        QFile file(QDir(dir).filePath("settings.ini"));
        file.open(QIODevice::WriteOnly);
        file.write(ini);
    }
    // The file must be complete by now: its QFile went out of scope above, which flushed and
    // closed it, and the current directory already points at its folder.
    return std::make_unique<SerialProcessor>();
}

void tst_SerialProcessorRows::emitRows(SerialProcessor &engine, const QString &hexId, const QString &name,
                                       const PxuStatus &status)
{
    // invokeMethod returns false if no slot matches this name and these argument types, so a
    // renamed slot shows up at run time, not at compile time. A failing QVERIFY leaves this
    // helper, not the calling test, though the test is still marked as failed.
    QVERIFY(QMetaObject::invokeMethod(&engine, "handleGeneralInformationEmit", Qt::DirectConnection,
                                      Q_ARG(QString, hexId), Q_ARG(QString, name), Q_ARG(PxuStatus, status),
                                      Q_ARG(QString, Ts), Q_ARG(QString, TsMs)));
}

void tst_SerialProcessorRows::miss(SerialProcessor &engine, const QString &hexId)
{
    QVERIFY(QMetaObject::invokeMethod(&engine, "addDisconnectedDevice", Qt::DirectConnection, Q_ARG(QString, hexId),
                                      Q_ARG(QString, Ts), Q_ARG(QString, TsMs)));
}

void tst_SerialProcessorRows::answered(SerialProcessor &engine, const QString &hexId)
{
    QVERIFY(QMetaObject::invokeMethod(&engine, "clearDisconnectedDevice", Qt::DirectConnection, Q_ARG(QString, hexId)));
}

void tst_SerialProcessorRows::rows_data()
{
    QTest::addColumn<PxuStatus>("status");
    QTest::addColumn<QList<QStringList>>("expected");

    QTest::newRow("quiescent, all ok") << healthyStatus() << healthyRows();

    // Both copies are reset before each case below, so no change leaks from one case into the
    // next.
    PxuStatus s = healthyStatus();
    QList<QStringList> rows = healthyRows();
    s.amplifier = AmplifierNotSupported;
    rows[2] = QStringList{"Fault", "254"};
    rows[9] = QStringList{"Not Supported", "254"};
    QTest::newRow("quiescent, amplifier not supported") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    // A loop fault turns Quiescent into Fault but leaves Measuring alone, so the state row keeps
    // code 20.
    s.state = Measuring;
    s.loopOpen = 1;
    rows[2] = QStringList{"Measuring", "20"};
    rows[3] = QStringList{"Open", "1"};
    QTest::newRow("measuring, loop open stays measuring") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    // The earth code here is 7: the baseline earthOpen of 3 plus 4 times the leakage of 1.
    s.earthLeakage = 1;
    rows[2] = QStringList{"Fault", "254"};
    rows[8] = QStringList{"Leakage", "7"};
    QTest::newRow("quiescent, earth leakage") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    // With earthOpen 0 and earthLeakage 3 the code is 0 + 4 * 3 = 12, which reads "Ok" just as 3
    // does and so leaves the state Quiescent.
    s.earthOpen = 0;
    s.earthLeakage = 3;
    rows[8] = QStringList{"Ok", "12"};
    QTest::newRow("quiescent, earth 12 counts as ok") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    // A short replaces both the voltage and the current row of its side with the -40000 marker,
    // dropping the auxiliary voltage entry. The state row stays Quiescent.
    s.primaryShort = 2;
    rows[4] = QStringList{"Short(memory)", "-40000", "-40000"};
    rows[5] = QStringList{"Short(memory)", "-40000", "-40000"};
    QTest::newRow("primary short memory") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    s.secondaryShort = 1;
    s.primaryShort = 3; // not a short value
    rows[6] = QStringList{"Short", "-40000", "-40000"};
    rows[7] = QStringList{"Short", "-40000", "-40000"};
    QTest::newRow("secondary short") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    // The loop code combines both faults: 16 * 2 for the DC leakage plus 4 * 1 for the short gives
    // 36. The state is not Quiescent, so these faults do not turn it into Fault and 77 comes
    // through.
    s.loopDcLeakage = 2;
    s.loopShort = 1;
    s.state = PxuState(77);
    rows[2] = QStringList{"Unknown", "77"};
    rows[3] = QStringList{"Short + DC Leakage(memory)", "36"};
    QTest::newRow("unknown state passes through") << s << rows;

    s = healthyStatus();
    rows = healthyRows();
    // The ends of the unsigned and signed 16-bit ranges: a voltage must not turn negative, nor a
    // current wrap to positive.
    s.primaryVoltage = 65535;
    s.primaryCurrent = -32768;
    rows[4] = QStringList{"65.5 V", "65.535", "65535", "77"};
    rows[5] = QStringList{"-327.7 mA", "-327.68", "-32768"};
    QTest::newRow("extreme readings") << s << rows;
}

void tst_SerialProcessorRows::rows()
{
    QFETCH(PxuStatus, status);
    QFETCH(QList<QStringList>, expected);

    auto engine = engineWithTuning(QByteArray());
    QSignalSpy rowsSpy(engine.get(), &SerialProcessor::generalInformationUpdated);
    QSignalSpy stateSpy(engine.get(), &SerialProcessor::pxuStateUpdated);
    emitRows(*engine, "0A", "Loop East", status);

    QCOMPARE(rowsSpy.count(), 1);
    QCOMPARE(rowsSpy.at(0).at(0).toString(), QString("0A"));
    const auto actual = rowsSpy.at(0).at(1).value<QList<QStringList>>();
    // Checked before the loop so that at(row) cannot run past the end of a shorter list.
    QCOMPARE(actual.size(), 11);
    for (int row = 0; row < 11; ++row)
        QCOMPARE(actual.at(row), expected.at(row));

    // The engine is new, so its first rows must also announce a state. The signal and deviceState
    // must both carry the code shown in row 2, which can differ from the status passed in: the
    // unsupported amplifier case sends Quiescent and expects 254.
    QCOMPARE(stateSpy.count(), 1);
    QCOMPARE(int(stateSpy.at(0).at(1).value<PxuState>()), expected.at(2).at(1).toInt());
    QCOMPARE(int(engine->deviceState("0A")), expected.at(2).at(1).toInt());
}

void tst_SerialProcessorRows::stateAnnouncedOnChangeOnly()
{
    auto engine = engineWithTuning(QByteArray());
    QSignalSpy rowsSpy(engine.get(), &SerialProcessor::generalInformationUpdated);
    QSignalSpy stateSpy(engine.get(), &SerialProcessor::pxuStateUpdated);
    QCOMPARE(engine->deviceState("0A"), Disconnected); // unknown PXU

    emitRows(*engine, "0A", "n", healthyStatus());
    // An identical status sends its rows again, but the unchanged state is not announced a second
    // time.
    emitRows(*engine, "0A", "n", healthyStatus());
    QCOMPARE(rowsSpy.count(), 2);
    QCOMPARE(stateSpy.count(), 1);

    PxuStatus faulty = healthyStatus();
    faulty.loopOpen = 2;
    emitRows(*engine, "0A", "n", faulty);
    QCOMPARE(stateSpy.count(), 2);
    QCOMPARE(stateSpy.last().at(1).value<PxuState>(), Fault);
    // Per PXU: another PXU's first rows announce its state too.
    emitRows(*engine, "0B", "n", faulty);
    QCOMPARE(stateSpy.count(), 3);
    QCOMPARE(engine->deviceState("0A"), Fault);
    QCOMPARE(engine->deviceState("0B"), Fault);
}

void tst_SerialProcessorRows::stateFollowsItsRows()
{
    // Readers of the state look at the rows they already have: for one
    // PXU, the rows of a poll always come before its state change.
    auto engine = engineWithTuning(QByteArray());
    // Both handlers append to this one list, which shows the order across the two signals;
    // separate spies would show just the order within each.
    QStringList order;
    connect(
        engine.get(), &SerialProcessor::generalInformationUpdated, this,
        [&](QString hexId, QList<QStringList> rows) { order << hexId + " rows " + rows.at(2).at(1); },
        Qt::DirectConnection);
    connect(
        engine.get(), &SerialProcessor::pxuStateUpdated, this,
        [&](QString hexId, PxuState state) { order << hexId + " state " + QString::number(state); },
        Qt::DirectConnection);

    emitRows(*engine, "0A", "n", healthyStatus());
    PxuStatus faulty = healthyStatus();
    faulty.loopOpen = 1;
    emitRows(*engine, "0A", "n", faulty);
    // Without a tuning file the limit is 3, so the first two misses add nothing to the list and
    // the third adds the rows and the state with code 255.
    for (int i = 0; i < 3; ++i)
        miss(*engine, "0A");
    QCOMPARE(order,
             (QStringList{"0A rows 10", "0A state 10", "0A rows 254", "0A state 254", "0A rows 255", "0A state 255"}));
}

void tst_SerialProcessorRows::disconnection_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("firstRowsAtMiss"); // 1-based

    QTest::newRow("limit 3") << 3 << 3;
    QTest::newRow("limit 2") << 2 << 2;
    QTest::newRow("limit 1") << 1 << 1;
    // A limit of 0 acts like 1: the first miss already disconnects.
    QTest::newRow("limit 0") << 0 << 1;
}

void tst_SerialProcessorRows::disconnection()
{
    QFETCH(int, limit);
    QFETCH(int, firstRowsAtMiss);

    auto engine = engineWithTuning("[SerialSettings]\nDISCONNECTED_COUNT=" + QByteArray::number(limit) + "\n");
    QCOMPARE(engine->disconnectedCountSetting(), limit);
    QSignalSpy rowsSpy(engine.get(), &SerialProcessor::generalInformationUpdated);
    QSignalSpy stateSpy(engine.get(), &SerialProcessor::pxuStateUpdated);
    QSignalSpy disconnectedSpy(engine.get(), &SerialProcessor::pxuDisconnected);
    QSignalSpy failedSpy(engine.get(), &SerialProcessor::communicationFailed);

    // Two misses past the limit show that rows keep coming while the announcements do not repeat.
    // With limit 3 there are five misses, and the row count after each is 0, 0, 1, 2, 3.
    const int misses = firstRowsAtMiss + 2;
    for (int i = 1; i <= misses; ++i) {
        miss(*engine, "05");
        const int expectedRows = i < firstRowsAtMiss ? 0 : i - firstRowsAtMiss + 1;
        QCOMPARE(rowsSpy.count(), expectedRows);
        QCOMPARE(disconnectedSpy.count(), i < firstRowsAtMiss ? 0 : 1);
        // The state is announced even though deviceState already gives Disconnected for an unknown
        // PXU, so that default must not count as a state announced earlier.
        QCOMPARE(stateSpy.count(), i < firstRowsAtMiss ? 0 : 1);
    }
    QCOMPARE(disconnectedSpy.at(0).at(0).toString(), QString("05"));
    QCOMPARE(stateSpy.at(0).at(1).value<PxuState>(), Disconnected);
    QCOMPARE(failedSpy.count(), 0);

    // These rows replace the last readings: the voltages and currents are zero, and the name row
    // reads "Disconnected".
    const QList<QStringList> expected{{"05", "5"},
                                      {"Disconnected", "0"},
                                      {"Disconnected", "255"},
                                      {"Unknown", "127"},
                                      {"0.0 V", "0", "0", "0"},
                                      {"0.0 mA", "0", "0"},
                                      {"0.0 V", "0", "0", "0"},
                                      {"0.0 mA", "0", "0"},
                                      {"Unknown", "31"},
                                      {"Unknown", "255"},
                                      {Ts, TsMs}};
    QCOMPARE(rowsSpy.last().at(1).value<QList<QStringList>>(), expected);

    // An empty id is never counted.
    miss(*engine, QString());
    // The formula gives 3 for every limit, the same count as after the loop, so the miss without
    // an id added no rows.
    QCOMPARE(rowsSpy.count(), misses - firstRowsAtMiss + 1);
}

void tst_SerialProcessorRows::recoveryAfterDisconnection()
{
    auto engine = engineWithTuning("[SerialSettings]\nDISCONNECTED_COUNT=2\n");
    QSignalSpy stateSpy(engine.get(), &SerialProcessor::pxuStateUpdated);
    QSignalSpy disconnectedSpy(engine.get(), &SerialProcessor::pxuDisconnected);

    emitRows(*engine, "05", "n", healthyStatus());
    miss(*engine, "05");
    // Without this reset the next miss would be the second in a row and would reach the limit of 2
    // too early.
    answered(*engine, "05"); // a successful step resets the count
    miss(*engine, "05");
    QCOMPARE(disconnectedSpy.count(), 0);
    miss(*engine, "05");
    QCOMPARE(disconnectedSpy.count(), 1);
    QCOMPARE(engine->deviceState("05"), Disconnected);

    // Clears the count again, so the second disconnection below takes two new misses.
    answered(*engine, "05");
    emitRows(*engine, "05", "n", healthyStatus());
    QCOMPARE(engine->deviceState("05"), Quiescent);
    QCOMPARE(stateSpy.count(), 3); // Quiescent, Disconnected, Quiescent

    // A second disconnection is announced again.
    miss(*engine, "05");
    miss(*engine, "05");
    QCOMPARE(disconnectedSpy.count(), 2);
}

void tst_SerialProcessorRows::tuningFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("wait");
    // A null array leaves the folder without a file, while the next case writes an empty one; both
    // must give the defaults 3 and 1500.
    QTest::newRow("no file") << QByteArray() << 3 << 1500;
    QTest::newRow("empty file") << QByteArray("") << 3 << 1500;
    QTest::newRow("both keys") << QByteArray("[SerialSettings]\nDISCONNECTED_COUNT=5\nBYTES_RECEIVED_WAIT_TIME=800\n")
                               << 5 << 800;
    QTest::newRow("other keys ignored") << QByteArray(
        "[SerialSettings]\nBYTES_WRITTEN_WAIT_TIME=10\nCLEAR_SERIAL_BUS_AFTER_WRITE=true\n")
                                        << 3 << 1500;
    QTest::newRow("not numbers") << QByteArray("[SerialSettings]\nDISCONNECTED_COUNT=x\nBYTES_RECEIVED_WAIT_TIME=y\n")
                                 << 3 << 1500;
    // A wait of 0 falls back to 1500, unlike a DISCONNECTED_COUNT of 0, which the disconnection
    // test expects to be kept as read.
    QTest::newRow("zero wait would spin") << QByteArray("[SerialSettings]\nBYTES_RECEIVED_WAIT_TIME=0\n") << 3 << 1500;
}

void tst_SerialProcessorRows::tuningFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, count);
    QFETCH(int, wait);
    auto engine = engineWithTuning(ini);
    QCOMPARE(engine->disconnectedCountSetting(), count);
    QCOMPARE(engine->bytesReceivedWaitTimeSetting(), wait);
}

QTEST_GUILESS_MAIN(tst_SerialProcessorRows)
#include "tst_SerialProcessorRows.moc"
