/*
 * Takes a site report from a button click to a saved file in stages joined by signals, so nothing
 * here waits for the bus. The dialog's answers are put by in the pending members, a file is
 * chosen, and the collector reads the PXUs on the engine's current list. Its finished signal leads
 * to write(), which gathers the rest on the GUI thread and leaves the layout to a worker thread.
 * open() turns down a second report meanwhile, because the stages share one set of pending
 * members.
 */
#include "SiteReportControls.h"

#include "Constants.h"
#include "LinkStatistics.h"
#include "NonBlockingMessage.h"
#include "SerialProcessor.h"
#include "SiteReportCollector.h"
#include "SiteReportDialog.h"
#include "SiteReportWriter.h"
#include "ToolWindows.h"
#include "TrackingRunLog.h"
#include "VisitRecord.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// In milliseconds: such texts go after 5 seconds, while progress texts carry no timeout and stay
// until replaced or cleared.
const int ResultMs = 5000;

} // namespace

SiteReportControls::SiteReportControls(QAbstractButton *button, SerialProcessor *engine, const ToolWindows *tools,
                                       QStatusBar *statusBar, QWidget *window)
    : QObject(window)
    , engine(engine)
    , tools(tools)
    , statusBar(statusBar)
    , window(window)
    , visit(new VisitRecord(this))
    , collector(new SiteReportCollector(engine, visit, this))
{
    connect(button, &QAbstractButton::clicked, this, &SiteReportControls::open);
    // During a scan the device list is not yet the bus.
    connect(engine, &SerialProcessor::pxuListInitializationStateChange, button,
            [button](bool initializing) { button->setEnabled(!initializing); });
    connect(engine, &SerialProcessor::generalInformationUpdated, visit, &VisitRecord::take);
    connect(engine, &SerialProcessor::pxuDisconnected, visit, &VisitRecord::noteDisconnected);
    // With done 0 and total 3 the text names PXU 1 of 3; with 3 of 3 no PXU is left to name, and
    // the wait is told instead.
    connect(collector, &SiteReportCollector::progress, this, [this](int done, int total) {
        if (done < total)
            this->statusBar->showMessage(tr("Site report: reading PXU %1 of %2").arg(done + 1).arg(total));
        else
            this->statusBar->showMessage(tr("Site report: waiting for the latest values"));
    });
    connect(collector, &SiteReportCollector::finished, this, &SiteReportControls::write);
    // A stopped engine answers nothing more: the PXUs cannot be read now.
    connect(engine, &SerialProcessor::stopped, this, [this]() {
        // Only the reading needs the engine: a report already in the writer thread has all its
        // data and goes on to its own finished().
        if (!collector->isBusy())
            return;
        collector->abandon();
        this->statusBar->showMessage(tr("Site report not made: polling stopped"), ResultMs);
        emit finished(false, pendingPath);
    });
}

bool SiteReportControls::isBusy() const
{
    return collector->isBusy() || writer;
}

void SiteReportControls::open()
{
    if (isBusy()) {
        statusBar->showMessage(tr("A site report is being made"), ResultMs);
        return;
    }
    // dialog is a QPointer and turns null once WA_DeleteOnClose has deleted the dialog, so a click
    // raises one still open and otherwise makes a new one.
    if (dialog) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    dialog = new SiteReportDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this]() {
        dialog->store();
        pending = SiteReportData();
        pending.site = dialog->site();
        pending.engineer = dialog->engineer();
        pending.notes = dialog->notes();
        pendingHtml = dialog->html();
        pendingLetter = dialog->letter();
        // Asked once the dialog has closed and gone, not from inside its done().
        QTimer::singleShot(0, this, &SiteReportControls::askForFile);
    });
    dialog->open();
}

void SiteReportControls::askForFile()
{
    const SiteReportWriter::Format format =
        pendingHtml ? SiteReportWriter::Format::Html : SiteReportWriter::Format::Pdf;
    const QString path = QFileDialog::getSaveFileName(window, tr("Select File"), QString(),
                                                      pendingHtml ? QStringLiteral("HTML (*.html *.htm)")
                                                                  : QStringLiteral("PDF (*.pdf)"));
    // Cancelling gives an empty path: the report ends here without finished(), though the dialog's
    // entries are already stored.
    if (!path.isEmpty())
        start(SiteReportWriter::withExtension(path, format));
}

void SiteReportControls::start(const QString &path)
{
    pendingPath = path;
    collector->collect(engine->deviceList());
}

void SiteReportControls::write(const QList<SiteReportPxu> &pxus)
{
    SiteReportData data = pending;
    data.pxus = pxus;
    if (notFoundSource) {
        // One that joined since the scan was found after all.
        const QStringList listed = engine->deviceList();
        // If the source gives 05 and 09 and the engine now lists 09, only 05 goes into the report.
        for (const QString &hexId : notFoundSource()) {
            if (!listed.contains(hexId))
                data.notFound << hexId;
        }
    }
    data.port = engine->currentComPort();
    data.version = APPLICATION_VERSION;
    data.created = QDateTime::currentDateTime();
    data.trackingRuns = tools->trackingRuns()->runs();
    const LinkStatistics *statistics = tools->linkStatistics();
    // No statistics at all is kept apart from statistics that have not seen a PXU: this flag tells
    // the first, hasLink false the second.
    data.linkStatisticsRecorded = statistics != nullptr;
    if (statistics) {
        const QStringList seen = statistics->addresses();
        for (SiteReportPxu &pxu : data.pxus) {
            pxu.hasLink = seen.contains(pxu.hexId);
            if (pxu.hasLink)
                pxu.link = statistics->counters(pxu.hexId);
        }
    }
    // A full bus takes seconds to lay out: the window keeps running meanwhile.
    // QTextDocument and QPdfWriter may work outside the GUI thread.
    struct Outcome
    {
        bool saved = false;
        QString error;
    };
    auto outcome = std::make_shared<Outcome>();
    const QString path = pendingPath;
    const SiteReportWriter::Format format =
        pendingHtml ? SiteReportWriter::Format::Html : SiteReportWriter::Format::Pdf;
    const QPageSize::PageSizeId pageSize = pendingLetter ? QPageSize::Letter : QPageSize::A4;
    // The thread works on copies of the data, path and choices; outcome is the one object shared,
    // written before the thread finishes and read only after.
    writer = QThread::create([data, path, format, pageSize, outcome]() {
        outcome->saved = SiteReportWriter::write(data, path, format, pageSize, &outcome->error);
    });
    statusBar->showMessage(tr("Site report: writing %1").arg(path));
    connect(writer, &QThread::finished, this, [this, path, outcome]() {
        writer->deleteLater();
        // Cleared before finished() goes out, so a slot connected there no longer finds this
        // writer in isBusy().
        writer = nullptr;
        if (outcome->saved) {
            statusBar->showMessage(tr("Site report saved to %1").arg(path), ResultMs);
        } else {
            statusBar->clearMessage();
            NonBlockingMessage::open(window, QMessageBox::Critical, tr("Error"), outcome->error);
        }
        emit finished(outcome->saved, path);
    });
    writer->start();
}

SiteReportControls::~SiteReportControls()
{
    // The thread runs on its own copies, but leaving early could cut the file short.
    if (writer)
        writer->wait();
}
