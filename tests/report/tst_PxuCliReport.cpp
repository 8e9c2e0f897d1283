// pxu-cli report end to end: the built program against the simulated bus on
// a pseudo-terminal, the written file read back, in the language stored for
// the application, and the exit statuses of a PXU that does not answer and
// of a file that cannot be written.

#include "ReportText.h"
#include "SimulatorFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test starts a simulator, launches the pxu-cli executable through run() and judges it by
// exit code, error output and what it leaves on disk. Inputs come row by row from the matching
// _data functions, and reports are read back through ReportText, which folds white space so that
// table cells match as one line. Two temporary folders are shared by all the rows: config takes
// the place of the user's configuration, files holds the reports. As they outlive a row, init()
// drops the stored language, and the tests that read a report delete the old one first.
const char BUS[] = R"({"devices": [
    {"address": "01", "name": "Entrée Nord"},
    {"address": "1A", "name": "Hall Süd", "mute": true}]})";

// 1A ignores the settings read.
const char SILENT_SETTINGS_BUS[] = R"({"devices": [
    {"address": "01", "name": "Entrée Nord"},
    {"address": "1A", "name": "Hall Süd", "unanswered": ["x04"]}]})";

// Limit for one launch, in milliseconds (4 minutes); run() kills a program that exceeds it.
const int RunMs = 240000;

} // namespace

class tst_PxuCliReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesReport_data();
    void writesReport();
    void cannotWrite_data();
    void cannotWrite();
    void namesPxuNotFound_data();
    void namesPxuNotFound();

private:
    // The defaults describe a program that never started. -1 also marks a crash or a kill, so
    // neither can be taken for the statuses 0, 1 and 2 the tests expect.
    struct Run
    {
        bool finished = false;
        int exitCode = -1;
        QString err;
    };
    Run run(const QStringList &args);

    QTemporaryDir config; // the per-user store pxu-cli reads (language)
    QTemporaryDir files;
};

// Qt Test calls this before every data row, so the language stored by the "french" row cannot
// reach "settings unanswered", which expects English text.
void tst_PxuCliReport::init()
{
    QVERIFY(config.isValid() && files.isValid());
    // The result is ignored because a missing file is the usual case.
    QFile::remove(config.filePath(QStringLiteral("Gravinor/Orvanta Pelorin Dezivid.conf")));
}

// Blocks until the program ends or RunMs passes. finished stays false both when it could not start
// and when it had to be killed, so callers check it before the exit code.
tst_PxuCliReport::Run tst_PxuCliReport::run(const QStringList &args)
{
    QProcess process;
    // The child gets exactly this environment, so it begins as a copy of the test's own and only
    // two variables are set.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PXU_CLI_TEST_TIME_SCALE"), QStringLiteral("15"));
    // Keeps the settings of the user who runs the tests out of the result.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PXU_CLI_PATH), args);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    result.finished = process.waitForFinished(RunMs);
    if (!result.finished) {
        // Waiting after the kill lets the process end before its status is read and the QProcess
        // is destroyed.
        process.kill();
        process.waitForFinished(5000);
    }
    // exitCode() means nothing after a crash, hence the check of the exit status first.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

void tst_PxuCliReport::writesReport_data()
{
    QTest::addColumn<QByteArray>("bus");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language"); // stored for the application; empty: none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("settingsOf1A"); // the settings line that reads its mute
    QTest::addColumn<int>("exitCode");

    // BUS mutes 1A, so its row reads as setting, value and verdict: "Audio mute", "on", "no" for
    // not compliant.
    QTest::newRow("pdf") << QByteArray(BUS) << "site.pdf" << QString() << "Site report"
                         << "Audio mute on no" << 0;
    QTest::newRow("html") << QByteArray(BUS) << "site.html" << QString() << "Site report"
                          << "Audio mute on no" << 0;
    QTest::newRow("french") << QByteArray(BUS) << "site.pdf"
                            << "Francais"
                            << "Rapport de site"
                            << "Audio coupé activé non" << 0;
    // Exit code 1 still comes with a written report: the test goes on to read the file and looks
    // for this sentence in 1A's block.
    QTest::newRow("settings unanswered") << QByteArray(SILENT_SETTINGS_BUS) << "site.pdf" << QString() << "Site report"
                                         << "Settings: not read, the PXU did not answer." << 1;
}

void tst_PxuCliReport::writesReport()
{
    QFETCH(QByteArray, bus);
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, settingsOf1A);
    QFETCH(int, exitCode);

    if (!language.isEmpty()) {
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Gravinor")));
        // The file is closed, and so flushed, when store leaves this block, before the program
        // starts and reads it.
        QFile store(config.filePath(QStringLiteral("Gravinor/Orvanta Pelorin Dezivid.conf")));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("[translation]\nlanguage=" + language.toUtf8() + "\n");
    }
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(bus), qPrintable(sim.errorString()));
    const QString path = files.filePath(file);
    // Three rows write site.pdf, so a leftover from an earlier row could otherwise pass for this
    // one's output.
    QFile::remove(path);
    // The site and engineer carry non-ASCII letters, and the notes begin with dashes, which must
    // be taken as the option's value and not as another option.
    const Run result = run({QStringLiteral("--port"), sim.slavePath(), QStringLiteral("report"), path,
                            QStringLiteral("--site"), QStringLiteral("Gare Übersee"), QStringLiteral("--engineer"),
                            QStringLiteral("Anaïs"), QStringLiteral("--notes"), QStringLiteral("--all fine--")});
    QVERIFY2(result.finished, qPrintable(result.err));
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    if (exitCode != 0)
        QVERIFY2(result.err.contains(QStringLiteral("PXU 1A did not answer")), qPrintable(result.err));

    QString text;
    if (file.endsWith(QLatin1String(".html"))) {
        QFile html(path);
        QVERIFY(html.open(QIODevice::ReadOnly));
        text = ReportText::fromHtml(html.readAll());
    } else {
        QString error;
        text = ReportText::fromPdf(path, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
    }
    const QString flat = ReportText::collapsed(text);
    for (const QString &expected : {title, QStringLiteral("Gare Übersee"), QStringLiteral("Anaïs"),
                                    QStringLiteral("--all fine--"), sim.slavePath()})
        QVERIFY2(flat.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + flat));
    for (const QString &id : {QStringLiteral("01"), QStringLiteral("1A")}) {
        // The simulated device holds its name as Latin-1 bytes; read as UTF-8, the "ü" of "Hall
        // Süd" would be lost.
        const QString name = QString::fromLatin1(sim.device(id).settings.name);
        QVERIFY2(flat.contains(QStringLiteral("PXU %1").arg(id)) && flat.contains(name), qPrintable(flat));
    }
    // The run's own link statistics are in each block.
    QVERIFY2(flat.contains(language.isEmpty() ? QStringLiteral("Requests") : QStringLiteral("Requêtes")),
             qPrintable(flat));
    // 1A is the last PXU on the bus, so its block ends at the notes heading, which depends on the
    // language. In French the default start title is not found, and block() then searches from the
    // top of the text.
    QVERIFY2(
        ReportText::block(text, QStringLiteral("1A"), title == QLatin1String("Site report") ? "Notes" : "Remarques")
            .contains(settingsOf1A),
        qPrintable(flat));
}

void tst_PxuCliReport::cannotWrite_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    // Nothing creates "gone", so the parent folder is missing.
    QTest::newRow("missing folder") << files.filePath(QStringLiteral("gone/site.pdf")) << "does not exist";
    // A folder stands where the file would go.
    QTest::newRow("folder in the way") << files.path() << "Cannot write";
}

void tst_PxuCliReport::cannotWrite()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    const Run result = run({QStringLiteral("--port"), sim.slavePath(), QStringLiteral("report"), path});
    QVERIFY2(result.finished, qPrintable(result.err));
    // 2 tells a file that could not be written from 1, a PXU that did not answer.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(path) && result.err.contains(reason), qPrintable(result.err));
    // In the second row the path is the folder itself, which must still be there; in the first,
    // nothing may have been created.
    QVERIFY(QFileInfo(path).isDir() || !QFileInfo::exists(path));
}

void tst_PxuCliReport::namesPxuNotFound_data()
{
    QTest::addColumn<QStringList>("expect"); // extra options
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrPart");
    QTest::addColumn<QString>("why");
    QTest::newRow("expected") << QStringList{QStringLiteral("--expect"), QStringLiteral("01,08,0C")} << 1
                              << "expected PXU 08 not found"
                              << "These PXUs were expected on this bus but did not answer.";
    // No --expect here: only the earlier scan can tell the program about 08. The 0 makes the test
    // skip the comparison of exit codes.
    QTest::newRow("seen before") << QStringList() << 0 << "PXU 08 was seen on this bus before"
                                 << "These PXUs were seen on this port before but did not answer.";
}

void tst_PxuCliReport::namesPxuNotFound()
{
    // A first run finds the whole faults bus; 08 is silent by the time of
    // the report's own scan.
    QFETCH(QStringList, expect);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrPart);
    QFETCH(QString, why);
    SimulatorFixture sim;
    QVERIFY2(sim.start(QStringLiteral("faults.json")), qPrintable(sim.errorString()));
    const Run first = run({QStringLiteral("--port"), sim.slavePath(), QStringLiteral("scan")});
    QVERIFY2(first.finished, qPrintable(first.err));
    // Must come after the first scan, which has to see 08, and before the report, which has to
    // miss it.
    QVERIFY(sim.bus().setPresent(QStringLiteral("08"), false));
    const QString path = files.filePath(QStringLiteral("visit.html"));
    QFile::remove(path);
    const Run result =
        run(expect + QStringList{QStringLiteral("--port"), sim.slavePath(), QStringLiteral("report"), path});
    QVERIFY2(result.finished, qPrintable(result.err));
    QVERIFY2(result.err.contains(stderrPart), qPrintable(result.err));
    if (exitCode != 0)
        QCOMPARE(result.exitCode, exitCode);
    QFile html(path);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString flat = ReportText::collapsed(ReportText::fromHtml(html.readAll()));
    const int block = flat.indexOf(QStringLiteral("Not found during this visit"));
    QVERIFY2(block >= 0, qPrintable(flat));
    // Collapsed, the section reads title, reason, headings "ID Found", then the row "08 no".
    // startsWith makes 08 the first row listed.
    QVERIFY2(flat.mid(block).startsWith(QStringLiteral("Not found during this visit %1 ID Found 08 no ").arg(why)),
             qPrintable(flat.mid(block, 200)));
    // The summary's last count is that of the PXUs not found.
    const int summaryAt = flat.indexOf(QStringLiteral("Summary "));
    // Cuts the text from the summary's title to the headings of the table after it.
    const QString summary = flat.mid(summaryAt, flat.indexOf(QStringLiteral(" ID Name"), summaryAt) - summaryAt);
    // Headings precede the counts, so the last number belongs to the last column. The space before
    // the 1 rules out counts such as 11.
    QVERIFY2(summary.contains(QStringLiteral(" Not found ")) && summary.endsWith(QStringLiteral(" 1")),
             qPrintable(summary));
}

QTEST_MAIN(tst_PxuCliReport)
#include "tst_PxuCliReport.moc"
