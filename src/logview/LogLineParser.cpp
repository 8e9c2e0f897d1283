/*
 * Turns one log line into a Row in two stages. split first cuts the line into fields that point
 * into the caller's bytes, so a Row may be used only while those bytes live. parse then reads the
 * device id, the time and the values in that order and stops at the first one that fails, naming
 * it in problem. Text is copied and decoded later, by fieldBytes and fieldText, for the callers
 * that want it.
 */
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
                // Searching zero bytes finds nothing, so a line that ends inside a quoted field is
                // refused here.
                const char *quote = static_cast<const char *>(std::memchr(p, '"', size_t(end - p)));
                if (!quote)
                    return false;
                // In "a""b"; the quote after a is followed by another one and skipped as a pair;
                // the quote after b is followed by ';' and ends the field.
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
    // Bytes left after the last expected ';' mean too many fields, so the line is refused.
    return p == end;
}

// The logger's plain decimals ("-12.375"): digits over a power of ten,
// exact for up to 15 digits, so the same double as a full parse. False for
// any other form (exponents, long numbers), which take the full parse.
bool readPlainDecimal(const char *p, const char *end, double *number)
{
    static const double tens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < end && *p == '-';
    p += negative ? 1 : 0;
    // "-12.375" gives digits 12375 and decimals 3, so 12375 / 1000 = 12.375, then the sign. Up to
    // 15 digits both operands are exact doubles, and the single division rounds only once.
    qint64 digits = 0;
    int count = 0, decimals = -1;
    for (; p < end; ++p) {
        if (*p == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (*p < '0' || *p > '9' || ++count > 15)
            return false;
        digits = digits * 10 + (*p - '0');
        decimals += decimals >= 0 ? 1 : 0;
    }
    // No digits at all, or a point with none after it ("5."), is left to the full parse.
    if (count == 0 || decimals == 0)
        return false;
    const double magnitude = decimals > 0 ? double(digits) / tens[decimals] : double(digits);
    *number = negative ? -magnitude : magnitude;
    return true;
}

bool readNumber(const LogLineParser::Field &field, float *value)
{
    if (field.quoted || field.length == 0)
        return false;
    const char *end = field.data + field.length;
    double number = 0;
    // The sentinel is compared as a double, before narrowing to float could change the number.
    if (readPlainDecimal(field.data, end, &number)) {
        *value = number == PxuDataRows::ShortSentinelValue ? std::numeric_limits<float>::quiet_NaN() : float(number);
        return true;
    }
    // The full parse must use up the whole field. It also reads words such as "inf", which the
    // finite check then refuses.
    const auto result = std::from_chars(field.data, end, number);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return false;
    *value = number == PxuDataRows::ShortSentinelValue ? std::numeric_limits<float>::quiet_NaN() : float(number);
    return true;
}

} // namespace

// On false the row may be partly filled: fields, address and ms can already be set when a later
// field fails.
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
    // One or two hex digits keep the address within 0 to 255: "1F" gives 1 * 16 + 15 = 31.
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
    // The rows of one cycle share their time: read it once per thread.
    thread_local char cachedStamp[32];
    // No field has length -1, so the first line on each thread misses the cache.
    thread_local int cachedLength = -1;
    thread_local qint64 cachedMs = 0;
    if (stamp.length == cachedLength && std::memcmp(stamp.data, cachedStamp, size_t(stamp.length)) == 0) {
        row->ms = cachedMs;
    } else {
        const std::optional<qint64> ms = PxuDataRows::wallClockMsFromSeconds(stamp.data, stamp.length);
        if (!ms) {
            *problem = LogIndex::Problem::Time;
            return false;
        }
        row->ms = *ms;
        // The text is copied because the line's bytes may be gone by the next call. A longer stamp
        // is still read, just not remembered.
        if (stamp.length <= int(sizeof cachedStamp)) {
            std::memcpy(cachedStamp, stamp.data, size_t(stamp.length));
            cachedLength = stamp.length;
            cachedMs = *ms;
        }
    }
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
    // Drops the outer quotes, then halves the doubled ones: the six bytes "a""b" become a"b.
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
    // MIB 106 is UTF-8. remainingChars catches a sequence cut off at the end, which invalidChars
    // alone would miss; Latin-1 then maps every byte to a character.
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0 ? text : QString::fromLatin1(bytes);
}
