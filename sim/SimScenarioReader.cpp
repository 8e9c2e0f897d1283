/*
 * Turns JSON values into simulator settings and, on the first one it cannot accept, into a
 * one-line message. The typed readers check a single value against type and range; device(),
 * style() and bus() apply them key by key and leave the fields of absent keys alone. A rejected
 * value ends in fail(), which stores the message in error and returns false, and the callers pass
 * that false straight up. The error stays set, so a new source needs a new reader.
 */
#include "SimScenarioReader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

SimScenarioReader::SimScenarioReader(QString source)
    : source(std::move(source))
{
}

bool SimScenarioReader::fail(const QString &key, const QString &what, const QJsonValue &value)
{
    if (error.isEmpty()) {
        error = source + QStringLiteral(": ") + key + QStringLiteral(": ") + what;
        if (!value.isUndefined())
            error += QStringLiteral(" (value ") + show(value) + QLatin1Char(')');
    }
    return false;
}

// Strings are quoted, so "5" and 5 look different in a message. Arrays and objects are printed as
// compact JSON, which stays on one line, and cut at 60 characters.
QString SimScenarioReader::show(const QJsonValue &v)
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

bool SimScenarioReader::integer(const QJsonValue &v, const QString &key, int lo, int hi, int *out)
{
    if (!v.isDouble())
        return fail(key, QStringLiteral("expected a whole number"), v);
    const double d = v.toDouble();
    // The range is tested on the double, before the conversion: casting a double too large for int
    // is undefined. JSON has one number type, so 3.0 passes as 3 and 3.5 is refused by the floor
    // comparison.
    if (d != std::floor(d) || d < lo || d > hi)
        return fail(key, QStringLiteral("expected a whole number from %1 to %2").arg(lo).arg(hi), v);
    *out = int(d);
    return true;
}

bool SimScenarioReader::number(const QJsonValue &v, const QString &key, double lo, double hi, double *out)
{
    // Both bounds are allowed values. A missing key arrives as undefined, which is no double, so
    // calling this without a contains() check makes the key mandatory.
    if (!v.isDouble() || v.toDouble() < lo || v.toDouble() > hi)
        return fail(key, QStringLiteral("expected a number from %1 to %2").arg(lo).arg(hi), v);
    *out = v.toDouble();
    return true;
}

bool SimScenarioReader::boolean(const QJsonValue &v, const QString &key, bool *out)
{
    // Strict on the type: 0, 1 and "true" are refused rather than converted.
    if (!v.isBool())
        return fail(key, QStringLiteral("expected true or false"), v);
    *out = v.toBool();
    return true;
}

bool SimScenarioReader::object(const QJsonValue &v, const QString &key, QJsonObject *out)
{
    if (!v.isObject())
        return fail(key, QStringLiteral("expected an object"), v);
    *out = v.toObject();
    return true;
}

// Characters the device sends as they stand: exactly `length` printable
// ASCII characters, or "" for the simulator's own.
bool SimScenarioReader::fixedText(const QJsonValue &v, const QString &key, int length, QByteArray *out)
{
    // toString() gives an empty text for a value that is no string, which would pass as the
    // default; hence the separate isString() test.
    const QString text = v.toString();
    bool ok = v.isString() && (text.isEmpty() || text.size() == length);
    // Limiting the range to 0x20 to 0x7E also means that toLatin1() below maps one character to
    // one byte, so the length holds for the bytes too.
    for (const QChar c : text)
        ok = ok && c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    if (!ok)
        return fail(key, QStringLiteral("expected %1 printable ASCII characters, or \"\" for the default").arg(length),
                    v);
    *out = text.toLatin1();
    return true;
}

// A text the device keeps as bytes: one Latin-1 character per byte, no
// NUL (it would end the text).
bool SimScenarioReader::latin1Text(const QJsonValue &v, int minBytes, int maxBytes, QByteArray *out)
{
    const QString text = v.toString();
    const QByteArray bytes = text.toLatin1();
    // Converting back and comparing catches characters outside Latin-1, which toLatin1() cannot
    // represent. No message is recorded on failure; the caller has to call fail() with its own
    // wording.
    if (!v.isString() || bytes.size() < minBytes || bytes.size() > maxBytes || QString::fromLatin1(bytes) != text
        || bytes.contains('\0'))
        return false;
    *out = bytes;
    return true;
}

// One of `names`; *index is its position.
bool SimScenarioReader::choice(const QJsonValue &v, const QString &key, const QStringList &names, int *index)
{
    *index = v.isString() ? names.indexOf(v.toString()) : -1;
    // -1 stands for a value of the wrong type as well as for an unknown name, and *index already
    // holds it when this returns false.
    if (*index < 0) {
        QStringList quoted;
        for (const QString &n : names)
            quoted.append(QLatin1Char('"') + n + QLatin1Char('"'));
        // Needs at least one name, as takeLast() on an empty list is invalid. The last name is
        // joined by "or": four names read "E8", "E10", "C10" or "X10".
        const QString last = quoted.takeLast();
        return fail(key,
                    QStringLiteral("expected ")
                        + (quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last),
                    v);
    }
    return true;
}

// Accepts two-character hex values up to FD and returns them in upper case, so that equal
// addresses compare equal as text: "1a" becomes "1A". FF passes only with allowBroadcast; FE is
// refused in both cases. *out is untouched on failure.
bool SimScenarioReader::address(const QString &text, QString *out, bool allowBroadcast)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    if (!ok || text.size() != 2 || (v > 0xFD && !(allowBroadcast && v == 0xFF)))
        return false;
    *out = text.toUpper();
    return true;
}

// Fills the patch from the device keys of `o`; `key` is the path for messages.
bool SimScenarioReader::device(const QJsonObject &o, const QString &key, SimDeviceConfig *d,
                               const QStringList &extraKeys)
{
    // Holds the keys read by style() as well, since both work on the same object. A key handled
    // below but missing here would be refused as unknown before its value is looked at.
    static const QStringList known = {QStringLiteral("present"),
                                      QStringLiteral("name"),
                                      QStringLiteral("flags"),
                                      QStringLiteral("mute"),
                                      QStringLiteral("openDetectionDelay"),
                                      QStringLiteral("obxCount"),
                                      QStringLiteral("firmware"),
                                      QStringLiteral("state"),
                                      QStringLiteral("amplifier"),
                                      QStringLiteral("loop"),
                                      QStringLiteral("earth"),
                                      QStringLiteral("portShort"),
                                      QStringLiteral("readings"),
                                      QStringLiteral("writeAckCode"),
                                      QStringLiteral("factoryResetFails"),
                                      QStringLiteral("unanswered"),
                                      QStringLiteral("refused"),
                                      QStringLiteral("latencyMs"),
                                      QStringLiteral("latencyRandomMs"),
                                      QStringLiteral("probeLatencyMs"),
                                      QStringLiteral("statusHeader"),
                                      QStringLiteral("settingsHeader"),
                                      QStringLiteral("textHeader"),
                                      QStringLiteral("settingsTail"),
                                      QStringLiteral("statusSpare"),
                                      QStringLiteral("settingsSpare"),
                                      QStringLiteral("lowerCaseHex"),
                                      QStringLiteral("probeAnswer"),
                                      QStringLiteral("changeAnswer"),
                                      QStringLiteral("writeAckForm")};
    // extraKeys are the ones the caller reads itself, such as "address" for a device or "at" for
    // an event.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()) && !extraKeys.contains(it.key()))
            return fail(key + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
    // Scratch values shared by the blocks below. A block writes to *d only after its reader has
    // succeeded, and an absent key leaves the field unset, which is how the defaults can later
    // fill it.
    int i = 0;
    bool b = false;
    auto k = [&](const QString &name) { return key + QLatin1Char('.') + name; };
    if (o.contains("present")) {
        if (!boolean(o["present"], k("present"), &b))
            return false;
        d->present = b;
    }
    QByteArray bytes;
    if (o.contains("name")) {
        // latin1Text() leaves the message to its caller. An empty name is allowed, while the
        // firmware text further down needs at least one character.
        if (!latin1Text(o["name"], 0, 16, &bytes))
            return fail(k("name"), QStringLiteral("expected a text of at most 16 Latin-1 characters"), o["name"]);
        d->name = bytes;
    }
    if (o.contains("flags")) {
        if (!integer(o["flags"], k("flags"), 0, 255, &i))
            return false;
        // The range check above keeps the value within a byte, so the cast loses nothing; the
        // 16-bit fields below rely on their limit of 65535 in the same way.
        d->flags = quint8(i);
    }
    if (o.contains("mute")) {
        if (!boolean(o["mute"], k("mute"), &b))
            return false;
        d->mute = b;
    }
    if (o.contains("openDetectionDelay")) {
        if (!integer(o["openDetectionDelay"], k("openDetectionDelay"), 0, 65535, &i))
            return false;
        d->openDetectionDelay = quint16(i);
    }
    if (o.contains("obxCount")) {
        if (!integer(o["obxCount"], k("obxCount"), 0, 65535, &i))
            return false;
        d->obxCount = quint16(i);
    }
    if (o.contains("firmware")) {
        if (!latin1Text(o["firmware"], 1, 40, &bytes))
            return fail(k("firmware"), QStringLiteral("expected a text of 1 to 40 Latin-1 characters"), o["firmware"]);
        d->firmware = bytes;
    }
    if (o.contains("state")) {
        if (!integer(o["state"], k("state"), 0, 255, &i))
            return false;
        d->state = i;
    }
    if (o.contains("amplifier")) {
        if (!integer(o["amplifier"], k("amplifier"), 0, 255, &i))
            return false;
        d->amplifier = quint8(i);
    }
    if (o.contains("writeAckCode")) {
        if (!integer(o["writeAckCode"], k("writeAckCode"), 0, 255, &i))
            return false;
        d->writeAckCode = i;
    }
    if (o.contains("factoryResetFails")) {
        if (!boolean(o["factoryResetFails"], k("factoryResetFails"), &b))
            return false;
        d->factoryResetFails = b;
    }
    if (o.contains("latencyMs")) {
        if (!integer(o["latencyMs"], k("latencyMs"), 0, 10000, &i))
            return false;
        d->latencyMs = i;
    }
    if (o.contains("latencyRandomMs")) {
        if (!integer(o["latencyRandomMs"], k("latencyRandomMs"), 0, 10000, &i))
            return false;
        d->latencyRandomMs = i;
    }
    if (o.contains("probeLatencyMs")) {
        if (!integer(o["probeLatencyMs"], k("probeLatencyMs"), 0, 10000, &i))
            return false;
        d->probeLatencyMs = i;
    }
    if (!style(o, key, d))
        return false;
    // Lists of request keys: "p", or r/c/x and the number in two hex digits.
    auto requestKeys = [&](const char *name, std::optional<QSet<QString>> *into) {
        // An absent key leaves *into unset, while an empty list stores an empty set. merged()
        // treats the two differently: only the first takes the default.
        if (!o.contains(name))
            return true;
        const QJsonValue v = o[name];
        if (!v.isArray())
            return fail(k(name), QStringLiteral("expected a list of request keys"), v);
        QSet<QString> keys;
        const QJsonArray a = v.toArray();
        for (int n = 0; n < a.size(); ++n) {
            const QString s = a[n].toString();
            // The length is tested first, so that s[0] to s[2] exist. "r0A" passes; "r0a" fails
            // because just upper-case digits are listed, and "p" takes no number.
            const bool ok = s == QLatin1String("p")
                            || (s.size() == 3 && QStringLiteral("rcx").contains(s[0])
                                && QByteArray("0123456789ABCDEF").contains(s[1].toLatin1())
                                && QByteArray("0123456789ABCDEF").contains(s[2].toLatin1()));
            if (!a[n].isString() || !ok)
                return fail(k(name) + QStringLiteral("[%1]").arg(n),
                            QStringLiteral("expected \"p\" or r/c/x with two upper-case hex digits"), a[n]);
            keys.insert(s);
        }
        *into = keys;
        return true;
    };
    if (!requestKeys("unanswered", &d->unanswered) || !requestKeys("refused", &d->refused))
        return false;
    if (o.contains("loop")) {
        QJsonObject l;
        if (!object(o["loop"], k("loop"), &l))
            return false;
        const QString lk = k("loop");
        // The check at the top sees only the key "loop", so the nested object needs its own. Its
        // values land in flat fields of the device, so one of them can be given without repeating
        // the others.
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!QStringList{"obx", "faults", "secondaryConnected", "open", "short", "dcLeakage"}.contains(it.key()))
                return fail(lk + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
        if (l.contains("obx")) {
            if (!integer(l["obx"], lk + ".obx", 0, 250, &i))
                return false;
            d->obxInstalled = i;
        }
        if (l.contains("secondaryConnected")) {
            if (!boolean(l["secondaryConnected"], lk + ".secondaryConnected", &b))
                return false;
            d->secondaryPortConnected = b;
        }
        if (l.contains("open")) {
            // -1 is accepted besides the values of a byte and stored like them; it is not taken as
            // an absent key. The field therefore has to hold a signed number.
            if (!integer(l["open"], lk + ".open", -1, 255, &i))
                return false;
            d->loopOpen = i;
        }
        if (l.contains("short")) {
            if (!integer(l["short"], lk + ".short", -1, 15, &i))
                return false;
            d->loopShort = i;
        }
        if (l.contains("dcLeakage")) {
            if (!integer(l["dcLeakage"], lk + ".dcLeakage", -1, 15, &i))
                return false;
            d->loopDcLeakage = i;
        }
        if (l.contains("faults")) {
            const QJsonValue fv = l["faults"];
            if (!fv.isArray())
                return fail(lk + ".faults", QStringLiteral("expected a list"), fv);
            // Collected in a local list, so a bad entry leaves d->faults as it was. The finished
            // list replaces the field as a whole, even when it is empty.
            SimLoopFaultList faults;
            const QJsonArray fa = fv.toArray();
            for (int n = 0; n < fa.size(); ++n) {
                const QString fk = lk + QStringLiteral(".faults[%1]").arg(n);
                QJsonObject f;
                if (!object(fa[n], fk, &f))
                    return false;
                SimLoopFault fault;
                if (!SimLoopFault::kindFromName(f["kind"].toString(), &fault.kind))
                    return fail(fk + ".kind", QStringLiteral("expected short, open, earthLeakage or dcLeakage"),
                                f["kind"]);
                // Read without a contains() check, which makes the position mandatory for a fault.
                if (!integer(f["position"], fk + ".position", 0, 250, &fault.position))
                    return false;
                faults.append(fault);
            }
            d->faults = faults;
        }
    }
    if (o.contains("earth")) {
        QJsonObject e;
        if (!object(o["earth"], k("earth"), &e))
            return false;
        // Nested like loop: a key other than the two known ones is refused under its full path,
        // for example devices[0].earth.opened.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != QLatin1String("open") && it.key() != QLatin1String("leakage"))
                return fail(k("earth") + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
        if (e.contains("open")) {
            if (!integer(e["open"], k("earth") + ".open", -1, 255, &i))
                return false;
            d->earthOpen = i;
        }
        if (e.contains("leakage")) {
            if (!integer(e["leakage"], k("earth") + ".leakage", -1, 255, &i))
                return false;
            d->earthLeakage = i;
        }
    }
    if (o.contains("portShort")) {
        QJsonObject p;
        if (!object(o["portShort"], k("portShort"), &p))
            return false;
        // primary and secondary are independent; giving one leaves the field of the other alone.
        for (auto it = p.begin(); it != p.end(); ++it)
            if (it.key() != QLatin1String("primary") && it.key() != QLatin1String("secondary"))
                return fail(k("portShort") + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
        if (p.contains("primary")) {
            if (!integer(p["primary"], k("portShort") + ".primary", -1, 255, &i))
                return false;
            d->primaryShort = i;
        }
        if (p.contains("secondary")) {
            if (!integer(p["secondary"], k("portShort") + ".secondary", -1, 255, &i))
                return false;
            d->secondaryShort = i;
        }
    }
    if (o.contains("readings")) {
        QJsonObject r;
        if (!object(o["readings"], k("readings"), &r))
            return false;
        const QString rk = k("readings");
        for (auto it = r.begin(); it != r.end(); ++it)
            if (!QStringList{"primaryVoltage", "secondaryVoltage", "primaryVoltageAux", "secondaryVoltageAux",
                             "primaryCurrent", "secondaryCurrent"}
                     .contains(it.key()))
                return fail(rk + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
        if (r.contains("primaryVoltage")) {
            // Voltages run from -1 to the largest unsigned 16-bit value, so no 16-bit type could
            // carry both ends.
            if (!integer(r["primaryVoltage"], rk + ".primaryVoltage", -1, 65535, &i))
                return false;
            d->primaryVoltage = i;
        }
        if (r.contains("secondaryVoltage")) {
            if (!integer(r["secondaryVoltage"], rk + ".secondaryVoltage", -1, 65535, &i))
                return false;
            d->secondaryVoltage = i;
        }
        if (r.contains("primaryVoltageAux")) {
            if (!integer(r["primaryVoltageAux"], rk + ".primaryVoltageAux", -1, 65535, &i))
                return false;
            d->primaryVoltageAux = i;
        }
        if (r.contains("secondaryVoltageAux")) {
            if (!integer(r["secondaryVoltageAux"], rk + ".secondaryVoltageAux", -1, 65535, &i))
                return false;
            d->secondaryVoltageAux = i;
        }
        if (r.contains("primaryCurrent")) {
            // Currents cover the signed 16-bit range, unlike the voltages: 40000 passes above and
            // is refused here.
            if (!integer(r["primaryCurrent"], rk + ".primaryCurrent", -32768, 32767, &i))
                return false;
            d->primaryCurrent = i;
        }
        if (r.contains("secondaryCurrent")) {
            if (!integer(r["secondaryCurrent"], rk + ".secondaryCurrent", -32768, 32767, &i))
                return false;
            d->secondaryCurrent = i;
        }
    }
    return true;
}

// The device keys of SimReplyStyle.
bool SimScenarioReader::style(const QJsonObject &o, const QString &key, SimDeviceConfig *d)
{
    auto k = [&](const QString &name) { return key + QLatin1Char('.') + name; };
    // One row per text of fixed length: its JSON key, the length demanded and the member to fill.
    // The pointer to member lets one loop serve all four; a further text needs a row here and its
    // key in the list of known keys in device().
    const struct
    {
        const char *key;
        int length;
        std::optional<QByteArray> SimDeviceConfig::*field;
    } texts[] = {
        {"statusHeader", SimReplyStyle::StatusHeaderLength, &SimDeviceConfig::statusHeader},
        {"settingsHeader", SimReplyStyle::SettingsHeaderLength, &SimDeviceConfig::settingsHeader},
        {"textHeader", SimReplyStyle::TextHeaderLength, &SimDeviceConfig::textHeader},
        {"settingsTail", SimReplyStyle::SettingsTailLength, &SimDeviceConfig::settingsTail},
    };
    QByteArray text;
    for (const auto &t : texts) {
        if (!o.contains(QLatin1String(t.key)))
            continue;
        // An explicit "" passes and is stored, so a device can go back to the simulator's own
        // characters although the defaults block sets a header.
        if (!fixedText(o[QLatin1String(t.key)], k(QLatin1String(t.key)), t.length, &text))
            return false;
        d->*t.field = text;
    }
    int i = 0;
    bool b = false;
    if (o.contains("statusSpare")) {
        if (!integer(o["statusSpare"], k("statusSpare"), 0, 255, &i))
            return false;
        d->statusSpare = quint8(i);
    }
    if (o.contains("settingsSpare")) {
        if (!integer(o["settingsSpare"], k("settingsSpare"), 0, 255, &i))
            return false;
        d->settingsSpare = quint8(i);
    }
    if (o.contains("lowerCaseHex")) {
        if (!boolean(o["lowerCaseHex"], k("lowerCaseHex"), &b))
            return false;
        d->lowerCaseHex = b;
    }
    // The order matters: the tests for i == 1 below depend on "frame" being second.
    const QStringList answers{QStringLiteral("ack"), QStringLiteral("frame")};
    if (o.contains("probeAnswer")) {
        if (!choice(o["probeAnswer"], k("probeAnswer"), answers, &i))
            return false;
        d->framedProbeAnswer = i == 1;
    }
    if (o.contains("changeAnswer")) {
        if (!choice(o["changeAnswer"], k("changeAnswer"), answers, &i))
            return false;
        d->framedChangeAnswer = i == 1;
    }
    if (o.contains("writeAckForm")) {
        QStringList forms;
        // The names are built in the order of writeAckForms(), so the index that choice() returns
        // also finds the form in that list.
        for (const SimReplyStyle::WriteAckForm f : SimReplyStyle::writeAckForms())
            forms.append(SimReplyStyle::writeAckFormName(f));
        if (!choice(o["writeAckForm"], k("writeAckForm"), forms, &i))
            return false;
        d->writeAckForm = SimReplyStyle::writeAckForms().at(i);
    }
    return true;
}

// "01", "01,05,1A" or "00-FD".
bool SimScenarioReader::addressList(const QJsonValue &v, const QString &key, QStringList *out)
{
    // Spaces are dropped first, so "01, 05" and "00 - FD" are accepted. A JSON number such as 5 is
    // refused; addresses must come as a string.
    const QString text = v.toString().remove(QLatin1Char(' '));
    if (!v.isString() || text.isEmpty())
        return fail(key, QStringLiteral("expected addresses like \"01,05\" or \"00-FD\""), v);
    // split() keeps empty parts, so a trailing comma as in "01," is refused. Doubles are not
    // removed here; fromJson() and fromDeviceList() check for them.
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList range = part.split(QLatin1Char('-'));
        QString from, to;
        if (range.size() == 1 && address(range[0], &from, false)) {
            out->append(from);
        } else if (range.size() == 2 && address(range[0], &from, false) && address(range[1], &to, false)
                   && from.toUInt(nullptr, 16) <= to.toUInt(nullptr, 16)) {
            // Both ends are included and each number is padded to two digits: "08-0A" yields 08,
            // 09 and 0A. A range running backwards, such as "0A-08", does not get here and is
            // reported as an error.
            for (uint a = from.toUInt(nullptr, 16); a <= to.toUInt(nullptr, 16); ++a)
                out->append(QStringLiteral("%1").arg(a, 2, 16, QLatin1Char('0')).toUpper());
        } else {
            return fail(key, QStringLiteral("\"%1\" is not a bus address from 00 to FD").arg(part), v);
        }
    }
    return true;
}

// Writes straight into *bus: absent keys keep the values it came with, and a failure half way
// leaves the earlier ones changed. fromJson() passes the bus of its local scenario, which it
// discards on error.
bool SimScenarioReader::bus(const QJsonValue &v, SimBusFaults *bus)
{
    QJsonObject o;
    if (!object(v, QStringLiteral("bus"), &o))
        return false;
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!QStringList{"pacing", "baud", "latencyMs", "dropRate", "corruptionRate", "damageRate", "noiseRate"}
                 .contains(it.key()))
            return fail(QStringLiteral("bus.") + it.key(), QStringLiteral("unknown key"));
    // The reader runs only if the key is present, so the whole condition is true just for a
    // present key with a bad value.
    if (o.contains("pacing") && !boolean(o["pacing"], "bus.pacing", &bus->pacing))
        return false;
    if (o.contains("baud") && !integer(o["baud"], "bus.baud", 300, 1000000, &bus->baudRate))
        return false;
    if (o.contains("latencyMs") && !integer(o["latencyMs"], "bus.latencyMs", 0, 10000, &bus->latencyMs))
        return false;
    // The rates are fractions, with 0.0 and 1.0 both allowed: 5 percent is written 0.05, and 5 is
    // refused.
    if (o.contains("dropRate") && !number(o["dropRate"], "bus.dropRate", 0.0, 1.0, &bus->dropRate))
        return false;
    if (o.contains("corruptionRate")
        && !number(o["corruptionRate"], "bus.corruptionRate", 0.0, 1.0, &bus->corruptionRate))
        return false;
    if (o.contains("damageRate") && !number(o["damageRate"], "bus.damageRate", 0.0, 1.0, &bus->damageRate))
        return false;
    if (o.contains("noiseRate") && !number(o["noiseRate"], "bus.noiseRate", 0.0, 1.0, &bus->noiseRate))
        return false;
    return true;
}
