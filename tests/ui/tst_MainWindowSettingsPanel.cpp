/*
 * Drives the main window through a harness while a simulated bus plays the PXUs, and checks what
 * the settings panel shows, locks and writes. Each test builds its own harness, lets the first
 * scan finish and waits until the panel holds the first PXU's settings; only then does it edit,
 * save, switch or scan again. Results are read on both sides: from the widgets and status bar, and
 * from the simulator's stored settings or its request log. Where a PXU needs special settings or
 * must stay silent from the start, the bus is started and prepared first and the port opened
 * afterwards, so that the first reading already meets them.
 */
#include "ContextTranslator.h"
#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"

#include "Constants.h"
#include "PxuProtocol.h"
#include "SeenBeforePxus.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QWheelEvent>

// The settings panel holds only what the selected PXU sent, and Save says
// what the PXU made of a write.
class tst_MainWindowSettingsPanel : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void panelFollowsSelection();
    // QtTest calls a slot ending in _data before the test of the same name to fill its rows; it is
    // not run as a test itself.
    void saveReportsTheAnswer_data();
    void saveReportsTheAnswer();
    void staleFieldsAreNotSaved();
    void latin1NameEndToEnd();
    void newSelectionStartsEmpty();
    void lateReplyFillsOnlyItsOwnPanel_data();
    void lateReplyFillsOnlyItsOwnPanel();
    void heldValueOutsideTheLimits_data();
    void heldValueOutsideTheLimits();
    void emptyBusEmptiesTheViews();
    void firmwareWithoutAnswerSaysSo();
    void wheelNeedsFocus();

private:
    // True once the named PXU's settings are in the panel and may be saved. Both halves are
    // needed: the name tells whose values these are, and the enabled Save button tells that they
    // were read, since the field also holds text a test typed itself.
    static bool panelHolds(MainWindowHarness &h, const QString &name)
    {
        return h.get<QPushButton>("settingsSaveButton")->isEnabled()
               && h.get<QLineEdit>("settingsNameInputField")->text() == name;
    }
    // Selects a PXU as a user would, by a click on its row in the overview table. The click alone
    // does not prove the switch, so callers wait for selectedPxu() afterwards.
    static void select(MainWindowHarness &h, const QString &id);
    // The name the overview table shows for a PXU, or an empty string while it has no row, so a
    // waiting comparison can keep polling.
    static QString overviewName(MainWindowHarness &h, const QString &id);
};

void tst_MainWindowSettingsPanel::select(MainWindowHarness &h, const QString &id)
{
    auto *view = h.get<QTableView>("deviceOverviewTableView");
    const QAbstractItemModel *model = view->model();
    // The row is searched by the id in column 1, so no test depends on the order in which the PXUs
    // are listed.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (model->index(row, 1).data().toString() == id) {
            // A row outside the visible part has its rectangle outside the viewport, and the click
            // would miss it.
            view->scrollTo(index);
            // An item view takes its mouse events on the viewport, and visualRect() is in viewport
            // coordinates; a click sent to the view itself would be off by the headers.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            return;
        }
    }
    // QFAIL leaves only this helper, not the test that called it. That test is marked as failed
    // but runs on.
    QFAIL(qPrintable("no row for " + id));
}

QString tst_MainWindowSettingsPanel::overviewName(MainWindowHarness &h, const QString &id)
{
    const QAbstractItemModel *model = h.get<QTableView>("deviceOverviewTableView")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data().toString() == id)
            return model->index(row, 2).data().toString();
    }
    return QString();
}

void tst_MainWindowSettingsPanel::panelFollowsSelection()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_VERIFY(!h.selectedPxu().isEmpty());
    const QString first = h.selectedPxu();
    // Either PXU may be the one selected after the scan: with "05" first, the switch goes to "01".
    const QString other = first == "01" ? "05" : "01";
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU " + first), 10000);

    // The switch shows a panel that is locked until the other PXU's own
    // settings are in, never the first one's values as its own.
    select(h, other);
    QTRY_COMPARE(h.selectedPxu(), other);
    // Checked at once, without waiting: given time, the other PXU's answer would arrive and unlock
    // the panel, and a missing lock would go unnoticed.
    QVERIFY(!h.get<QPushButton>("settingsSaveButton")->isEnabled());
    QVERIFY(!h.get<QLineEdit>("settingsNameInputField")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU " + other), 15000);
    QVERIFY(h.get<QLineEdit>("settingsNameInputField")->isEnabled());
}

// Each message is only the beginning of what the status bar ends up with; for the two failures a
// report of what the PXU holds is added after the panel has read again.
void tst_MainWindowSettingsPanel::saveReportsTheAnswer_data()
{
    QTest::addColumn<int>("ackCode"); // -1: the end of the write goes unanswered
    QTest::addColumn<QString>("message");
    QTest::newRow("written") << 0 << "Settings written to PXU 01.";
    QTest::newRow("refused") << 2 << "PXU 01 refused the settings (code 2): they were not stored.";
    QTest::newRow("no answer") << -1 << "PXU 01 did not answer the settings write.";
}

void tst_MainWindowSettingsPanel::saveReportsTheAnswer()
{
    QFETCH(int, ackCode);
    QFETCH(QString, message);

    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    // The fault is set only after the panel has been filled, so the first reading runs undisturbed
    // and only the write and what follows meet it.
    if (ackCode < 0)
        QVERIFY(h.sim.bus().setUnanswered("01", SimRequestKind::Execute, 6));
    else
        QVERIFY(h.sim.bus().setWriteAckCode("01", ackCode));

    h.get<QLineEdit>("settingsNameInputField")->setText("Hall B");
    h.get<QPushButton>("settingsSaveButton")->click();
    // Compared by its beginning, because the report on the held values may already have been added
    // when the text is looked at.
    QTRY_VERIFY_WITH_TIMEOUT(h.window->statusBar()->currentMessage().startsWith(message), 15000);
    // Read again afterwards: the panel shows what the PXU holds, and a
    // write that was not stored says what that is.
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QPushButton>("settingsSaveButton")->isEnabled(), 15000);
    // Taken from the simulator instead of being assumed: a write whose end went unanswered may
    // have been stored or not, and the panel has to match in both cases.
    const QString held = QString::fromLatin1(h.sim.device("01").settings.name);
    QCOMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), held);
    if (ackCode != 0) {
        // With "PXU 01" still held, the refused row expects: PXU 01 refused the settings (code 2):
        // they were not stored. It now holds: Name: "PXU 01". The report names only the name
        // because that is the only field edited.
        const QString report = held == "Hall B" ? QString("It holds the values sent all the same.")
                                                : QString("It now holds: Name: \"%1\".").arg(held);
        QTRY_COMPARE_WITH_TIMEOUT(h.window->statusBar()->currentMessage(), message + ' ' + report, 15000);
    }
}

void tst_MainWindowSettingsPanel::staleFieldsAreNotSaved()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);

    // Its settings are asked for again and never come: whatever the fields
    // hold is not known to be 01's, so Save writes nothing.
    QVERIFY(h.sim.bus().setUnanswered("01", SimRequestKind::Execute, 4));
    // Undo reads the settings again. Save has to be locked as soon as the request is made, not
    // when the answer fails to come.
    h.get<QPushButton>("settingsUndoButton")->click();
    QVERIFY(!h.get<QPushButton>("settingsSaveButton")->isEnabled());
    // Cleared after the undo and before the save attempt, so a Change request found below can only
    // come from that attempt.
    h.sim.clearLog();
    // click() does nothing on a disabled button, so the slot is called directly to test its own
    // refusal. invokeMethod() returns false if there is no slot of that name, which QVERIFY turns
    // into a failure.
    QVERIFY(QMetaObject::invokeMethod(h.window.get(), "on_settingsSaveButton_clicked"));
    QVERIFY(h.window->statusBar()->currentMessage().startsWith(
        "Save refused: the fields do not hold settings read from PXU 01."));
    // A write queued by the click would go out before the next polls.
    QVERIFY(h.sim.waitForRequestCount(
        [](const SimRequestRecord &r) { return r.request.address == "01" && r.request.is(SimRequestKind::Execute, 3); },
        2, MainWindowHarness::EventWait));
    // The filter looks at no address, so a write to any PXU at all fails the test.
    QVERIFY(h.sim.requestsMatching([](const SimRequestRecord &r) { return r.request.kind == SimRequestKind::Change; })
                .isEmpty());
}

void tst_MainWindowSettingsPanel::latin1NameEndToEnd()
{
    // "ü" is two bytes in UTF-8 but one in Latin-1, so a wrong encoding anywhere on the way
    // changes the length: the name has 10 bytes in Latin-1 and 11 in UTF-8.
    const QString name = QString::fromUtf8("Zürich Hbf");
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);

    h.get<QLineEdit>("settingsNameInputField")->setText(name);
    h.get<QPushButton>("settingsSaveButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.window->statusBar()->currentMessage(), QString("Settings written to PXU 01."), 15000);
    // The simulator keeps the raw bytes it was sent; comparing bytes, not text, shows which
    // encoding went over the wire.
    QCOMPARE(h.sim.device("01").settings.name, QByteArray("Z\xfc"
                                                          "rich Hbf"));
    // Read back by the panel and the overview table alike.
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, name), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(overviewName(h, "01"), name, 15000);
}

void tst_MainWindowSettingsPanel::newSelectionStartsEmpty()
{
    MainWindowHarness h;
    h.givenDevices = true;
    // The bus runs but the window has not opened the port yet. Settings and silence set up to that
    // point hold from the very first request.
    QVERIFY(h.startBus("01,02"));
    SimDeviceSettings first;
    first.name = "PXU 01";
    // A firmware text that belongs to 01 alone, so that anything left of it after the switch can
    // be recognised.
    first.firmware = "FW-AAA 1.0";
    QVERIFY(h.sim.bus().setSettings("01", first));
    // 02 never answers the firmware request.
    QVERIFY(h.sim.bus().setUnanswered("02", SimRequestKind::Request, 1));
    QVERIFY(h.open(h.sim.slavePath()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_COMPARE(h.selectedPxu(), QString("01"));
    auto *firmware = h.get<QLabel>("settingsFirmwareId");
    QTRY_COMPARE_WITH_TIMEOUT(firmware->text(), QString("FW-AAA 1.0"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    auto *details = h.get<QTableView>("deviceDetailTableView");
    // Row 0, column 1 of the details holds the id of the PXU they describe. Waiting for "01" here
    // makes sure there is something old to clear when the selection changes.
    QTRY_COMPARE(details->model()->index(0, 1).data().toString(), QString("01"));

    select(h, "02");
    QTRY_COMPARE(h.selectedPxu(), QString("02"));
    // Nothing of 01 is left beside 02's values, in the panel or the details.
    QVERIFY(firmware->text() != "FW-AAA 1.0");
    // Not waited for: 02's own values would soon overwrite a leftover name and hide it.
    QVERIFY(h.get<QLineEdit>("settingsNameInputField")->text().isEmpty());
    QVERIFY(details->model()->index(0, 1).data().toString() != "01");
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 02"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(details->model()->index(0, 1).data().toString(), QString("02"), 10000);
    // 02 never answers its firmware request, and the label says so.
    QTRY_COMPARE_WITH_TIMEOUT(firmware->text(), QString("(no answer)"), 30000);
}

// "from" is the address the late replies carry, "shown" whether the panel may take them. 02 is
// selected in both rows.
void tst_MainWindowSettingsPanel::lateReplyFillsOnlyItsOwnPanel_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the PXU selected before") << "01" << false;
    QTest::newRow("the selected PXU") << "02" << true;
}

void tst_MainWindowSettingsPanel::lateReplyFillsOnlyItsOwnPanel()
{
    QFETCH(QString, from);
    QFETCH(bool, shown);

    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01,02"));
    // 02 never answers the firmware request: its label holds no firmware.
    QVERIFY(h.sim.bus().setUnanswered("02", SimRequestKind::Request, 1));
    QVERIFY(h.open(h.sim.slavePath()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_COMPARE(h.selectedPxu(), QString("01"));
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    select(h, "02");
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 02"), 15000);
    auto *obxCount = h.get<QSpinBox>("settingsObxCountSpinBox");
    // Remembered as read, so the row with 01's reply can prove the count untouched without knowing
    // the simulator's default.
    const int heldCount = obxCount->value();

    // A firmware and a settings reply (name "Late", 777 OBXs) as they come
    // off the wire, arriving after the switch.
    const QByteArray firmware = from.toLatin1() + "72010000" + QByteArray("FW-LATE 9.9").toHex();
    // The fields are hex digits. "Late" gives 8 digits and is filled with zeros to 32, which is 16
    // bytes. The count at the end has its low byte first: "0903" is 0x0309, that is 3 * 256 + 9 =
    // 777.
    const QByteArray settings = from.toLatin1()
                                + "720400"
                                  "13"
                                  "00"
                                  "00"
                                  "0a00"
                                + QByteArray("Late").toHex().leftJustified(32, '0')
                                + "00"
                                  "0903";
    // Handed straight to the window's slot, past the serial line, so the replies surely come after
    // the switch. The call runs within this thread and is finished when it returns; the checks
    // below need no waiting.
    QVERIFY(QMetaObject::invokeMethod(h.window.get(), "processPxuSettings", Q_ARG(QByteArray, firmware)));
    QVERIFY(QMetaObject::invokeMethod(h.window.get(), "processPxuSettings", Q_ARG(QByteArray, settings)));
    const QString firmwareShown = h.get<QLabel>("settingsFirmwareId")->text();
    // For 01's reply two texts are right: the label is empty while 02's own firmware request is
    // still open and says "(no answer)" once it has failed.
    if (shown)
        QCOMPARE(firmwareShown, QString("FW-LATE 9.9"));
    else
        QVERIFY2(firmwareShown.isEmpty() || firmwareShown == "(no answer)", qPrintable(firmwareShown));
    QCOMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), shown ? QString("Late") : QString("PXU 02"));
    QCOMPARE(obxCount->value(), shown ? 777 : heldCount);
    // Save stays enabled in both rows: a reply from another PXU must not lock a panel whose values
    // are known.
    QVERIFY(h.get<QPushButton>("settingsSaveButton")->isEnabled());
}

// In each row one value lies outside its limits and the other inside, as 5 with 12 or 20 with
// 1500, so the field under test is the only one out of range.
void tst_MainWindowSettingsPanel::heldValueOutsideTheLimits_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("obxCount");
    QTest::addColumn<QString>("field"); // the spin box that shows a held value
    QTest::addColumn<int>("change");    // its change command
    QTest::addColumn<QString>("limits");
    QTest::newRow("delay below") << 5 << 12 << "settingsOpenDetectionDelaySpinBox" << 23 << "10 to 99";
    QTest::newRow("delay above") << 150 << 12 << "settingsOpenDetectionDelaySpinBox" << 23 << "10 to 99";
    QTest::newRow("OBX count above") << 20 << 1500 << "settingsObxCountSpinBox" << 3 << "0 to 1000";
}

void tst_MainWindowSettingsPanel::heldValueOutsideTheLimits()
{
    QFETCH(int, delay);
    QFETCH(int, obxCount);
    QFETCH(QString, field);
    QFETCH(int, change);
    QFETCH(QString, limits);

    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY(h.startBus("01"));
    SimDeviceSettings held;
    held.name = "PXU 01";
    held.openDetectionDelay = quint16(delay);
    held.obxCount = quint16(obxCount);
    QVERIFY(h.sim.bus().setSettings("01", held));
    QVERIFY(h.open(h.sim.slavePath()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);

    // Shown as the PXU holds it, marked, with the limits named.
    auto *spinBox = h.get<QSpinBox>(qPrintable(field));
    const int value = field.contains("Obx") ? obxCount : delay;
    // A QSpinBox clamps what it is given to its range. Showing 5 where the limits are 10 to 99
    // means the range was widened for the held value; without that the box would show 10 as if the
    // PXU held it.
    QCOMPARE(spinBox->value(), value);
    QVERIFY(spinBox->toolTip().contains(limits));
    QVERIFY(!spinBox->styleSheet().isEmpty());

    // A language change words the mark anew, and so does the way back.
    {
        // Installing and removing a translator reaches the widgets as a LanguageChange event,
        // hence the waits. The limits must survive the new wording, as they are the part the user
        // needs.
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QTRY_VERIFY_WITH_TIMEOUT(spinBox->toolTip().startsWith("[SettingsPanel]"), 5000);
        QVERIFY(spinBox->toolTip().contains(limits));
        QCoreApplication::removeTranslator(&translator);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!spinBox->toolTip().startsWith("["), 5000);
    QVERIFY(spinBox->toolTip().contains(limits));

    // Save with another field edited: the held value is not written.
    h.get<QLineEdit>("settingsNameInputField")->setText("Hall C");
    // Only requests of the save that follows may count below.
    h.sim.clearLog();
    h.get<QPushButton>("settingsSaveButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.window->statusBar()->currentMessage(), QString("Settings written to PXU 01."), 15000);
    // Waiting for a write that must go out comes first. Otherwise the search for the held value's
    // command could find nothing merely because the save had not reached the bus yet.
    QVERIFY(h.sim.waitForRequest("01", SimRequestKind::Change, 2));
    QVERIFY(h.sim
                .requestsMatching([change](const SimRequestRecord &r) {
                    return r.request.address == "01" && r.request.is(SimRequestKind::Change, change);
                })
                .isEmpty());
    QCOMPARE(h.sim.device("01").settings.name, QByteArray("Hall C"));
    // The PXU keeps exactly what it held: a delay of 5 stays 5 and is not pulled up to 10 by
    // saving a name.
    QCOMPARE(h.sim.device("01").settings.openDetectionDelay, quint16(delay));
    QCOMPARE(h.sim.device("01").settings.obxCount, quint16(obxCount));

    // Once the user changes it, it is the user's value: within the limits and written.
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "Hall C"), 15000);
    // The reading after the save brings the held value back unchanged, so the step below starts
    // from outside the limits again.
    QCOMPARE(spinBox->value(), value);
    // A value at the top of the range can only be stepped down. Either direction counts as the
    // user's own change.
    if (value < spinBox->maximum())
        spinBox->stepUp();
    else
        spinBox->stepDown();
    QVERIFY(spinBox->toolTip().isEmpty());
    // The upper limit is written out because maximum() could still be the one widened for the held
    // value, and would then accept 150 or 1500.
    QVERIFY(spinBox->value() >= spinBox->minimum() && spinBox->value() <= (field.contains("Obx") ? 1000 : 99));
    const int chosen = spinBox->value();
    h.get<QPushButton>("settingsSaveButton")->click();
    // Waits for the value in the simulator, not for the status message, which could still be the
    // same text left by the first save.
    QTRY_COMPARE_WITH_TIMEOUT(int(field.contains("Obx") ? h.sim.device("01").settings.obxCount
                                                        : h.sim.device("01").settings.openDetectionDelay),
                              chosen, 15000);
}

void tst_MainWindowSettingsPanel::emptyBusEmptiesTheViews()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    auto *details = h.get<QTableView>("deviceDetailTableView");
    QTRY_COMPARE(details->model()->index(0, 1).data().toString(), QString("01"));

    // The scan's find is kept for this port, for the next run's discovery.
    QCOMPARE(SeenBeforePxus::forPort(h.sim.slavePath()), QStringList{"01"});

    // Nothing answers the next scan.
    h.sim.bus().removeDevice("01");
    h.get<QPushButton>("reloadDevicesButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.countText(), QString("Available PXU's: 0. No PXU answered on this port."), 30000);
    for (int row = 0; row < 10; ++row)
        QVERIFY(details->model()->index(row, 1).data().toString().isEmpty());
    // Checked without waiting: once the count says that no PXU answered, the fields have to be
    // empty already.
    QVERIFY(h.get<QLineEdit>("settingsNameInputField")->text().isEmpty());
    QVERIFY(h.get<QLabel>("settingsFirmwareId")->text().isEmpty());
    QCOMPARE(h.get<QTableView>("deviceOverviewTableView")->model()->rowCount(), 0);
    // No PXU selected: nothing to act on or read again.
    for (const char *name : {"obxResetButton", "pxuResetButton", "serviceModeButton", "obxTrackingButton",
                             "allObxResetButton", "settingsUndoButton", "exportDeviceSettingsButton"})
        QTRY_VERIFY2(!h.get<QWidget>(name)->isEnabled(), name);
    // A silent bus forgets nothing of what was on it, and names it.
    QCOMPARE(SeenBeforePxus::forPort(h.sim.slavePath()), QStringList{"01"});
    QTRY_VERIFY(h.get<QWidget>("seenBeforeNotice")->isVisible());
    QCOMPARE(h.get<QLabel>("seenBeforeNoticeText")->text(), QString("Seen here before, not found: 01"));
}

void tst_MainWindowSettingsPanel::firmwareWithoutAnswerSaysSo()
{
    MainWindowHarness h;
    QVERIFY2(h.startBus("01"), qPrintable(h.sim.errorString()));
    QVERIFY(h.sim.bus().setUnanswered("01", SimRequestKind::Request, PxuCommandNumber::FirmwareId));
    QVERIFY(h.open(h.sim.slavePath()));
    WAIT_FOR_SCAN(h, 1);
    // The settings come; the firmware's empty field would pass for a PXU without any.
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    // The wait above succeeded without any firmware, so a silent firmware request does not keep
    // the panel locked. The long limit leaves room for the request to be given up.
    QTRY_COMPARE_WITH_TIMEOUT(h.get<QLabel>("settingsFirmwareId")->text(), QString("(no answer)"), 30000);
}

void tst_MainWindowSettingsPanel::wheelNeedsFocus()
{
    MainWindowHarness h;
    h.givenDevices = true;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    auto *delay = h.get<QSpinBox>("settingsOpenDetectionDelaySpinBox");
    QVERIFY(delay->isEnabled());
    // One notch upwards (120 units), sent straight to the spin box wherever the mouse is.
    // sendEvent() returns after the event was handled, so the value can be compared at once.
    const auto turn = [delay]() {
        const QPoint at = delay->rect().center();
        QWheelEvent wheel(at, delay->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(delay, &wheel);
    };
    // A wheel turned over the pane passes a field without focus by.
    h.get<QLineEdit>("settingsNameInputField")->setFocus();
    // The last check expects before + 1, which needs a value below the box's maximum; a box at its
    // top would not move even with focus.
    const int before = delay->value();
    turn();
    QCOMPARE(delay->value(), before);
    // Clicked into, the field takes it.
    delay->setFocus();
    // Focus arrives only when the window is active, which may take a moment; turning too early
    // would repeat the case without focus.
    QTRY_VERIFY(delay->hasFocus());
    turn();
    QCOMPARE(delay->value(), before + 1);
}

// Widgets need the full QApplication this macro creates.
QTEST_MAIN(tst_MainWindowSettingsPanel)
#include "tst_MainWindowSettingsPanel.moc"
