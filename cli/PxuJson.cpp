#include "PxuJson.h"

#include "PxuDataRows.h"
#include "PxuSettingsFields.h"
#include "UnconfirmedRows.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

using Rows = PxuDataRows;

void addPort(QJsonObject &object, const QString &prefix, const Rows &rows, Rows::Port port)
{
    const Rows::Row voltage = Rows::voltageRow(port);
    const Rows::Row current = Rows::currentRow(port);
    if (rows.isShorted(port)) {
        object.insert(prefix + QStringLiteral("Short"), rows.text(voltage));
        return;
    }
    object.insert(prefix + QStringLiteral("Voltage"), rows.number(voltage).value_or(0.0));
    object.insert(prefix + QStringLiteral("VoltageMv"), rows.cell(voltage, Rows::RawColumn).toInt());
    object.insert(prefix + QStringLiteral("VoltageAux"), rows.cell(voltage, Rows::AuxColumn).toInt());
    object.insert(prefix + QStringLiteral("Current"), rows.number(current).value_or(0.0));
    object.insert(prefix + QStringLiteral("CurrentRaw"), rows.cell(current, Rows::RawColumn).toInt());
}

// A missing or unreadable code reads 0.
int codeOf(const Rows &rows, Rows::Row row)
{
    return rows.code(row).value_or(0);
}

} // namespace

QJsonObject PxuJson::fromRows(const QList<QStringList> &dataList)
{
    const Rows rows(dataList);
    QJsonObject object;
    object.insert(QStringLiteral("id"), rows.hexId());
    object.insert(QStringLiteral("address"), codeOf(rows, Rows::DeviceIdRow));
    object.insert(QStringLiteral("name"), rows.name());
    object.insert(QStringLiteral("mode"), rows.text(Rows::ModeRow));
    object.insert(QStringLiteral("state"), codeOf(rows, Rows::ModeRow));
    object.insert(QStringLiteral("loop"), rows.text(Rows::LoopRow));
    object.insert(QStringLiteral("loopState"), codeOf(rows, Rows::LoopRow));
    addPort(object, QStringLiteral("primary"), rows, Rows::Port::Primary);
    addPort(object, QStringLiteral("secondary"), rows, Rows::Port::Secondary);
    object.insert(QStringLiteral("earth"), rows.text(Rows::EarthRow));
    object.insert(QStringLiteral("earthState"), codeOf(rows, Rows::EarthRow));
    object.insert(QStringLiteral("amplifier"), rows.text(Rows::AmplifierRow));
    object.insert(QStringLiteral("amplifierState"), codeOf(rows, Rows::AmplifierRow));
    addTimestamp(object, dataList);
    QJsonArray cells;
    for (const QStringList &row : dataList)
        cells.append(QJsonArray::fromStringList(row));
    object.insert(QStringLiteral("rows"), cells);
    return object;
}

QString PxuJson::isoTime(const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    // A local time prints no offset in ISO form; fixed to its offset, it does.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

void PxuJson::addTimestamp(QJsonObject &object, const QList<QStringList> &dataList)
{
    const Rows rows(dataList);
    const QString iso = isoTime(rows.preciseTime());
    object.insert(QStringLiteral("timestamp"), iso.isEmpty() ? QJsonValue() : QJsonValue(iso));
    object.insert(QStringLiteral("timestampText"), rows.timestampMilliseconds());
}

QStringList PxuJson::fieldsOfRows(const QJsonObject &object, int rowMask)
{
    // The keys each data row fills, in row order (PxuDataRows::Row).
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
        {QStringLiteral("timestamp"), QStringLiteral("timestampText")},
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
