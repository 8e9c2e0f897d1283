// The "Site report..." button of a real main window on the simulated bus
// (offscreen): the dialog, the file dialog, every PXU read fresh through
// the engine's queue, the file written with the Bus monitor's statistics,
// and the dialog's entries remembered for the next time.

#include "BusMonitorWindow.h"
#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"
#include "ReportCheck.h"
#include "ReportText.h"
#include "SiteReportControls.h"
#include "SiteReportDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

// Runs the same visit three times from one data table: a small bus saved as PDF, the same bus
// saved as HTML, and a bus of 16 PXUs with faults. QtTest calls the _data slot first and then the
// test slot once for each row.
class tst_SiteReportWindow : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void savesAndRemembers_data();
    void savesAndRemembers();

private:
    SiteReportDialog *openDialog(MainWindowHarness &h);
};

// Clicks the button, then keeps looking for the dialog as a child of the main window until it is
// visible or EventWait has passed. The child is searched for again at each try, because it may not
// exist yet right after the click. Null comes back when no such child was found, so callers check
// the result before they use it.
SiteReportDialog *tst_SiteReportWindow::openDialog(MainWindowHarness &h)
{
    h.get<QPushButton>("siteReportButton")->click();
    SiteReportDialog *dialog = nullptr;
    SimulatorFixture::waitUntil(
        [&]() {
            dialog = h.window->findChild<SiteReportDialog *>();
            return dialog && dialog->isVisible();
        },
        MainWindowHarness::EventWait);
    return dialog;
}

void tst_SiteReportWindow::savesAndRemembers_data()
{
    // bus is the scenario text the simulator starts from and count the number of PXUs the scan
    // must find in it: "01,05" gives 2. A row whose count doesn't fit its bus already fails while
    // waiting for the scan.
    QTest::addColumn<QByteArray>("bus");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("pdf") << QByteArray("01,05") << 2 << false << ".pdf";
    QTest::newRow("html") << QByteArray("01,05") << 2 << true << ".html";
    QTest::newRow("faults, pdf") << ReportCheck::faultsBus() << 16 << false << ".pdf";
}

void tst_SiteReportWindow::savesAndRemembers()
{
    QFETCH(QByteArray, bus);
    QFETCH(int, count);
    QFETCH(bool, html);
    QFETCH(QString, suffix);
    dialogs->leaveOpen("SiteReportDialog");

    MainWindowHarness h;
    QVERIFY(h.start(QString::fromUtf8(bus)));
    WAIT_FOR_SCAN(h, count);
    // Its statistics go into the report.
    h.get<QPushButton>("busMonitorButton")->click();

    SiteReportDialog *dialog = openDialog(h);
    QVERIFY(dialog);
    // The site and the engineer hold letters outside ASCII, so finding them in the report also
    // shows that they survive the way into the file and back out of it.
    dialog->findChild<QLineEdit *>("siteEdit")->setText(QStringLiteral("Gare Übersee"));
    dialog->findChild<QLineEdit *>("engineerEdit")->setText(QStringLiteral("Anaïs"));
    dialog->findChild<QPlainTextEdit *>("notesEdit")->setPlainText(QStringLiteral("Loop 05 checked."));
    // Entry 1 of the box is HTML and entry 0 is PDF. Changing the order of the entries would make
    // this test ask for the wrong kind of file.
    dialog->findChild<QComboBox *>("formatBox")->setCurrentIndex(html ? 1 : 0);

    QTemporaryDir dir;
    // Typed without an extension: the file kind's is added.
    const QString typed = dir.filePath(QStringLiteral("visit"));
    const QString written = typed + suffix;
    QStringList found;
    // Tries every device address from 00 to FD, written as two upper-case hex digits as the
    // simulator keys them: 10 becomes "0A". The list found here drives the checks per PXU further
    // down, and comparing its size with count keeps those loops from passing over an empty list.
    for (int address = 0; address < 0xFE; ++address) {
        const QString id = QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
        if (h.sim.device(id).exists)
            found << id;
    }
    QCOMPARE(found.size(), count);
    // The report takes the statistics the monitor holds: wait until it holds every PXU's.
    auto *monitor = h.window->findChild<BusMonitorWindow *>();
    QVERIFY(monitor);
    const auto counted = [&]() {
        const QStringList seen = monitor->statistics().addresses();
        return std::all_of(found.begin(), found.end(), [&seen](const QString &id) { return seen.contains(id); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(counted(), MainWindowHarness::EventWait);
    // Requests logged so far belong to the scan and the polling. Emptying the log here means that
    // the reads looked for below were sent after this point.
    h.sim.clearLog();
    auto *controls = h.window->findChild<SiteReportControls *>();
    QVERIFY(controls);
    // The spy has to be connected and the answer for the file dialog prepared before the click on
    // Save, which sets both off.
    QSignalSpy finished(controls, &SiteReportControls::finished);
    dialogs->answerFileDialogWith(typed);
    dialog->findChild<QPushButton *>("saveButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, MainWindowHarness::EventWait);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toString(), written);
    QVERIFY(dialogs->allAnswered());
    QVERIFY(QFileInfo::exists(written));

    // Firmware and settings of every PXU were read for it.
    for (const QString &id : qAsConst(found)) {
        const QList<SimRequestRecord> requests = h.sim.requestsTo(id);
        // Tells whether the log for this PXU holds a request of the given kind and number. Request
        // 1 reads the firmware and Execute 4 the settings; being asked is enough here, whether or
        // not the PXU answered.
        const auto asked = [&requests](SimRequestKind kind, int number) {
            return std::any_of(requests.begin(), requests.end(),
                               [&](const SimRequestRecord &r) { return r.request.is(kind, number); });
        };
        QVERIFY2(asked(SimRequestKind::Request, 1) && asked(SimRequestKind::Execute, 4), qPrintable(id));
    }

    QString text;
    if (html) {
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        text = ReportText::fromHtml(file.readAll());
    } else {
        QString error;
        text = ReportText::fromPdf(written, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
    }
    const QString flat = ReportText::collapsed(text);
    for (const QString &expected : {QStringLiteral("Gare Übersee"), QStringLiteral("Anaïs"),
                                    QStringLiteral("Loop 05 checked."), QStringLiteral("Requests")})
        QVERIFY2(flat.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + flat));
    // Every PXU as the device holds it (0E leaves its firmware request unanswered).
    for (const QString &id : qAsConst(found)) {
        const QString wrong = ReportCheck::mismatch(text, h.sim.device(id), id != QLatin1String("0E"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The next visit starts from what was entered.
    dialog = openDialog(h);
    QVERIFY(dialog);
    QCOMPARE(dialog->site(), QStringLiteral("Gare Übersee"));
    QCOMPARE(dialog->engineer(), QStringLiteral("Anaïs"));
    QCOMPARE(dialog->notes(), QStringLiteral("Loop 05 checked."));
    QCOMPARE(dialog->html(), html);
    // Leaves the second dialog without saving, so no further file dialog needs an answer.
    dialog->reject();
}

QTEST_MAIN(tst_SiteReportWindow)
#include "tst_SiteReportWindow.moc"
