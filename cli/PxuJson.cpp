#include "PxuJson.h"

#include "PxuSettingsFields.h"
#include "UnconfirmedRows.h"

#include <QJsonArray>

namespace {

// Row indices of the engine's data rows.
enum Row { DeviceId, Name, Mode, Loop, PrimaryV, PrimaryMa, SecondaryV, SecondaryMa, Earth, Amplifier, Timestamp };

const QString SHORT_SENTINEL = QStringLiteral("-40000");

void addPort(QJsonObject &object, const QString &prefix, const QStringList &voltage, const QStringList &current)
{
    if (voltage.value(1) == SHORT_SENTINEL) {
        object.insert(prefix + QStringLiteral("Short"), voltage.value(0));
        return;
    }
    object.insert(prefix + QStringLiteral("Voltage"), voltage.value(1).toDouble());
    object.insert(prefix + QStringLiteral("VoltageMv"), voltage.value(2).toInt());
    object.insert(prefix + QStringLiteral("VoltageAux"), voltage.value(3).toInt());
    object.insert(prefix + QStringLiteral("Current"), current.value(1).toDouble());
    object.insert(prefix + QStringLiteral("CurrentRaw"), current.value(2).toInt());
}

} // namespace

QJsonObject PxuJson::fromRows(const QList<QStringList> &dataList)
{
    QJsonObject object;
    const auto row = [&](int index) { return dataList.value(index); };
    object.insert(QStringLiteral("id"), row(DeviceId).value(0));
    object.insert(QStringLiteral("address"), row(DeviceId).value(1).toInt());
    object.insert(QStringLiteral("name"), row(Name).value(0));
    object.insert(QStringLiteral("mode"), row(Mode).value(0));
    object.insert(QStringLiteral("state"), row(Mode).value(1).toInt());
    object.insert(QStringLiteral("loop"), row(Loop).value(0));
    object.insert(QStringLiteral("loopState"), row(Loop).value(1).toInt());
    addPort(object, QStringLiteral("primary"), row(PrimaryV), row(PrimaryMa));
    addPort(object, QStringLiteral("secondary"), row(SecondaryV), row(SecondaryMa));
    object.insert(QStringLiteral("earth"), row(Earth).value(0));
    object.insert(QStringLiteral("earthState"), row(Earth).value(1).toInt());
    object.insert(QStringLiteral("amplifier"), row(Amplifier).value(0));
    object.insert(QStringLiteral("amplifierState"), row(Amplifier).value(1).toInt());
    object.insert(QStringLiteral("timestamp"), row(Timestamp).value(1));
    QJsonArray rows;
    for (const QStringList &cells : dataList)
        rows.append(QJsonArray::fromStringList(cells));
    object.insert(QStringLiteral("rows"), rows);
    return object;
}

QStringList PxuJson::fieldsOfRows(const QJsonObject &object, int rowMask)
{
    const QList<QStringList> keysByRow = {
        {QStringLiteral("id"), QStringLiteral("address")},
        {QStringLiteral("name")},
        {QStringLiteral("mode"), QStringLiteral("state")},
        {QStringLiteral("loop"), QStringLiteral("loopState")},
        {QStringLiteral("primaryVoltage"), QStringLiteral("primaryVoltageMv"), QStringLiteral("primaryVoltageAux"),
         QStringLiteral("primaryShort")},
        {QStringLiteral("primaryCurrent"), QStringLiteral("primaryCurrentRaw"), QStringLiteral("primaryShort")},
        {QStringLiteral("secondaryVoltage"), QStringLiteral("secondaryVoltageMv"),
         QStringLiteral("secondaryVoltageAux"), QStringLiteral("secondaryShort")},
        {QStringLiteral("secondaryCurrent"), QStringLiteral("secondaryCurrentRaw"), QStringLiteral("secondaryShort")},
        {QStringLiteral("earth"), QStringLiteral("earthState")},
        {QStringLiteral("amplifier"), QStringLiteral("amplifierState")},
        {QStringLiteral("timestamp")},
    };
    QStringList fields;
    for (int row = 0; row < keysByRow.size(); ++row) {
        if (!UnconfirmedRows::contains(rowMask, row))
            continue;
        for (const QString &key : keysByRow.at(row)) {
            if (object.contains(key) && !fields.contains(key))
                fields << key;
        }
    }
    return fields;
}

QJsonObject PxuJson::fromSettings(const PxuSettingsFields &fields)
{
    QJsonObject object;
    QStringList outside;
    for (const QString &key : PxuSettingsFields::keys()) {
        const QString value = fields.value(key);
        if (key == QLatin1String("name"))
            object.insert(key, value);
        else if (value == QLatin1String("on") || value == QLatin1String("off"))
            object.insert(key, value == QLatin1String("on"));
        else
            object.insert(key, value.toInt());
        if (!fields.withinLimits(key))
            outside << key;
    }
    if (!outside.isEmpty())
        object.insert(QStringLiteral("outsideLimits"), QJsonArray::fromStringList(outside));
    return object;
}
