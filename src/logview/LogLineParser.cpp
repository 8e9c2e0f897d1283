#include "LogLineParser.h"

#include "HexDigit.h"

#include <QTextCodec>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Splits into exactly RowCount fields, each ended by ';', and nothing after.
bool split(const char *p, const char *end, LogLineParser::Field *fields)
{
    for (int i = 0; i < PxuDataRows::RowCount; ++i) {
        LogLineParser::Field &field = fields[i];
        field.data = p;
        field.quoted = p < end && *p == '"';
        if (field.quoted) {
            ++p;
            for (;;) {
                const char *quote = static_cast<const char *>(std::memchr(p, '"', size_t(end - p)));
                if (!quote)
                    return false;
                p = quote + 1;
                if (p < end && *p == '"')
                    ++p; // a doubled quote inside the field
                else
                    break;
            }
            if (p >= end || *p != ';')
                return false;
        } else {
            const char *semicolon = static_cast<const char *>(std::memchr(p, ';', size_t(end - p)));
            if (!semicolon)
                return false;
            p = semicolon;
        }
        field.length = int(p - field.data);
        ++p; // the ';'
    }
    return p == end;
}

bool readNumber(const LogLineParser::Field &field, float *value)
{
    if (field.quoted || field.length == 0)
        return false;
    const char *end = field.data + field.length;
    double number = 0;
    const auto result = std::from_chars(field.data, end, number);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return false;
    *value = number == PxuDataRows::ShortSentinelValue ? std::numeric_limits<float>::quiet_NaN() : float(number);
    return true;
}

} // namespace

bool LogLineParser::parse(const char *line, int length, Row *row, LogIndex::Problem *problem)
{
    if (length > 0 && line[length - 1] == '\r')
        --length;
    if (!split(line, line + length, row->fields)) {
        *problem = LogIndex::Problem::FieldCount;
        return false;
    }
    const Field &id = row->fields[PxuDataRows::DeviceIdRow];
    int address = 0;
    bool idOk = !id.quoted && id.length >= 1 && id.length <= 2;
    for (int i = 0; idOk && i < id.length; ++i) {
        const int digit = hexDigitValue(id.data[i]);
        idOk = digit >= 0;
        address = address * 16 + digit;
    }
    if (!idOk) {
        *problem = LogIndex::Problem::DeviceId;
        return false;
    }
    row->address = address;
    const Field &stamp = row->fields[PxuDataRows::TimestampRow];
    const std::optional<qint64> ms = PxuDataRows::wallClockMsFromSeconds(stamp.data, stamp.length);
    if (!ms) {
        *problem = LogIndex::Problem::Time;
        return false;
    }
    row->ms = *ms;
    for (int v = 0; v < LogIndex::ValueCount; ++v) {
        if (!readNumber(row->fields[LogIndex::valueRow(LogIndex::Value(v))], &row->values[v])) {
            *problem = LogIndex::Problem::Number;
            return false;
        }
    }
    return true;
}

QByteArray LogLineParser::fieldBytes(const Field &field)
{
    if (!field.quoted)
        return QByteArray(field.data, field.length);
    QByteArray text(field.data + 1, qMax(0, field.length - 2));
    text.replace("\"\"", "\"");
    return text;
}

QString LogLineParser::fieldText(const Field &field)
{
    return decode(fieldBytes(field));
}

QString LogLineParser::decode(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0 ? text : QString::fromLatin1(bytes);
}
