/*
 * Checks how a scenario name becomes a file path and how the simulator starts or refuses to start.
 * The path checks are table-driven and start no simulator. The demo test opens the simulator's
 * slave path as a serial port and sends it one framed poll, so the reply crosses a real terminal
 * device.
 */
#include "BuiltInSimulator.h"
#include "FrameCodec.h"
#include "PollCommand.h"

#include <QDir>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

class tst_BuiltInSimulator : public QObject
{
    Q_OBJECT

private slots:
    void scenarioFile_data();
    void scenarioFile();
    void demoBusAnswersOnItsPty();
    void unknownScenarioFails();

private:
    // A member, not a local: the data function writes mine.json here, and the folder must outlive
    // it because the rows are run afterwards. QTemporaryDir deletes the folder when destroyed.
    QTemporaryDir dir;
};

void tst_BuiltInSimulator::scenarioFile_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("file");

    QVERIFY(dir.isValid());
    const QString own = dir.path() + "/mine.json";
    QFile f(own);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"devices\": [{\"address\": \"07\"}]}");
    f.close();

    QTest::newRow("demo") << ""
                          << "";
    QTest::newRow("built-in name") << "faults"
                                   << ":/sim/scenarios/faults.json";
    QTest::newRow("built-in file name") << "full-bus.json"
                                        << ":/sim/scenarios/full-bus.json";
    QTest::newRow("own file") << own << own;
    QTest::newRow("unknown") << "no-such-bus"
                             << "";
    // The folder exists, but its path must not come back as a scenario file.
    QTest::newRow("folder") << dir.path() << "";
}

void tst_BuiltInSimulator::scenarioFile()
{
    QFETCH(QString, scenario);
    QFETCH(QString, file);
    QCOMPARE(BuiltInSimulator::scenarioFile(scenario), file);
}

void tst_BuiltInSimulator::demoBusAnswersOnItsPty()
{
    BuiltInSimulator simulator;
    QVERIFY(!simulator.isRunning());
    QVERIFY2(simulator.start(QString()), qPrintable(simulator.errorString()));
    QVERIFY(simulator.isRunning());
    QVERIFY(simulator.slavePath().startsWith("/dev/"));

    // The demo bus answers a probe of its PXU 01, framed as the engine frames it.
    QSerialPort port(simulator.slavePath());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    port.write(FrameCodec::createCommand(PollCommand("01").getCommand()));
    QByteArray total;
    bool complete = false;
    // The reply may arrive in pieces, so chunks are gathered in total until the codec reports a
    // whole frame. The 5000 ms limit applies to each wait; a timeout leaves complete false and
    // fails the check below.
    while (!complete && port.waitForReadyRead(5000)) {
        QByteArray chunk = port.readAll();
        complete = FrameCodec::processReceivedData(chunk, total);
    }
    QVERIFY(complete);
    QVERIFY(FrameCodec::responseValidation(total));
}

void tst_BuiltInSimulator::unknownScenarioFails()
{
    BuiltInSimulator simulator;
    QVERIFY(!simulator.start("no-such-bus"));
    QVERIFY(!simulator.isRunning());
    QVERIFY(simulator.errorString().contains("no-such-bus"));
    QCOMPARE(simulator.slavePath(), QString());
}

QTEST_GUILESS_MAIN(tst_BuiltInSimulator)
#include "tst_BuiltInSimulator.moc"
