/*
 * Reads the text cells of one sample as typed values. The typed accessors go through cell(), which
 * turns a missing row or column into empty text; number() and code() then fail to parse that and
 * give nullopt. The port readings test for the short sentinel before they parse.
 * wallClockMsFromSeconds() stands apart: it works on raw characters and needs no sample.
 */
#include "PxuDataRows.h"

QString PxuDataRows::shortSentinel()
{
    return QString::number(ShortSentinelValue);
}

QString PxuDataRows::secondsFormat()
{
    return QStringLiteral("yyyy-MM-dd: hh:mm:ss");
}

QString PxuDataRows::millisecondsFormat()
{
    return QStringLiteral("yyyy-MM-dd: hh:mm:ss:zzz");
}

QString PxuDataRows::secondsText(const QDateTime &time)
{
    return time.toString(secondsFormat());
}

QString PxuDataRows::millisecondsText(const QDateTime &time)
{
    return time.toString(millisecondsFormat());
}

namespace {

// The caller must make sure the range lies inside the text. The value is written only when every
// character is a digit.
bool digitsAt(const char *text, int from, int count, int *value)
{
    int result = 0;
    for (int i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    *value = result;
    return true;
}

} // namespace

// The length is tested first, so the reads at fixed positions stay inside the text, which needs no
// terminating null.
std::optional<qint64> PxuDataRows::wallClockMsFromSeconds(const char *text, int length)
{
    // "yyyy-MM-dd: hh:mm:ss"
    if (length != 20 || text[4] != '-' || text[7] != '-' || text[10] != ':' || text[11] != ' ' || text[14] != ':'
        || text[17] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!digitsAt(text, 0, 4, &year) || !digitsAt(text, 5, 2, &month) || !digitsAt(text, 8, 2, &day)
        || !digitsAt(text, 12, 2, &hour) || !digitsAt(text, 15, 2, &minute) || !digitsAt(text, 18, 2, &second))
        return std::nullopt;
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Days since 1970-01-01 of a proleptic Gregorian date.
    const int y = year - (month <= 2 ? 1 : 0);
    // isValid() has refused year 0, so y is never negative and plain division finds the 400-year
    // era.
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    // Counts days from 1 March, which puts the leap day last in the year: 1 March gives 0, 1
    // January gives 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days. For 1970-01-01, y is 1969, era 4 and dayOfEra 135080, so 584388 +
    // 135080 - 719468 = 0.
    const qint64 days = qint64(era) * 146097 + dayOfEra - 719468;
    return ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL;
}

int PxuDataRows::columnCount(Row row)
{
    switch (row) {
    case PrimaryVoltageRow:
    case SecondaryVoltageRow:
        return 4;
    case PrimaryCurrentRow:
    case SecondaryCurrentRow:
        return 3;
    default:
        return 2;
    }
}

PxuDataRows::PxuDataRows(const QList<QStringList> &rows)
    : m_rows(rows)
{
}

bool PxuDataRows::isComplete() const
{
    if (m_rows.size() < RowCount)
        return false;
    // Checks only that the cells are there; their text may still not parse.
    for (int row = 0; row < RowCount; ++row) {
        if (m_rows.at(row).size() <= ValueColumn)
            return false;
    }
    return true;
}

QString PxuDataRows::cell(Row row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).value(column);
}

std::optional<double> PxuDataRows::number(Row row) const
{
    bool ok = false;
    const double value = cell(row, ValueColumn).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> PxuDataRows::code(Row row) const
{
    bool ok = false;
    // Whole numbers only: "3.0" gives nullopt.
    const int value = cell(row, ValueColumn).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

int PxuDataRows::mode() const
{
    return code(ModeRow).value_or(-1);
}

int PxuDataRows::loop() const
{
    return code(LoopRow).value_or(-1);
}

int PxuDataRows::earth() const
{
    return code(EarthRow).value_or(-1);
}

int PxuDataRows::amplifier() const
{
    return code(AmplifierRow).value_or(-1);
}

PxuDataRows::Row PxuDataRows::voltageRow(Port port)
{
    return port == Port::Primary ? PrimaryVoltageRow : SecondaryVoltageRow;
}

PxuDataRows::Row PxuDataRows::currentRow(Port port)
{
    return port == Port::Primary ? PrimaryCurrentRow : SecondaryCurrentRow;
}

bool PxuDataRows::isShorted(Port port) const
{
    // Compares text, so a cell must hold exactly "-40000" to count as shorted.
    return cell(voltageRow(port), ValueColumn) == shortSentinel();
}

std::optional<double> PxuDataRows::volts(Port port) const
{
    // Without this test the sentinel would come back as a reading of -40000 volts.
    if (isShorted(port))
        return std::nullopt;
    return number(voltageRow(port));
}

std::optional<double> PxuDataRows::milliamperes(Port port) const
{
    // The voltage row decides for the current as well.
    if (isShorted(port))
        return std::nullopt;
    return number(currentRow(port));
}

QDateTime PxuDataRows::preciseTime() const
{
    return QDateTime::fromString(timestampMilliseconds(), millisecondsFormat());
}

QDateTime PxuDataRows::time() const
{
    const QDateTime precise = preciseTime();
    if (precise.isValid())
        return precise;
    return QDateTime::fromString(timestampSeconds(), secondsFormat());
}
