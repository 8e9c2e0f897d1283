#pragma once

#include "PxuSettingsFields.h"

#include <QString>

// Whether one setting of a PXU complies: it lies within the panel's limits
// (PxuSettingsFields::withinLimits) and, taken alone into settings that
// otherwise hold the panel's defaults, it keeps them compliant with the
// installation's rule (settingsCompliant). Both rules stay where they are
// defined; this only asks them per field, so a report can point at the
// setting to change. A plain function set; any thread.
class SettingsRuleCheck
{
public:
    // key: one of PxuSettingsFields::keys().
    static bool complies(const PxuSettingsFields &fields, const QString &key);
    // Every key complies; the same answer as settingsCompliant() for
    // settings within the panel's limits. A report's verdict and counts
    // use this, so they never contradict its per-setting rows.
    static bool allComply(const PxuSettingsFields &fields);
    static bool allComply(const PxuSettings &settings);
};
