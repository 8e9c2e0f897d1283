#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class QDateTime;
struct ExchangeRecord;
struct PxuSettingsFields;

// The machine-readable forms of what pxu-cli reports. Keys are stable
// English words, independent of the interface language; numbers are JSON
// numbers, and a value the PXU did not send is null, never "" or 0.
namespace PxuJson {

// One poll of a PXU from its data rows: "id", "address", "name", "mode",
// "state", "loop", "loopState", "primaryVoltage" (V), "primaryVoltageMv",
// "primaryVoltageAux", "primaryCurrent" (mA), "primaryCurrentRaw" (null
// while the port is shorted), "primaryShort" (the text while shorted, else
// null), the same for "secondary...", "earth", "earthState", "amplifier",
// "amplifierState",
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
// The same as a JSON value: null for an invalid time.
QJsonValue isoTimeOrNull(const QDateTime &time);
// null for empty text: a value that was not sent.
QJsonValue textOrNull(const QString &text);

// The keys of a fromRows() object that come from the rows in rowMask (bit r
// for row r, as UnconfirmedRows), in row order; only keys with a value.
QStringList fieldsOfRows(const QJsonObject &object, int rowMask);

// The settings under their field keys (switches as booleans, numbers as
// numbers, the delay as sent: 0 while open detection is off), and
// "outsideLimits": the keys whose values lie outside the panel's limits
// (empty when none do).
QJsonObject fromSettings(const PxuSettingsFields &fields);

// One exchange on the wire, as monitor prints it: "sequence", "time" (ISO,
// as isoTime()), "timeText" (exchangeTimeText()), "timeMs" (ms since the
// epoch), "pxu" (the address as two hex digits), "purpose", "outcome"
// (ExchangeRecord's keys), "retry", "startsPollCycle", "latencyMs" (null
// without a reply), "durationMs", "request" and "reply" (hex; reply null
// when nothing came), "requestMeaning" and "replyMeaning" (null without a
// reply), each with "recognised", "checkOk", "address", "kind", "summary".
QJsonObject fromExchange(const ExchangeRecord &record);
// The monitor's own text of an exchange's time: "2026-12-18 20:28:03.375".
QString exchangeTimeText(const QDateTime &time);

} // namespace PxuJson
