#pragma once

#include "CommandLineOptions.h"
#include "MainWindow.h"
#include "NamedChild.h"
#include "SimulatorFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

// A main window on a simulated bus, as a user would have it: the window opens
// the fixture's pty through --port and scans at once. Engine intervals run
// on a test time scale so a full scan takes a moment.
class MainWindowHarness
{
public:
    // The settings isolation and dialog guard every window test needs come
    // from MainWindowTestCase.

    // Bound for a wait on something the window must do (a scan ending, a
    // restarted engine's first frame): generous, because a loaded machine
    // may be many times slower; a wait that holds returns at once.
    static constexpr int EventWait = 120000;

    // Probe and command time-out 25 ms, poll time-out 150 ms (the engine's
    // floors under a test scale): a scan of the 254 addresses takes about
    // six seconds.
    static constexpr double TimeScale = 15;
    // A little answer delay keeps the poll rate near a real bus's: at pty
    // speed the window would get thousands of samples a second.
    static constexpr int LatencyMs = 2;

    // devices: a scenario as SimulatorFixture::start takes it.
    bool start(const QString &devices) { return startBus(devices) && open(sim.slavePath()); }

    // Only the bus, so a test can prepare its devices before the window opens it.
    bool startBus(const QString &devices)
    {
        if (!sim.start(devices))
            return false;
        sim.bus().setLatencyMs(LatencyMs);
        return true;
    }

    // Set before open() by a test that does not check the scan: the
    // window's first run polls the simulated PXUs at once instead of
    // scanning 254 addresses for them. A restart or reload still scans.
    bool givenDevices = false;

    bool open(const QString &port)
    {
        if (givenDevices)
            environment.initialDevices = sim.bus().addresses();
        CommandLineOptions options;
        if (!options.parse({QStringLiteral("app"), QStringLiteral("--port"), port}))
            return false;
        window = std::make_unique<MainWindow>(options, environment);
        window->show();
        return true;
    }

    // A window on the port stored in the per-user settings, as at a normal launch.
    void openStored()
    {
        if (givenDevices)
            environment.initialDevices = sim.bus().addresses();
        window = std::make_unique<MainWindow>(CommandLineOptions(), environment);
        window->show();
    }

    template <class T>
    T *get(const char *name) const
    {
        return namedChild<T>(window.get(), name);
    }

    QString countText() const { return get<QLabel>("deviceCountLabel")->text(); }

    // The PXU checked in the overview table (the window's selection); empty when none.
    QString selectedPxu() const
    {
        const QAbstractItemModel *model = get<QTableView>("deviceOverviewTableView")->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                return model->index(row, 1).data().toString();
        }
        return QString();
    }

    // Stops the engine the way the user does, and lets the window hear of it.
    void stopEngine()
    {
        get<QPushButton>("startButton")->setChecked(false);
        QCoreApplication::processEvents();
    }

    SimulatorFixture sim;
    MainWindowEnvironment environment{TimeScale, QString()};
    std::unique_ptr<MainWindow> window;
};

// The scan has ended and counted `count` PXUs (generous: a full scan of 254 addresses).
#define WAIT_FOR_SCAN(harness, count)                                                                                  \
    QTRY_COMPARE_WITH_TIMEOUT((harness).countText(), QStringLiteral("Available PXU's: %1.").arg(count),                \
                              MainWindowHarness::EventWait)
