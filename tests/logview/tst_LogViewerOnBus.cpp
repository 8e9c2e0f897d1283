// End to end: the engine polls a simulated bus and the data logger writes
// what it reports; a loop opens on one PXU and another stops answering.
// The viewer opens that log and lists both at the times they were logged.
#include "EngineHarness.h"
#include "FileLogger.h"
#include "LogEventModel.h"
#include "LogViewerWindow.h"
#include "PxuDataRows.h"
#include "SimulatorFixture.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

class tst_LogViewerOnBus : public QObject
{
    Q_OBJECT

private slots:
    void faultAndSilentPxuShowAtTheirTimes();

private:
    // Time of the first row the engine gave for hexId whose mode reads mode.
    static qint64 firstRowWith(const EngineHarness &runner, const QString &hexId, const QString &mode);
};

qint64 tst_LogViewerOnBus::firstRowWith(const EngineHarness &runner, const QString &hexId, const QString &mode)
{
    for (const QList<QStringList> &rows : runner.rowsOf(hexId)) {
        const PxuDataRows row(rows);
        if (row.text(PxuDataRows::ModeRow) == mode) {
            const QByteArray stamp = row.timestampSeconds().toLatin1();
            return PxuDataRows::wallClockMsFromSeconds(stamp.constData(), stamp.size()).value_or(-1);
        }
    }
    return -1;
}

void tst_LogViewerOnBus::faultAndSilentPxuShowAtTheirTimes()
{
    SimulatorFixture sim;
    QVERIFY2(sim.start(QStringLiteral("01,02,03")), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.csv"));
    FileLogger logger;
    logger.setFilePath(path);
    logger.setLogIntervalSeconds(1);
    QVERIFY(logger.setLoggingEnabled(true));
    EngineHarness runner(QString(), 20.0);
    QObject::connect(&runner.engine(), &SerialProcessor::generalInformationUpdated, &logger, &FileLogger::processData);
    QVERIFY(runner.startAndWaitForScan(sim.slavePath(), 60000));

    auto secondsOf = [&runner](const QString &hexId) {
        QSet<QString> seconds;
        for (const QList<QStringList> &rows : runner.rowsOf(hexId))
            seconds.insert(PxuDataRows(rows).timestampSeconds());
        return seconds.size();
    };
    QVERIFY(SimulatorFixture::waitUntil([&]() { return secondsOf(QStringLiteral("01")) >= 3; }, 30000));
    QVERIFY(sim.bus().setLoopCondition(QStringLiteral("01"), 1, 0, 0));
    QVERIFY(SimulatorFixture::waitUntil(
        [&]() { return firstRowWith(runner, QStringLiteral("01"), QStringLiteral("Fault")) > 0; }, 30000));
    QVERIFY(sim.bus().setPresent(QStringLiteral("02"), false));
    QVERIFY(SimulatorFixture::waitUntil(
        [&]() { return firstRowWith(runner, QStringLiteral("02"), QStringLiteral("Disconnected")) > 0; }, 30000));
    // Two more seconds, so the logger's interval has taken both.
    const int seconds = secondsOf(QStringLiteral("03"));
    QVERIFY(SimulatorFixture::waitUntil([&]() { return secondsOf(QStringLiteral("03")) >= seconds + 2; }, 30000));
    QVERIFY(runner.stop());
    QVERIFY(logger.setLoggingEnabled(false));
    const qint64 faultMs = firstRowWith(runner, QStringLiteral("01"), QStringLiteral("Fault"));
    const qint64 silentMs = firstRowWith(runner, QStringLiteral("02"), QStringLiteral("Disconnected"));

    LogViewerWindow window;
    window.show();
    QSignalSpy ended(&window, &LogViewerWindow::readingEnded);
    window.openFiles({path});
    QVERIFY(ended.wait(30000));
    QVERIFY(window.index() && window.index()->badLineCount == 0);
    QCOMPARE(window.index()->pxus.size(), 3);

    // The logger keeps a PXU's first poll of each second: the event is logged
    // in the second of the change or the one after.
    auto near = [](const QString &time, qint64 ms) {
        return time == LogEventModel::timeText(ms) || time == LogEventModel::timeText(ms + 1000);
    };
    QAbstractItemModel *events = window.eventsView()->model();
    QStringList fault, silent;
    for (int row = 0; row < events->rowCount(); ++row) {
        const QString time = events->index(row, LogEventModel::TimeColumn).data().toString();
        const QString pxu = events->index(row, LogEventModel::PxuColumn).data().toString();
        const QString what = events->index(row, LogEventModel::EventColumn).data().toString();
        if (pxu == QLatin1String("01") && near(time, faultMs))
            fault << what;
        if (pxu == QLatin1String("02") && near(time, silentMs))
            silent << what;
        QVERIFY2(pxu != QLatin1String("03"), qPrintable(what));
    }
    QVERIFY2(fault.contains(QStringLiteral("State: Quiescent \u2192 Fault")), qPrintable(fault.join('|')));
    QVERIFY2(fault.contains(QStringLiteral("Loop: Ok \u2192 Open")), qPrintable(fault.join('|')));
    QVERIFY2(silent.contains(QStringLiteral("Disconnected")), qPrintable(silent.join('|')));
}

QTEST_MAIN(tst_LogViewerOnBus)
#include "tst_LogViewerOnBus.moc"
