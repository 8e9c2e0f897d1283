// Time and size of a site report of a full bus: 254 PXUs with every kind
// of state, non-compliant settings, Latin-1 names, link counters and a few
// tracking runs, written as A4 PDF and as HTML.
//
//   bench_report [FOLDER [LANGUAGE]]   keeps the files in FOLDER; LANGUAGE
//                                      (Francais, Nederlands) loads that
//                                      translation from the build tree

#include "Constants.h"
#include "InstallLayout.h"
#include "PxuSampleRows.h"
#include "PxuState.h"
#include "SiteReportWriter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

// Builds the same data on each call: fixed texts and dates, and states chosen by the remainder of
// the address. The divisors differ, so states, settings and link figures fall in many combinations
// instead of always on the same PXUs.
SiteReportData fullBus()
{
    SiteReportData data;
    data.site = QStringLiteral("Hôtel de Ville, Salle Åkerö");
    data.engineer = QStringLiteral("Jürgen Ñúñez");
    data.notes = QStringLiteral("Loop 03 short found at OBX 5; repaired.\nAll PXUs read back.");
    data.port = QStringLiteral("/dev/ttyUSB0");
    data.version = APPLICATION_VERSION;
    data.created = QDateTime(QDate(2026, 12, 19), QTime(10, 30));
    data.linkStatisticsRecorded = true;
    for (int address = 0; address < 254; ++address) {
        const QString id = QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
        PxuSampleRows sample(id);
        sample.name(QStringLiteral("Zone %1 Façade").arg(address)).at(data.created);
        // Remainders 0 and 6 keep the sample's initial state, so about two PXUs in seven have no
        // trouble set here.
        switch (address % 7) {
        case 1:
            sample.loop(LoopOpen);
            break;
        case 2:
            sample.loop(LoopShort).primaryShort();
            break;
        case 3:
            sample.earth(EarthLeakage);
            break;
        case 4:
            sample.amplifier(AmplifierDisconnected);
            break;
        case 5:
            sample.state(ServiceMode);
            break;
        default:
            break;
        }
        SiteReportPxu pxu;
        pxu.hexId = id;
        pxu.rows = sample.rows();
        pxu.answeredRows = pxu.rows;
        pxu.firmwareValid = true;
        pxu.firmware = QStringLiteral("PXU-FW 3.12.4");
        // False for addresses 10, 21, 32 and so on. The settings below are filled in even then, so
        // the flag alone tells the writer whether they count.
        pxu.settingsValid = address % 11 != 10;
        pxu.settings.address = quint8(address);
        pxu.settings.flags = 0x13;
        // Addresses 0, 13, 26 and so on get a delay of 0, the others 10.
        pxu.settings.openDetectionDelay = address % 13 == 0 ? 0 : 10;
        pxu.settings.mute = address % 17 == 0;
        pxu.settings.obxCount = quint16(address % 40);
        // Latin-1 keeps "ç" to one byte, where UTF-8 would take two, so the longest name here,
        // "Zone 253 Façade", is 15 bytes.
        const QByteArray name = QStringLiteral("Zone %1 Façade").arg(address).toLatin1();
        // Copies at most NameCapacity - 1 bytes and fills the rest of that span with zeros when
        // the name is shorter; the byte after it keeps its earlier value.
        std::strncpy(pxu.settings.name, name.constData(), PxuSettings::NameCapacity - 1);
        pxu.disconnectedDuringVisit = address % 50 == 49;
        pxu.hasLink = true;
        pxu.link.requests = 300;
        // Answers and time-outs add up to the requests: 297 + 3 = 300.
        pxu.link.answers = 297;
        pxu.link.timeOuts = 3;
        pxu.link.retries = 3;
        pxu.link.latencyMinMs = 14;
        pxu.link.latencyMeanMs = 18.4;
        pxu.link.latencyP95Ms = 22;
        pxu.link.latencyMaxMs = 40;
        data.pxus << pxu;
        // Picks addresses 3, 63, 123, 183 and 243. Of these 3, 123 and 243 are commissioning runs
        // with 8 + 4 = 12 in total; the other two have only the 8 primary ones.
        if (address % 60 == 3) {
            TrackingRun run;
            run.hexId = id;
            run.commissioning = address % 120 == 3;
            // Finish times lie before the report's creation and rise with the address: 597 s
            // before it for address 3, 357 s for 243.
            run.finishedAt = data.created.addSecs(-600 + address);
            run.primaryCount = 8;
            run.secondaryCount = run.commissioning ? 4 : 0;
            run.totalCount = run.primaryCount + run.secondaryCount;
            run.resultText = QStringLiteral("Primary side connected");
            data.trackingRuns << run;
        }
    }
    return data;
}

// Times the write alone: the clock is read before the file size is looked up. A failed write ends
// the program with exit code 1, so no later format is measured.
void measure(const SiteReportData &data, const QString &path, SiteReportWriter::Format format, const char *label)
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!SiteReportWriter::write(data, path, format, QPageSize::A4, &error)) {
        std::fprintf(stderr, "bench_report: %s\n", qPrintable(error));
        std::exit(1);
    }
    const qint64 ms = timer.elapsed();
    std::printf("bench_report: 254 PXUs %s in %lld ms, %lld KiB\n", label, static_cast<long long>(ms),
                static_cast<long long>(QFileInfo(path).size() / 1024));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    // Without a folder argument the reports go to the scratch folder, which is deleted when main()
    // returns.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QTranslator translator;
    // Has to come before the reports are written, since texts are translated when they are looked
    // up. If loading fails, the run goes on untranslated.
    if (argc > 2
        && translator.load(TRANSLATION_FILE_PATTERN.arg(QString::fromLocal8Bit(argv[2])),
                           InstallLayout().translationsFolder()))
        QCoreApplication::installTranslator(&translator);
    const SiteReportData data = fullBus();
    measure(data, folder + QStringLiteral("/report.pdf"), SiteReportWriter::Format::Pdf, "PDF (A4)");
    measure(data, folder + QStringLiteral("/report.html"), SiteReportWriter::Format::Html, "HTML");
    return 0;
}
