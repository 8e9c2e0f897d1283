#pragma once

#include <QtGlobal>

// Decoded settings reply (56 characters).
struct PxuSettings
{
    // Bits of `flags`; bits 5 to 7 are not used.
    enum Flag : quint8 {
        GeneralFaultOutput = 1,
        EarthLeakageDetection = 2,
        EarthWireOpenDetection = 4,
        StartInServiceMode = 8,
        AmplifierDetection = 16
    };
    static constexpr int NameCapacity = 18; // 16 characters and the NUL

    quint8 address = 0;
    quint8 flags = 0;
    quint8 spareByte = 0;
    bool mute = false;
    quint16 openDetectionDelay = 0; // 0: open detection off
    char name[NameCapacity] = {};   // always NUL-terminated
    quint16 obxCount = 0;

    bool generalFaultOutput() const { return flags & GeneralFaultOutput; }
    bool earthLeakageDetection() const { return flags & EarthLeakageDetection; }
    bool earthWireOpenDetection() const { return flags & EarthWireOpenDetection; }
    bool startInServiceMode() const { return flags & StartInServiceMode; }
    bool amplifierDetection() const { return flags & AmplifierDetection; }
};

// What decodeSettingsReply() returns. An invalid record has every numeric
// field 0 and an empty name.
struct PxuSettingsReply
{
    bool valid = false;
    PxuSettings settings;
};
