#pragma once

#include "PxuSettings.h"
#include "PxuSettingsWrite.h"

#include <QString>
#include <QStringList>

// The editable settings of one PXU as the settings panel and pxu-cli show
// them, with the panel's limits and defaults, so both apply one rule: a name
// of at most 16 characters, an open detection delay of 10 to 99 while open
// detection is on (0 on the wire when it is off), 0 to 1000 OBXs.
//
// The limits bind what a user enters (set()); a value read from a PXU is
// kept as the PXU holds it, inside the limits or not, so that writing the
// fields back never changes a value nobody edited.
//
// Each field also has a key for "key=value" edits (pxu-cli set).
// A plain value; any thread.
struct PxuSettingsFields
{
    static constexpr int MinOpenDetectionDelay = 10;
    static constexpr int MaxOpenDetectionDelay = 99;
    static constexpr int MinObxCount = 0;
    static constexpr int MaxObxCount = 1000;

    QString name;
    bool generalFaultOutput = false;
    bool openDetection = false;
    int openDetectionDelay = MinOpenDetectionDelay; // as read; set() keeps it within the limits
    bool earthLeakageDetection = false;
    bool earthWireOpenDetection = false;
    bool startInServiceMode = false;
    bool mute = false;
    bool amplifierDetection = false;
    int obxCount = 0;

    // The fields of a settings reply: a delay of 0 reads as open detection
    // off (the delay field then holds the lower limit); every other value as
    // the PXU holds it.
    static PxuSettingsFields fromSettings(const PxuSettings &settings);

    // False when the field holds a value outside the limits that set()
    // and the panel enforce (only the delay and the OBX count can).
    bool withinLimits(const QString &key) const;

    // The panel's Default button: every field but the OBX count.
    void applyDefaults();

    // The write that stores these fields, mute included.
    PxuSettingsWrite toWrite() const;

    // Field keys, in panel order: name, general-fault-output, open-detection,
    // open-detection-delay, earth-leakage-detection,
    // earth-wire-open-detection, start-in-service-mode, audio-mute,
    // amplifier-detection, obx-count.
    static QStringList keys();
    // What the key's value may be, e.g. "10 to 99" or "on or off".
    static QString valueRule(const QString &key);

    // Sets the field named by key from text ("on"/"off", "1"/"0",
    // "true"/"false" for switches; decimal numbers). Setting the delay
    // switches open detection on. Returns false and says why in *error
    // (field unchanged) for an unknown key or a value out of its rule.
    bool set(const QString &key, const QString &value, QString *error);

    // The field's value as text in the form set() reads ("on"/"off").
    QString value(const QString &key) const;

    bool operator==(const PxuSettingsFields &other) const;
    bool operator!=(const PxuSettingsFields &other) const { return !(*this == other); }
};
