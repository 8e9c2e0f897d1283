/*
 * Checks the path from a simulated bus through the engine to table cells and lamps. init() builds
 * everything and connects the engine's sample signal to the views, but polling begins only when a
 * test calls startBus(); from then on the test changes PXUs through sim->bus(). A change shows up
 * only after a later poll has been delivered by the event loop, so tests wait with the QTRY
 * macros, which keep that loop running. Plain comparisons follow where an earlier wait has already
 * settled the value.
 */
#include "DeviceDetailTable.h"
#include "DeviceOverviewTable.h"
#include "EngineHarness.h"
#include "IndicatorColors.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"
#include "StatusIndicators.h"
#include "ViewMarks.h"

#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Lamp = StatusIndicators::Lamp;
using Blink = StatusIndicators::Blink;

namespace {
// Milliseconds, as an upper bound for one wait. The macros return as soon as the condition holds,
// so the full time is spent only on a failure.
constexpr int LongWait = 20000;
}

// The three views wired to a real engine as the main window wires them,
// polling a simulated bus over a pty, with the repository's settings.ini
// as the tuning file. Faults are injected into the simulated PXUs and the
// tests look at what the views show.
class tst_ViewsOnEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewsShowTheBus();
    void selectionFollowsTheCheckBox();
    void silentPxuShowsDisconnected();
    void everyFaultScenarioLightsEveryLamp();

private:
    bool startBus(const QString &devices);
    QModelIndex overviewCell(const QString &hexId, int column) const;
    QString detailValue(int row) const;

    std::unique_ptr<QTemporaryDir> workDir;
    QString originalDir;
    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<EngineHarness> harness;
    // Points into the harness and owns nothing, so it is valid only as long as the harness lives.
    SerialProcessor *engine = nullptr;
    std::unique_ptr<QTableView> overviewView;
    std::unique_ptr<QTableView> detailView;
    std::unique_ptr<QLabel> serviceLed, openShortLed, earthLed, settingsLed;
    std::unique_ptr<DeviceDetailTable> detail;
    std::unique_ptr<DeviceOverviewTable> overview;
    std::unique_ptr<StatusIndicators> lamps;
};

void tst_ViewsOnEngine::init()
{
    // The working directory belongs to the whole process, so it is kept here for cleanup() to
    // restore.
    originalDir = QDir::currentPath();
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    // Sends user settings into the temporary directory, so a run neither reads nor changes those
    // of the person running it. This has to come before a QSettings object is created.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, workDir->filePath("store"));
    // The environment variable takes precedence; the path compiled in serves only when it is unset
    // or empty.
    QString sourceDir = qEnvironmentVariable("OPD_SOURCE_DIR");
    if (sourceDir.isEmpty())
        sourceDir = QStringLiteral(OPD_SOURCE_DIR_FALLBACK);
    // The copy comes before the directory change, because a relative source path still has to
    // resolve against the old directory. After the change, a relative settings.ini means the copy.
    QVERIFY(QFile::copy(sourceDir + "/settings.ini", workDir->filePath("settings.ini")));
    QVERIFY(QDir::setCurrent(workDir->path()));

    sim = std::make_unique<SimulatorFixture>();
    harness = std::make_unique<EngineHarness>(QString(), 20.0);
    engine = &harness->engine();

    overviewView = std::make_unique<QTableView>();
    overviewView->setSelectionMode(QAbstractItemView::NoSelection);
    overviewView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overviewView->resize(1000, 400);
    detailView = std::make_unique<QTableView>();
    serviceLed = std::make_unique<QLabel>();
    openShortLed = std::make_unique<QLabel>();
    earthLed = std::make_unique<QLabel>();
    settingsLed = std::make_unique<QLabel>();

    // Creation order and connections as in the main window.
    detail = std::make_unique<DeviceDetailTable>(detailView.get());
    // Qt calls slots in the order they were connected, so the detail table receives each sample
    // before the overview does.
    connect(engine, &SerialProcessor::generalInformationUpdated, detail.get(), &DeviceDetailTable::processData);
    overview = std::make_unique<DeviceOverviewTable>(overviewView.get());
    // Passing the detail table as context ends the connection when that table is destroyed, so the
    // lambda cannot run on a dead one.
    connect(overview.get(), &DeviceOverviewTable::selectedPXUChanged, detail.get(),
            [this](QString hexId) { detail->setSelectedDevice(hexId); });
    connect(engine, &SerialProcessor::generalInformationUpdated, overview.get(), &DeviceOverviewTable::processData);
    lamps = std::make_unique<StatusIndicators>(serviceLed.get(), openShortLed.get(), earthLed.get(), settingsLed.get());
    connect(engine, &SerialProcessor::generalInformationUpdated, lamps.get(), &StatusIndicators::processData);
}

void tst_ViewsOnEngine::cleanup()
{
    // The engine goes first, so no sample can reach a view that is being taken down. Lamps and
    // tables go before the widgets they were given, and the simulator goes last, so the port
    // exists for as long as the engine does.
    harness.reset();
    engine = nullptr;
    lamps.reset();
    overview.reset();
    detail.reset();
    overviewView.reset();
    detailView.reset();
    sim.reset();
    // The temporary directory is removed only when the next init() replaces it or the test object
    // ends, by which time the process has left it.
    QDir::setCurrent(originalDir);
}

bool tst_ViewsOnEngine::startBus(const QString &devices)
{
    if (!sim->start(devices))
        return false;
    // The port path is known only once the simulator runs, and the engine must have it before it
    // starts. If the simulator fails, the engine is never started.
    harness->owner().usePort(sim->slavePath());
    harness->start();
    return true;
}

QModelIndex tst_ViewsOnEngine::overviewCell(const QString &hexId, int column) const
{
    // Rows move as PXUs arrive and are sorted, so a cell is looked up by address each time and the
    // index is not kept. An unknown address gives an invalid index whose data is empty: a wait for
    // a text simply goes on, but a check that a role is absent would pass, so tests make sure the
    // row exists first.
    const QAbstractItemModel *model = overviewView->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, DeviceOverviewTable::IdColumn).data().toString() == hexId)
            return model->index(row, column);
    return QModelIndex();
}

QString tst_ViewsOnEngine::detailValue(int row) const
{
    return detailView->model()->index(row, 1).data().toString();
}

void tst_ViewsOnEngine::viewsShowTheBus()
{
    // The spy is set up before the bus starts, because the first selection is made when the first
    // sample arrives.
    QSignalSpy selected(overview.get(), &DeviceOverviewTable::selectedPXUChanged);
    QVERIFY2(startBus("01,05,1A,20"), qPrintable(sim->errorString()));
    // Polling has already begun, so a PXU may be reported healthy before these changes show; the
    // checks below wait for the final texts.
    sim->bus().setState("05", 30);              // Service mode
    sim->bus().setLoopCondition("1A", 1, 0, 0); // loop open now
    sim->bus().setPortShort("20", 2, -1);       // primary port Short(memory)
    sim->bus().setEarthCondition("20", 0, 2);   // earth leakage latched

    QTRY_COMPARE_WITH_TIMEOUT(overviewView->model()->rowCount(), 4, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(overviewCell("1A", 3).data().toString(), QStringLiteral("Fault"), LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(overviewCell("05", 3).data().toString(), QStringLiteral("Service mode"), LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(overviewCell("20", 5).data().toString(), QStringLiteral("Short(memory)"), LongWait);

    // Sorted by address text; the first PXU reported is the checked one.
    QStringList ids;
    for (int row = 0; row < 4; ++row)
        ids << overviewView->model()->index(row, 1).data().toString();
    QCOMPARE(ids, (QStringList{"01", "05", "1A", "20"}));
    // Four PXUs reported but only one was selected, so later arrivals do not take the selection
    // over. Which one came first is read from the signal and not assumed.
    QCOMPARE(selected.count(), 1);
    const QString first = selected.first().first().toString();
    QCOMPARE(overviewCell(first, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Colours from the shipped rules.
    const auto colourOf = [this](const QString &id, int column) {
        // A cell without a brush converts to a default one, whose colour is black, so an
        // uncoloured cell matches none of the colours expected here.
        return qvariant_cast<QBrush>(overviewCell(id, column).data(Qt::BackgroundRole)).color();
    };
    QCOMPARE(overviewCell("1A", 4).data().toString(), QStringLiteral("Open"));
    QCOMPARE(colourOf("1A", 3), QColor("orangered"));
    QCOMPARE(colourOf("1A", 4), QColor("orangered"));
    QCOMPARE(colourOf("05", 3), QColor("lightskyblue"));
    QCOMPARE(colourOf("20", 5), QColor("orangered"));
    QCOMPARE(colourOf("20", 6), QColor("orangered"));
    // A PXU without a fault has no background at all, not a white one.
    QCOMPARE(overviewCell("01", 3).data(Qt::BackgroundRole).isValid(), false);

    // Lamps: service mode, a live loop fault (fast) and a latched earth one.
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::ServiceMode), Blink::Fast, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::OpenShort), Blink::Fast, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::EarthFault), Blink::Slow, LongWait);
    QCOMPARE(lamps->blinkOf(Lamp::Settings), Blink::Off);
    // The lamp blinks, so it is blue only part of the time; the wait retries until it meets a lit
    // phase.
    QTRY_COMPARE_WITH_TIMEOUT(serviceLed->pixmap(Qt::ReturnByValue).toImage().pixelColor(8, 8), INDICATOR_BLUE,
                              LongWait);

    // The detail table shows the selected PXU.
    QTRY_COMPARE_WITH_TIMEOUT(detailValue(0), first, LongWait);
    // Both sides are read again on each retry, so the two tables may be updated at different
    // moments and still come to agree.
    QTRY_COMPARE_WITH_TIMEOUT(detailValue(2), overviewCell(first, 3).data().toString(), LongWait);

    // A cleared fault clears its lamp and its colours.
    sim->bus().setLoopCondition("1A", 0, 0, 0);
    sim->bus().setState("05", 10);
    QTRY_COMPARE_WITH_TIMEOUT(overviewCell("1A", 4).data().toString(), QStringLiteral("Ok"), LongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!overviewCell("1A", 3).data(Qt::BackgroundRole).isValid(), LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::ServiceMode), Blink::Off, LongWait);
    // 20's latched port short is no loop condition: the lamp goes dark.
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::OpenShort), Blink::Off, LongWait);
}

void tst_ViewsOnEngine::selectionFollowsTheCheckBox()
{
    QSignalSpy firstSelected(overview.get(), &DeviceOverviewTable::selectedPXUChanged);
    QVERIFY2(startBus("01,05,1A"), qPrintable(sim->errorString()));
    overviewView->show();
    // The click below is aimed at a position on screen, so the view has to be shown and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(overviewView.get()));
    QTRY_COMPARE_WITH_TIMEOUT(overviewView->model()->rowCount(), 3, LongWait);
    QCOMPARE(firstSelected.count(), 1);
    const QString first = firstSelected.first().first().toString();
    QTRY_COMPARE_WITH_TIMEOUT(detailValue(0), first, LongWait);
    // Pick a PXU other than the first one and other than 05.
    const QString other = first == QStringLiteral("1A") ? QStringLiteral("01") : QStringLiteral("1A");

    // A new spy starts from zero, so the count below covers the click alone and not the automatic
    // first selection.
    QSignalSpy selected(overview.get(), &DeviceOverviewTable::selectedPXUChanged);
    const QModelIndex box = overviewCell(other, 0);
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view around it.
    QTest::mouseClick(overviewView->viewport(), Qt::LeftButton, Qt::NoModifier, overviewView->visualRect(box).center());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), other);
    QTRY_COMPARE_WITH_TIMEOUT(detailValue(0), other, LongWait);
    // Only one box may be checked at a time, so the earlier choice must have been cleared.
    QCOMPARE(overviewCell(first, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Later samples of other PXUs do not disturb the detail table.
    sim->bus().setState("05", 30);
    // Once 05 shows its new mode, a later sample has certainly gone through the views, so the
    // detail table can be compared without another wait.
    QTRY_COMPARE_WITH_TIMEOUT(overviewCell("05", 3).data().toString(), QStringLiteral("Service mode"), LongWait);
    QCOMPARE(detailValue(0), other);
    QCOMPARE(detailValue(2), overviewCell(other, 3).data().toString());
}

void tst_ViewsOnEngine::silentPxuShowsDisconnected()
{
    QVERIFY2(startBus("01,05"), qPrintable(sim->errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(overviewView->model()->rowCount(), 2, LongWait);
    // The row can exist before the name has been read. Without this wait, the comparison below
    // could match one empty text with another.
    QTRY_VERIFY_WITH_TIMEOUT(!overviewCell("05", 2).data().toString().isEmpty(), LongWait);
    const QString name = overviewCell("05", 2).data().toString();
    const QString volts = overviewCell("05", DeviceOverviewTable::VpriColumn).data().toString();
    sim->bus().setPresent("05", false);
    // Silence keeps the name and what the PXU sent last, greyed, and says since when.
    QTRY_VERIFY_WITH_TIMEOUT(overviewCell("05", 3).data().toString().startsWith("Disconnected since "), LongWait);
    QCOMPARE(overviewView->model()->rowCount(), 2);
    QCOMPARE(qvariant_cast<QBrush>(overviewCell("05", 3).data(Qt::BackgroundRole)).color(), ViewMarks::oldBackground());
    QCOMPARE(overviewCell("05", 2).data().toString(), name);
    QCOMPARE(overviewCell("05", DeviceOverviewTable::VpriColumn).data().toString(), volts);
    // The mark is on the name cell too, so the whole row reads as old and not just the mode.
    QVERIFY(qvariant_cast<QFont>(overviewCell("05", 2).data(Qt::FontRole)).italic());
    QVERIFY(overviewCell("05", 2).data(Qt::ToolTipRole).toString().startsWith("No reply since "));
    // The engine said which samples were stand-ins: only 05's, only after it went silent.
    bool standInSeen = false;
    for (const EngineHarness::Rows &r : harness->rows) {
        // An unanswered sample is allowed for 05 only. This would also hold if there were none,
        // which is why the flag must have been set by the end of the loop.
        QVERIFY(r.answered || r.hexId == "05");
        standInSeen = standInSeen || !r.answered;
    }
    QVERIFY(standInSeen);

    sim->bus().setPresent("05", true);
    // An answer must replace the text by itself and take the grey background with it, without the
    // row being rebuilt by the test.
    QTRY_VERIFY_WITH_TIMEOUT(!overviewCell("05", 3).data().toString().startsWith("Disconnected"), LongWait);
    QVERIFY(!overviewCell("05", 3).data(Qt::BackgroundRole).isValid());
}

void tst_ViewsOnEngine::everyFaultScenarioLightsEveryLamp()
{
    QVERIFY2(startBus("faults.json"), qPrintable(sim->errorString()));
    // PXUs may still be arriving, so this is a lower bound and not an exact count.
    QTRY_VERIFY_WITH_TIMEOUT(overviewView->model()->rowCount() >= 14, LongWait);
    QTRY_VERIFY_WITH_TIMEOUT(overviewCell("0A", 3).data().toString() == QStringLiteral("Check Settings"), LongWait);
    // The scenario mixes many conditions on one bus. Each lamp must end at Fast, so a latched
    // condition on one PXU must not hold back a live one on another.
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::Settings), Blink::Fast, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::ServiceMode), Blink::Fast, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::OpenShort), Blink::Fast, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(lamps->blinkOf(Lamp::EarthFault), Blink::Fast, LongWait);
}

QTEST_MAIN(tst_ViewsOnEngine)
#include "tst_ViewsOnEngine.moc"
