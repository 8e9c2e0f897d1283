#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"
#include "PseudoTerminal.h"

#include "Constants.h"
#include "EngineOwner.h"
#include "ImportExportDeviceSettings.h"
#include "Plot.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "StatusIndicators.h"
#include "TerminationSignals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

#include <qwt_plot_magnifier.h>

#include <algorithm>
#include <csignal>

// What the window does by itself as the engine runs, stops and reports:
// status-bar texts that clear, lamps, plot, the panel re-read, the overview
// emptied for a scan; and how it ends on a logout or Ctrl+C.
class tst_MainWindowLifeCycle : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();

    void statusMessageTimeouts_data();
    void statusMessageTimeouts();
    void engineStopTurnsLampsOff();
    void stopAllowsZoomAndStartResetsPlot();
    void stateReportRereadsSettings_data();
    void stateReportRereadsSettings();
    void importOutcomeRereadsSettings_data();
    void importOutcomeRereadsSettings();
    void scanEmptiesOverview();
    void serviceModeLockSurvivesReEnabling_data();
    void serviceModeLockSurvivesReEnabling();
    void terminationSignalSavesTheWindow_data();
    void terminationSignalSavesTheWindow();

private:
    // A bus whose PXUs have finished booting, so no state change of their
    // own re-reads the panel during a test; then the window on it.
    static bool startSettled(MainWindowHarness &h, const QStringList &ids);
    // The scan is over and the selected PXU's settings are in the panel.
    static bool ready(MainWindowHarness &h, int count);
    // Until this PXU has been polled twice more: a report it caused has reached the window.
    static bool pollsPassed(MainWindowHarness &h, const QString &id);
    // Every read the window queued so far has been answered and shown.
    static bool queueDrained(MainWindowHarness &h, const QString &id);
    // Results shown as boxes or as notices, whichever the window uses.
    void tolerateResultBoxes();
};

void tst_MainWindowLifeCycle::initTestCase()
{
    MainWindowTestCase::initTestCase();
    qRegisterMetaType<ImportExportDeviceSettings::ImportExportStatus>("ImportExportDeviceSettings::ImportExportStatus");
}

bool tst_MainWindowLifeCycle::startSettled(MainWindowHarness &h, const QStringList &ids)
{
    h.givenDevices = true;
    if (!h.startBus(ids.join(QLatin1Char(','))))
        return false;
    for (const QString &id : ids) {
        if (!h.sim.bus().setState(id, Quiescent))
            return false;
    }
    return h.open(h.sim.slavePath());
}

bool tst_MainWindowLifeCycle::ready(MainWindowHarness &h, int count)
{
    const QString expected = QStringLiteral("Available PXU's: %1.").arg(count);
    if (!SimulatorFixture::waitUntil([&h, &expected]() { return h.countText() == expected; }, 30000))
        return false;
    return SimulatorFixture::waitUntil(
        [&h]() {
            return h.get<QGroupBox>("actionBox")->isEnabled() && !h.get<QLabel>("settingsFirmwareId")->text().isEmpty()
                   && !h.selectedPxu().isEmpty();
        },
        10000);
}

bool tst_MainWindowLifeCycle::pollsPassed(MainWindowHarness &h, const QString &id)
{
    h.sim.clearLog();
    const bool polled = h.sim.waitForRequestCount(
        [&id](const SimRequestRecord &r) {
            return r.request.address == id && r.request.is(SimRequestKind::Execute, 3);
        },
        2, 10000);
    QCoreApplication::processEvents();
    return polled;
}

namespace {
// Answered in the GUI thread, after the replies to every command queued before it.
class QueueMarker : public QObject
{
public:
    bool answered = false;
    void take(QByteArray) { answered = true; }
};
} // namespace

bool tst_MainWindowLifeCycle::queueDrained(MainWindowHarness &h, const QString &id)
{
    // The engine runs queued commands in order and hands their replies to
    // the GUI thread in order: once a command queued now is answered, every
    // read the window queued before has been shown. (The queue label may
    // still read 0 from before the window's reads were counted.)
    auto *owner = h.window->findChild<EngineOwner *>();
    if (!owner)
        return false;
    QueueMarker marker;
    owner->engine()->addExternalCommand(
        new RequestCommand(id, PxuCommandNumber::FirmwareId, QByteArray(), &marker, &QueueMarker::take));
    const bool empty = SimulatorFixture::waitUntil(
        [&h, &marker]() {
            return marker.answered
                   && h.get<QLabel>("commandQueueLabel")->text() == QLatin1String("Serial commands in queue: 0");
        },
        15000);
    return empty && pollsPassed(h, id);
}

void tst_MainWindowLifeCycle::tolerateResultBoxes()
{
    const QRegularExpression anyText(QStringLiteral(".*"));
    dialogs->expect(QStringLiteral("Information"), anyText, QString(), ModalDialogGuard::AnyNumber);
    dialogs->expect(QStringLiteral("Error"), anyText, QString(), ModalDialogGuard::AnyNumber);
}

void tst_MainWindowLifeCycle::statusMessageTimeouts_data()
{
    QTest::addColumn<int>("exportImportState"); // -1: a scan progress report
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("timeoutMs"); // 0: stays until replaced

    QTest::newRow("scan progress") << -1 << "Scanning for connected PXU's...  PXU's Checked 7, PXU's Found 2" << 2500;
    QTest::newRow("export running") << int(ImportExportDeviceSettings::ExportStarted) << "Exporting PXU settings" << 0;
    QTest::newRow("export finished") << int(ImportExportDeviceSettings::ExportFinished)
                                     << "Exporting PXU settings finished" << 5000;
    QTest::newRow("import running") << int(ImportExportDeviceSettings::ImportStarted) << "Importing PXU settings" << 0;
    QTest::newRow("import failed") << int(ImportExportDeviceSettings::ImportFailedSettingsMissing)
                                   << "Importing PXU settings failed, settings are missing for connected PXU's" << 5000;
}

void tst_MainWindowLifeCycle::statusMessageTimeouts()
{
    QFETCH(int, exportImportState);
    QFETCH(QString, text);
    QFETCH(int, timeoutMs);

    tolerateResultBoxes();
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 1));
    QStatusBar *bar = h.window->statusBar();
    QCOMPARE(bar->currentMessage(), QString());

    // The status bar's own clearing timer, seen the moment the text appears
    // (a result box may keep the call from returning for a while).
    int shownTimeout = -1;
    QPointer<QTimer> clearing;
    bool shown = false;
    QSignalSpy changes(bar, &QStatusBar::messageChanged);
    connect(bar, &QStatusBar::messageChanged, this, [&](const QString &message) {
        if (message != text)
            return;
        shown = true;
        QTimer *timer = bar->findChild<QTimer *>();
        shownTimeout = timer && timer->isActive() ? timer->interval() : 0;
        clearing = timer;
    });

    if (exportImportState == -1) {
        QVERIFY(QMetaObject::invokeMethod(h.window.get(), "serialProcessorPxuInitializationProgress", Q_ARG(int, 7),
                                          Q_ARG(int, 2)));
    } else {
        QVERIFY(QMetaObject::invokeMethod(h.window.get(), "processExportImportStatus",
                                          Q_ARG(ImportExportDeviceSettings::ImportExportStatus,
                                                ImportExportDeviceSettings::ImportExportStatus(exportImportState))));
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown, 10000);
    QCOMPARE(shownTimeout, timeoutMs);
    if (timeoutMs == 0) {
        QCOMPARE(bar->currentMessage(), text);
        return;
    }
    // A timed text goes by itself when that timer fires; its time is the
    // timer's interval, compared above, so the test need not wait it out.
    QVERIFY(clearing && clearing->isActive());
    clearing->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), QString(), 15000);
    QCOMPARE(changes.last().first().toString(), QString());
}

void tst_MainWindowLifeCycle::engineStopTurnsLampsOff()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01,05"));
    QVERIFY(h.sim.bus().setLoopCondition("05", 1, 0, 0));
    QVERIFY(h.sim.bus().setState("01", ServiceMode));
    QVERIFY(h.open(h.sim.slavePath()));
    QVERIFY(ready(h, 2));
    auto *lamps = h.window->findChild<StatusIndicators *>();
    QVERIFY(lamps);
    QTRY_VERIFY_WITH_TIMEOUT(lamps->blinkOf(StatusIndicators::Lamp::OpenShort) != StatusIndicators::Blink::Off
                                 && lamps->blinkOf(StatusIndicators::Lamp::ServiceMode) != StatusIndicators::Blink::Off,
                             15000);

    h.stopEngine();
    // No PXU is watched any more: nothing may stay lit from the last run,
    // not even by samples still on their way when the engine stopped. The
    // engine sends its last sample, closes the port (its lock file goes)
    // and then reports the stop; the lamps go off with that report.
    const QList<StatusIndicators::Lamp> all{StatusIndicators::Lamp::ServiceMode, StatusIndicators::Lamp::OpenShort,
                                            StatusIndicators::Lamp::EarthFault, StatusIndicators::Lamp::Settings};
    QTRY_VERIFY_WITH_TIMEOUT(!PseudoTerminal::lockFileExists(h.sim.slavePath())
                                 && std::all_of(all.begin(), all.end(),
                                                [lamps](StatusIndicators::Lamp lamp) {
                                                    return lamps->blinkOf(lamp) == StatusIndicators::Blink::Off;
                                                }),
                             MainWindowHarness::EventWait);
    // And they stay off once what was queued before has been handled.
    QCoreApplication::processEvents();
    for (auto lamp : all)
        QCOMPARE(lamps->blinkOf(lamp), StatusIndicators::Blink::Off);
}

void tst_MainWindowLifeCycle::stopAllowsZoomAndStartResetsPlot()
{
    MainWindowHarness h;
    QVERIFY(startSettled(h, {"01", "05"}));
    QVERIFY(ready(h, 2));
    auto *plot = h.window->findChild<Plot *>();
    QVERIFY(plot);
    auto *magnifier = plot->findChild<QwtPlotMagnifier *>();
    QVERIFY(magnifier);
    QVERIFY(!magnifier->isEnabled()); // a live plot follows the newest samples
    QTRY_VERIFY_WITH_TIMEOUT(plot->sampleCount() > 0, 10000);

    h.stopEngine();
    QVERIFY(magnifier->isEnabled()); // the stopped run can be looked at closely
    const int kept = plot->sampleCount();
    QVERIFY(kept > 0);

    // A new run starts on an empty, locked plot (checked before any sample can arrive).
    h.get<QPushButton>("startButton")->setChecked(true);
    QCOMPARE(plot->sampleCount(), 0);
    QVERIFY(!magnifier->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(plot->sampleCount() > 0, 10000);
}

void tst_MainWindowLifeCycle::stateReportRereadsSettings_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("newState");

    QTest::newRow("selected, measuring") << true << int(Measuring);
    QTest::newRow("selected, OBX reset done") << true << int(ObxResetDone);
    // A report about another PXU leaves the panel and the buttons alone.
    QTest::newRow("other, measuring") << false << int(Measuring);
    QTest::newRow("other, service mode") << false << int(ServiceMode);
}

void tst_MainWindowLifeCycle::stateReportRereadsSettings()
{
    QFETCH(bool, selected);
    QFETCH(int, newState);

    MainWindowHarness h;
    QVERIFY(startSettled(h, {"01", "05"}));
    QVERIFY(ready(h, 2));
    const QString chosen = h.selectedPxu();
    const QString reporting = selected ? chosen : QString(chosen == "01" ? "05" : "01");
    QVERIFY(queueDrained(h, chosen));
    auto *name = h.get<QLineEdit>("settingsNameInputField");
    const QString before = name->text();

    // The PXU's settings change behind the tool's back, then its state changes.
    SimDeviceSettings changed;
    changed.name = "Changed on site";
    QVERIFY(h.sim.bus().setSettings(chosen, changed));
    QVERIFY(h.sim.bus().setState(reporting, newState));
    QVERIFY(h.sim.waitForState(reporting, newState, 10000));

    if (selected) {
        QTRY_COMPARE_WITH_TIMEOUT(name->text(), QString("Changed on site"), 10000);
    } else {
        QVERIFY(pollsPassed(h, reporting));
        QCOMPARE(name->text(), before);
    }
    QVERIFY(h.get<QPushButton>("obxResetButton")->isEnabled());
    QVERIFY(h.get<QPushButton>("serviceModeButton")->isEnabled());
    QVERIFY(h.get<QGroupBox>("settingsBox")->isEnabled());
}

void tst_MainWindowLifeCycle::importOutcomeRereadsSettings_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("finished") << int(ImportExportDeviceSettings::ImportFinished);
    QTest::newRow("failed") << int(ImportExportDeviceSettings::ImportFailed);
    QTest::newRow("not all connected") << int(ImportExportDeviceSettings::ImportFailedNotAllConnected);
    QTest::newRow("settings missing") << int(ImportExportDeviceSettings::ImportFailedSettingsMissing);
}

void tst_MainWindowLifeCycle::importOutcomeRereadsSettings()
{
    QFETCH(int, state);

    tolerateResultBoxes();
    MainWindowHarness h;
    QVERIFY(startSettled(h, {"01", "05"}));
    QVERIFY(ready(h, 2));
    const QString chosen = h.selectedPxu();
    QVERIFY(queueDrained(h, chosen));

    // An import may have written part of the PXUs: the panel must show what the PXU holds now.
    SimDeviceSettings imported;
    imported.name = "From the file";
    imported.obxCount = 44;
    QVERIFY(h.sim.bus().setSettings(chosen, imported));
    QVERIFY(pollsPassed(h, chosen));
    QVERIFY(h.get<QLineEdit>("settingsNameInputField")->text() != "From the file");

    QVERIFY(QMetaObject::invokeMethod(
        h.window.get(), "processExportImportStatus",
        Q_ARG(ImportExportDeviceSettings::ImportExportStatus, ImportExportDeviceSettings::ImportExportStatus(state))));
    QTRY_COMPARE_WITH_TIMEOUT(h.get<QLineEdit>("settingsNameInputField")->text(), QString("From the file"), 10000);
    QCOMPARE(h.get<QSpinBox>("settingsObxCountSpinBox")->value(), 44);
}

void tst_MainWindowLifeCycle::scanEmptiesOverview()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 2));
    auto *view = h.get<QTableView>("deviceOverviewTableView");
    auto *reload = h.get<QPushButton>("reloadDevicesButton");
    QTRY_COMPARE(view->model()->rowCount(), 2);
    h.sim.bus().removeDevice("05");

    reload->click();
    // While the bus is scanned no old row is shown as if it were current.
    QTRY_VERIFY_WITH_TIMEOUT(!reload->isEnabled(), 10000);
    QCOMPARE(view->model()->rowCount(), 0);
    WAIT_FOR_SCAN(h, 1);
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 1, 10000);
}

void tst_MainWindowLifeCycle::serviceModeLockSurvivesReEnabling_data()
{
    QTest::addColumn<int>("exportImportState"); // -1: a settings write instead
    QTest::newRow("settings write answered") << -1;
    QTest::newRow("export finished") << int(ImportExportDeviceSettings::ExportFinished);
}

void tst_MainWindowLifeCycle::serviceModeLockSurvivesReEnabling()
{
    QFETCH(int, exportImportState);

    tolerateResultBoxes();
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01"));
    QVERIFY(h.sim.bus().setState("01", ServiceMode));
    QVERIFY(h.open(h.sim.slavePath()));
    QVERIFY(ready(h, 1));
    auto *mute = h.get<QCheckBox>("settingsMuteCheckBox");
    QTRY_VERIFY_WITH_TIMEOUT(!mute->isEnabled(), 10000);
    QVERIFY(queueDrained(h, "01"));

    // Whatever enables the panel again, the PXU is still in service mode.
    if (exportImportState == -1) {
        h.get<QPushButton>("settingsSaveButton")->click();
        QVERIFY(!h.get<QGroupBox>("settingsBox")->isEnabled());
        QVERIFY(h.sim.waitForRequest("01", SimRequestKind::Execute, 6, 10000));
    } else {
        QVERIFY(QMetaObject::invokeMethod(h.window.get(), "processExportImportStatus",
                                          Q_ARG(ImportExportDeviceSettings::ImportExportStatus,
                                                ImportExportDeviceSettings::ImportExportStatus(exportImportState))));
    }
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QGroupBox>("settingsBox")->isEnabled(), 10000);
    QVERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
    QVERIFY(h.get<QPushButton>("pxuResetButton")->isEnabled());
    QVERIFY(!h.get<QPushButton>("obxResetButton")->isEnabled());
    QVERIFY(!h.get<QPushButton>("obxTrackingButton")->isEnabled());
    QVERIFY(!h.get<QPushButton>("serviceModeButton")->isEnabled());
    QVERIFY(!mute->isEnabled());
}

void tst_MainWindowLifeCycle::terminationSignalSavesTheWindow_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM (a logout)") << int(SIGTERM);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
}

void tst_MainWindowLifeCycle::terminationSignalSavesTheWindow()
{
    QFETCH(int, signalNumber);
    MainWindowHarness h;
    QVERIFY2(h.start(QStringLiteral("01")), qPrintable(h.sim.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // As the program's start wires it.
    QVERIFY(TerminationSignals::closeOnSignal(h.window.get()));
    const QSettings settings(ORGANISATION_NAME, APPLICATION_NAME);
    QVERIFY(!settings.contains(KEY_GEOMETRY));
    QCOMPARE(std::raise(signalNumber), 0);
    QTRY_VERIFY(!h.window->isVisible());
    QVERIFY(settings.contains(KEY_GEOMETRY));
    QVERIFY(settings.contains(KEY_WINDOW_STATE));
}

QTEST_MAIN(tst_MainWindowLifeCycle)
#include "tst_MainWindowLifeCycle.moc"
