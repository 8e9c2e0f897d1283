// The site report of a simulated bus, made by the engine's own reads
// (SiteReportCollector) and read back from the written PDF and HTML: every
// PXU's ID, name, state and settings as the simulator's devices hold them,
// for a healthy bus, a bus with faults and a PXU that stops answering.
// Reports of hand-made blocks show what a bus cannot set up at will: each
// value under its heading, verdicts against the setting rows, markup in
// names, and rows that stopped while the report was being read.

#include "EngineHarness.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuSampleRows.h"
#include "PxuSettingsFields.h"
#include "ReportCheck.h"
#include "ReportText.h"
#include "SimulatorFixture.h"
#include "SiteReportCollector.h"
#include "SiteReportDocument.h"
#include "SiteReportWriter.h"
#include "VisitRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

const double TimeScale = 15;
const int ScanWaitMs = 120000;
const int CollectWaitMs = 240000;

// A healthy bus whose names use Latin-1 letters.
const char HEALTHY[] = R"({"devices": [
    {"address": "01", "name": "Entrée Nord"},
    {"address": "05", "name": "Salle Ågård"},
    {"address": "1A", "name": "Hall Süd ÿ"}]})";

// The collector's blocks into *pxus, and *done set, once it has finished.
void keepResult(SiteReportCollector &collector, QList<SiteReportPxu> *pxus, bool *done)
{
    QObject::connect(&collector, &SiteReportCollector::finished, &collector,
                     [pxus, done](const QList<SiteReportPxu> &blocks) {
                         *pxus = blocks;
                         *done = true;
                     });
}

// Settings as a PXU's settings reply carries them; compliant by default.
PxuSettings settings(int delay = 10, int obxCount = 8, bool mute = false, const QByteArray &name = "Loop A")
{
    PxuSettings s;
    s.flags = PxuSettings::GeneralFaultOutput | PxuSettings::AmplifierDetection;
    s.openDetectionDelay = quint16(delay);
    s.obxCount = quint16(obxCount);
    s.mute = mute;
    std::memcpy(s.name, name.constData(), size_t(qMin(name.size(), PxuSettings::NameCapacity - 1)));
    return s;
}

// A report of one answering PXU with these rows and settings.
SiteReportData oneBlock(const PxuSampleRows &rows, const PxuSettings &pxuSettings)
{
    SiteReportPxu pxu;
    pxu.hexId = rows.rows().first().first();
    pxu.rows = rows.rows();
    pxu.answeredRows = pxu.rows;
    pxu.settingsValid = true;
    pxu.settings = pxuSettings;
    SiteReportData data;
    data.site = QStringLiteral("Depot");
    data.version = QStringLiteral("2.2");
    data.created = QDateTime(QDate(2026, 12, 18), QTime(9, 0));
    data.pxus << pxu;
    return data;
}

// The report written as PDF and as HTML, each read back as plain text,
// collapsed; the raw HTML in *html.
QStringList writtenTexts(const SiteReportData &data, QString *html = nullptr)
{
    QTemporaryDir dir;
    QString error;
    QStringList texts;
    const QString pdf = dir.filePath(QStringLiteral("site.pdf"));
    if (!SiteReportWriter::write(data, pdf, SiteReportWriter::Format::Pdf, QPageSize::A4, &error))
        return {error};
    texts << ReportText::collapsed(ReportText::fromPdf(pdf, &error));
    const QString htmlPath = dir.filePath(QStringLiteral("site.html"));
    if (!SiteReportWriter::write(data, htmlPath, SiteReportWriter::Format::Html, QPageSize::A4, &error))
        return {error};
    QFile file(htmlPath);
    if (!file.open(QIODevice::ReadOnly))
        return {file.errorString()};
    const QByteArray bytes = file.readAll();
    if (html)
        *html = QString::fromUtf8(bytes);
    texts << ReportText::collapsed(ReportText::fromHtml(bytes));
    return texts;
}

} // namespace

class tst_SiteReport : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void verdictsFollowTheSettingRows_data();
    void verdictsFollowTheSettingRows();
    void blockShowsWhatItHolds_data();
    void blockShowsWhatItHolds();
    void faultCountFollowsTheStates_data();
    void faultCountFollowsTheStates();
    void rowsAreJudgedWhenTheReportIsMade();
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
    keepResult(collector, &collected, &done);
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

void tst_SiteReport::verdictsFollowTheSettingRows_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("obxCount");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<QString>("settingRow"); // as the block shows it
    QTest::addColumn<bool>("compliant");

    QTest::newRow("compliant") << 10 << 8 << false << "Open detection delay 10 s yes" << true;
    // The engine's rule allows these; the panel's limits do not, and the rows say so.
    QTest::newRow("delay below the panel's limit") << 5 << 8 << false << "Open detection delay 5 s no" << false;
    QTest::newRow("too many OBXs") << 10 << 1500 << false << "Number of OBXs 1500 no" << false;
    QTest::newRow("muted") << 10 << 8 << true << "Audio mute on no" << false;
}

void tst_SiteReport::verdictsFollowTheSettingRows()
{
    QFETCH(int, delay);
    QFETCH(int, obxCount);
    QFETCH(bool, mute);
    QFETCH(QString, settingRow);
    QFETCH(bool, compliant);

    const PxuSettings pxuSettings = settings(delay, obxCount, mute);
    const PxuSampleRows rows = PxuSampleRows("02").settingsToCheck(!settingsCompliant(pxuSettings));
    const PxuDataRows shown(rows.rows());
    const QString overviewLine = QStringLiteral("02 Loop A %1 %2 %3 %4 %5")
                                     .arg(shown.text(PxuDataRows::ModeRow), shown.text(PxuDataRows::LoopRow),
                                          shown.text(PxuDataRows::EarthRow), shown.text(PxuDataRows::AmplifierRow),
                                          compliant ? QStringLiteral("compliant") : QStringLiteral("not compliant"));
    const QString summary = QStringLiteral("Settings not compliant 1 0 0 %1").arg(compliant ? 0 : 1);
    const QStringList texts = writtenTexts(oneBlock(rows, pxuSettings));
    QCOMPARE(texts.size(), 2);
    for (const QString &text : texts) {
        QVERIFY2(text.contains(summary), qPrintable(text.left(600)));
        QVERIFY2(text.contains(overviewLine), qPrintable(text.left(600)));
    }
    // pdftotext -layout may set a lone unit of a short value into the next
    // text column ("5s"); the HTML text shows the cell as written.
    QVERIFY2(ReportText::block(texts.at(1), "02", "Notes").contains(settingRow), qPrintable(texts.at(1)));
    QVERIFY2(ReportText::block(texts.at(0), "02", "Notes").remove(' ').contains(QString(settingRow).remove(' ')),
             qPrintable(texts.at(0)));
}

void tst_SiteReport::blockShowsWhatItHolds_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QStringList>("shown");    // in the text of both files
    QTest::addColumn<QString>("notInTheHtml"); // raw markup that must be escaped

    // Each port's volts and milliamperes under their own headings, the
    // secondary ones told apart by their values; each link figure beside
    // its label.
    QTest::newRow("readings and link figures")
        << "Depot" << QByteArray("Loop A")
        << QStringList{"Primary Port (V) Primary Port (mA) Secondary Port (V) Secondary Port (mA) 23.5 V 12.4 mA 11.3 "
                       "V 3.5 mA",
                       "Requests 21 Answers 20 Time-outs 1 Bad checks 2 Refusals 3",
                       "Retries 4 Implausible 5 Wrong address 6 Wrong kind 7 Latency (ms) 10 / 105 / 190 / 200"}
        << QString();
    // Names are text, never markup.
    QTest::newRow("markup in names") << "<b>&amp; Depot" << QByteArray("<i>Loop&")
                                     << QStringList{"Site <b>&amp; Depot", "PXU 01: <i>Loop&", "01 <i>Loop&"}
                                     << "<i>Loop&";
}

void tst_SiteReport::blockShowsWhatItHolds()
{
    QFETCH(QString, site);
    QFETCH(QByteArray, name);
    QFETCH(QStringList, shown);
    QFETCH(QString, notInTheHtml);

    SiteReportData data = oneBlock(
        PxuSampleRows("01").name(QString::fromLatin1(name)).primary(23.5, 12.4, 23400).secondary(11.3, 3.5, 11200),
        settings(10, 8, false, name));
    data.site = site;
    data.linkStatisticsRecorded = true;
    SiteReportPxu &pxu = data.pxus.first();
    pxu.hasLink = true;
    pxu.link.requests = 21;
    pxu.link.answers = 20;
    pxu.link.timeOuts = 1;
    pxu.link.badChecks = 2;
    pxu.link.refusals = 3;
    pxu.link.retries = 4;
    pxu.link.implausible = 5;
    pxu.link.wrongAddress = 6;
    pxu.link.wrongKind = 7;
    pxu.link.latencyMinMs = 10;
    pxu.link.latencyMeanMs = 105;
    pxu.link.latencyP95Ms = 190;
    pxu.link.latencyMaxMs = 200;
    QString html;
    const QStringList texts = writtenTexts(data, &html);
    QCOMPARE(texts.size(), 2);
    for (const QString &text : texts) {
        for (const QString &expected : shown)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    }
    if (!notInTheHtml.isEmpty())
        QVERIFY2(!html.contains(notInTheHtml), qPrintable(html));
}

void tst_SiteReport::faultCountFollowsTheStates_data()
{
    QTest::addColumn<int>("state"); // as the PXU reports it
    QTest::addColumn<int>("earth");
    QTest::addColumn<int>("amplifier");
    QTest::addColumn<bool>("inFault");

    QTest::newRow("healthy") << int(Quiescent) << int(EarthOk) << int(AmplifierOk) << false;
    QTest::newRow("quiescent with an earth leakage: Fault")
        << int(Quiescent) << int(EarthLeakage) << int(AmplifierOk) << true;
    // Not Quiescent, so the engine keeps the reported state; the condition still counts.
    QTest::newRow("measuring with an earth leakage") << int(Measuring) << int(EarthLeakage) << int(AmplifierOk) << true;
    QTest::newRow("service mode without its amplifier")
        << int(ServiceMode) << int(EarthOk) << int(AmplifierDisconnected) << true;
    QTest::newRow("OBX reset failed") << int(ObxResetFailed) << int(EarthOk) << int(AmplifierOk) << true;
    QTest::newRow("factory reset failed") << int(FactoryResetFailed) << int(EarthOk) << int(AmplifierOk) << true;
    QTest::newRow("service mode") << int(ServiceMode) << int(EarthOk) << int(AmplifierOk) << false;
    QTest::newRow("OBX reset done") << int(ObxResetDone) << int(EarthOk) << int(AmplifierOk) << false;
}

void tst_SiteReport::faultCountFollowsTheStates()
{
    QFETCH(int, state);
    QFETCH(int, earth);
    QFETCH(int, amplifier);
    QFETCH(bool, inFault);
    const SiteReportData data =
        oneBlock(PxuSampleRows("03").state(state).earth(earth).amplifier(amplifier), settings());
    QCOMPARE(SiteReportDocument::summarize(data).inFault, inFault ? 1 : 0);
    const QString text = ReportText::collapsed(ReportText::fromHtml(SiteReportWriter::html(data).toUtf8()));
    const QString summary = QStringLiteral("Settings not compliant 1 %1 0 0").arg(inFault ? 1 : 0);
    QVERIFY2(text.contains(summary), qPrintable(text.left(400)));
}

void tst_SiteReport::rowsAreJudgedWhenTheReportIsMade()
{
    // The engine reads firmware and settings; the rows are fed by hand, so
    // the test decides whose rows stop.
    SimulatorFixture sim;
    EngineHarness harness(QString(), TimeScale);
    QVERIFY(harness.startOn(sim, QStringLiteral("01,02,03"), ScanWaitMs));
    VisitRecord visit;
    const QList<QStringList> rows01 = PxuSampleRows("01").rows();
    const QList<QStringList> rows02 = PxuSampleRows("02").rows();
    visit.take("01", rows01);
    visit.take("01", rows01);
    // 02 keeps answering all along.
    QTimer poll02;
    connect(&poll02, &QTimer::timeout, &visit, [&] { visit.take("02", rows02); });
    poll02.start(10);

    SiteReportCollector collector(&harness.engine(), &visit);
    QList<SiteReportPxu> collected;
    bool done = false;
    keepResult(collector, &collected, &done);
    int read = 0;
    connect(&collector, &SiteReportCollector::progress, this, [&](int done) { read = done; });
    collector.collect({"01", "02", "03"});
    // 01 answers once after reading began, then falls silent.
    visit.take("01", rows01);
    const qint64 last01 = visit.entry("01").receivedAtMs;
    // Everything is read and its rows have grown older than a few of 02's
    // cycles, while 03's rows are awaited.
    QTRY_VERIFY_WITH_TIMEOUT(read == 3 && visit.nowMs() - last01 > 4 * qMax<qint64>(visit.longestCycleMs(), 1),
                             CollectWaitMs);
    QVERIFY(!done);
    // 02 and 03 answer; the report is made at once.
    visit.take("02", rows02);
    visit.take("03", PxuSampleRows("03").rows());
    QVERIFY(done);
    poll02.stop();

    QCOMPARE(collected.size(), 3);
    QCOMPARE(collected.at(0).hexId, QStringLiteral("01"));
    QVERIFY(collected.at(0).settingsValid);
    QVERIFY2(!collected.at(0).current, "01 fell silent while the others were read");
    QVERIFY(collected.at(1).current);
    QVERIFY(collected.at(2).current);
}

QTEST_MAIN(tst_SiteReport)
#include "tst_SiteReport.moc"
