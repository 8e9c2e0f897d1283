#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class QDateTime;
struct PxuSettingsFields;

// The machine-readable forms of what pxu-cli reports. Keys are stable
// English words, independent of the interface language.
namespace PxuJson {

// One poll of a PXU from its data rows: "id", "address", "name", "mode",
// "state", "loop", "loopState", "primaryVoltage" (V), "primaryVoltageMv",
// "primaryVoltageAux", "primaryCurrent" (mA), "primaryCurrentRaw", the same
// four for "secondary...", "primaryShort"/"secondaryShort" (the text, only
// while shorted), "earth", "earthState", "amplifier", "amplifierState",
// "timestamp" (ISO 8601 with milliseconds and the UTC offset, see
// isoTime()), "timestampText" (the rows' own text of it), and "rows": the
// rows as the engine built them.
QJsonObject fromRows(const QList<QStringList> &dataList);

// Adds "timestamp" and "timestampText" of the rows' time to object; the
// ISO form is null when the text does not parse.
void addTimestamp(QJsonObject &object, const QList<QStringList> &dataList);

// A local time as scripts parse it: "2026-12-18T20:28:03.375+01:00"
// ("Z" where local time is UTC); empty when time is invalid.
QString isoTime(const QDateTime &time);

// The keys of a fromRows() object that come from the rows in rowMask (bit r
// for row r, as UnconfirmedRows), in row order; only keys the object has.
QStringList fieldsOfRows(const QJsonObject &object, int rowMask);

// The settings under their field keys (switches as booleans, numbers as
// numbers, the delay as sent: 0 while open detection is off), and
// "outsideLimits": the keys whose values lie outside the panel's limits,
// when there are any.
QJsonObject fromSettings(const PxuSettingsFields &fields);

} // namespace PxuJson
