/*
 * Starts a helper process that writes a data log, waits until it has reported three finished poll
 * seconds on its standard output, and kills it. It then looks in the log file for a row of each
 * PXU in each reported second. The reports are read before the kill, so they name just the seconds
 * that must have reached the file.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The data log of a process killed with SIGKILL (no Stop, no destructor):
// every poll second that had ended before the kill is in the file, whole.
class tst_LogSurvivesKill : public QObject
{
    Q_OBJECT

private slots:
    void finishedSecondsAreOnDisk();
};

void tst_LogSurvivesKill::finishedSecondsAreOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logPath = dir.filePath("log.csv");
    const QStringList pxus = {"01", "05", "1A"};

    QProcess logging;
    logging.setProgram(QCoreApplication::applicationDirPath() + "/log_until_killed");
    logging.setArguments({logPath, pxus.join(',')});
    logging.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    logging.start();
    QVERIFY2(logging.waitForStarted(10000), qPrintable(logging.errorString()));

    // "yyyy-MM-dd: hh:mm:ss" -> the PXUs that gave rows in that second
    QList<QPair<QString, QStringList>> completed;
    QElapsedTimer waited;
    waited.start();
    while (completed.size() < 3 && waited.elapsed() < 60000) {
        if (logging.state() != QProcess::Running)
            QFAIL(qPrintable(QString("logging ended early, code %1").arg(logging.exitCode())));
        // Returns after 200 ms at most, so that an early end or the 60 s limit is noticed.
        logging.waitForReadyRead(200);
        while (logging.canReadLine()) {
            const QString line = QString::fromLatin1(logging.readLine()).trimmed();
            // The stamp itself holds a space, so the IDs start after the last one. In "complete
            // yyyy-MM-dd: hh:mm:ss 01,05" the last space is at 29, which leaves 20 characters from
            // position 9 for the stamp.
            if (line.startsWith("complete ")) {
                const int idsAt = line.lastIndexOf(' ');
                completed << qMakePair(line.mid(9, idsAt - 9), line.mid(idsAt + 1).split(','));
            }
        }
    }
    QVERIFY2(completed.size() >= 3, "the log ran no three poll seconds");
    logging.kill(); // SIGKILL
    QVERIFY(logging.waitForFinished(10000));
    QCOMPARE(logging.exitStatus(), QProcess::CrashExit);

    QFile file(logPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    for (const auto &second : qAsConst(completed)) {
        const QString &stamp = second.first;
        for (const QString &pxu : second.second) {
            const bool found = std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
                return line.startsWith(pxu + ';') && line.contains(stamp);
            });
            QVERIFY2(found, qPrintable(QString("no line of %1 for %2").arg(pxu, stamp)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_LogSurvivesKill)
#include "tst_LogSurvivesKill.moc"
