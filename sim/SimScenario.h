#pragma once

#include "SimBusFaults.h"
#include "SimDeviceConfig.h"
#include "SimTimelineEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A whole simulated bus: its devices, what happens to them over time and how
// the wire behaves. Read from JSON (format in sim/README.md) or from a plain
// address list such as "01,05,1A".
struct SimScenario
{
    QList<SimDeviceConfig> devices;
    SimTimeline timeline;
    SimBusFaults bus;
    double timeScale = 1.0; // device seconds per real second
    quint32 seed = 1;       // random source of noise, drops and corruption
    bool animate = true;    // readings wander slightly (measurement noise)

    // Each returns false and sets *error to one line that names the source,
    // the key and the offending value, e.g.
    //   "demo.json: devices[2].address: value \"1G\" is not a hex address"
    static bool fromJson(const QByteArray &json, const QString &sourceName, SimScenario *out, QString *error);
    static bool fromFile(const QString &path, SimScenario *out, QString *error);
    static bool fromDeviceList(const QString &list, SimScenario *out, QString *error);

    // The demo bus compiled into the library (":/sim/scenarios/demo.json").
    // Every file of sim/scenarios/ is compiled in beside it; demo() (or
    // registerResources()) makes sure the resource is registered.
    static SimScenario demo();
    static QString demoResourcePath();
    static void registerResources();
};
