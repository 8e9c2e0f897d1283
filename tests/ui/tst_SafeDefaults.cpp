#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"

#include <QGroupBox>
#include <QPushButton>

// Every question that writes to PXUs or throws away what is on screen
// defaults to the answer that leaves things as they are: Enter, or a key
// pressed by mistake, never resets, writes or starts a run. The questions:
// the three all-PXU actions, the tracking window's factory reset and its
// choice of mode (here), and the offer to store a tracking run's count
// (tst_ObxTrackingRun::commandsAndFocus, after a whole run).
class tst_SafeDefaults : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void questionDefaultsToTheSafeAnswer_data();
    void questionDefaultsToTheSafeAnswer();
};

void tst_SafeDefaults::questionDefaultsToTheSafeAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("defaults");
    const QStringList broadcast = {QStringLiteral("All PXU's")};
    const QStringList no = {QStringLiteral("No")};
    QTest::newRow("OBX reset of all") << "allObxResetButton" << no << broadcast << no;
    QTest::newRow("PXU reset of all") << "allPxuResetButton" << no << broadcast << no;
    QTest::newRow("service mode for all") << "allServiceModeButton" << no << broadcast << no;
    QTest::newRow("tracking: factory reset, then the mode")
        << "obxTrackingButton" << QStringList{"Yes", "Cancel"} << QStringList{"Attention", "Attention"}
        << QStringList{"No", "Cancel"};
}

void tst_SafeDefaults::questionDefaultsToTheSafeAnswer()
{
    QFETCH(QString, button);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, defaults);

    MainWindowHarness h;
    QVERIFY2(h.start(QStringLiteral("01,05")), qPrintable(h.sim.errorString()));
    WAIT_FOR_SCAN(h, 2);
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QGroupBox>("actionBox")->isEnabled(), 10000);

    dialogs->answer(answers);
    h.get<QPushButton>(qPrintable(button))->click();
    QTRY_VERIFY2_WITH_TIMEOUT(dialogs->allAnswered(), qPrintable(dialogs->pending()), 15000);
    const QList<ModalDialogGuard::Seen> &seen = dialogs->seen();
    QCOMPARE(seen.size(), defaults.size());
    for (int i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen.at(i).title, titles.at(i));
        QVERIFY2(seen.at(i).defaultButton == defaults.at(i),
                 qPrintable(QStringLiteral("\"%1\": default \"%2\"").arg(seen.at(i).text, seen.at(i).defaultButton)));
    }
    if (button != QLatin1String("obxTrackingButton"))
        return;
    // The reset says what it changes; the choice says what each mode does.
    for (const char *changed : {"flags", "open detection delay", "audio mute", "number of OBX's"})
        QVERIFY2(seen.at(0).informativeText.contains(QLatin1String(changed)), qPrintable(seen.at(0).informativeText));
    for (const char *mode : {"Commissioning:", "Fault Finding:"})
        QVERIFY2(seen.at(1).informativeText.contains(QLatin1String(mode)), qPrintable(seen.at(1).informativeText));
}

QTEST_MAIN(tst_SafeDefaults)
#include "tst_SafeDefaults.moc"
