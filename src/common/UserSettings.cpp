/*
 * Opens the per-user store and reads single values from it; the two switches have defaults, the
 * port falls back to empty.
 */
#include "UserSettings.h"

#include "Constants.h"

UserSettings::UserSettings()
    : QSettings(ORGANISATION_NAME, APPLICATION_NAME)
{
}

bool UserSettings::audioWarnings() const
{
    return value(KEY_AUDIO_WARNINGS, DEFAULT_AUDIO_WARNINGS).toBool();
}

QString UserSettings::comPort() const
{
    return value(KEY_COM_PORT).toString();
}

bool UserSettings::quickStart() const
{
    return value(KEY_QUICK_START, DEFAULT_QUICK_START).toBool();
}
