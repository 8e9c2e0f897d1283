#pragma once

#include <QByteArray>
#include <QString>

// The stored settings of one simulated PXU: what its settings reply and its
// name and firmware replies report, and what change commands write.
struct SimDeviceSettings
{
    // Flag bits as the settings reply carries them.
    enum Flag : quint8 {
        GeneralFaultOutput = 0x01,
        EarthLeakageDetection = 0x02,
        EarthWireOpenDetection = 0x04,
        StartInServiceMode = 0x08,
        AmplifierDetection = 0x10,
    };
    // What a factory reset restores: compliant, open detection on (10).
    static constexpr quint8 FactoryFlags = GeneralFaultOutput | EarthLeakageDetection | AmplifierDetection;
    static constexpr quint16 FactoryOpenDetectionDelay = 10;

    QByteArray name; // at most 16 bytes, Latin-1/ASCII, no NUL
    quint8 flags = FactoryFlags;
    bool mute = false;
    quint16 openDetectionDelay = FactoryOpenDetectionDelay;
    quint16 obxCount = 0; // the stored number, not the modules physically present
    QByteArray firmware = QByteArrayLiteral("PXU-FW 3.12.4");

    bool operator==(const SimDeviceSettings &o) const
    {
        return name == o.name && flags == o.flags && mute == o.mute && openDetectionDelay == o.openDetectionDelay
               && obxCount == o.obxCount && firmware == o.firmware;
    }
    bool operator!=(const SimDeviceSettings &o) const { return !(*this == o); }
};
