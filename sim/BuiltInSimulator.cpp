/*
 * Starts a simulated bus from the demo or from a scenario and reports its state and pty path.
 * start() resolves a name through scenarioFile() and hands the file to the bus; the other calls
 * pass on the bus's answers. A failure text is kept in error until the next start() clears it.
 */
#include "BuiltInSimulator.h"

#include "SimScenario.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QFileInfo>

BuiltInSimulator::BuiltInSimulator()
    : bus(std::make_unique<SimulatedBus>())
{
    // Nobody reads the demo bus's request log, and it runs for hours: keep
    // only a short tail instead of the test-sized default.
    bus->setLogLimit(DemoLogLimit);
}

// Defined here because the header only declares SimulatedBus, and unique_ptr needs the complete
// type to delete it.
BuiltInSimulator::~BuiltInSimulator() = default;

QString BuiltInSimulator::scenarioFile(const QString &scenario)
{
    if (scenario.isEmpty())
        return QString();
    if (QFileInfo(scenario).isFile())
        return scenario;
    // "faults" and "faults.json" both become "faults.json".
    const QString fileName = scenario.endsWith(QLatin1String(".json")) ? scenario : scenario + QLatin1String(".json");
    // Scenarios compiled into the simulator sit beside the demo bus.
    SimScenario::registerResources();
    const QString resourceFolder = QFileInfo(SimScenario::demoResourcePath()).path();
    // The built-in folder comes first, so its scenario wins over one of the same name on disk.
    for (const QString &candidate :
         {resourceFolder + QLatin1Char('/') + fileName, QStringLiteral("sim/scenarios/") + fileName}) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString BuiltInSimulator::unknownScenarioText(const QString &scenario)
{
    return QCoreApplication::translate("BuiltInSimulator", "No scenario named \"%1\".").arg(scenario);
}

bool BuiltInSimulator::start(const QString &scenario)
{
    error.clear();
    bool ok = false;
    if (scenario.isEmpty()) {
        ok = bus->startDemo();
    } else {
        const QString file = scenarioFile(scenario);
        if (file.isEmpty()) {
            // The bus was never asked in this case, so the text cannot come from its
            // errorString().
            error = unknownScenarioText(scenario);
            return false;
        }
        ok = bus->startFromFile(file);
    }
    if (!ok)
        error = bus->errorString();
    return ok;
}

bool BuiltInSimulator::isRunning() const
{
    return bus->isRunning();
}

QString BuiltInSimulator::slavePath() const
{
    return bus->slavePath();
}

QString BuiltInSimulator::errorString() const
{
    return error;
}
