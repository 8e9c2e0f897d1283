#pragma once

#include "PxuDataRows.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

// What the log viewer knows about one or more data logs after reading them
// once: per PXU a min/max summary of its four port readings in buckets of a
// few rows and the points where its states changed; the events; the lines
// that could not be read; and a coarse map from time to byte offsets, so
// the rows of a time range can be read again from the files. No text of the
// data lines is held: a bucket summarises BucketRows rows at first, and a
// PXU whose buckets outgrow its share of BucketBudget merges neighbours
// (twice the rows each), so the index stays within about BucketBudget
// buckets however long the log.
//
// Times are the loggers' wall-clock readings in milliseconds, counted as if
// they were UTC (PxuDataRows::wallClockMsFromSeconds).
//
// Plain value; built by one thread (LogIndexBuilder), then shared read-only
// (std::shared_ptr<const LogIndex>) with any thread.
class LogIndex
{
public:
    // The plotted readings, in the order of their rows.
    enum Value { PrimaryVolts, PrimaryMilliamperes, SecondaryVolts, SecondaryMilliamperes, ValueCount };
    // The states shown as bands and followed for events.
    enum State { ModeState, LoopState, EarthState, AmplifierState, StateCount };

    static PxuDataRows::Row valueRow(Value value);
    static PxuDataRows::Row stateRow(State state);
    static bool isVoltage(Value value) { return value == PrimaryVolts || value == SecondaryVolts; }

    static constexpr int BucketRows = 16;
    static constexpr int BucketBudget = 1 << 21; // all PXUs together, 56 bytes each
    static constexpr int SpanLines = 4096;
    // A span also ends before it outgrows this, so reading one back stays small.
    static constexpr qint64 SpanBytes = 1 << 20;
    // A longer line is no line the logger wrote (a file of NULs, a file
    // without line feeds): counted unreadable and skipped, never held.
    static constexpr int MaxLineBytes = 64 << 10;
    static constexpr qint64 NoTime = std::numeric_limits<qint64>::min();

    // Summary of consecutive rows of one PXU. A reading
    // with no number in the bucket (port shorted throughout) has min > max.
    struct Bucket
    {
        qint64 firstMs = 0;
        qint64 lastMs = 0;
        float min[ValueCount];
        float max[ValueCount];
        quint32 rows = 0;
    };

    // The four state texts (ids into texts) from ms on.
    struct StateChange
    {
        qint64 ms = 0;
        quint16 text[StateCount];
    };

    // A stretch without a real reading of one PXU: from its last real row
    // to its next one (or the end of the log). Disconnected rows, a silence
    // longer than the logging rhythm allows and the stop between two runs
    // are absences; curves break there and bands turn grey.
    struct Absence
    {
        qint64 fromMs = 0;
        qint64 toMs = 0;
    };

    struct Pxu
    {
        QString hexId;
        QString name;
        qint64 rows = 0;
        QVector<Bucket> buckets; // no bucket reaches across an absence
        QVector<StateChange> changes;
        QVector<Absence> absences; // in time order
    };

    // Whether one of the absences lies between two times of real rows.
    static bool absentBetween(const QVector<Absence> &absences, qint64 fromMs, qint64 toMs);

    // SpanLines consecutive lines of one file: where they lie and the times
    // of their rows, so a time range maps to the spans to read again.
    struct Span
    {
        int file = 0;
        qint64 offset = 0;
        qint64 endOffset = 0;
        qint64 firstLine = 0; // 1-based line number of the first line
        qint64 minMs = std::numeric_limits<qint64>::max();
        qint64 maxMs = std::numeric_limits<qint64>::min();
    };

    enum class Problem {
        FieldCount, // not the eleven fields of a data line, nor a header
        DeviceId,   // the first field is not a bus address
        Time,       // the time field is not a logger time
        Number,     // a port field is not a number
        CutShort,   // the file ends inside the line
        TooLong,    // longer than MaxLineBytes
    };

    struct BadLine
    {
        int file = 0;
        qint64 line = 0; // 1-based
        Problem problem = Problem::FieldCount;
    };

    enum class EventKind {
        StateChanged,
        LoopChanged,
        EarthChanged,
        AmplifierChanged,
        Disconnected,
        Reconnected,
        PxuSilent,    // no row of this PXU for a while, others went on
        LogGap,       // no row at all for a while
        LogRestarted, // a header in the middle: logging was started again
        ClockSetBack  // a row older than the one before it; durationMs: how far back
    };
    // The groups the events list filters by.
    enum class EventGroup { State, Loop, Earth, Amplifier, Connection, Silence, Gap, Count };
    static EventGroup groupOf(EventKind kind);

    struct Event
    {
        qint64 ms = 0;
        EventKind kind = EventKind::StateChanged;
        int pxu = -1;             // -1: the whole log
        quint16 from = 0, to = 0; // text ids of the state kinds
        qint64 durationMs = 0;    // gaps and silences
        int file = 0;
        qint64 line = 0;
    };

    QStringList files;
    QVector<qint64> fileSizes;
    QVector<Pxu> pxus;
    QVector<Span> spans;
    QVector<Event> events; // in time order once finished
    QStringList texts;     // state texts, by id
    // The first lines that could not be read (at most MaxListedBadLines);
    // badLineCount counts them all.
    static constexpr int MaxListedBadLines = 10000;
    QVector<BadLine> badLines;
    qint64 badLineCount = 0;
    qint64 rowCount = 0;
    qint64 lineCount = 0;
    int headerCount = 0;
    qint64 firstMs = NoTime;
    qint64 lastMs = NoTime;
    // Longest time without rows that counts as normal: the smallest gap event.
    qint64 gapThresholdMs = 0;
    bool finished = false;

    bool isEmpty() const { return rowCount == 0; }
    int pxuIndex(const QString &hexId) const;
    QString text(quint16 id) const { return texts.value(id); }
    // The state texts of a PXU at ms (the change at or before it); false
    // before its first row.
    bool statesAt(int pxu, qint64 ms, StateChange *states) const;
    // Whether a state text means "Disconnected" in any interface language.
    bool isDisconnectedText(quint16 id) const;
    QVector<quint16> disconnectedTextIds;
    // A state text that says all is well ("Quiescent", "Ok" in any language).
    bool isHealthyText(quint16 id) const { return healthyTextIds.contains(id); }
    QVector<quint16> healthyTextIds;
};
