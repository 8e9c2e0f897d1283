#include "SettingsRuleCheck.h"

#include "PxuDecoding.h"

#include <cstring>

namespace {

PxuSettings toSettings(const PxuSettingsFields &fields)
{
    const PxuSettingsWrite write = fields.toWrite();
    PxuSettings settings;
    settings.flags = write.flags;
    settings.openDetectionDelay = write.openDetectionDelay;
    settings.mute = write.mute;
    settings.obxCount = write.obxCount;
    const QByteArray name = write.name.toLatin1().left(PxuSettings::NameCapacity - 1);
    std::memcpy(settings.name, name.constData(), size_t(name.size()));
    return settings;
}

} // namespace

bool SettingsRuleCheck::complies(const PxuSettingsFields &fields, const QString &key)
{
    if (!fields.withinLimits(key))
        return false;
    PxuSettingsFields probe;
    probe.applyDefaults();
    QString ignored;
    // A value the panel would not take (a delay or count outside its
    // limits) leaves the default in place; the limits above have spoken.
    probe.set(key, fields.value(key), &ignored);
    return settingsCompliant(toSettings(probe));
}

bool SettingsRuleCheck::allComply(const PxuSettings &settings)
{
    return allComply(PxuSettingsFields::fromSettings(settings));
}

bool SettingsRuleCheck::allComply(const PxuSettingsFields &fields)
{
    for (const QString &key : PxuSettingsFields::keys()) {
        if (!complies(fields, key))
            return false;
    }
    return true;
}
