#pragma once

#include "ExpectedPxuRows.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuSettingsFields.h"
#include "ReportText.h"
#include "SimDeviceSnapshot.h"
#include "SimulatorFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <cstring>

// A site report's PXU block against the simulated device it describes.
// Header only; English texts.
namespace ReportCheck {

// faults.json without its timeline and wire noise, so the devices hold
// still while a report is made.
inline QByteArray faultsBus()
{
    QFile file(SimulatorFixture::scenarioPath(QStringLiteral("faults.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
    scenario.remove(QStringLiteral("timeline"));
    scenario.remove(QStringLiteral("bus"));
    return QJsonDocument(scenario).toJson();
}

// The settings a simulated PXU holds, as a settings reply would carry them.
inline PxuSettings settingsOf(const SimDeviceSnapshot &device)
{
    PxuSettings settings;
    settings.address = quint8(device.address.toInt(nullptr, 16));
    settings.flags = device.settings.flags;
    settings.mute = device.settings.mute;
    settings.openDetectionDelay = device.settings.openDetectionDelay;
    settings.obxCount = device.settings.obxCount;
    std::memcpy(settings.name, device.settings.name.constData(),
                size_t(qMin(device.settings.name.size(), PxuSettings::NameCapacity - 1)));
    return settings;
}

// What is wrong with the device's block in the report text (pdftotext or
// HTML as plain text); empty when ID, name, firmware, the four states and
// every setting with its compliance read as the device holds them.
// firmwareRead: false for a device that does not answer the firmware request.
inline QString mismatch(const QString &text, const SimDeviceSnapshot &device, bool firmwareRead = true)
{
    static const QMap<QString, QString> labels = {{"name", "Name"},
                                                  {"general-fault-output", "General fault output"},
                                                  {"open-detection", "Open detection"},
                                                  {"open-detection-delay", "Open detection delay"},
                                                  {"earth-leakage-detection", "Earth leakage detection"},
                                                  {"earth-wire-open-detection", "Earth wire open detection"},
                                                  {"start-in-service-mode", "Start in service mode"},
                                                  {"audio-mute", "Audio mute"},
                                                  {"amplifier-detection", "Amplifier detection"},
                                                  {"obx-count", "Number of OBXs"}};
    const QString id = device.address;
    const QString block = ReportText::block(text, id, QStringLiteral("Notes"));
    const QString name = QString::fromLatin1(device.settings.name);
    if (!block.startsWith(QStringLiteral("PXU %1: %2").arg(id, name)))
        return QStringLiteral("PXU %1: no block headed by its name in: %2").arg(id, block);
    const PxuSettings settings = settingsOf(device);
    const PxuDataRows expected(expectedPxuRows(device, name, !settingsCompliant(settings)));
    // ID, name, firmware, then the states in the overview's order.
    const QString states =
        QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(id, name, firmwareRead ? QString::fromLatin1(device.settings.firmware) : QStringLiteral("not read"),
                 expected.text(PxuDataRows::ModeRow), expected.text(PxuDataRows::LoopRow),
                 expected.text(PxuDataRows::EarthRow), expected.text(PxuDataRows::AmplifierRow));
    if (!block.contains(states))
        return QStringLiteral("PXU %1: no \"%2\" in: %3").arg(id, states, block);

    const PxuSettingsFields fields = PxuSettingsFields::fromSettings(settings);
    for (const QString &key : PxuSettingsFields::keys()) {
        QString value = fields.value(key);
        if (key == QLatin1String("open-detection-delay"))
            value = fields.openDetection ? value + QStringLiteral(" s") : QStringLiteral("-");
        // Only the rule's four settings can fail it here; the limits hold.
        bool complies = true;
        if (key == QLatin1String("general-fault-output") || key == QLatin1String("open-detection")
            || key == QLatin1String("amplifier-detection"))
            complies = value == QLatin1String("on");
        if (key == QLatin1String("audio-mute"))
            complies = value == QLatin1String("off");
        const QString line = QStringLiteral("%1 %2 %3").arg(labels.value(key), value, complies ? "yes" : "no");
        if (!block.contains(line))
            return QStringLiteral("PXU %1: no \"%2\" in: %3").arg(id, line, block);
    }
    return QString();
}

} // namespace ReportCheck
