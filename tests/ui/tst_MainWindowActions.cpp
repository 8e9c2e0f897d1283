/*
 * Drives the main window through its widgets and compares the result with the requests and device
 * state recorded by a simulated bus. Each test builds its own harness, starts the bus and the
 * window, and passes through ready() before it touches the panel. Tests that need particular
 * device settings split the start into startBus(), setSettings() and open(), so that the values
 * are in place before the first read. Where recorded requests are counted or compared, the log is
 * cleared just before the click, and a later poll request serves as proof that enough time has
 * passed.
 */
#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"

#include "Constants.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolBox>

// Device actions, the enabling rule and the settings panel, each checked at
// the far end of the wire: what the simulated PXU received and now holds.
class tst_MainWindowActions : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once per
    // row.
    void actionReachesBus_data();
    void actionReachesBus();
    void settingsReadFillsForm();
    void disabledOpenDetectionReadsZero();
    void saveSendsExactData_data();
    void saveSendsExactData();
    void defaultChangesOnlyTheForm();
    void serviceModeEnablingRule();
    void oldValuesKeepActionsOff();
    void muteWaitsForFreshSettings();
    void queueLabel();

private:
    // Waits for the scan and for the first PXU's settings in the panel.
    bool ready(MainWindowHarness &h, int count);
    // Picks the write requests for one PXU out of the simulator's log. The log covers everything
    // since the last clearLog(), so the caller decides where the counted period begins.
    // saveSendsExactData() also relies on the records coming back in the order they were received.
    static QList<SimRequestRecord> changesTo(MainWindowHarness &h, const QString &id)
    {
        return h.sim.requestsMatching([&id](const SimRequestRecord &r) {
            return r.request.address == id && r.request.kind == SimRequestKind::Change;
        });
    }
};

// Returns a bool so that the caller can wrap it in QVERIFY: a failed QVERIFY inside a helper would
// leave the helper but not the test.
bool tst_MainWindowActions::ready(MainWindowHarness &h, int count)
{
    // The whole text is compared, so the number must match exactly: with count 3 the label has to
    // read "Available PXU's: 3.", and a scan that finds two runs into the 30 second limit.
    const QString expected = QStringLiteral("Available PXU's: %1.").arg(count);
    if (!SimulatorFixture::waitUntil([&h, &expected]() { return h.countText() == expected; }, 30000))
        return false;
    // The first PXU found is selected and its firmware and settings read
    // into the panel (Save opens only with the selected PXU's settings).
    return SimulatorFixture::waitUntil(
        [&h]() {
            return h.get<QGroupBox>("actionBox")->isEnabled() && !h.get<QLabel>("settingsFirmwareId")->text().isEmpty()
                   && h.get<QPushButton>("settingsSaveButton")->isEnabled();
        },
        10000);
}

void tst_MainWindowActions::actionReachesBus_data()
{
    // The column names and types must match the QFETCH lines in actionReachesBus(), which look
    // them up by name at run time.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    // The address expected on the wire. "selected" is replaced by the real ID once the window has
    // chosen one, FF addresses the whole bus, and an empty string means that no action may be
    // sent.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("data");
    // The question an action on every PXU asks first (empty: none), and the answer.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");

    // "selected": the PXU checked in the overview table.
    QTest::newRow("OBX reset") << "obxResetButton" << 0 << "selected" << QByteArray("00") << ""
                               << "";
    QTest::newRow("PXU reset") << "pxuResetButton" << 0 << "selected" << QByteArray("01") << ""
                               << "";
    QTest::newRow("service mode") << "serviceModeButton" << 0 << "selected" << QByteArray("03") << ""
                                  << "";
    QTest::newRow("all OBX reset") << "allObxResetButton" << 1 << "FF" << QByteArray("00")
                                   << "Reset the OBX's of all 3 PXU's on the bus?"
                                   << "Yes";
    QTest::newRow("all PXU reset") << "allPxuResetButton" << 1 << "FF" << QByteArray("01")
                                   << "Reset all 3 PXU's on the bus?"
                                   << "Yes";
    QTest::newRow("all service mode") << "allServiceModeButton" << 1 << "FF" << QByteArray("03")
                                      << "Put all 3 PXU's on the bus in service mode?"
                                      << "Yes";
    // The empty address sends this row down the declined branch, which returns before the data
    // column is compared.
    QTest::newRow("all PXU reset declined")
        << "allPxuResetButton" << 1 << "" << QByteArray("01") << "Reset all 3 PXU's on the bus?"
        << "No";
}

void tst_MainWindowActions::actionReachesBus()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(QString, address);
    QFETCH(QByteArray, data);
    QFETCH(QString, question);
    QFETCH(QString, answer);

    MainWindowHarness h;
    h.givenDevices = true;
    // The three IDs here belong together with ready(h, 3), with the "all 3 PXU's" questions in the
    // rows and with the wait for 1A in the declined branch. A change to one needs a change to the
    // others.
    QVERIFY2(h.start("01,05,1A"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 3));
    // The ID can be filled in only now, because the selection exists only after the scan that
    // ready() waits for.
    if (address == "selected")
        address = h.selectedPxu();
    h.get<QToolBox>("pxuActionToolBox")->setCurrentIndex(page);

    // Drops the requests of the scan and the first reads, so that an action found later must have
    // come from the click.
    h.sim.clearLog();
    if (!question.isEmpty())
        dialogs->expect("All PXU's", question, answer);
    h.get<QPushButton>(qPrintable(button))->click();
    // Checked without waiting, so the question has to be asked and answered while click() is still
    // running. That is why the expected dialog is registered before the click.
    QVERIFY2(dialogs->allAnswered(), qPrintable(dialogs->pending()));
    if (address.isEmpty()) {
        // Declined: a full poll cycle later nothing has been sent.
        QVERIFY(h.sim.waitForRequestCount(
            [](const SimRequestRecord &r) {
                // Two of these polls are awaited because the first may belong to a round that was
                // already under way at the click. Between the first and the second, a wrongly sent
                // action has had its chance to appear.
                return r.request.address == "1A" && r.request.is(SimRequestKind::Execute, 4);
            },
            2, 10000));
        QVERIFY(
            h.sim.requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 0); })
                .isEmpty());
        return;
    }
    SimRequestRecord sent;
    // Copies the matching record into sent, whose sequence number and payload the checks below
    // build on.
    QVERIFY(h.sim.waitForRequest(address, SimRequestKind::Execute, 0, 5000, &sent));
    QVERIFY(sent.request.checkValid);
    QCOMPARE(sent.request.data, data);
    // The payload is FE, the address, 737800 and the data, all as hex text. Resetting the OBX's of
    // every PXU thus gives FEFF73780000, and resetting the PXU's themselves FEFF73780001.
    QCOMPARE(sent.request.payload, "FE" + address.toLatin1() + "737800" + data);

    // One frame for the whole bus, not one per PXU: let a full poll cycle pass and count.
    const quint64 after = sent.sequence;
    // Comparing sequence numbers makes sure that this poll came after the action; one logged
    // before it would prove nothing.
    QVERIFY(h.sim.waitForRequest(
        [after](const SimRequestRecord &r) { return r.sequence > after && r.request.is(SimRequestKind::Execute, 4); },
        10000));
    // (An unanswered broadcast may be repeated by the engine, but always as the one FF frame.)
    const auto actions =
        h.sim.requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 0); });
    QVERIFY(!actions.isEmpty());
    // Equal payloads mean equal addresses, so a frame sent to 01, 05 or 1A in place of FF would
    // fail here. In the rows for one PXU the same check shows that no other PXU was addressed.
    for (const SimRequestRecord &r : actions)
        QCOMPARE(r.request.payload, sent.request.payload);
}

void tst_MainWindowActions::settingsReadFillsForm()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01,05"));
    SimDeviceSettings settings;
    settings.name = "Hall B Loop";
    // Three flags are set and two are left out, so the test sees boxes that should be checked as
    // well as boxes that should stay clear.
    settings.flags = SimDeviceSettings::GeneralFaultOutput | SimDeviceSettings::EarthWireOpenDetection
                     | SimDeviceSettings::StartInServiceMode;
    settings.mute = true;
    settings.openDetectionDelay = 42;
    // 517 is 0x0205 and does not fit in one byte; a count cut to its low byte would show up as 5.
    settings.obxCount = 517;
    settings.firmware = "PXU-FW 4.0.1";
    // Whichever of the two ends up selected.
    QVERIFY(h.sim.bus().setSettings("01", settings));
    QVERIFY(h.sim.bus().setSettings("05", settings));
    // The window connects only now, after both PXU's hold the settings, so its first read already
    // returns them.
    QVERIFY(h.open(h.sim.slavePath()));
    QVERIFY(ready(h, 2));

    // Only the name is waited for. The checks after it look once, so they count on the form being
    // filled in one go.
    QTRY_COMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), QString("Hall B Loop"));
    QCOMPARE(h.get<QLabel>("settingsFirmwareId")->text(), QString("PXU-FW 4.0.1"));
    QVERIFY(h.get<QCheckBox>("settingsGeneralFaultCheckBox")->isChecked());
    QVERIFY(!h.get<QCheckBox>("settingsEarthLeakageCheckBox")->isChecked());
    QVERIFY(h.get<QCheckBox>("settingsEarthWireLoopCheckBox")->isChecked());
    QVERIFY(h.get<QCheckBox>("settingsServiceModeCheckbox")->isChecked());
    QVERIFY(!h.get<QCheckBox>("settingsAmplifierDetectionCheckBox")->isChecked());
    QVERIFY(h.get<QCheckBox>("settingsMuteCheckBox")->isChecked());
    QVERIFY(h.get<QCheckBox>("settingsOpenDetectionDelayCheckBox")->isChecked());
    QCOMPARE(h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox")->value(), 42);
    QVERIFY(h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox")->isEnabled());
    QCOMPARE(h.get<QSpinBox>("settingsObxCountSpinBox")->value(), 517);
}

void tst_MainWindowActions::disabledOpenDetectionReadsZero()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01"));
    SimDeviceSettings settings;
    // A delay of 0 is how the PXU says that open detection is off; no flag is set for it here.
    settings.openDetectionDelay = 0;
    settings.obxCount = 3;
    QVERIFY(h.sim.bus().setSettings("01", settings));
    QVERIFY(h.open(h.sim.slavePath()));
    QVERIFY(ready(h, 1));

    auto *spin = h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox");
    // The count of 3 is the sign that the settings have arrived. An unchecked box or a zero delay
    // would be a poor thing to wait for, as an unfilled form could look the same.
    QTRY_COMPARE(h.get<QSpinBox>("settingsObxCountSpinBox")->value(), 3);
    QVERIFY(!h.get<QCheckBox>("settingsOpenDetectionDelayCheckBox")->isChecked());
    QVERIFY(!spin->isEnabled());
    QVERIFY(!h.get<QLabel>("settingsOpenDetectionDelayLabel")->isEnabled());
    // Compares the displayed text and not value(), so a prefix or suffix shown with the number
    // would fail too.
    QCOMPARE(spin->text(), QString("0"));
}

void tst_MainWindowActions::saveSendsExactData_data()
{
    // The first six columns are what goes into the form, the next five the hex data expected in
    // the five write requests, and the last the name the PXU then holds.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("openDetection");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<int>("obxCount");
    QTest::addColumn<QByteArray>("nameData");
    QTest::addColumn<QByteArray>("flagData");
    QTest::addColumn<QByteArray>("delayData");
    QTest::addColumn<QByteArray>("muteData");
    QTest::addColumn<QByteArray>("countData");
    // Differs from the typed name only in the last row: the euro sign has no Latin-1 code and
    // becomes "?" (3f), so seven characters stay seven bytes. The literal in that row is split
    // before the 1 because a hex escape would otherwise take that digit in as well.
    QTest::addColumn<QByteArray>("storedName");

    // Two-byte numbers go out low byte first: 99 is 0x0063 and becomes 6300, 1000 is 0x03e8 and
    // becomes e803. Flags 0x1f check all five flag boxes.
    QTest::newRow("delay 99, 1000 OBXs") << "Hall A" << 0x1f << true << 99 << false << 1000
                                         << QByteArray("48616c6c2041") << QByteArray("1f") << QByteArray("6300")
                                         << QByteArray("00") << QByteArray("e803") << QByteArray("Hall A");
    // Flags 0x11 check the first and the last flag box, general fault and amplifier detection. 300
    // is 0x012c, so its bytes 2c01 are both in use.
    QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << 0x11 << true << 10 << true << 300
                                   << QByteArray("4142434445464748494a4b4c4d4e4f50") << QByteArray("11")
                                   << QByteArray("0a00") << QByteArray("01") << QByteArray("2c01")
                                   << QByteArray("ABCDEFGHIJKLMNOP");
    // The delay of 55 must not reach the PXU while detection is off, so 0000 is expected. The
    // empty name is still written, as a request without data.
    QTest::newRow("open detection off, empty name")
        << "" << 0x00 << false << 55 << false << 0 << QByteArray() << QByteArray("00") << QByteArray("0000")
        << QByteArray("00") << QByteArray("0000") << QByteArray();
    // One byte per character, as the name is read back; no multi-byte overrun.
    QTest::newRow("outside Latin-1") << QString::fromUtf8("Zone \xe2\x82\xac"
                                                          "1")
                                     << 0x04 << true << 20 << false << 7 << QByteArray("5a6f6e65203f31")
                                     << QByteArray("04") << QByteArray("1400") << QByteArray("00") << QByteArray("0700")
                                     << QByteArray("Zone ?1");
}

void tst_MainWindowActions::saveSendsExactData()
{
    QFETCH(QString, name);
    QFETCH(int, flags);
    QFETCH(bool, openDetection);
    QFETCH(int, delay);
    QFETCH(bool, mute);
    QFETCH(int, obxCount);
    QFETCH(QByteArray, nameData);
    QFETCH(QByteArray, flagData);
    QFETCH(QByteArray, delayData);
    QFETCH(QByteArray, muteData);
    QFETCH(QByteArray, countData);
    QFETCH(QByteArray, storedName);

    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 2));
    const QString id = h.selectedPxu();
    // Either PXU may be the selected one. The other is remembered to show later that it received
    // no writes.
    const QString other = id == "01" ? "05" : "01";

    h.get<QLineEdit>("settingsNameInputField")->setText(name);
    h.get<QCheckBox>("settingsGeneralFaultCheckBox")->setChecked(flags & 0x01);
    h.get<QCheckBox>("settingsEarthLeakageCheckBox")->setChecked(flags & 0x02);
    h.get<QCheckBox>("settingsEarthWireLoopCheckBox")->setChecked(flags & 0x04);
    h.get<QCheckBox>("settingsServiceModeCheckbox")->setChecked(flags & 0x08);
    h.get<QCheckBox>("settingsAmplifierDetectionCheckBox")->setChecked(flags & 0x10);
    // The delay is entered before the check box is set, so in the row with detection off 55 has
    // been typed in and must still be ignored by the save.
    h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox")->setValue(delay);
    h.get<QCheckBox>("settingsOpenDetectionDelayCheckBox")->setChecked(openDetection);
    h.get<QCheckBox>("settingsMuteCheckBox")->setChecked(mute);
    h.get<QSpinBox>("settingsObxCountSpinBox")->setValue(obxCount);

    h.sim.clearLog();
    h.get<QPushButton>("settingsSaveButton")->click();
    // The panel is locked until the end of the write is answered.
    QVERIFY(!h.get<QGroupBox>("settingsBox")->isEnabled());
    QVERIFY(!h.get<QGroupBox>("actionBox")->isEnabled());
    // Execute 6 closes the write, so the five changes are already in the log when they are
    // collected below.
    QVERIFY(h.sim.waitForRequest(id, SimRequestKind::Execute, 6, 10000));
    QTRY_VERIFY(h.get<QGroupBox>("settingsBox")->isEnabled());

    QList<int> numbers;
    QList<QByteArray> data;
    for (const SimRequestRecord &r : changesTo(h, id)) {
        numbers << r.request.number;
        data << r.request.data;
    }
    // The order is part of the check: name, flags, delay, mute, count. Delay (23) goes before mute
    // (22), so the list must not be sorted by number.
    QCOMPARE(numbers, (QList<int>{2, 20, 23, 22, 3}));
    QCOMPARE(data, (QList<QByteArray>{nameData, flagData, delayData, muteData, countData}));
    QVERIFY(changesTo(h, other).isEmpty());

    const SimDeviceSettings stored = h.sim.device(id).settings;
    QCOMPARE(stored.name, storedName);
    QCOMPARE(int(stored.flags), flags);
    // With detection off the PXU must hold 0, whatever delay was typed.
    QCOMPARE(int(stored.openDetectionDelay), openDetection ? delay : 0);
    QCOMPARE(stored.mute, mute);
    QCOMPARE(int(stored.obxCount), obxCount);

    // What the PXU now reports comes back into the form.
    h.get<QPushButton>("settingsDefaultButton")->click();
    // Default leaves the OBX count alone, so without this change the wait after Undo would pass at
    // once on the old value. 300 becomes 301, while 1000 goes down to 999 because the spin box's
    // maximum might clamp a step up back to 1000.
    h.get<QSpinBox>("settingsObxCountSpinBox")->setValue(obxCount == 1000 ? 999 : obxCount + 1);
    h.get<QPushButton>("settingsUndoButton")->click();
    QTRY_COMPARE(h.get<QSpinBox>("settingsObxCountSpinBox")->value(), obxCount);
    // The form has to show the name as the PXU stored it, so "Zone ?1" and not the text that was
    // typed.
    QCOMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), QString::fromLatin1(storedName));
    QCOMPARE(h.get<QCheckBox>("settingsOpenDetectionDelayCheckBox")->isChecked(), openDetection);
    QCOMPARE(h.get<QCheckBox>("settingsEarthLeakageCheckBox")->isChecked(), bool(flags & 0x02));
    QCOMPARE(h.get<QCheckBox>("settingsMuteCheckBox")->isChecked(), mute);
}

void tst_MainWindowActions::defaultChangesOnlyTheForm()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01"));
    SimDeviceSettings settings;
    settings.name = "Before";
    // Together with the other values below, these are the opposite of what Default sets, so each
    // check after the click sees a real change. The OBX count is the exception, as Default must
    // not touch it.
    settings.flags = SimDeviceSettings::EarthWireOpenDetection | SimDeviceSettings::StartInServiceMode;
    settings.mute = true;
    settings.openDetectionDelay = 0;
    settings.obxCount = 12;
    QVERIFY(h.sim.bus().setSettings("01", settings));
    QVERIFY(h.open(h.sim.slavePath()));
    QVERIFY(ready(h, 1));
    QTRY_COMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), QString("Before"));

    h.sim.clearLog();
    h.get<QPushButton>("settingsDefaultButton")->click();
    // No waiting here: the defaults have to be in the form when click() returns, without an answer
    // from the PXU.
    QCOMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), QString());
    QVERIFY(h.get<QCheckBox>("settingsGeneralFaultCheckBox")->isChecked());
    QVERIFY(h.get<QCheckBox>("settingsOpenDetectionDelayCheckBox")->isChecked());
    QVERIFY(h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox")->isEnabled());
    QCOMPARE(h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox")->value(), 10);
    QVERIFY(h.get<QCheckBox>("settingsEarthLeakageCheckBox")->isChecked());
    QVERIFY(!h.get<QCheckBox>("settingsEarthWireLoopCheckBox")->isChecked());
    QVERIFY(!h.get<QCheckBox>("settingsServiceModeCheckbox")->isChecked());
    QVERIFY(!h.get<QCheckBox>("settingsMuteCheckBox")->isChecked());
    QVERIFY(h.get<QCheckBox>("settingsAmplifierDetectionCheckBox")->isChecked());
    QCOMPARE(h.get<QSpinBox>("settingsObxCountSpinBox")->value(), 12); // left alone

    // A whole poll cycle later still nothing was written.
    QVERIFY(h.sim.waitForRequest("01", SimRequestKind::Execute, 4));
    // An empty list here means that Default sent no write to 01 in the time since the log was
    // cleared.
    QVERIFY(changesTo(h, "01").isEmpty());

    h.get<QPushButton>("settingsUndoButton")->click();
    // The old name can only come back from the PXU, because Default has emptied the field. This
    // shows from the other side that the stored settings were not changed.
    QTRY_COMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), QString("Before"));
    QVERIFY(h.get<QCheckBox>("settingsMuteCheckBox")->isChecked());
    QVERIFY(!h.get<QCheckBox>("settingsOpenDetectionDelayCheckBox")->isChecked());
}

void tst_MainWindowActions::serviceModeEnablingRule()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 2));
    auto *obxReset = h.get<QPushButton>("obxResetButton");
    auto *tracking = h.get<QPushButton>("obxTrackingButton");
    auto *serviceMode = h.get<QPushButton>("serviceModeButton");
    auto *pxuReset = h.get<QPushButton>("pxuResetButton");
    auto *mute = h.get<QCheckBox>("settingsMuteCheckBox");
    // The starting point: without it, a button that was never enabled would pass the checks for
    // being locked.
    QVERIFY(obxReset->isEnabled() && tracking->isEnabled() && serviceMode->isEnabled() && mute->isEnabled());

    serviceMode->click();
    // At once, before the PXU reports anything.
    QVERIFY(!obxReset->isEnabled());
    QVERIFY(!tracking->isEnabled());
    QVERIFY(!serviceMode->isEnabled());
    // The PXU reset stays open throughout, unlike the other actions, so a PXU in service mode can
    // still be reset.
    QVERIFY(pxuReset->isEnabled());

    const QString id = h.selectedPxu();
    // Waits until the simulated PXU itself is in state 30, the one the service mode command leads
    // to. From here on the lock must rest on the reported state and no longer on the click.
    QVERIFY(h.sim.waitForState(id, 30, 10000));
    // The mute box is checked with a retry because its lock may follow the report of the new
    // state, while the buttons had to lock at the click.
    QTRY_VERIFY(!mute->isEnabled());
    QVERIFY(!obxReset->isEnabled() && !tracking->isEnabled() && !serviceMode->isEnabled());
    QVERIFY(pxuReset->isEnabled());
    QVERIFY(h.get<QGroupBox>("settingsBox")->isEnabled());

    // After a restart the engine learns the state anew, and the lock follows it.
    h.stopEngine();
    // setChecked(true) asks for a definite state, where click() would toggle whatever state the
    // button is in.
    h.get<QPushButton>("startButton")->setChecked(true);
    // This wait has to come first. In Qt a widget inside a disabled group box reports itself
    // disabled, so the next check could pass merely because the panel is not open yet.
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
    QTRY_VERIFY(!obxReset->isEnabled() && !mute->isEnabled());
    QVERIFY(pxuReset->isEnabled());

    // Moves the simulated PXU from state 30 to 10 without any command from the window, so the
    // buttons can open only through what the window reads from the bus.
    QVERIFY(h.sim.bus().setState(id, 10));
    QTRY_VERIFY_WITH_TIMEOUT(obxReset->isEnabled(), 10000);
    QVERIFY(tracking->isEnabled() && serviceMode->isEnabled());
    // The mute opens again once the settings of the new state are read.
    QTRY_VERIFY_WITH_TIMEOUT(mute->isEnabled(), 10000);
}

void tst_MainWindowActions::oldValuesKeepActionsOff()
{
    // Declared before the harness and therefore destroyed after it, so the folder with the log
    // file outlives the window that writes to it.
    QTemporaryDir logDir;
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 1));
    auto *logStartStop = h.get<QPushButton>("logStartStopButton");
    h.get<QLineEdit>("logFilePathText")->setText(logDir.filePath("log.csv"));
    logStartStop->click();
    QVERIFY(logStartStop->isChecked());

    h.stopEngine();
    auto *label = h.get<QLabel>("disconnectedLabel");
    // The anchors make the pattern cover the whole label, and both times must be there: when
    // polling stopped and when the values were last known.
    QTRY_VERIFY2(label->text().contains(QRegularExpression(
                     "^Polling stopped at \\d\\d:\\d\\d:\\d\\d, values last known at \\d\\d:\\d\\d:\\d\\d$")),
                 qPrintable(label->text()));
    // True only if both boxes and both the export and import buttons are off; a single one left
    // open makes it false.
    const auto actionsOff = [&h]() {
        return !h.get<QGroupBox>("actionBox")->isEnabled() && !h.get<QGroupBox>("settingsBox")->isEnabled()
               && !h.get<QPushButton>("exportDeviceSettingsButton")->isEnabled()
               && !h.get<QPushButton>("importDeviceSettingsButton")->isEnabled();
    };
    QVERIFY(actionsOff());
    // A running log can always be stopped.
    QVERIFY(h.get<QGroupBox>("logToFileBox")->isEnabled());

    // A late answer to a settings write does not open the actions on old values.
    QVERIFY(QMetaObject::invokeMethod(h.window.get(), "processEnablePxuActionButtonState",
                                      Q_ARG(QByteArray, QByteArray())));
    // One look is enough: the window lives in the test's own thread, so invokeMethod has run the
    // slot directly before returning.
    QVERIFY(actionsOff());

    // Live data brings them back and the label clears.
    h.get<QPushButton>("startButton")->setChecked(true);
    // The label is checked after the actions, as both depend on live data arriving again and not
    // on the start button alone.
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QGroupBox>("actionBox")->isEnabled(), 10000);
    QTRY_VERIFY(label->text().isEmpty());
    logStartStop->click();
    QVERIFY(!logStartStop->isChecked());
}

void tst_MainWindowActions::muteWaitsForFreshSettings()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    QVERIFY(ready(h, 1));
    auto *mute = h.get<QCheckBox>("settingsMuteCheckBox");
    QVERIFY(mute->isEnabled());

    // The read goes unanswered: the fields hold nothing known of 01 now.
    QVERIFY(h.sim.bus().setUnanswered("01", SimRequestKind::Execute, 4));
    // Undo starts a new settings read. The simulator has to be silenced before this click, or the
    // read could be answered and the fields would be valid again.
    h.get<QPushButton>("settingsUndoButton")->click();
    QVERIFY(!mute->isEnabled());

    // An export ends and opens the actions again; the mute, like Save,
    // waits for the PXU's own settings.
    dialogs->expect("Information", "Exporting PXU settings finished!");
    // Calls the slot directly with the finished status, so the end of an export is tested without
    // running one. invokeMethod returns false if the name or argument type no longer matches the
    // slot, and QVERIFY turns that into a failure.
    QVERIFY(QMetaObject::invokeMethod(
        h.window.get(), "processExportImportStatus",
        Q_ARG(ImportExportDeviceSettings::ImportExportStatus, ImportExportDeviceSettings::ExportFinished)));
    // Actions and settings follow different conditions: the action buttons need no settings and
    // open again, while the mute and Save stay locked as long as the read is unanswered.
    QVERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
    QVERIFY(h.get<QPushButton>("obxResetButton")->isEnabled());
    QVERIFY(!mute->isEnabled());
    QVERIFY(!h.get<QPushButton>("settingsSaveButton")->isEnabled());
    // Unlike the questions in actionReachesBus(), this message may appear after the call has
    // returned, so the check retries while events are processed.
    QTRY_VERIFY2(dialogs->allAnswered(), qPrintable(dialogs->pending()));
}

void tst_MainWindowActions::queueLabel()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    // Empty until the engine first reports its queue.
    QCOMPARE(h.get<QLabel>("commandQueueLabel")->text(), QString());
    QVERIFY(ready(h, 1));
    h.get<QPushButton>("obxResetButton")->click();
    // The reset must have reached the bus before the label is read; otherwise the zero could stem
    // from before the command was queued.
    QVERIFY(h.sim.waitForRequest(h.selectedPxu(), SimRequestKind::Execute, 0));
    QTRY_COMPARE(h.get<QLabel>("commandQueueLabel")->text(), QString("Serial commands in queue: 0"));
}

// Supplies main() with an application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_MainWindowActions)
#include "tst_MainWindowActions.moc"
