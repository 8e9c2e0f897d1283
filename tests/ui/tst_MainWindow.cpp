#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"
#include "SettleLayouts.h"
#include "ViewMarks.h"

#include "CheckBoxDelegate.h"
#include "Constants.h"
#include "ImportExportDeviceSettings.h"
#include "Plot.h"
#include "SettingsMenu.h"
#include "SimScenario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

class tst_MainWindow : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void launchScansAtOnce();
    void stopAndStartResumesWithoutScan();
    void reloadWhileStoppedStartsEngine();
    void reloadWhileRunningOnlyRequestsReload();
    void portChangeRestartsEngine();
    void samePortKeepsEngineRunning();
    void simulatedBusFromSettingsDialog();
    void okKeepsTheSimulatedBus();
    void communicationFailure();
    void disconnectBox_data();
    void disconnectBox();
    void languageSwitchRetranslates();
    void geometryAndSplittersPersist();
    void exportImportStatus_data();
    void exportImportStatus();
    void exportAndImportThroughButtons();
};

void tst_MainWindow::initTestCase()
{
    MainWindowTestCase::initTestCase();
    qRegisterMetaType<ImportExportDeviceSettings::ImportExportStatus>("ImportExportDeviceSettings::ImportExportStatus");
}

void tst_MainWindow::init()
{
    MainWindowTestCase::init();
    dialogs->leaveOpen("SettingsMenu"); // shown, not run: the tests drive it
}

void tst_MainWindow::launchScansAtOnce()
{
    MainWindowHarness h;
    QVERIFY2(h.start("01,05,1A"), qPrintable(h.sim.errorString()));
    auto *start = h.get<QPushButton>("startButton");
    QVERIFY(start->isChecked()); // no click needed
    QCOMPARE(start->text(), QString("Stop"));
    QCOMPARE(h.window->windowTitle(), QString("Orvanta Pelorin Dezivid Version 2.2"));

    QTRY_VERIFY_WITH_TIMEOUT(
        h.window->statusBar()->currentMessage().startsWith("Scanning for connected PXU's...  PXU's Checked "), 10000);
    QVERIFY(!h.get<QPushButton>("reloadDevicesButton")->isEnabled());
    QVERIFY(h.sim.waitForRequest("FD", SimRequestKind::Poll, -1, 30000));
    WAIT_FOR_SCAN(h, 3);
    QVERIFY(h.get<QPushButton>("reloadDevicesButton")->isEnabled());
    // The actions open once the lowest address is selected, right after the scan.
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
    QCOMPARE(h.window->statusBar()->currentMessage(), QString());
    // Polling follows the scan.
    for (const char *id : {"01", "05", "1A"})
        QVERIFY(h.sim.waitForRequest(id, SimRequestKind::Execute, 3));
    QTRY_COMPARE(h.get<QTableView>("deviceOverviewTableView")->model()->rowCount(), 3);
}

void tst_MainWindow::stopAndStartResumesWithoutScan()
{
    MainWindowHarness h;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    auto *start = h.get<QPushButton>("startButton");

    start->setChecked(false);
    QCOMPARE(start->text(), QString("Start"));
    QTRY_VERIFY(!h.get<QGroupBox>("actionBox")->isEnabled());
    QVERIFY(!h.get<QGroupBox>("settingsBox")->isEnabled());

    h.sim.clearLog();
    start->setChecked(true);
    QCOMPARE(start->text(), QString("Stop"));
    QVERIFY(h.sim.waitForRequest("05", SimRequestKind::Execute, 3));
    // The known PXUs are polled again at once; only a reload scans.
    QVERIFY(h.sim.requestsMatching(SimulatorFixture::isProbe).isEmpty());
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
}

void tst_MainWindow::reloadWhileStoppedStartsEngine()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    auto *start = h.get<QPushButton>("startButton");
    h.stopEngine();
    h.sim.bus().applyPatch([] {
        SimDeviceConfig patch;
        patch.address = "33";
        return patch;
    }());

    h.sim.clearLog();
    h.get<QPushButton>("reloadDevicesButton")->click();
    QVERIFY(start->isChecked());
    QCOMPARE(h.countText(), QString("Loading PXU device list..."));
    QVERIFY(h.sim.waitForRequest("00", SimRequestKind::Poll, -1, 10000));
    WAIT_FOR_SCAN(h, 2);
}

void tst_MainWindow::reloadWhileRunningOnlyRequestsReload()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    auto *start = h.get<QPushButton>("startButton");
    h.sim.bus().removeDevice("05");

    h.sim.clearLog();
    h.get<QPushButton>("reloadDevicesButton")->click();
    QVERIFY(start->isChecked());
    QCOMPARE(start->text(), QString("Stop"));
    QVERIFY(h.sim.waitForRequest("00", SimRequestKind::Poll, -1, 10000));
    WAIT_FOR_SCAN(h, 1);
}

void tst_MainWindow::portChangeRestartsEngine()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05,1A"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 3);

    SimulatorFixture other;
    QVERIFY2(other.start("07"), qPrintable(other.errorString()));
    other.bus().setLatencyMs(MainWindowHarness::LatencyMs);
    QVERIFY(QMetaObject::invokeMethod(h.window.get(), "processComPortUpdated", Q_ARG(QString, other.slavePath())));
    QVERIFY(h.get<QPushButton>("startButton")->isChecked());
    // The old run ends and a new one scans the other bus from its first
    // address; on a loaded machine that may take long, so the bounds are wide.
    QVERIFY(other.waitForRequest("00", SimRequestKind::Poll, -1, MainWindowHarness::EventWait));
    WAIT_FOR_SCAN(h, 1);
    QVERIFY(other.waitForRequest("07", SimRequestKind::Execute, 3, MainWindowHarness::EventWait));
}

void tst_MainWindow::samePortKeepsEngineRunning()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);

    h.get<QPushButton>("settingsMenuButton")->click();
    auto *menu = h.window->findChild<SettingsMenu *>();
    auto *ports = menu->findChild<QComboBox *>("serialPortInfoListBox");
    // The port shown is the one in use (here a --port name the system does
    // not list): confirming it changes nothing.
    QCOMPARE(ports->currentData().toStringList().value(0), h.sim.slavePath());
    h.sim.clearLog();
    menu->findChild<QPushButton *>("okButton")->click();

    QVERIFY(h.get<QPushButton>("startButton")->isChecked());
    QCOMPARE(h.countText(), QString("Available PXU's: 2."));
    // Polling goes on where it was, on the same bus, without a new scan.
    QVERIFY(h.sim.waitForRequest("01", SimRequestKind::Execute, 3));
    QVERIFY(h.sim.waitForRequest("05", SimRequestKind::Execute, 3));
    QVERIFY(h.sim.requestsMatching(SimulatorFixture::isProbe).isEmpty());
}

void tst_MainWindow::okKeepsTheSimulatedBus()
{
    // --simulate, then OK only to confirm a language: the bus stays, and
    // nothing is stored as the port.
    CommandLineOptions options;
    QVERIFY(options.parse({"app", "--simulate"}));
    MainWindowEnvironment environment{4, QString()};
    MainWindow window(options, environment);
    window.show();
    auto *count = window.findChild<QLabel *>("deviceCountLabel");
    const QString expected = QString("Available PXU's: %1.").arg(SimScenario::demo().devices.size());
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), expected, 60000);

    window.findChild<QPushButton *>("settingsMenuButton")->click();
    auto *menu = window.findChild<SettingsMenu *>();
    auto *ports = menu->findChild<QComboBox *>("serialPortInfoListBox");
    QCOMPARE(ports->currentData().toStringList().value(0), QString("Simulated bus"));
    // A rescan would empty the overview and report its progress in the status bar.
    QSignalSpy removed(window.findChild<QTableView *>("deviceOverviewTableView")->model(),
                       &QAbstractItemModel::rowsRemoved);
    QSignalSpy messages(window.statusBar(), &QStatusBar::messageChanged);
    menu->findChild<QPushButton *>("okButton")->click();

    QVERIFY(window.findChild<QPushButton *>("startButton")->isChecked());
    QCOMPARE(count->text(), expected);
    QVERIFY(!QSettings(ORGANISATION_NAME, APPLICATION_NAME).contains(KEY_COM_PORT));
    // Polling goes on without a rescan: two more samples of the selected
    // PXU reach the plot (its time axis ends at the newest one).
    auto *plot = window.findChild<Plot *>();
    QVERIFY(plot);
    auto newest = [plot] { return plot->qwtPlot()->axisInterval(QwtPlot::xBottom).maxValue(); };
    for (int sample = 0; sample < 2; ++sample) {
        const double before = newest();
        QTRY_VERIFY_WITH_TIMEOUT(newest() > before, 60000);
    }
    QCOMPARE(removed.count(), 0);
    for (const QList<QVariant> &message : messages)
        QVERIFY2(!message.first().toString().startsWith("Scanning"), qPrintable(message.first().toString()));
    QCOMPARE(count->text(), expected);
}

void tst_MainWindow::simulatedBusFromSettingsDialog()
{
    MainWindowHarness h;
    // The built-in bus paces its wire like a real one: give the engine more time.
    h.environment.engineTimeScale = 4;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);

    h.get<QPushButton>("settingsMenuButton")->click();
    auto *menu = h.window->findChild<SettingsMenu *>();
    QVERIFY(menu && menu->isVisible());
    auto *ports = menu->findChild<QComboBox *>("serialPortInfoListBox");
    ports->setCurrentIndex(ports->findText("Simulated bus"));
    menu->findChild<QPushButton *>("okButton")->click();

    // Stored under its own name; the engine opened the simulator's pty instead.
    QCOMPARE(QSettings(ORGANISATION_NAME, APPLICATION_NAME).value(KEY_COM_PORT).toString(), QString("Simulated bus"));
    WAIT_FOR_SCAN(h, SimScenario::demo().devices.size());

    // The next launch opens the stored simulated bus by itself.
    h.window.reset();
    MainWindowHarness next;
    next.environment.engineTimeScale = 4;
    next.openStored();
    WAIT_FOR_SCAN(next, SimScenario::demo().devices.size());
}

void tst_MainWindow::communicationFailure()
{
    // No modal box may appear (the guard fails on any): the failure is one
    // non-modal box, shown again rather than doubled on a second failure.
    MainWindowHarness h;
    QVERIFY(h.open("/dev/opd-no-such-port"));
    QTRY_VERIFY_WITH_TIMEOUT(h.window->findChild<QMessageBox *>("communicationFailureBox"), 10000);
    auto *box = h.window->findChild<QMessageBox *>("communicationFailureBox");
    QTRY_VERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), QString("Cannot establish the serial communication, check the serial port settings!"));
    QCOMPARE(h.countText(), QString("Serial communication failed."));
    auto *start = h.get<QPushButton>("startButton");
    QVERIFY(!start->isChecked());
    QVERIFY(h.get<QPushButton>("reloadDevicesButton")->isEnabled());

    box->close();
    start->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 10000);
    QTRY_VERIFY(!start->isChecked());
    QCOMPARE(h.window->findChildren<QMessageBox *>().size(), 1);
}

void tst_MainWindow::disconnectBox_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("selected PXU") << true;
    QTest::newRow("another PXU") << false;
}

void tst_MainWindow::disconnectBox()
{
    QFETCH(bool, selected);

    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05,1A"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 3);
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
    QTRY_VERIFY(!h.selectedPxu().isEmpty());
    const QString pxu = selected ? h.selectedPxu() : QString(h.selectedPxu() == "01" ? "05" : "01");

    // No modal box: the guard fails the test on any.
    h.sim.bus().setPresent(pxu, false);
    h.sim.bus().setPresent("1A", false);
    auto *notice = h.window->findChild<QWidget *>("disconnectNotice");
    QVERIFY(notice);
    auto *noticeText = h.get<QLabel>("disconnectNoticeText");
    // One notice, updated in place as the second PXU goes. Matched as "ID at
    // time": a bare "01" could be the seconds of the other PXU's time.
    const auto listed = [noticeText](const QString &id) {
        return QRegularExpression(QString("\\b%1 at \\d\\d:\\d\\d:\\d\\d").arg(id))
            .match(noticeText->text())
            .hasMatch();
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(pxu) && listed("1A"), 15000);
    QVERIFY(notice->isVisible());
    QVERIFY(h.get<QLabel>("disconnectedLabel")->text().contains(pxu));
    QVERIFY(!QApplication::activeModalWidget());
    // The lost PXU's own row is greyed, the live one's is not.
    const auto rowForeground = [&h](const QString &id) {
        const QAbstractItemModel *model = h.get<QTableView>("deviceOverviewTableView")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 1).data().toString() == id)
                return model->index(row, 2).data(Qt::ForegroundRole);
        }
        return QVariant();
    };
    const QString live = pxu == "01" ? "05" : "01";
    QTRY_COMPARE(rowForeground(pxu).value<QBrush>().color(), ViewMarks::mutedText());
    QVERIFY(!rowForeground(live).isValid());

    QCOMPARE(h.get<QGroupBox>("actionBox")->isEnabled(), !selected);
    QCOMPARE(h.get<QGroupBox>("settingsBox")->isEnabled(), !selected);
    QCOMPARE(h.get<QPushButton>("exportDeviceSettingsButton")->isEnabled(), !selected);
    // The overview check boxes stay usable, so another PXU can be chosen.
    auto *view = h.get<QTableView>("deviceOverviewTableView");
    auto *delegate = dynamic_cast<CheckBoxDelegate *>(view->itemDelegateForColumn(0));
    QVERIFY(delegate);
    QVERIFY(delegate->isEnabled());
    // Logging can still be stopped while PXUs are gone.
    QVERIFY(h.get<QPushButton>("startButton")->isEnabled());

    // A PXU that answers again leaves the notice; the other stays listed.
    h.sim.bus().setPresent("1A", true);
    QTRY_VERIFY_WITH_TIMEOUT(!listed("1A"), 15000);
    QVERIFY(listed(pxu));
    QVERIFY(notice->isVisible());
    QVERIFY(!h.get<QLabel>("disconnectedLabel")->text().contains("1A"));

    h.get<QToolButton>("disconnectNoticeDismissButton")->click();
    QVERIFY(!notice->isVisible());
    QVERIFY(!h.get<QLabel>("disconnectedLabel")->text().contains(pxu));
}

void tst_MainWindow::languageSwitchRetranslates()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    auto *reload = h.get<QPushButton>("reloadDevicesButton");
    QCOMPARE(reload->text(), QString("Reload Devices"));
    auto *firmware = h.get<QLabel>("settingsFirmwareId");
    QTRY_VERIFY(!firmware->text().isEmpty());
    const QString firmwareText = firmware->text();

    const auto choose = [&h](const QString &language) {
        h.get<QPushButton>("settingsMenuButton")->click();
        auto *menu = h.window->findChild<SettingsMenu *>();
        // The port in use is shown selected, so OK keeps the engine on the test bus.
        menu->findChild<QComboBox *>("languageMenu")->setCurrentText(language);
        menu->findChild<QPushButton *>("okButton")->click();
    };
    choose("Nederlands");
    const QString translated = QCoreApplication::translate("MainWindow", "Reload Devices");
    QVERIFY(translated != "Reload Devices");
    QTRY_COMPARE(reload->text(), translated);
    QCOMPARE(h.get<QPushButton>("startButton")->text(), QCoreApplication::translate("MainWindow", "Stop"));
    QCOMPARE(h.get<QGroupBox>("settingsBox")->title(), QCoreApplication::translate("MainWindow", "PXU Settings"));
    QCOMPARE(h.countText(), QCoreApplication::translate("MainWindow", "Available PXU's: %n.", nullptr, 2));
    QVERIFY(h.countText().contains('2'));
    // What the form shows of the PXU is data, not text to translate: it stays.
    QCOMPARE(firmware->text(), firmwareText);
    // The queue length shown is the last one reported, in the new language.
    QVERIFY(h.get<QLabel>("commandQueueLabel")
                ->text()
                .startsWith(QCoreApplication::translate("MainWindow", "Serial commands in queue: ")));

    choose("English");
    QTRY_COMPARE(reload->text(), QString("Reload Devices"));
}

void tst_MainWindow::geometryAndSplittersPersist()
{
    QList<int> sides;
    QList<int> rows;
    QRect designed;
    QRect moved;
    // The splitters share out what the side panel and the top row leave, and
    // those follow texts that change until the scan has ended and the PXU's
    // settings are in (the count, the firmware): each window is measured
    // and compared only once they are final.
    const auto settled = [](MainWindowHarness &h) {
        return QTest::qWaitFor([&h] { return h.countText() == QStringLiteral("Available PXU's: 1."); },
                               MainWindowHarness::EventWait)
               && QTest::qWaitFor([&h] { return !h.get<QLabel>("settingsFirmwareId")->text().isEmpty(); }, 15000)
               && (settleLayouts(), true);
    };
    {
        MainWindowHarness h;
        QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
        QVERIFY(settled(h));
        designed = h.window->geometry();
        h.window->move(designed.topLeft() + QPoint(40, 30));
        auto *lr = h.get<QSplitter>("leftAndRightLayoutSplitter");
        lr->setSizes({lr->sizes().at(0) - 60, lr->sizes().at(1) + 60});
        auto *ov = h.get<QSplitter>("deviceOverviewAndPlotSplitter");
        ov->setSizes({ov->sizes().at(0) - 50, ov->sizes().at(1), ov->sizes().at(2) + 50});
        // The sizes the window stores at its close: the top row's wrap may
        // still move a splitter by a pixel after the new sizes.
        settleLayouts();
        sides = lr->sizes();
        rows = ov->sizes();
        moved = h.window->geometry();
        QVERIFY(moved != designed);
        h.window->close();
    }
    QSettings settings(ORGANISATION_NAME, APPLICATION_NAME);
    for (const char *key : {"position/geometry", "position/windowState", "position/screenGeometry",
                            "position/leftAndRightLayoutSplitter", "position/deviceOverviewAndPLotSplitter"})
        QVERIFY2(settings.contains(key), key);
    {
        MainWindowHarness h;
        QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
        QVERIFY(settled(h));
        QTRY_COMPARE(h.window->geometry(), moved);
        QTRY_COMPARE(h.get<QSplitter>("leftAndRightLayoutSplitter")->sizes(), sides);
        QTRY_COMPARE(h.get<QSplitter>("deviceOverviewAndPlotSplitter")->sizes(), rows);
    }
    // Another monitor arrangement: the window keeps its designed place, the splitters still follow.
    settings.setValue(KEY_SCREEN_GEOMETRY, QRect(0, 0, 3, 3));
    {
        MainWindowHarness h;
        QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
        QVERIFY(settled(h));
        QTRY_COMPARE(h.window->geometry(), designed);
        QTRY_COMPARE(h.get<QSplitter>("leftAndRightLayoutSplitter")->sizes(), sides);
        QTRY_COMPARE(h.get<QSplitter>("deviceOverviewAndPlotSplitter")->sizes(), rows);
    }
}

void tst_MainWindow::exportImportStatus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("boxText");

    const int none = -1;
    const int info = QMessageBox::Information;
    const int critical = QMessageBox::Critical;
    QTest::newRow("ExportStarted") << 0 << false << "Exporting PXU settings" << none << ""
                                   << "";
    QTest::newRow("ExportFinished") << 1 << true << "Exporting PXU settings finished" << info << "Information"
                                    << "Exporting PXU settings finished!";
    QTest::newRow("ExportFailed") << 2 << true << "Exporting PXU settings failed" << critical << "Error"
                                  << "Exporting PXU settings failed!";
    QTest::newRow("ImportStarted") << 3 << false << "Importing PXU settings" << none << ""
                                   << "";
    QTest::newRow("ImportFinished") << 4 << true << "Importing PXU settings finished" << info << "Information"
                                    << "Importing PXU settings finished!";
    QTest::newRow("ImportFailed") << 5 << true << "Importing PXU settings failed" << critical << "Error"
                                  << "Importing PXU settings failed!";
    QTest::newRow("ImportFailedNotAllConnected")
        << 6 << true << "Importing PXU settings failed, not all PXU's are connected" << critical << "Error"
        << "Importing PXU settings failed, not all PXU's' are connected!";
    QTest::newRow("ImportFailedSettingsMissing")
        << 7 << true << "Importing PXU settings failed, settings are missing for connected PXU's" << critical << "Error"
        << "Importing PXU settings failed, settings are missing for connected PXU's!";
}

void tst_MainWindow::exportImportStatus()
{
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(QString, statusText);
    QFETCH(int, icon);
    QFETCH(QString, title);
    QFETCH(QString, boxText);

    if (icon != -1)
        dialogs->expect(title, boxText);
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());

    QVERIFY(QMetaObject::invokeMethod(
        h.window.get(), "processExportImportStatus",
        Q_ARG(ImportExportDeviceSettings::ImportExportStatus, ImportExportDeviceSettings::ImportExportStatus(state))));
    QCOMPARE(h.window->statusBar()->currentMessage(), statusText);
    // After an import the panel is read again, which holds the actions back
    // until the PXU has answered.
    QTRY_COMPARE(h.get<QGroupBox>("actionBox")->isEnabled(), enabled);
    QTRY_COMPARE(h.get<QPushButton>("importDeviceSettingsButton")->isEnabled(), enabled);
    QTRY_COMPARE(h.get<QGroupBox>("logToFileBox")->isEnabled(), enabled);
    if (icon == -1) {
        QVERIFY(dialogs->seen().isEmpty());
    } else {
        // The box does not block the window: it is answered a moment later.
        QTRY_VERIFY2(dialogs->allAnswered(), qPrintable(dialogs->pending()));
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen().first().icon, icon);
    }
}

void tst_MainWindow::exportAndImportThroughButtons()
{
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString path = files.path() + "/bus.csv";

    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());

    dialogs->answerFileDialogWith(path);
    dialogs->expect("Information", QString("Exporting PXU settings finished!"));
    h.get<QPushButton>("exportDeviceSettingsButton")->click();
    QTRY_VERIFY2_WITH_TIMEOUT(dialogs->allAnswered(), qPrintable(dialogs->pending()), 15000);
    QVERIFY(QFile::exists(path));
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());

    // A cancelled dialog does nothing.
    dialogs->answerFileDialogWith(QString());
    h.get<QPushButton>("importDeviceSettingsButton")->click();
    QTRY_VERIFY(dialogs->allAnswered());
    QCOMPARE(dialogs->seen().size(), 1);

    dialogs->answerFileDialogWith(path);
    dialogs->expect("Information", QString("Importing PXU settings finished!"));
    h.get<QPushButton>("importDeviceSettingsButton")->click();
    QTRY_VERIFY2_WITH_TIMEOUT(dialogs->allAnswered(), qPrintable(dialogs->pending()), 15000);
    QVERIFY(h.sim.waitForRequest("05", SimRequestKind::Execute, 6));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
