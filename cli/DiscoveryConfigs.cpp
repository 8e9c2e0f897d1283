#include "DiscoveryConfigs.h"

#include "PublishTopics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct SensorValue
{
    const char *key;
    const char *title;
    const char *unit;        // empty: no unit
    const char *deviceClass; // empty: none
};

// Every value of a state payload but its id, rows and texts of the time.
const SensorValue VALUES[] = {
    {"mode", "Mode", "", ""},
    {"state", "State code", "", ""},
    {"name", "Name", "", ""},
    {"loop", "Loop", "", ""},
    {"loopState", "Loop state code", "", ""},
    {"primaryVoltage", "Primary voltage", "V", "voltage"},
    {"primaryVoltageMv", "Primary voltage raw", "mV", "voltage"},
    {"primaryVoltageAux", "Primary voltage auxiliary", "", ""},
    {"primaryCurrent", "Primary current", "mA", "current"},
    {"primaryCurrentRaw", "Primary current raw", "", ""},
    {"secondaryVoltage", "Secondary voltage", "V", "voltage"},
    {"secondaryVoltageMv", "Secondary voltage raw", "mV", "voltage"},
    {"secondaryVoltageAux", "Secondary voltage auxiliary", "", ""},
    {"secondaryCurrent", "Secondary current", "mA", "current"},
    {"secondaryCurrentRaw", "Secondary current raw", "", ""},
    {"earth", "Earth", "", ""},
    {"earthState", "Earth state code", "", ""},
    {"amplifier", "Amplifier", "", ""},
    {"amplifierState", "Amplifier state code", "", ""},
    {"timestamp", "Polled at", "", "timestamp"},
};

} // namespace

QStringList DiscoveryConfigs::valueKeys()
{
    QStringList keys;
    for (const SensorValue &value : VALUES)
        keys << QString::fromLatin1(value.key);
    return keys;
}

QList<PublishMessage> DiscoveryConfigs::messages(const PublishTopics &topics, const QString &hexId,
                                                 const QString &pxuName)
{
    const QString node = topics.nodeId(hexId);
    QJsonObject device;
    device.insert(QStringLiteral("identifiers"), QJsonArray{node});
    device.insert(QStringLiteral("name"), pxuName.isEmpty()
                                              ? QStringLiteral("PXU %1 (%2)").arg(hexId, topics.site())
                                              : QStringLiteral("PXU %1 %2 (%3)").arg(hexId, pxuName, topics.site()));
    device.insert(QStringLiteral("model"), QStringLiteral("PXU"));

    QList<PublishMessage> messages;
    for (const SensorValue &value : VALUES) {
        const QString key = QString::fromLatin1(value.key);
        QJsonObject config;
        config.insert(QStringLiteral("name"), QString::fromLatin1(value.title));
        config.insert(QStringLiteral("unique_id"), node + QLatin1Char('_') + key);
        config.insert(QStringLiteral("state_topic"), topics.state(hexId));
        config.insert(QStringLiteral("value_template"), QStringLiteral("{{ value_json.%1 }}").arg(key));
        if (*value.unit)
            config.insert(QStringLiteral("unit_of_measurement"), QString::fromLatin1(value.unit));
        if (*value.deviceClass)
            config.insert(QStringLiteral("device_class"), QString::fromLatin1(value.deviceClass));
        config.insert(QStringLiteral("availability_topic"), topics.availability());
        config.insert(QStringLiteral("payload_available"), QStringLiteral("online"));
        config.insert(QStringLiteral("payload_not_available"), QStringLiteral("offline"));
        config.insert(QStringLiteral("device"), device);
        messages.append(
            {topics.discoveryConfig(hexId, key), QJsonDocument(config).toJson(QJsonDocument::Compact), true});
    }
    return messages;
}
