/*
 * Builds a scenario from JSON text, a file, an embedded resource or an address list, in a local
 * object that is copied to the caller only when everything was accepted. fromFile() leads into
 * fromJson(), which reads the values through one SimScenarioReader and stops at the first error.
 * Device entries are read as patches and laid over the defaults block, one copy per address.
 * Devices must be read before the timeline, because apart from FF an event may name only an
 * address already seen.
 */
#include "SimScenario.h"

#include "SimScenarioReader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// Stands outside any namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope. The explicit call matters when the resource sits in a static library, where the
// linker may drop its self-registration.
static void initSimResources()
{
    Q_INIT_RESOURCE(sim);
}

namespace {

// Fields of `base` that `over` leaves unset are taken from `base`.
SimDeviceConfig merged(const SimDeviceConfig &base, SimDeviceConfig over)
{
// The header texts and request key lists are std::optional, so an explicit "" or [] counts as set
// and hides the default. A device field missing from this list would lose its default silently.
// The address is left out because fromJson() sets it afterwards.
#define OPD_TAKE(f)                                                                                                    \
    if (!over.f)                                                                                                       \
    over.f = base.f
    OPD_TAKE(present);
    OPD_TAKE(name);
    OPD_TAKE(flags);
    OPD_TAKE(mute);
    OPD_TAKE(openDetectionDelay);
    OPD_TAKE(obxCount);
    OPD_TAKE(firmware);
    OPD_TAKE(state);
    OPD_TAKE(amplifier);
    OPD_TAKE(loopOpen);
    OPD_TAKE(loopShort);
    OPD_TAKE(loopDcLeakage);
    OPD_TAKE(earthOpen);
    OPD_TAKE(earthLeakage);
    OPD_TAKE(primaryShort);
    OPD_TAKE(secondaryShort);
    OPD_TAKE(primaryVoltage);
    OPD_TAKE(secondaryVoltage);
    OPD_TAKE(primaryCurrent);
    OPD_TAKE(secondaryCurrent);
    OPD_TAKE(obxInstalled);
    OPD_TAKE(faults);
    OPD_TAKE(secondaryPortConnected);
    OPD_TAKE(writeAckCode);
    OPD_TAKE(factoryResetFails);
    OPD_TAKE(unanswered);
    OPD_TAKE(refused);
    OPD_TAKE(latencyMs);
    OPD_TAKE(latencyRandomMs);
    OPD_TAKE(probeLatencyMs);
    OPD_TAKE(primaryVoltageAux);
    OPD_TAKE(secondaryVoltageAux);
    OPD_TAKE(statusHeader);
    OPD_TAKE(settingsHeader);
    OPD_TAKE(textHeader);
    OPD_TAKE(settingsTail);
    OPD_TAKE(statusSpare);
    OPD_TAKE(settingsSpare);
    OPD_TAKE(lowerCaseHex);
    OPD_TAKE(framedProbeAnswer);
    OPD_TAKE(framedChangeAnswer);
    OPD_TAKE(writeAckForm);
#undef OPD_TAKE
    return over;
}

} // namespace

bool SimScenario::fromJson(const QByteArray &json, const QString &sourceName, SimScenario *out, QString *error)
{
    SimScenarioReader r(sourceName);
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error =
            QStringLiteral("%1: offset %2: %3").arg(sourceName).arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!doc.isObject()) {
        *error = sourceName + QStringLiteral(": top level: expected an object");
        return false;
    }
    const QJsonObject top = doc.object();
    SimScenario s;
    bool ok = true;
    // "description" is accepted here but read nowhere below, so it can hold free text.
    for (auto it = top.begin(); it != top.end() && ok; ++it)
        if (!QStringList{"timeScale", "seed", "animate", "bus", "defaults", "devices", "timeline", "description"}
                 .contains(it.key()))
            ok = r.fail(it.key(), QStringLiteral("unknown key"));
    if (ok && top.contains("timeScale"))
        ok = r.number(top["timeScale"], "timeScale", 0.001, 100000.0, &s.timeScale);
    int seed = 1;
    // The upper bound is the largest int, because integer() delivers an int; the cast to quint32
    // then loses nothing.
    if (ok && top.contains("seed") && (ok = r.integer(top["seed"], "seed", 0, 2147483647, &seed)))
        s.seed = quint32(seed);
    if (ok && top.contains("animate"))
        ok = r.boolean(top["animate"], "animate", &s.animate);
    if (ok && top.contains("bus"))
        ok = r.bus(top["bus"], &s.bus);
    SimDeviceConfig defaults;
    // The empty list of extra keys makes "address" an unknown key inside defaults.
    if (ok && top.contains("defaults")) {
        QJsonObject o;
        ok = r.object(top["defaults"], "defaults", &o) && r.device(o, "defaults", &defaults, {});
    }
    // The device list is required: a missing key gives an undefined value, which is no array. An
    // empty list passes.
    if (ok && !top["devices"].isArray())
        ok = r.fail("devices", QStringLiteral("expected a list of devices"), top["devices"]);
    const QJsonArray devices = top["devices"].toArray();
    QSet<QString> seen;
    for (int n = 0; ok && n < devices.size(); ++n) {
        const QString key = QStringLiteral("devices[%1]").arg(n);
        QJsonObject o;
        if (!(ok = r.object(devices[n], key, &o)))
            break;
        QStringList addresses;
        // Equal answers mean both keys or neither, and both cases are refused.
        if (o.contains("address") == o.contains("addresses")) {
            ok = r.fail(key, QStringLiteral("needs exactly one of \"address\" and \"addresses\""));
            break;
        }
        const QString addrKey = o.contains("address") ? QStringLiteral("address") : QStringLiteral("addresses");
        if (o.contains("address")) {
            QString a;
            if (!o["address"].isString() || !SimScenarioReader::address(o["address"].toString(), &a, false)) {
                ok = r.fail(key + ".address", QStringLiteral("expected a bus address from 00 to FD"), o["address"]);
                break;
            }
            addresses.append(a);
        } else if (!(ok = r.addressList(o["addresses"], key + ".addresses", &addresses))) {
            break;
        }
        SimDeviceConfig d;
        if (!(ok = r.device(o, key, &d, {QStringLiteral("address"), QStringLiteral("addresses")})))
            break;
        // The check spans the whole file and one entry's own list, so "01,01" fails as well.
        // Addresses arrive in upper case, so "1a" and "1A" collide too.
        for (const QString &a : qAsConst(addresses)) {
            if (seen.contains(a)) {
                ok = r.fail(key + QLatin1Char('.') + addrKey, QStringLiteral("address %1 is used twice").arg(a),
                            o[addrKey]);
                break;
            }
            seen.insert(a);
            SimDeviceConfig each = merged(defaults, d);
            each.address = a;
            s.devices.append(each);
        }
    }
    // The timeline may be absent: toArray() then yields an empty list and the loop below does
    // nothing.
    if (ok && top.contains("timeline") && !top["timeline"].isArray())
        ok = r.fail("timeline", QStringLiteral("expected a list of events"), top["timeline"]);
    const QJsonArray events = top["timeline"].toArray();
    for (int n = 0; ok && n < events.size(); ++n) {
        const QString key = QStringLiteral("timeline[%1]").arg(n);
        QJsonObject o;
        if (!(ok = r.object(events[n], key, &o)))
            break;
        SimTimelineEvent e;
        // The time is required, since number() refuses the undefined value of a missing key.
        // Events keep the order of the file; nothing here sorts them.
        if (!(ok = r.number(o["at"], key + ".at", 0.0, 1e9, &e.at)))
            break;
        if (!o["device"].isString() || !SimScenarioReader::address(o["device"].toString(), &e.patch.address, true)) {
            ok = r.fail(key + ".device", QStringLiteral("expected a bus address from 00 to FD, or FF for all"),
                        o["device"]);
            break;
        }
        if (e.patch.address != QLatin1String("FF") && !seen.contains(e.patch.address)) {
            ok = r.fail(key + ".device", QStringLiteral("no device has this address"), o["device"]);
            break;
        }
        // The patch stays unmerged: only the keys written in the event are set, so the defaults
        // block does not leak into it.
        if (!(ok = r.device(o, key, &e.patch, {QStringLiteral("at"), QStringLiteral("device")})))
            break;
        s.timeline.append(e);
    }
    if (!ok) {
        *error = r.error;
        return false;
    }
    *out = s;
    return true;
}

bool SimScenario::fromFile(const QString &path, SimScenario *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, f.errorString());
        return false;
    }
    // Messages name a resource by its full path but a file by its last part: "/tmp/bus/demo.json"
    // becomes "demo.json".
    const QString name = path.startsWith(QLatin1Char(':')) ? path : QFileInfo(path).fileName();
    return fromJson(f.readAll(), name, out, error);
}

// Devices get an address and nothing else, so no defaults block applies. Ranges are expanded
// before the check for doubles: "01,00-02" fails because 01 comes up twice.
bool SimScenario::fromDeviceList(const QString &list, SimScenario *out, QString *error)
{
    SimScenarioReader r(QStringLiteral("--devices"));
    QStringList addresses;
    if (!r.addressList(QJsonValue(list), QStringLiteral("addresses"), &addresses)) {
        *error = r.error;
        return false;
    }
    SimScenario s;
    QSet<QString> seen;
    for (const QString &a : qAsConst(addresses)) {
        if (seen.contains(a)) {
            *error = QStringLiteral("--devices: addresses: address %1 is used twice (value \"%2\")").arg(a, list);
            return false;
        }
        seen.insert(a);
        SimDeviceConfig d;
        d.address = a;
        s.devices.append(d);
    }
    *out = s;
    return true;
}

QString SimScenario::demoResourcePath()
{
    return QStringLiteral(":/sim/scenarios/demo.json");
}

void SimScenario::registerResources()
{
    initSimResources();
}

SimScenario SimScenario::demo()
{
    // Must come before fromFile(), which may not find the path if nothing has registered the
    // resource yet.
    initSimResources();
    SimScenario s;
    QString error;
    if (!fromFile(demoResourcePath(), &s, &error)) {
        // The embedded file is checked by the tests; fall back to a plain bus.
        fromDeviceList(QStringLiteral("01,02,03"), &s, &error);
    }
    return s;
}
