#pragma once

// The data rows of one PXU sample (the engine's dataList): 11 rows of text
// cells, built by the engine after each poll and read by every view, the
// logger, the tracking counter and pxu-cli. This header is the only place
// that knows which row and column holds what; readers use the names and
// the typed accessors below instead of indices.
//
// A reader wraps a dataList it received; missing rows or cells read as
// empty text and as "no number", never as an index past the end.
// Plain value type, any thread.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PxuDataRows
{
public:
    enum Row {
        DeviceIdRow = 0,
        NameRow = 1,
        ModeRow = 2,
        LoopRow = 3,
        PrimaryVoltageRow = 4,
        PrimaryCurrentRow = 5,
        SecondaryVoltageRow = 6,
        SecondaryCurrentRow = 7,
        EarthRow = 8,
        AmplifierRow = 9,
        TimestampRow = 10,
        RowCount = 11
    };

    // Columns of the reading rows (state rows use Text and Value only).
    enum Column {
        TextColumn = 0,  // shown text: "23.5 V", "Quiescent", the name
        ValueColumn = 1, // the number: volts, milliamperes, a state code
        RawColumn = 2,   // port rows: millivolts or the signed raw current
        AuxColumn = 3    // voltage rows: the auxiliary reading
    };

    // The timestamp row's two texts of the same time.
    enum TimestampColumn { SecondsColumn = 0, MillisecondsColumn = 1 };

    enum class Port { Primary, Secondary };

    // A shorted port's voltage and current rows carry this value in their
    // number columns instead of a reading.
    static constexpr int ShortSentinelValue = -40000;
    static QString shortSentinel();

    // Formats of the timestamp row's two cells.
    static QString secondsFormat();      // "yyyy-MM-dd: hh:mm:ss"
    static QString millisecondsFormat(); // "yyyy-MM-dd: hh:mm:ss:zzz"
    static QString secondsText(const QDateTime &time);
    static QString millisecondsText(const QDateTime &time);
    // A seconds cell (secondsFormat(), exactly 20 characters) read without
    // allocating, as the clock reading in milliseconds counted as if it were
    // UTC: no time zone or daylight shift enters, so equal texts give equal
    // numbers and a difference is the difference of the wall clocks.
    // nullopt when the text is not such a time. For readers of long logs.
    static std::optional<qint64> wallClockMsFromSeconds(const char *text, int length);

    // How many cells each row has when it is whole (a shorted port row has 3).
    static int columnCount(Row row);

    PxuDataRows() = default;
    explicit PxuDataRows(const QList<QStringList> &rows);

    const QList<QStringList> &rows() const { return m_rows; }

    // All 11 rows, each with at least its Text and Value cells.
    bool isComplete() const;

    // The cell's text, empty when it is not there.
    QString cell(Row row, int column) const;
    QString text(Row row) const { return cell(row, TextColumn); }

    // The Value column as a number; nullopt when absent or not a number.
    std::optional<double> number(Row row) const;
    // The Value column as an integer code (state rows); nullopt likewise.
    std::optional<int> code(Row row) const;

    QString hexId() const { return text(DeviceIdRow); }
    QString name() const { return text(NameRow); }

    // Mode, loop, earth and amplifier codes as sent; -1 when absent.
    int mode() const;
    int loop() const;
    int earth() const;
    int amplifier() const;

    bool isShorted(Port port) const;
    static Row voltageRow(Port port);
    static Row currentRow(Port port);
    // Volts and milliamperes of a port; nullopt when shorted or absent.
    std::optional<double> volts(Port port) const;
    std::optional<double> milliamperes(Port port) const;

    // The poll cycle's time, read from the milliseconds cell (the seconds
    // cell when that one does not parse); invalid when neither does.
    QDateTime time() const;
    // The milliseconds cell alone; invalid when it does not parse. For
    // readers that place samples on a time axis and must not round one
    // to the second.
    QDateTime preciseTime() const;
    QString timestampSeconds() const { return cell(TimestampRow, SecondsColumn); }
    QString timestampMilliseconds() const { return cell(TimestampRow, MillisecondsColumn); }

private:
    QList<QStringList> m_rows;
};
