// The site report of a simulated bus, made by the engine's own reads
// (SiteReportCollector) and read back from the written PDF and HTML: every
// PXU's ID, name, state and settings as the simulator's devices hold them,
// for a healthy bus, a bus with faults and a PXU that stops answering.

#include "EngineHarness.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuSettingsFields.h"
#include "ReportCheck.h"
#include "ReportText.h"
#include "SimulatorFixture.h"
#include "SiteReportCollector.h"
#include "SiteReportWriter.h"
#include "VisitRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const double TimeScale = 15;
const int ScanWaitMs = 120000;
const int CollectWaitMs = 240000;

// A healthy bus whose names use Latin-1 letters.
const char HEALTHY[] = R"({"devices": [
    {"address": "01", "name": "Entrée Nord"},
    {"address": "05", "name": "Salle Ågård"},
    {"address": "1A", "name": "Hall Süd ÿ"}]})";

} // namespace

class tst_SiteReport : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
};

void tst_SiteReport::report_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<QString>("silent"); // a PXU that stops answering after the scan
    QTest::addColumn<int>("inFault");
    QTest::addColumn<int>("notCompliant");
    QTest::addColumn<bool>("letter");

    QTest::newRow("healthy") << QByteArray(HEALTHY) << QString() << 0 << 0 << false;
    // 02 to 09 are in fault; 0A (muted) and 0B (open detection off) are not compliant.
    QTest::newRow("faults") << ReportCheck::faultsBus() << QString() << 8 << 2 << true;
    QTest::newRow("silent") << QByteArray(HEALTHY) << QStringLiteral("05") << 0 << 0 << false;
}

void tst_SiteReport::report()
{
    QFETCH(QByteArray, scenario);
    QFETCH(QString, silent);
    QFETCH(int, inFault);
    QFETCH(int, notCompliant);
    QFETCH(bool, letter);
    QVERIFY(!scenario.isEmpty());

    SimulatorFixture sim;
    QVERIFY2(sim.startJson(scenario), qPrintable(sim.errorString()));
    EngineHarness harness(sim.slavePath(), TimeScale);
    VisitRecord visit;
    connect(&harness.engine(), &SerialProcessor::generalInformationUpdated, &visit, &VisitRecord::take);
    connect(&harness.engine(), &SerialProcessor::pxuDisconnected, &visit, &VisitRecord::noteDisconnected);
    QVERIFY(harness.startAndWaitForScan(sim.slavePath(), ScanWaitMs));
    const QStringList found = harness.engine().deviceList();
    QVERIFY(!found.isEmpty());

    if (!silent.isEmpty()) {
        // Its values first, then silence until the engine shows it Disconnected.
        QTRY_VERIFY_WITH_TIMEOUT(!visit.entry(silent).answeredRows.isEmpty(), ScanWaitMs);
        sim.bus().setPresent(silent, false);
        QTRY_VERIFY_WITH_TIMEOUT(PxuDataRows(visit.entry(silent).rows).mode() == Disconnected, ScanWaitMs);
    }

    SiteReportCollector collector(&harness.engine(), &visit);
    QList<SiteReportPxu> collected;
    bool done = false;
    connect(&collector, &SiteReportCollector::finished, this, [&](const QList<SiteReportPxu> &pxus) {
        collected = pxus;
        done = true;
    });
    collector.collect(found);
    QTRY_VERIFY_WITH_TIMEOUT(done, CollectWaitMs);

    SiteReportData data;
    data.site = QStringLiteral("Gare Übersee");
    data.engineer = QStringLiteral("Anaïs Ødegård");
    data.notes = QStringLiteral("Checked after the repair.");
    data.port = sim.slavePath();
    data.version = QStringLiteral("2.2");
    data.created = QDateTime::currentDateTime();
    data.pxus = collected;
    QCOMPARE(data.pxus.size(), found.size());
    // A tracking run of the first PXU, as the tracking window hands it on.
    TrackingRun run;
    run.hexId = found.first();
    run.commissioning = true;
    run.finishedAt = data.created;
    run.primaryCount = 5;
    run.secondaryCount = 3;
    run.totalCount = 8;
    run.resultText = QStringLiteral("Loop is connected");
    data.trackingRuns << run;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("site.pdf"));
    const QString html = dir.filePath(QStringLiteral("site.html"));
    QString error;
    QVERIFY2(SiteReportWriter::write(data, pdf, SiteReportWriter::Format::Pdf,
                                     letter ? QPageSize::Letter : QPageSize::A4, &error),
             qPrintable(error));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(60000));
    const QString pageSize = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(pageSize.contains(letter ? QStringLiteral("612 x 792 pts (letter)") : QStringLiteral("(A4)")),
             qPrintable(pageSize));
    QVERIFY2(SiteReportWriter::write(data, html, SiteReportWriter::Format::Html, QPageSize::A4, &error),
             qPrintable(error));
    QFile htmlFile(html);
    QVERIFY(htmlFile.open(QIODevice::ReadOnly));
    const QString pdfText = ReportText::fromPdf(pdf, &error);
    QVERIFY2(!pdfText.isEmpty(), qPrintable(error));

    const QStringList readBack[] = {{QStringLiteral("PDF"), pdfText},
                                    {QStringLiteral("HTML"), ReportText::fromHtml(htmlFile.readAll())}};
    for (const QStringList &kind : readBack) {
        const QString &text = kind.at(1);
        const QString flat = ReportText::collapsed(text);
        QVERIFY2(flat.contains(data.site) && flat.contains(data.engineer), qPrintable(kind.at(0)));
        // The summary: PXUs found, in fault, disconnected during the visit, not compliant.
        // A silent PXU's settings are not read, and said so in a column of their own.
        const QString summary =
            silent.isEmpty()
                ? QStringLiteral("Settings not compliant %1 %2 0 %3").arg(found.size()).arg(inFault).arg(notCompliant)
                : QStringLiteral("Settings not read %1 %2 1 %3 1").arg(found.size()).arg(inFault).arg(notCompliant);
        QVERIFY2(flat.contains(summary), qPrintable(kind.at(0) + QStringLiteral(": no \"") + summary
                                                    + QStringLiteral("\" in ") + flat.left(600)));

        for (const QString &id : found) {
            const SimDeviceSnapshot device = sim.device(id);
            const QString block = ReportText::block(text, id, QStringLiteral("Notes"));
            const QString where = QStringLiteral("%1, PXU %2: %3").arg(kind.at(0), id, block);
            QVERIFY2(!block.isEmpty(), qPrintable(where));
            const QString name = QString::fromLatin1(device.settings.name);
            QVERIFY2(block.startsWith(QStringLiteral("PXU %1: %2").arg(id, name)), qPrintable(where));

            if (id == run.hexId)
                QVERIFY2(block.contains(QStringLiteral("Commissioning 5 3 8 Loop is connected")), qPrintable(where));
            if (id == silent) {
                QVERIFY2(block.contains(pxuStateText(Disconnected)), qPrintable(where));
                QVERIFY2(block.contains(QStringLiteral("The PXU does not answer")), qPrintable(where));
                QVERIFY2(block.contains(QStringLiteral("Settings: not read")), qPrintable(where));
                continue;
            }
            const QString wrong = ReportCheck::mismatch(text, device, id != QLatin1String("0E"));
            QVERIFY2(wrong.isEmpty(), qPrintable(kind.at(0) + QStringLiteral(": ") + wrong));
        }
    }
}

QTEST_MAIN(tst_SiteReport)
#include "tst_SiteReport.moc"
