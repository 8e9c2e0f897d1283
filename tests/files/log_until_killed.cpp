// Runs the engine and the data logger on a simulated bus until it is killed,
// the way the application logs. After each poll second it prints
// "complete <stamp> <ids>" once every row of that second has gone to the
// logger, with the PXUs that gave rows in it (on a loaded machine a PXU may
// miss a poll), so the test that kills it knows which lines must be on disk.
#include "EngineHarness.h"
#include "FileLogger.h"
#include "PxuDataRows.h"
#include "SimulatorFixture.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    SimulatorFixture sim;
    if (!sim.start(QString::fromLatin1(argv[2])))
        return 3;
    sim.bus().setLatencyMs(2);

    FileLogger logger;
    logger.setFilePath(QString::fromLocal8Bit(argv[1]));
    logger.setLogIntervalSeconds(1);
    if (!logger.setLoggingEnabled(true))
        return 4;

    EngineHarness runner(QString(), 20.0);
    QString lastStamp;
    QStringList pxusOfStamp;
    // Connected after the logger: the logger has every row of a second
    // before the next second is announced.
    QObject::connect(&runner.engine(), &SerialProcessor::generalInformationUpdated, &logger, &FileLogger::processData);
    QObject::connect(&runner.engine(), &SerialProcessor::generalInformationUpdated, &app,
                     [&lastStamp, &pxusOfStamp](const QString &hexId, const QList<QStringList> &rows) {
                         const QString stamp = PxuDataRows(rows).timestampSeconds();
                         if (!lastStamp.isEmpty() && stamp != lastStamp) {
                             std::printf("complete %s %s\n", qPrintable(lastStamp), qPrintable(pxusOfStamp.join(',')));
                             std::fflush(stdout);
                             pxusOfStamp.clear();
                         }
                         if (!pxusOfStamp.contains(hexId))
                             pxusOfStamp << hexId;
                         lastStamp = stamp;
                     });
    if (!runner.startAndWaitForScan(sim.slavePath(), 60000))
        return 5;
    return app.exec();
}
