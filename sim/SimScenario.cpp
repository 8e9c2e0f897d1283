#include "SimScenario.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

static void initSimResources()
{
    Q_INIT_RESOURCE(sim);
}

namespace {

// Collects the first problem as one line: "<source>: <key>: <what> (value <v>)".
class Reader
{
public:
    explicit Reader(QString source) : source(std::move(source)) {}

    bool fail(const QString &key, const QString &what, const QJsonValue &value = QJsonValue(QJsonValue::Undefined))
    {
        if (error.isEmpty()) {
            error = source + QStringLiteral(": ") + key + QStringLiteral(": ") + what;
            if (!value.isUndefined())
                error += QStringLiteral(" (value ") + show(value) + QLatin1Char(')');
        }
        return false;
    }

    static QString show(const QJsonValue &v)
    {
        if (v.isString())
            return QLatin1Char('"') + v.toString() + QLatin1Char('"');
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 12);
        if (v.isBool())
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (v.isNull())
            return QStringLiteral("null");
        if (v.isArray())
            return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)).left(60);
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)).left(60);
    }

    bool integer(const QJsonValue &v, const QString &key, int lo, int hi, int *out)
    {
        if (!v.isDouble())
            return fail(key, QStringLiteral("expected a whole number"), v);
        const double d = v.toDouble();
        if (d != std::floor(d) || d < lo || d > hi)
            return fail(key, QStringLiteral("expected a whole number from %1 to %2").arg(lo).arg(hi), v);
        *out = int(d);
        return true;
    }

    bool number(const QJsonValue &v, const QString &key, double lo, double hi, double *out)
    {
        if (!v.isDouble() || v.toDouble() < lo || v.toDouble() > hi)
            return fail(key, QStringLiteral("expected a number from %1 to %2").arg(lo).arg(hi), v);
        *out = v.toDouble();
        return true;
    }

    bool boolean(const QJsonValue &v, const QString &key, bool *out)
    {
        if (!v.isBool())
            return fail(key, QStringLiteral("expected true or false"), v);
        *out = v.toBool();
        return true;
    }

    bool object(const QJsonValue &v, const QString &key, QJsonObject *out)
    {
        if (!v.isObject())
            return fail(key, QStringLiteral("expected an object"), v);
        *out = v.toObject();
        return true;
    }

    static bool address(const QString &text, QString *out, bool allowBroadcast)
    {
        bool ok = false;
        const uint v = text.toUInt(&ok, 16);
        if (!ok || text.size() != 2 || (v > 0xFD && !(allowBroadcast && v == 0xFF)))
            return false;
        *out = text.toUpper();
        return true;
    }

    // Fills the patch from the device keys of `o`; `key` is the path for messages.
    bool device(const QJsonObject &o, const QString &key, SimDeviceConfig *d, const QStringList &extraKeys)
    {
        static const QStringList known = {
            QStringLiteral("present"), QStringLiteral("name"), QStringLiteral("flags"), QStringLiteral("mute"),
            QStringLiteral("openDetectionDelay"), QStringLiteral("obxCount"), QStringLiteral("firmware"),
            QStringLiteral("state"), QStringLiteral("amplifier"), QStringLiteral("loop"), QStringLiteral("earth"),
            QStringLiteral("portShort"), QStringLiteral("readings"), QStringLiteral("writeAckCode"),
            QStringLiteral("factoryResetFails"), QStringLiteral("unanswered"), QStringLiteral("latencyMs"),
            QStringLiteral("latencyRandomMs")};
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.contains(it.key()) && !extraKeys.contains(it.key()))
                return fail(key + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
        int i = 0;
        bool b = false;
        auto k = [&](const QString &name) { return key + QLatin1Char('.') + name; };
        if (o.contains("present")) { if (!boolean(o["present"], k("present"), &b)) return false; d->present = b; }
        if (o.contains("name")) {
            const QJsonValue v = o["name"];
            const QString text = v.toString();
            const QByteArray bytes = text.toLatin1();
            if (!v.isString() || bytes.size() > 16 || QString::fromLatin1(bytes) != text || bytes.contains('\0'))
                return fail(k("name"), QStringLiteral("expected a text of at most 16 Latin-1 characters"), v);
            d->name = bytes;
        }
        if (o.contains("flags")) { if (!integer(o["flags"], k("flags"), 0, 255, &i)) return false; d->flags = quint8(i); }
        if (o.contains("mute")) { if (!boolean(o["mute"], k("mute"), &b)) return false; d->mute = b; }
        if (o.contains("openDetectionDelay")) {
            if (!integer(o["openDetectionDelay"], k("openDetectionDelay"), 0, 65535, &i)) return false;
            d->openDetectionDelay = quint16(i);
        }
        if (o.contains("obxCount")) { if (!integer(o["obxCount"], k("obxCount"), 0, 65535, &i)) return false; d->obxCount = quint16(i); }
        if (o.contains("firmware")) {
            const QJsonValue v = o["firmware"];
            if (!v.isString() || v.toString().isEmpty() || v.toString().toLatin1().size() > 40)
                return fail(k("firmware"), QStringLiteral("expected a text of 1 to 40 characters"), v);
            d->firmware = v.toString().toLatin1();
        }
        if (o.contains("state")) { if (!integer(o["state"], k("state"), 0, 255, &i)) return false; d->state = i; }
        if (o.contains("amplifier")) { if (!integer(o["amplifier"], k("amplifier"), 0, 255, &i)) return false; d->amplifier = quint8(i); }
        if (o.contains("writeAckCode")) { if (!integer(o["writeAckCode"], k("writeAckCode"), 0, 255, &i)) return false; d->writeAckCode = i; }
        if (o.contains("factoryResetFails")) { if (!boolean(o["factoryResetFails"], k("factoryResetFails"), &b)) return false; d->factoryResetFails = b; }
        if (o.contains("latencyMs")) { if (!integer(o["latencyMs"], k("latencyMs"), 0, 10000, &i)) return false; d->latencyMs = i; }
        if (o.contains("latencyRandomMs")) { if (!integer(o["latencyRandomMs"], k("latencyRandomMs"), 0, 10000, &i)) return false; d->latencyRandomMs = i; }
        if (o.contains("unanswered")) {
            const QJsonValue v = o["unanswered"];
            if (!v.isArray())
                return fail(k("unanswered"), QStringLiteral("expected a list of request keys"), v);
            QSet<QString> keys;
            const QJsonArray a = v.toArray();
            for (int n = 0; n < a.size(); ++n) {
                const QString s = a[n].toString();
                const bool ok = s == QLatin1String("p")
                                || (s.size() == 3 && QStringLiteral("rcx").contains(s[0])
                                    && QByteArray("0123456789ABCDEF").contains(s[1].toLatin1())
                                    && QByteArray("0123456789ABCDEF").contains(s[2].toLatin1()));
                if (!a[n].isString() || !ok)
                    return fail(k("unanswered") + QStringLiteral("[%1]").arg(n),
                                QStringLiteral("expected \"p\" or r/c/x with two upper-case hex digits"), a[n]);
                keys.insert(s);
            }
            d->unanswered = keys;
        }
        if (o.contains("loop")) {
            QJsonObject l;
            if (!object(o["loop"], k("loop"), &l)) return false;
            const QString lk = k("loop");
            for (auto it = l.begin(); it != l.end(); ++it)
                if (!QStringList{"obx", "faults", "secondaryConnected", "open", "short", "dcLeakage"}.contains(it.key()))
                    return fail(lk + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
            if (l.contains("obx")) { if (!integer(l["obx"], lk + ".obx", 0, 250, &i)) return false; d->obxInstalled = i; }
            if (l.contains("secondaryConnected")) {
                if (!boolean(l["secondaryConnected"], lk + ".secondaryConnected", &b)) return false;
                d->secondaryPortConnected = b;
            }
            if (l.contains("open")) { if (!integer(l["open"], lk + ".open", -1, 255, &i)) return false; d->loopOpen = i; }
            if (l.contains("short")) { if (!integer(l["short"], lk + ".short", -1, 15, &i)) return false; d->loopShort = i; }
            if (l.contains("dcLeakage")) { if (!integer(l["dcLeakage"], lk + ".dcLeakage", -1, 15, &i)) return false; d->loopDcLeakage = i; }
            if (l.contains("faults")) {
                const QJsonValue fv = l["faults"];
                if (!fv.isArray())
                    return fail(lk + ".faults", QStringLiteral("expected a list"), fv);
                SimLoopFaultList faults;
                const QJsonArray fa = fv.toArray();
                for (int n = 0; n < fa.size(); ++n) {
                    const QString fk = lk + QStringLiteral(".faults[%1]").arg(n);
                    QJsonObject f;
                    if (!object(fa[n], fk, &f)) return false;
                    SimLoopFault fault;
                    if (!SimLoopFault::kindFromName(f["kind"].toString(), &fault.kind))
                        return fail(fk + ".kind", QStringLiteral("expected short, open, earthLeakage or dcLeakage"), f["kind"]);
                    if (!integer(f["position"], fk + ".position", 0, 250, &fault.position)) return false;
                    faults.append(fault);
                }
                d->faults = faults;
            }
        }
        if (o.contains("earth")) {
            QJsonObject e;
            if (!object(o["earth"], k("earth"), &e)) return false;
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != QLatin1String("open") && it.key() != QLatin1String("leakage"))
                    return fail(k("earth") + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
            if (e.contains("open")) { if (!integer(e["open"], k("earth") + ".open", -1, 255, &i)) return false; d->earthOpen = i; }
            if (e.contains("leakage")) { if (!integer(e["leakage"], k("earth") + ".leakage", -1, 255, &i)) return false; d->earthLeakage = i; }
        }
        if (o.contains("portShort")) {
            QJsonObject p;
            if (!object(o["portShort"], k("portShort"), &p)) return false;
            for (auto it = p.begin(); it != p.end(); ++it)
                if (it.key() != QLatin1String("primary") && it.key() != QLatin1String("secondary"))
                    return fail(k("portShort") + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
            if (p.contains("primary")) { if (!integer(p["primary"], k("portShort") + ".primary", -1, 255, &i)) return false; d->primaryShort = i; }
            if (p.contains("secondary")) { if (!integer(p["secondary"], k("portShort") + ".secondary", -1, 255, &i)) return false; d->secondaryShort = i; }
        }
        if (o.contains("readings")) {
            QJsonObject r;
            if (!object(o["readings"], k("readings"), &r)) return false;
            const QString rk = k("readings");
            for (auto it = r.begin(); it != r.end(); ++it)
                if (!QStringList{"primaryVoltage", "secondaryVoltage", "primaryCurrent", "secondaryCurrent"}.contains(it.key()))
                    return fail(rk + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
            if (r.contains("primaryVoltage")) { if (!integer(r["primaryVoltage"], rk + ".primaryVoltage", -1, 65535, &i)) return false; d->primaryVoltage = i; }
            if (r.contains("secondaryVoltage")) { if (!integer(r["secondaryVoltage"], rk + ".secondaryVoltage", -1, 65535, &i)) return false; d->secondaryVoltage = i; }
            if (r.contains("primaryCurrent")) { if (!integer(r["primaryCurrent"], rk + ".primaryCurrent", -32768, 32767, &i)) return false; d->primaryCurrent = i; }
            if (r.contains("secondaryCurrent")) { if (!integer(r["secondaryCurrent"], rk + ".secondaryCurrent", -32768, 32767, &i)) return false; d->secondaryCurrent = i; }
        }
        return true;
    }

    // "01", "01,05,1A" or "00-FD".
    bool addressList(const QJsonValue &v, const QString &key, QStringList *out)
    {
        const QString text = v.toString().remove(QLatin1Char(' '));
        if (!v.isString() || text.isEmpty())
            return fail(key, QStringLiteral("expected addresses like \"01,05\" or \"00-FD\""), v);
        for (const QString &part : text.split(QLatin1Char(','))) {
            const QStringList range = part.split(QLatin1Char('-'));
            QString from, to;
            if (range.size() == 1 && address(range[0], &from, false)) {
                out->append(from);
            } else if (range.size() == 2 && address(range[0], &from, false) && address(range[1], &to, false)
                       && from.toUInt(nullptr, 16) <= to.toUInt(nullptr, 16)) {
                for (uint a = from.toUInt(nullptr, 16); a <= to.toUInt(nullptr, 16); ++a)
                    out->append(QStringLiteral("%1").arg(a, 2, 16, QLatin1Char('0')).toUpper());
            } else {
                return fail(key, QStringLiteral("\"%1\" is not a bus address from 00 to FD").arg(part), v);
            }
        }
        return true;
    }

    QString source;
    QString error;
};

bool readBus(Reader &r, const QJsonValue &v, SimBusFaults *bus)
{
    QJsonObject o;
    if (!r.object(v, QStringLiteral("bus"), &o))
        return false;
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!QStringList{"pacing", "baud", "latencyMs", "dropRate", "corruptionRate", "noiseRate"}.contains(it.key()))
            return r.fail(QStringLiteral("bus.") + it.key(), QStringLiteral("unknown key"));
    if (o.contains("pacing") && !r.boolean(o["pacing"], "bus.pacing", &bus->pacing)) return false;
    if (o.contains("baud") && !r.integer(o["baud"], "bus.baud", 300, 1000000, &bus->baudRate)) return false;
    if (o.contains("latencyMs") && !r.integer(o["latencyMs"], "bus.latencyMs", 0, 10000, &bus->latencyMs)) return false;
    if (o.contains("dropRate") && !r.number(o["dropRate"], "bus.dropRate", 0.0, 1.0, &bus->dropRate)) return false;
    if (o.contains("corruptionRate") && !r.number(o["corruptionRate"], "bus.corruptionRate", 0.0, 1.0, &bus->corruptionRate)) return false;
    if (o.contains("noiseRate") && !r.number(o["noiseRate"], "bus.noiseRate", 0.0, 1.0, &bus->noiseRate)) return false;
    return true;
}

// Fields of `base` that `over` leaves unset are taken from `base`.
SimDeviceConfig merged(const SimDeviceConfig &base, SimDeviceConfig over)
{
#define OPD_TAKE(f) if (!over.f) over.f = base.f;
    OPD_TAKE(present) OPD_TAKE(name) OPD_TAKE(flags) OPD_TAKE(mute) OPD_TAKE(openDetectionDelay)
    OPD_TAKE(obxCount) OPD_TAKE(firmware) OPD_TAKE(state) OPD_TAKE(amplifier) OPD_TAKE(loopOpen)
    OPD_TAKE(loopShort) OPD_TAKE(loopDcLeakage) OPD_TAKE(earthOpen) OPD_TAKE(earthLeakage)
    OPD_TAKE(primaryShort) OPD_TAKE(secondaryShort) OPD_TAKE(primaryVoltage) OPD_TAKE(secondaryVoltage)
    OPD_TAKE(primaryCurrent) OPD_TAKE(secondaryCurrent) OPD_TAKE(obxInstalled) OPD_TAKE(faults)
    OPD_TAKE(secondaryPortConnected) OPD_TAKE(writeAckCode) OPD_TAKE(factoryResetFails) OPD_TAKE(unanswered)
    OPD_TAKE(latencyMs) OPD_TAKE(latencyRandomMs)
#undef OPD_TAKE
    return over;
}

} // namespace

bool SimScenario::fromJson(const QByteArray &json, const QString &sourceName, SimScenario *out, QString *error)
{
    Reader r(sourceName);
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: offset %2: %3").arg(sourceName).arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!doc.isObject()) {
        *error = sourceName + QStringLiteral(": top level: expected an object");
        return false;
    }
    const QJsonObject top = doc.object();
    SimScenario s;
    bool ok = true;
    for (auto it = top.begin(); it != top.end() && ok; ++it)
        if (!QStringList{"timeScale", "seed", "animate", "bus", "defaults", "devices", "timeline", "description"}.contains(it.key()))
            ok = r.fail(it.key(), QStringLiteral("unknown key"));
    if (ok && top.contains("timeScale"))
        ok = r.number(top["timeScale"], "timeScale", 0.001, 100000.0, &s.timeScale);
    int seed = 1;
    if (ok && top.contains("seed") && (ok = r.integer(top["seed"], "seed", 0, 2147483647, &seed)))
        s.seed = quint32(seed);
    if (ok && top.contains("animate"))
        ok = r.boolean(top["animate"], "animate", &s.animate);
    if (ok && top.contains("bus"))
        ok = readBus(r, top["bus"], &s.bus);
    SimDeviceConfig defaults;
    if (ok && top.contains("defaults")) {
        QJsonObject o;
        ok = r.object(top["defaults"], "defaults", &o) && r.device(o, "defaults", &defaults, {});
    }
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
        if (o.contains("address") == o.contains("addresses")) {
            ok = r.fail(key, QStringLiteral("needs exactly one of \"address\" and \"addresses\""));
            break;
        }
        const QString addrKey = o.contains("address") ? QStringLiteral("address") : QStringLiteral("addresses");
        if (o.contains("address")) {
            QString a;
            if (!o["address"].isString() || !Reader::address(o["address"].toString(), &a, false)) {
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
        for (const QString &a : qAsConst(addresses)) {
            if (seen.contains(a)) {
                ok = r.fail(key + QLatin1Char('.') + addrKey, QStringLiteral("address %1 is used twice").arg(a), o[addrKey]);
                break;
            }
            seen.insert(a);
            SimDeviceConfig each = merged(defaults, d);
            each.address = a;
            s.devices.append(each);
        }
    }
    if (ok && top.contains("timeline") && !top["timeline"].isArray())
        ok = r.fail("timeline", QStringLiteral("expected a list of events"), top["timeline"]);
    const QJsonArray events = top["timeline"].toArray();
    for (int n = 0; ok && n < events.size(); ++n) {
        const QString key = QStringLiteral("timeline[%1]").arg(n);
        QJsonObject o;
        if (!(ok = r.object(events[n], key, &o)))
            break;
        SimTimelineEvent e;
        if (!(ok = r.number(o["at"], key + ".at", 0.0, 1e9, &e.at)))
            break;
        if (!o["device"].isString() || !Reader::address(o["device"].toString(), &e.patch.address, true)) {
            ok = r.fail(key + ".device", QStringLiteral("expected a bus address from 00 to FD, or FF for all"), o["device"]);
            break;
        }
        if (e.patch.address != QLatin1String("FF") && !seen.contains(e.patch.address)) {
            ok = r.fail(key + ".device", QStringLiteral("no device has this address"), o["device"]);
            break;
        }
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
    const QString name = path.startsWith(QLatin1Char(':')) ? path : QFileInfo(path).fileName();
    return fromJson(f.readAll(), name, out, error);
}

bool SimScenario::fromDeviceList(const QString &list, SimScenario *out, QString *error)
{
    Reader r(QStringLiteral("--devices"));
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
    initSimResources();
    SimScenario s;
    QString error;
    if (!fromFile(demoResourcePath(), &s, &error)) {
        // The embedded file is checked by the tests; fall back to a plain bus.
        fromDeviceList(QStringLiteral("01,02,03"), &s, &error);
    }
    return s;
}
