/*
 * Turns a table of state values into the config messages that let a dashboard set up its sensors.
 * messages() describes the device once, then joins the fields from commonConfig() with those of
 * each table row, and adds one binary sensor derived from the state code. valueKeys() walks the
 * same table, so both agree on the values and their order; a new row reaches both.
 */
#include "DiscoveryConfigs.h"

#include "PublishTopics.h"
#include "PxuState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// One row of the table below, which yields one sensor. Absent texts must be "" and not nullptr,
// since messages() reads their first character to see whether they are empty.
struct SensorValue
{
    // Goes into the config topic, the unique id and the value template. It must match the key in
    // the state payload, and changing it gives the sensor a new id.
    const char *key;
    const char *title;
    // Read as UTF-8, unlike the other texts, because of the µ in "10 µA". In that unit a raw
    // current of 1234 means 12.34 mA.
    const char *unit;        // empty: a text or a code, no unit
    const char *deviceClass; // empty: none
    bool measurement;        // a reading that may be graphed: state_class
};

// Every value of a state payload but its id, rows and texts of the time.
// The raw current counts hundredths of a milliampere; the auxiliary
// reading is passed on as the PXU sends it, a bare count.
const SensorValue VALUES[] = {
    {"mode", "Mode", "", "", false},
    {"state", "State code", "", "", false},
    {"name", "Name", "", "", false},
    {"loop", "Loop", "", "", false},
    {"loopState", "Loop state code", "", "", false},
    {"primaryVoltage", "Primary voltage", "V", "voltage", true},
    {"primaryVoltageMv", "Primary voltage raw", "mV", "voltage", true},
    {"primaryVoltageAux", "Primary voltage auxiliary", "counts", "", true},
    {"primaryCurrent", "Primary current", "mA", "current", true},
    {"primaryCurrentRaw", "Primary current raw", "10 µA", "", true},
    {"secondaryVoltage", "Secondary voltage", "V", "voltage", true},
    {"secondaryVoltageMv", "Secondary voltage raw", "mV", "voltage", true},
    {"secondaryVoltageAux", "Secondary voltage auxiliary", "counts", "", true},
    {"secondaryCurrent", "Secondary current", "mA", "current", true},
    {"secondaryCurrentRaw", "Secondary current raw", "10 µA", "", true},
    {"earth", "Earth", "", "", false},
    {"earthState", "Earth state code", "", "", false},
    {"amplifier", "Amplifier", "", "", false},
    {"amplifierState", "Amplifier state code", "", "", false},
    {"timestamp", "Polled at", "", "timestamp", false},
};

// Holds what every sensor of a PXU shares; the callers add name, id and template to the returned
// object.
QJsonObject commonConfig(const PublishTopics &topics, const QString &hexId, const QJsonObject &device)
{
    QJsonObject config;
    config.insert(QStringLiteral("state_topic"), topics.state(hexId));
    const auto availability = [](const QString &topic) {
        return QJsonObject{{QStringLiteral("topic"), topic},
                           {QStringLiteral("payload_available"), QStringLiteral("online")},
                           {QStringLiteral("payload_not_available"), QStringLiteral("offline")}};
    };
    config.insert(QStringLiteral("availability"),
                  QJsonArray{availability(topics.availability()), availability(topics.pxuAvailability(hexId))});
    // With "all", one "offline" is enough to make a sensor unavailable. The site's topic takes no
    // address, so it covers the sensors of every PXU there, while the second topic covers those of
    // this PXU alone.
    config.insert(QStringLiteral("availability_mode"), QStringLiteral("all"));
    config.insert(QStringLiteral("device"), device);
    return config;
}

} // namespace

QStringList DiscoveryConfigs::valueKeys()
{
    // The key of the problem sensor is not among these, as it has no row in the table.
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
    // The same identifier stands in every config of this PXU, which is what groups its sensors
    // under one device.
    device.insert(QStringLiteral("identifiers"), QJsonArray{node});
    // A PXU without a name of its own is known by its address; the
    // sensors' own names do not repeat the device's.
    const QString name = pxuName.trimmed().isEmpty() ? QStringLiteral("PXU %1").arg(hexId) : pxuName.trimmed();
    // At site "Plant", a PXU named " Hall " becomes "Hall (Plant)"; PXU 1A with a blank name
    // becomes "PXU 1A (Plant)".
    device.insert(QStringLiteral("name"), QStringLiteral("%1 (%2)").arg(name, topics.site()));
    device.insert(QStringLiteral("model"), QStringLiteral("PXU"));
    device.insert(QStringLiteral("serial_number"), hexId);
    device.insert(QStringLiteral("suggested_area"), topics.site());

    QList<PublishMessage> messages;
    for (const SensorValue &value : VALUES) {
        const QString key = QString::fromLatin1(value.key);
        QJsonObject config = commonConfig(topics, hexId, device);
        config.insert(QStringLiteral("name"), QString::fromLatin1(value.title));
        // Built from the node and the key, not from the polled name, so renaming a PXU keeps its
        // sensors' ids.
        config.insert(QStringLiteral("unique_id"), node + QLatin1Char('_') + key);
        config.insert(QStringLiteral("value_template"), QStringLiteral("{{ value_json.%1 }}").arg(key));
        // An empty unit or device class is left out altogether instead of being sent as an empty
        // string.
        if (*value.unit)
            config.insert(QStringLiteral("unit_of_measurement"), QString::fromUtf8(value.unit));
        if (*value.deviceClass)
            config.insert(QStringLiteral("device_class"), QString::fromLatin1(value.deviceClass));
        if (value.measurement)
            config.insert(QStringLiteral("state_class"), QStringLiteral("measurement"));
        messages.append(
            {topics.discoveryConfig(hexId, key), QJsonDocument(config).toJson(QJsonDocument::Compact), true});
    }

    // Starts from the common fields again, so this sensor belongs to the same device and goes
    // offline with the others.
    QJsonObject problem = commonConfig(topics, hexId, device);
    problem.insert(QStringLiteral("name"), QStringLiteral("Problem"));
    problem.insert(QStringLiteral("unique_id"), node + QLatin1Char('_') + problemKey());
    problem.insert(QStringLiteral("device_class"), QStringLiteral("problem"));
    // The number of Fault is written into the template, and the comparison is numeric: the payload
    // must carry "state" as a number, not as text. Any other code gives OFF.
    problem.insert(QStringLiteral("value_template"),
                   QStringLiteral("{{ 'ON' if value_json.state == %1 else 'OFF' }}").arg(int(Fault)));
    // Goes under binary_sensor instead of the default component, and comes last: the 20 table rows
    // and this one make 21 messages.
    messages.append({topics.discoveryConfig(hexId, problemKey(), QStringLiteral("binary_sensor")),
                     QJsonDocument(problem).toJson(QJsonDocument::Compact), true});
    return messages;
}
