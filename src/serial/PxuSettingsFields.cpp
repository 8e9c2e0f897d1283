/*
 * Holds the PXU settings as separately editable fields and converts them between the decoded
 * reply, the record to be written, and key and value texts. fromSettings() splits the flag byte
 * and the delay into fields, and toWrite() packs them again. set() parses and checks one text
 * value, value() gives it back as text, and valueRule() words the limits for set()'s error
 * messages. Open detection is a switch plus a delay here, but a single number in the device
 * records, where 0 means off.
 */
#include "PxuSettingsFields.h"

#include <QtGlobal>

namespace {

const char KEY_NAME[] = "name";
const char KEY_GENERAL_FAULT[] = "general-fault-output";
const char KEY_OPEN_DETECTION[] = "open-detection";
const char KEY_OPEN_DELAY[] = "open-detection-delay";
const char KEY_EARTH_LEAKAGE[] = "earth-leakage-detection";
const char KEY_EARTH_WIRE[] = "earth-wire-open-detection";
const char KEY_SERVICE_MODE[] = "start-in-service-mode";
const char KEY_MUTE[] = "audio-mute";
const char KEY_AMPLIFIER[] = "amplifier-detection";
const char KEY_OBX_COUNT[] = "obx-count";

// Ignores case and surrounding blanks. Unrecognised text leaves *on as it was, so a rejected value
// does not disturb the field it points to.
bool parseSwitch(const QString &text, bool *on)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("on") || t == QLatin1String("1") || t == QLatin1String("true")
        || t == QLatin1String("yes")) {
        *on = true;
        return true;
    }
    if (t == QLatin1String("off") || t == QLatin1String("0") || t == QLatin1String("false")
        || t == QLatin1String("no")) {
        *on = false;
        return true;
    }
    return false;
}

// Writes *number only after the range test, so a refused value leaves the field alone. Base 10 is
// fixed: " 12 " is accepted, "0x10" is not.
bool parseNumber(const QString &text, int minimum, int maximum, int *number)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n < minimum || n > maximum)
        return false;
    *number = n;
    return true;
}

QString switchText(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

// A delay of 0 becomes openDetection false, and the delay field then gets the minimum so that
// switching detection on again starts from a permitted value.
PxuSettingsFields PxuSettingsFields::fromSettings(const PxuSettings &settings)
{
    PxuSettingsFields fields;
    fields.name = QString::fromLatin1(settings.name);
    fields.generalFaultOutput = settings.generalFaultOutput();
    fields.openDetection = settings.openDetectionDelay != 0;
    fields.openDetectionDelay = fields.openDetection ? int(settings.openDetectionDelay) : MinOpenDetectionDelay;
    fields.earthLeakageDetection = settings.earthLeakageDetection();
    fields.earthWireOpenDetection = settings.earthWireOpenDetection();
    fields.startInServiceMode = settings.startInServiceMode();
    fields.mute = settings.mute;
    fields.amplifierDetection = settings.amplifierDetection();
    fields.obxCount = int(settings.obxCount);
    return fields;
}

// Only the two numeric settings can be out of range; other keys, unknown ones included, return
// true. The delay is not judged while open detection is off, because toWrite() then sends 0 in its
// place.
bool PxuSettingsFields::withinLimits(const QString &key) const
{
    if (key == QLatin1String(KEY_OPEN_DELAY))
        return !openDetection
               || (openDetectionDelay >= MinOpenDetectionDelay && openDetectionDelay <= MaxOpenDetectionDelay);
    if (key == QLatin1String(KEY_OBX_COUNT))
        return obxCount >= MinObxCount && obxCount <= MaxObxCount;
    return true;
}

// obxCount is left as it is.
void PxuSettingsFields::applyDefaults()
{
    // These satisfy settingsCompliant().
    name.clear();
    generalFaultOutput = true;
    openDetection = true;
    openDetectionDelay = MinOpenDetectionDelay;
    earthLeakageDetection = true;
    earthWireOpenDetection = false;
    startInServiceMode = false;
    mute = false;
    amplifierDetection = true;
}

// Does no range check of its own; withinLimits() answers that for each key. The 16-bit casts keep
// only the low bits, so a count of 70000 would become 4464. With the values of applyDefaults() the
// flag bits set here are 1, 2 and 16.
PxuSettingsWrite PxuSettingsFields::toWrite() const
{
    PxuSettingsWrite write;
    // Cuts a name that was assigned directly; one accepted by set() already fits.
    write.name = name.left(PxuSettingsWrite::MaxNameLength);
    if (generalFaultOutput)
        write.flags |= PxuSettings::GeneralFaultOutput;
    if (earthLeakageDetection)
        write.flags |= PxuSettings::EarthLeakageDetection;
    if (earthWireOpenDetection)
        write.flags |= PxuSettings::EarthWireOpenDetection;
    if (startInServiceMode)
        write.flags |= PxuSettings::StartInServiceMode;
    if (amplifierDetection)
        write.flags |= PxuSettings::AmplifierDetection;
    write.openDetectionDelay = quint16(openDetection ? openDetectionDelay : 0);
    write.mute = mute;
    write.obxCount = quint16(obxCount);
    return write;
}

// The order here is the order in which set() lists the settings in its unknown-key message. A new
// setting has to be added here as well as in set() and value(), since valueRule() recognises
// switches by their presence in this list.
QStringList PxuSettingsFields::keys()
{
    return {QLatin1String(KEY_NAME),         QLatin1String(KEY_GENERAL_FAULT), QLatin1String(KEY_OPEN_DETECTION),
            QLatin1String(KEY_OPEN_DELAY),   QLatin1String(KEY_EARTH_LEAKAGE), QLatin1String(KEY_EARTH_WIRE),
            QLatin1String(KEY_SERVICE_MODE), QLatin1String(KEY_MUTE),          QLatin1String(KEY_AMPLIFIER),
            QLatin1String(KEY_OBX_COUNT)};
}

QString PxuSettingsFields::valueRule(const QString &key)
{
    if (key == QLatin1String(KEY_NAME))
        return QStringLiteral("text of at most %1 Latin-1 characters").arg(PxuSettingsWrite::MaxNameLength);
    if (key == QLatin1String(KEY_OPEN_DELAY))
        return QStringLiteral("%1 to %2").arg(MinOpenDetectionDelay).arg(MaxOpenDetectionDelay);
    if (key == QLatin1String(KEY_OBX_COUNT))
        return QStringLiteral("%1 to %2").arg(MinObxCount).arg(MaxObxCount);
    // The name and the numeric keys have returned by now, so a listed key that gets here is a
    // switch. An unknown key gives an empty string.
    if (keys().contains(key))
        return QStringLiteral("on or off");
    return QString();
}

// Returns false with *error filled when the key or value is refused, and the fields then keep
// their values. error is written without a null test, so it must point to a string. It is not
// touched on success.
bool PxuSettingsFields::set(const QString &key, const QString &value, QString *error)
{
    const auto bad = [&]() {
        *error = QStringLiteral("%1: \"%2\" is not %3").arg(key, value, valueRule(key));
        return false;
    };
    // The name is taken as typed, without trimming. A character outside Latin-1 does not survive
    // the conversion there and back, so the comparison refuses it; a NUL is refused because it
    // would end the stored name early.
    if (key == QLatin1String(KEY_NAME)) {
        // The device stores one Latin-1 byte per character.
        if (value.size() > PxuSettingsWrite::MaxNameLength || value.contains(QChar(0))
            || QString::fromLatin1(value.toLatin1()) != value)
            return bad();
        name = value;
        return true;
    }
    if (key == QLatin1String(KEY_OPEN_DELAY)) {
        if (!parseNumber(value, MinOpenDetectionDelay, MaxOpenDetectionDelay, &openDetectionDelay))
            return bad();
        // Giving a delay also switches detection on. When both keys are set, the later call
        // decides: "open-detection" off after a delay leaves it off, and the reverse order leaves
        // it on.
        openDetection = true;
        return true;
    }
    if (key == QLatin1String(KEY_OBX_COUNT))
        return parseNumber(value, MinObxCount, MaxObxCount, &obxCount) || bad();

    // The key selects a field by pointer, so all switches share one parse and one error path. A
    // pointer still null after the chain means the key is unknown.
    bool *flag = nullptr;
    if (key == QLatin1String(KEY_GENERAL_FAULT))
        flag = &generalFaultOutput;
    else if (key == QLatin1String(KEY_OPEN_DETECTION))
        flag = &openDetection;
    else if (key == QLatin1String(KEY_EARTH_LEAKAGE))
        flag = &earthLeakageDetection;
    else if (key == QLatin1String(KEY_EARTH_WIRE))
        flag = &earthWireOpenDetection;
    else if (key == QLatin1String(KEY_SERVICE_MODE))
        flag = &startInServiceMode;
    else if (key == QLatin1String(KEY_MUTE))
        flag = &mute;
    else if (key == QLatin1String(KEY_AMPLIFIER))
        flag = &amplifierDetection;
    if (!flag) {
        *error = QStringLiteral("unknown setting \"%1\"; settings are: %2").arg(key, keys().join(QStringLiteral(", ")));
        return false;
    }
    return parseSwitch(value, flag) || bad();
}

QString PxuSettingsFields::value(const QString &key) const
{
    if (key == QLatin1String(KEY_NAME))
        return name;
    if (key == QLatin1String(KEY_GENERAL_FAULT))
        return switchText(generalFaultOutput);
    if (key == QLatin1String(KEY_OPEN_DETECTION))
        return switchText(openDetection);
    // Reads 0 while detection is off, matching what toWrite() would send, not the delay kept in
    // the field.
    if (key == QLatin1String(KEY_OPEN_DELAY))
        return QString::number(openDetection ? openDetectionDelay : 0);
    if (key == QLatin1String(KEY_EARTH_LEAKAGE))
        return switchText(earthLeakageDetection);
    if (key == QLatin1String(KEY_EARTH_WIRE))
        return switchText(earthWireOpenDetection);
    if (key == QLatin1String(KEY_SERVICE_MODE))
        return switchText(startInServiceMode);
    if (key == QLatin1String(KEY_MUTE))
        return switchText(mute);
    if (key == QLatin1String(KEY_AMPLIFIER))
        return switchText(amplifierDetection);
    if (key == QLatin1String(KEY_OBX_COUNT))
        return QString::number(obxCount);
    return QString();
}

// Two sets with open detection off and delays of 5 and 9 are equal, as toWrite() gives 0 for both.
// A new field must be added here too, or a change to it would go unnoticed in comparisons.
bool PxuSettingsFields::operator==(const PxuSettingsFields &o) const
{
    // A switched-off delay is 0 on the wire whatever the field holds.
    return name == o.name && generalFaultOutput == o.generalFaultOutput && openDetection == o.openDetection
           && (!openDetection || openDetectionDelay == o.openDetectionDelay)
           && earthLeakageDetection == o.earthLeakageDetection && earthWireOpenDetection == o.earthWireOpenDetection
           && startInServiceMode == o.startInServiceMode && mute == o.mute && amplifierDetection == o.amplifierDetection
           && obxCount == o.obxCount;
}
