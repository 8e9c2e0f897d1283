#include "MainWindowHarness.h"
#include "ModalDialogGuard.h"

#include "Constants.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

// The settings panel holds only what the selected PXU sent, and Save says
// what the PXU made of a write.
class tst_MainWindowSettingsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelFollowsSelection();
    void saveReportsTheAnswer_data();
    void saveReportsTheAnswer();
    void staleFieldsAreNotSaved();
    void latin1NameEndToEnd();

private:
    static bool panelHolds(MainWindowHarness &h, const QString &name)
    {
        return h.get<QPushButton>("settingsSaveButton")->isEnabled()
            && h.get<QLineEdit>("settingsNameInputField")->text() == name;
    }
    static void select(MainWindowHarness &h, const QString &id);
    static QString overviewName(MainWindowHarness &h, const QString &id);

    QTemporaryDir settingsDir;
    ModalDialogGuard *dialogs = nullptr;
};

void tst_MainWindowSettingsPanel::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QVERIFY(settingsDir.isValid());
    MainWindowHarness::isolateSettings(settingsDir);
}

void tst_MainWindowSettingsPanel::init()
{
    dialogs = new ModalDialogGuard(this);
}

void tst_MainWindowSettingsPanel::cleanup()
{
    delete dialogs;
    dialogs = nullptr;
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).clear();
}

void tst_MainWindowSettingsPanel::select(MainWindowHarness &h, const QString &id)
{
    auto *view = h.get<QTableView>("deviceOverviewTableView");
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (model->index(row, 1).data().toString() == id) {
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            return;
        }
    }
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
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_VERIFY(!h.selectedPxu().isEmpty());
    const QString first = h.selectedPxu();
    const QString other = first == "01" ? "05" : "01";
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU " + first), 10000);

    // The switch shows a panel that is locked until the other PXU's own
    // settings are in, never the first one's values as its own.
    select(h, other);
    QTRY_COMPARE(h.selectedPxu(), other);
    QVERIFY(!h.get<QPushButton>("settingsSaveButton")->isEnabled());
    QVERIFY(!h.get<QLineEdit>("settingsNameInputField")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU " + other), 15000);
    QVERIFY(h.get<QLineEdit>("settingsNameInputField")->isEnabled());
}

void tst_MainWindowSettingsPanel::saveReportsTheAnswer_data()
{
    QTest::addColumn<int>("ackCode");       // -1: the end of the write goes unanswered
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
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);
    if (ackCode < 0)
        QVERIFY(h.sim.bus().setUnanswered("01", SimRequestKind::Execute, 6));
    else
        QVERIFY(h.sim.bus().setWriteAckCode("01", ackCode));

    h.get<QLineEdit>("settingsNameInputField")->setText("Hall B");
    h.get<QPushButton>("settingsSaveButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.window->statusBar()->currentMessage().startsWith(message), 15000);
    // Read again afterwards: the panel shows what the PXU holds, and a
    // write that was not stored says what that is.
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QPushButton>("settingsSaveButton")->isEnabled(), 15000);
    const QString held = QString::fromLatin1(h.sim.device("01").settings.name);
    QCOMPARE(h.get<QLineEdit>("settingsNameInputField")->text(), held);
    if (ackCode != 0) {
        const QString report = held == "Hall B" ? QString("It holds the values sent all the same.")
                                                : QString("It now holds: Name: \"%1\".").arg(held);
        QTRY_COMPARE_WITH_TIMEOUT(h.window->statusBar()->currentMessage(), message + ' ' + report, 15000);
    }
}

void tst_MainWindowSettingsPanel::staleFieldsAreNotSaved()
{
    MainWindowHarness h;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);

    // Its settings are asked for again and never come: whatever the fields
    // hold is not known to be 01's, so Save writes nothing.
    QVERIFY(h.sim.bus().setUnanswered("01", SimRequestKind::Execute, 4));
    h.get<QPushButton>("settingsUndoButton")->click();
    QVERIFY(!h.get<QPushButton>("settingsSaveButton")->isEnabled());
    h.sim.clearLog();
    QVERIFY(QMetaObject::invokeMethod(h.window.get(), "on_settingsSaveButton_clicked"));
    QVERIFY(h.window->statusBar()->currentMessage().startsWith("Save refused: the fields do not hold settings read from PXU 01."));
    QVERIFY(!h.sim.waitForRequest("01", SimRequestKind::Change, -1, 1500));
}

void tst_MainWindowSettingsPanel::latin1NameEndToEnd()
{
    const QString name = QString::fromUtf8("Zürich Hbf");
    MainWindowHarness h;
    QVERIFY2(h.start("01"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, "PXU 01"), 10000);

    h.get<QLineEdit>("settingsNameInputField")->setText(name);
    h.get<QPushButton>("settingsSaveButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.window->statusBar()->currentMessage(), QString("Settings written to PXU 01."), 15000);
    QCOMPARE(h.sim.device("01").settings.name, QByteArray("Z\xfc" "rich Hbf"));
    // Read back by the panel and the overview table alike.
    QTRY_VERIFY_WITH_TIMEOUT(panelHolds(h, name), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(overviewName(h, "01"), name, 15000);
}

QTEST_MAIN(tst_MainWindowSettingsPanel)
#include "tst_MainWindowSettingsPanel.moc"
