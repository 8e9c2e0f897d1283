// Whole tracking runs: the real engine in its own thread talks through a
// QSerialPort to the simulated bus, whose loop model starts the OBXs one by
// one after the PXU reset that follows the factory reset. Device clock,
// tracking timers and engine intervals all run on one compressed time scale.

#include "Constants.h"
#include "EngineHarness.h"
#include "ModalDialogGuard.h"

#include "ObxTracking.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"
#include "TrackingTimeScale.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Device seconds per real second, and the divisor of every tracking and
// engine interval: the whole system runs this much faster than real time.
constexpr double TIME_SCALE = 12.0;
// The wire is paced (unpaced, the engine would outrun any window), at a
// rate that gives the counter as many samples per device second as 9600
// baud gives in real time, while the window keeps up even on a loaded
// machine.
constexpr int BAUD = 115200;
const QString TRACKED = QStringLiteral("01");
const QString OTHER = QStringLiteral("05");

const QStringList COMMISSIONING{"Yes", "Commissioning"};
const QStringList FAULT_FINDING{"Yes", "Fault Finding", "Ok"};

// One tracked PXU with the given loop, and a second PXU that must not be
// polled while the window has the engine's focus.
QByteArray scenario(int obx, const QString &faultKind, int position)
{
    QString faults;
    if (!faultKind.isEmpty())
        faults = QString(R"(, "faults": [ { "kind": "%1", "position": %2 } ])").arg(faultKind).arg(position);
    return QString(R"({ "seed": 3, "timeScale": %1, "bus": { "pacing": true, "baud": %4 }, "devices": [
        { "address": "01", "name": "Tracked", "loop": { "obx": %2%3 } },
        { "address": "05", "name": "Neighbour", "loop": { "obx": 4 } } ] })")
        .arg(TIME_SCALE)
        .arg(obx)
        .arg(faults)
        .arg(BAUD)
        .toUtf8();
}

bool isAction(const SimRequestRecord &r, const QString &address, SimRequestKind kind, int number,
              const QByteArray &data)
{
    return r.request.address == address && r.request.is(kind, number) && r.request.data == data;
}

} // namespace

class tst_ObxTrackingRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsAndFocus();
    void storesTheCountWhenAsked();
    void result_data();
    void result();
    void leakage_data();
    void leakage();

private:
    bool startBus(const QByteArray &json);
    void openWindow(const QStringList &answers);
    int count(const char *label) const;
    QString text(const char *label) const;
    bool runEnded() const;

    QTemporaryDir settingsDir;
    QWidget parentWidget;
    SimulatorFixture *sim = nullptr;
    EngineHarness *harness = nullptr;
    SerialProcessor *engine = nullptr;
    ObxTracking *window = nullptr;
    ModalDialogGuard *answerer = nullptr;
};

void tst_ObxTrackingRun::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    parentWidget.setGeometry(50, 50, 1200, 1000);
}

void tst_ObxTrackingRun::init()
{
    sim = new SimulatorFixture;
    sim->keepScenarioPacing();
    answerer = new ModalDialogGuard(this);
    // Alarms and leakage reports are acknowledged as they come; the offer
    // to store the count is declined unless a test answers it.
    answerer->expect("Attention", QRegularExpression(".*"), "Ok", ModalDialogGuard::AnyNumber);
    answerer->expect("Information", QRegularExpression("OBXs were counted"), "No", ModalDialogGuard::AnyNumber);
}

void tst_ObxTrackingRun::cleanup()
{
    delete window;
    window = nullptr;
    if (harness)
        QVERIFY(harness->stop(10000));
    delete harness;
    harness = nullptr;
    engine = nullptr;
    delete sim;
    sim = nullptr;
    delete answerer;
    answerer = nullptr;
}

bool tst_ObxTrackingRun::startBus(const QByteArray &json)
{
    if (!sim->startJson(json)) {
        qWarning() << sim->errorString();
        return false;
    }
    harness = new EngineHarness(sim->slavePath(), TIME_SCALE);
    engine = &harness->engine();
    // No test here checks the scan: the engine polls the two PXUs at once.
    engine->setInitialDevices(sim->bus().addresses());
    harness->start();
    // The window's focus is accepted only once the engine has listed the device.
    return QTest::qWaitFor([this] { return engine->deviceList() == QStringList{TRACKED, OTHER}; }, 30000);
}

void tst_ObxTrackingRun::openWindow(const QStringList &answers)
{
    answerer->answer(answers);
    window = new ObxTracking(TRACKED, engine, TrackingTimeScale(TIME_SCALE), &parentWidget);
}

int tst_ObxTrackingRun::count(const char *label) const
{
    return text(label).toInt();
}

QString tst_ObxTrackingRun::text(const char *label) const
{
    return window->findChild<QLabel *>(label)->text();
}

bool tst_ObxTrackingRun::runEnded() const
{
    return text("countingStatusBar").startsWith("Total OBX Count:");
}

void tst_ObxTrackingRun::commandsAndFocus()
{
    QVERIFY(startBus(scenario(4, QString(), 0)));
    openWindow(COMMISSIONING);
    QTRY_VERIFY_WITH_TIMEOUT(runEnded(), 60000);
    QCOMPARE(text("countingStatusBar"), QString("Total OBX Count: 4  |||  Loop is connected"));
    // Two start dialogs, two side alarms, then the offer to store the count.
    QTRY_VERIFY_WITH_TIMEOUT(answerer->seenTexts().size() == 5, 60000);
    QCOMPARE(answerer->seenTexts().first(),
             QString("Attention|This action will start a factory reset of PXU 01 (Tracked). \n"
                     "Are you sure you want to do this?"));
    QCOMPARE(answerer->seenTexts().last(),
             QString("Information|4 OBXs were counted. Store this number in the settings of PXU 01 (Tracked)?"));
    // Storing writes to the PXU: Enter alone declines (tst_SafeDefaults has the others).
    QCOMPARE(answerer->seen().last().defaultButton, QString("No"));
    window->close();

    auto isTrackingCommand = [](const SimRequestRecord &r) {
        return r.request.address == TRACKED
               && (r.request.is(SimRequestKind::Execute, 0) || r.request.is(SimRequestKind::Change, 22));
    };
    QVERIFY(sim->waitForRequest(
        [](const SimRequestRecord &r) { return isAction(r, TRACKED, SimRequestKind::Change, 22, "00"); }));
    // Each command once, in this order (a command repeated after a missing
    // answer would show twice).
    QList<QByteArray> sent;
    QList<quint64> at;
    for (const SimRequestRecord &r : sim->requestsMatching(isTrackingCommand)) {
        sent << QByteArray::number(r.request.number) + ":" + r.request.data;
        at << r.sequence;
    }
    QCOMPARE(sent, (QList<QByteArray>{"0:02", "0:01", "22:01", "22:00"}));
    QVERIFY(!sim->device(TRACKED).settings.mute);
    // The offer was declined: no OBX count was written.
    QVERIFY(sim->requestsMatching([](const SimRequestRecord &r) {
                   return r.request.is(SimRequestKind::Change, 3) || r.request.is(SimRequestKind::Execute, 6);
               })
                .isEmpty());
    QCOMPARE(sim->device(TRACKED).settings.obxCount, quint16(0));

    // From the factory reset to the mute-off only the tracked PXU is polled;
    // after closing, the neighbour is polled again.
    const quint64 first = at.first();
    const quint64 last = at.last();
    QCOMPARE(sim->requestsMatching([&](const SimRequestRecord &r) {
                    return r.request.address == OTHER && r.sequence > first && r.sequence < last;
                })
                 .size(),
             0);
    QVERIFY(sim->waitForRequest([&](const SimRequestRecord &r) {
        return r.request.address == OTHER && r.request.is(SimRequestKind::Execute, 3) && r.sequence > last;
    }));
}

void tst_ObxTrackingRun::storesTheCountWhenAsked()
{
    QVERIFY(startBus(scenario(5, QString(), 0)));
    openWindow(COMMISSIONING + QStringList{"Yes"});
    answerer->expect("Information", QRegularExpression("is stored in the settings"), "Ok");
    QTRY_VERIFY_WITH_TIMEOUT(runEnded(), 60000);
    const int counted = count("primaryObxsCountedNumber") + count("secondaryObxsCountedNumber");
    QVERIFY(counted > 0);
    QTRY_VERIFY_WITH_TIMEOUT(answerer->allAnswered(), 10000);
    QCOMPARE(answerer->seenTexts().last(), QString("Information|The OBX count %1 is stored in the settings of "
                                                   "PXU 01 (Tracked).")
                                               .arg(counted));
    QCOMPARE(sim->device(TRACKED).settings.obxCount, quint16(counted));
    // The result line keeps the run's result, the outcome below it.
    QCOMPARE(text("countingStatusBar"), QString("Total OBX Count: %1  |||  Loop is connected\n"
                                                "The OBX count %1 is stored in the settings of PXU 01 (Tracked).")
                                            .arg(counted));

    // The run's own change (mute on), then only the OBX count and the end-of-write.
    QList<QByteArray> writes;
    for (const SimRequestRecord &r : sim->requestsMatching([](const SimRequestRecord &r) {
             return r.request.address == TRACKED
                    && (r.request.kind == SimRequestKind::Change || r.request.is(SimRequestKind::Execute, 6));
         })) {
        writes << (r.request.kind == SimRequestKind::Change ? "c" : "x") + QByteArray::number(r.request.number) + ":"
                      + r.request.data;
    }
    const QByteArray count = QByteArray::number(counted, 16).rightJustified(2, '0') + "00";
    QCOMPARE(writes, (QList<QByteArray>{"c22:01", "c3:" + count, "x6:"}));
}

void tst_ObxTrackingRun::result_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("obx");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("primaryNear");   // where the primary side should end, give or take one
    QTest::addColumn<int>("secondaryNear"); // -1: the secondary side is not reported

    QTest::newRow("healthy loop counts every OBX")
        << COMMISSIONING << 9 << "" << 0 << "Total OBX Count: 9  |||  Loop is connected" << -1 << -1;
    QTest::newRow("short behind OBX 3 of 7")
        << COMMISSIONING << 7 << "short" << 3 << "  |||  Both sides short detected" << 3 << 4;
    QTest::newRow("open behind OBX 3 of 7")
        << COMMISSIONING << 7 << "open" << 3 << "  |||  Both sides open detected" << 3 << 4;
    QTest::newRow("fault finding, open behind OBX 2 of 6")
        << FAULT_FINDING << 6 << "open" << 2 << "  |||  Primary side open detected" << 2 << -1;
}

void tst_ObxTrackingRun::result()
{
    QFETCH(QStringList, answers);
    QFETCH(int, obx);
    QFETCH(QString, fault);
    QFETCH(int, position);
    QFETCH(QString, result);
    QFETCH(int, primaryNear);
    QFETCH(int, secondaryNear);

    QVERIFY(startBus(scenario(obx, fault, position)));
    if (answers == FAULT_FINDING)
        QVERIFY(sim->bus().setSecondaryPortConnected(TRACKED, false));
    openWindow(answers);
    // What a site report will list of the run.
    QList<TrackingRun> runs;
    connect(window, &ObxTracking::runFinished, this, [&runs](const TrackingRun &run) { runs << run; });
    QTRY_VERIFY_WITH_TIMEOUT(runEnded(), 90000);

    const QString line = text("countingStatusBar");
    qInfo("%s (primary %s, secondary %s)", qPrintable(line), qPrintable(text("primaryObxsCountedNumber")),
          qPrintable(text("secondaryObxsCountedNumber")));
    QVERIFY2(line.endsWith(result), qPrintable(line));
    const int primary = count("primaryObxsCountedNumber");
    const int secondary = count("secondaryObxsCountedNumber");
    QVERIFY2(line.startsWith(QString("Total OBX Count: %1  |||  ").arg(primary + secondary)), qPrintable(line));
    if (primaryNear >= 0)
        QVERIFY2(qAbs(primary - primaryNear) <= 1, qPrintable(QString::number(primary)));
    if (secondaryNear >= 0)
        QVERIFY2(qAbs(secondary - secondaryNear) <= 1, qPrintable(QString::number(secondary)));
    else if (answers == FAULT_FINDING)
        QCOMPARE(secondary, 0);
    QVERIFY(!window->findChild<QPushButton *>("startButton")->isChecked());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().hexId, QString(TRACKED));
    QCOMPARE(runs.first().commissioning, answers == COMMISSIONING);
    QCOMPARE(runs.first().primaryCount, primary);
    QCOMPARE(runs.first().secondaryCount, secondary);
    QCOMPARE(runs.first().totalCount, primary + secondary);
    QCOMPARE(runs.first().resultText, line.section(QStringLiteral("  |||  "), 1));
    QVERIFY(runs.first().finishedAt.isValid());
}

void tst_ObxTrackingRun::leakage_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<int>("near"); // the reported OBX, give or take one

    // Earth leakage is located with the secondary port disconnected: the
    // primary chain walks the whole loop up to it.
    QTest::newRow("earth leakage behind OBX 3, fault finding")
        << FAULT_FINDING << "earthLeakage" << 3 << "primaryObxsCountedEarthStatus"
        << "Earth Leakage Detected: approximately at OBX: " << 4;
    // A loop DC leakage near the secondary port is reached from there first.
    QTest::newRow("loop dc leakage behind OBX 8 of 10")
        << COMMISSIONING << "dcLeakage" << 8 << "secondaryObxsCountedLoopLeakageStatus"
        << "Loop DC Leakage Detected: approximately at OBX: " << 3;
}

void tst_ObxTrackingRun::leakage()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, fault);
    QFETCH(int, position);
    QFETCH(QString, labelName);
    QFETCH(QString, labelText);
    QFETCH(int, near);

    QVERIFY(startBus(scenario(10, fault, position)));
    if (answers == FAULT_FINDING)
        QVERIFY(sim->bus().setSecondaryPortConnected(TRACKED, false));
    openWindow(answers);
    QTRY_VERIFY_WITH_TIMEOUT(answerer->allAnswered(), 60000);
    auto *label = window->findChild<QLabel *>(labelName);
    QTRY_VERIFY_WITH_TIMEOUT(!label->isHidden(), 60000);
    QVERIFY2(label->text().startsWith(labelText), qPrintable(label->text()));
    const int reported = label->text().mid(labelText.size()).toInt();
    QVERIFY2(qAbs(reported - near) <= 1, qPrintable(label->text()));
    // One report box, with the same position in its text.
    auto reports = [this] {
        QStringList found;
        for (const QString &box : answerer->seenTexts()) {
            if (box.contains("Leakage Detected!"))
                found << box;
        }
        return found;
    };
    QTRY_COMPARE(reports().size(), 1);
    QVERIFY2(reports().first().contains(QString("approximately at OBX: %1").arg(reported)),
             qPrintable(reports().first()));
}

QTEST_MAIN(tst_ObxTrackingRun)
#include "tst_ObxTrackingRun.moc"
