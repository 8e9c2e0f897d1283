// The main window's tracking button on a simulated bus: it opens the
// tracking window for the selected PXU, and a second click replaces it.

#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"
#include "ObxTracking.h"

#include <QGroupBox>
#include <QPointer>
#include <QtTest>

class tst_MainWindowTracking : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void buttonOpensAndReplacesWindow();
};

void tst_MainWindowTracking::buttonOpensAndReplacesWindow()
{
    MainWindowHarness h;
    // The window takes its intervals' divisor from the main window's creator.
    h.environment.trackingTimeScale = 40.0;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QGroupBox>("actionBox")->isEnabled() && !h.selectedPxu().isEmpty(), 10000);
    const QString selected = h.selectedPxu();

    dialogs->answer({"No"});
    h.get<QPushButton>("obxTrackingButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs->allAnswered(), 60000);
    QList<ObxTracking *> windows = h.window->findChildren<ObxTracking *>();
    QCOMPARE(windows.size(), 1);
    QPointer<ObxTracking> first = windows.first();
    QCOMPARE(first->hexId(), selected);
    QCOMPARE(first->timeScale().divisor(), 40.0);
    // The question names the PXU, by its ID and its name.
    const QString name = h.sim.device(selected).settings.name;
    QVERIFY(!name.isEmpty());
    QCOMPARE(dialogs->seenTexts().value(0), QString("Attention|This action will start a factory reset of PXU %1 (%2). "
                                                    "\nAre you sure you want to do this?")
                                                .arg(selected, name));

    // "No" closes the window, and closing sends Audio Mute off to that PXU.
    QTRY_VERIFY(!first->isVisible());
    QVERIFY(h.sim.waitForRequest([&](const SimRequestRecord &r) {
        return r.request.address == selected && r.request.is(SimRequestKind::Change, 22) && r.request.data == "00";
    }));

    dialogs->answer({"No"});
    h.get<QPushButton>("obxTrackingButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs->allAnswered(), 60000);
    QVERIFY(first.isNull());
    windows = h.window->findChildren<ObxTracking *>();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->hexId(), selected);
    QTRY_VERIFY(!windows.first()->isVisible());
}

QTEST_MAIN(tst_MainWindowTracking)
#include "tst_MainWindowTracking.moc"
