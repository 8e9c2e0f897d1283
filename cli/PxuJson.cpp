/*
 * Turns poll rows, settings and recorded exchanges into JSON objects with fixed keys, using null
 * where a value is missing. fromRows() reads the cells through PxuDataRows, and fieldsOfRows()
 * later maps a row mask back to the keys that fromRows() filled, so the two must change together.
 * The time and text helpers are shared by the conversions and by other callers.
 */
#include "PxuJson.h"

#include "ExchangeDecoder.h"
#include "ExchangeRecord.h"
#include "PxuDataRows.h"
#include "PxuSettingsFields.h"
#include "UnconfirmedRows.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

using Rows = PxuDataRows;

// A cell that is missing or holds no integer: null, not 0.
QJsonValue integerOf(const Rows &rows, Rows::Row row, int column)
{
    // The flag tells a real "0" from text that does not convert: "0" gives 0, while "" and "12.5"
    // give null.
    bool ok = false;
    const int value = rows.cell(row, column).toInt(&ok);
    return ok ? QJsonValue(value) : QJsonValue();
}

QJsonValue numberOf(const Rows &rows, Rows::Row row)
{
    const std::optional<double> value = rows.number(row);
    // Tests whether a number is present, not its value, so a reading of 0.0 is kept.
    return value ? QJsonValue(*value) : QJsonValue();
}

// Every key is there on every poll: a shorted port's readings and the short
// text of a live port are null, so a script finds the same keys each time.
void addPort(QJsonObject &object, const QString &prefix, const Rows &rows, Rows::Port port)
{
    const Rows::Row voltage = Rows::voltageRow(port);
    const Rows::Row current = Rows::currentRow(port);
    // Decided once for the port, so its voltage and current readings become null together.
    const bool shorted = rows.isShorted(port);
    const auto reading = [&](const QJsonValue &value) { return shorted ? QJsonValue() : value; };
    object.insert(prefix + QStringLiteral("Voltage"), reading(numberOf(rows, voltage)));
    object.insert(prefix + QStringLiteral("VoltageMv"), reading(integerOf(rows, voltage, Rows::RawColumn)));
    object.insert(prefix + QStringLiteral("VoltageAux"), reading(integerOf(rows, voltage, Rows::AuxColumn)));
    object.insert(prefix + QStringLiteral("Current"), reading(numberOf(rows, current)));
    object.insert(prefix + QStringLiteral("CurrentRaw"), reading(integerOf(rows, current, Rows::RawColumn)));
    // The short text is taken from the voltage row alone, though fieldsOfRows() lists this key
    // under the current row as well.
    object.insert(prefix + QStringLiteral("Short"), shorted ? PxuJson::textOrNull(rows.text(voltage)) : QJsonValue());
}

QJsonValue codeOf(const Rows &rows, Rows::Row row)
{
    return integerOf(rows, row, Rows::ValueColumn);
}

} // namespace

// Text and code of a condition come from the same row, as "mode" and "state" do, so a script can
// test the number and show the text.
QJsonObject PxuJson::fromRows(const QList<QStringList> &dataList)
{
    const Rows rows(dataList);
    QJsonObject object;
    object.insert(QStringLiteral("id"), textOrNull(rows.hexId()));
    object.insert(QStringLiteral("address"), codeOf(rows, Rows::DeviceIdRow));
    // An empty name is the PXU's; only a missing row is null.
    object.insert(QStringLiteral("name"), dataList.size() > Rows::NameRow ? QJsonValue(rows.name()) : QJsonValue());
    object.insert(QStringLiteral("mode"), textOrNull(rows.text(Rows::ModeRow)));
    object.insert(QStringLiteral("state"), codeOf(rows, Rows::ModeRow));
    object.insert(QStringLiteral("loop"), textOrNull(rows.text(Rows::LoopRow)));
    object.insert(QStringLiteral("loopState"), codeOf(rows, Rows::LoopRow));
    addPort(object, QStringLiteral("primary"), rows, Rows::Port::Primary);
    addPort(object, QStringLiteral("secondary"), rows, Rows::Port::Secondary);
    object.insert(QStringLiteral("earth"), textOrNull(rows.text(Rows::EarthRow)));
    object.insert(QStringLiteral("earthState"), codeOf(rows, Rows::EarthRow));
    object.insert(QStringLiteral("amplifier"), textOrNull(rows.text(Rows::AmplifierRow)));
    object.insert(QStringLiteral("amplifierState"), codeOf(rows, Rows::AmplifierRow));
    addTimestamp(object, dataList);
    // The cells also go out unchanged, as strings in row order, for what the named keys leave out.
    QJsonArray cells;
    for (const QStringList &row : dataList)
        cells.append(QJsonArray::fromStringList(row));
    object.insert(QStringLiteral("rows"), cells);
    return object;
}

// With a local time two hours ahead of UTC, half past two in the afternoon ends in
// "T14:30:00.000+02:00". An invalid time gives an empty string, which isoTimeOrNull() turns into
// null.
QString PxuJson::isoTime(const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    // A local time prints no offset in ISO form; fixed to its offset, it does.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Sets both keys in the caller's object and replaces any already there; an unusable time leaves
// them null rather than absent.
void PxuJson::addTimestamp(QJsonObject &object, const QList<QStringList> &dataList)
{
    const Rows rows(dataList);
    object.insert(QStringLiteral("timestamp"), isoTimeOrNull(rows.preciseTime()));
    object.insert(QStringLiteral("timestampText"), textOrNull(rows.timestampMilliseconds()));
}

QJsonValue PxuJson::textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

QJsonValue PxuJson::isoTimeOrNull(const QDateTime &time)
{
    return textOrNull(isoTime(time));
}

// Pass the object fromRows() made from the same poll: the result depends on which of its values
// are null, not on the mask alone.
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
    // The list position is the row number given to UnconfirmedRows, so a new data row needs its
    // entry at the same place.
    for (int row = 0; row < keysByRow.size(); ++row) {
        if (!UnconfirmedRows::contains(rowMask, row))
            continue;
        for (const QString &key : keysByRow.at(row)) {
            // Null keys carry nothing to doubt. On a shorted primary port with both rows
            // unconfirmed the readings are skipped and "primaryShort", named by both rows, is
            // listed once; on a live port it is null and left out.
            if (!object.value(key).isNull() && !object.value(key).isUndefined() && !fields.contains(key))
                fields << key;
        }
    }
    return fields;
}

// Switches become booleans and the other settings integers, so the type of a value follows from
// its text.
QJsonObject PxuJson::fromSettings(const PxuSettingsFields &fields)
{
    QJsonObject object;
    QStringList outside;
    for (const QString &key : PxuSettingsFields::keys()) {
        const QString value = fields.value(key);
        // Checked first, so that a PXU named "on" keeps its name as text instead of becoming true.
        if (key == QLatin1String("name"))
            object.insert(key, value);
        else if (value == QLatin1String("on") || value == QLatin1String("off"))
            object.insert(key, value == QLatin1String("on"));
        else
            object.insert(key, value.toInt());
        // A value outside its limits is still in the object; its key is only listed in addition.
        if (!fields.withinLimits(key))
            outside << key;
    }
    object.insert(QStringLiteral("outsideLimits"), QJsonArray::fromStringList(outside));
    return object;
}

namespace {

// Used for request and reply alike, so both meanings have the same keys; an empty address or
// summary becomes null.
QJsonObject meaningObject(const FrameMeaning &meaning)
{
    QJsonObject object;
    object.insert(QStringLiteral("recognised"), meaning.recognised);
    object.insert(QStringLiteral("checkOk"), meaning.checkOk);
    object.insert(QStringLiteral("address"), PxuJson::textOrNull(meaning.address));
    object.insert(QStringLiteral("kind"), meaning.kind);
    object.insert(QStringLiteral("summary"), PxuJson::textOrNull(meaning.summary));
    return object;
}

} // namespace

// The wall clock fields say when the exchange took place; the duration comes from the separate
// sentAtMs and endedAtMs.
QJsonObject PxuJson::fromExchange(const ExchangeRecord &record)
{
    const QDateTime sentAt = QDateTime::fromMSecsSinceEpoch(record.sentAtWallMs);
    // Goes by the bytes received, not by the outcome: a reply that was rejected still has its
    // bytes and meaning shown.
    const bool replied = !record.reply.isEmpty();
    const qint64 latency = record.latencyMs();
    QJsonObject object;
    object.insert(QStringLiteral("sequence"), qint64(record.sequence));
    object.insert(QStringLiteral("time"), isoTimeOrNull(sentAt));
    object.insert(QStringLiteral("timeText"), exchangeTimeText(sentAt));
    object.insert(QStringLiteral("timeMs"), record.sentAtWallMs);
    object.insert(QStringLiteral("pxu"), record.address);
    object.insert(QStringLiteral("purpose"), ExchangeRecord::purposeKey(record.purpose));
    object.insert(QStringLiteral("outcome"), ExchangeRecord::outcomeKey(record.outcome));
    object.insert(QStringLiteral("retry"), record.retry);
    object.insert(QStringLiteral("startsPollCycle"), record.startsPollCycle);
    // A negative latency means there is none to show; 0 is a valid one.
    object.insert(QStringLiteral("latencyMs"), latency < 0 ? QJsonValue() : QJsonValue(latency));
    // Given even without a reply: sent at 1000 and ended at 1250 makes 250.
    object.insert(QStringLiteral("durationMs"), record.endedAtMs - record.sentAtMs);
    object.insert(QStringLiteral("request"), ExchangeDecoder::hexText(record.request));
    object.insert(QStringLiteral("reply"), textOrNull(ExchangeDecoder::hexText(record.reply)));
    object.insert(QStringLiteral("requestMeaning"), meaningObject(ExchangeDecoder::describe(record.request)));
    // The request is passed along so that the reply can be read in its light; without a reply the
    // whole meaning is null, not an object of empty fields.
    object.insert(QStringLiteral("replyMeaning"),
                  replied ? QJsonValue(meaningObject(ExchangeDecoder::describe(record.reply, record.request)))
                          : QJsonValue());
    return object;
}

// Shows the time as it stands in its own zone, without an offset; "time" and "timeMs" are the
// unambiguous forms.
QString PxuJson::exchangeTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}
