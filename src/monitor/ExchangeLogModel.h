#pragma once

#include "ExchangeRecord.h"
#include "FrameMeaning.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QVector>

#include <deque>

// One line of the exchange log: the request of an exchange, or its reply.
struct ExchangeLogEntry
{
    quint64 sequence = 0;  // of the record it comes from
    qint64 wallMs = 0;     // wall clock of the send or of the first reply byte
    qint64 latencyMs = -1; // reply lines only
    QString address;
    QByteArray bytes;
    QByteArray answeredRequest; // reply lines: the request frame, which tells the reply's kind
    ExchangeRecord::Outcome outcome = ExchangeRecord::Outcome::TimeOut;
    ExchangeRecord::Purpose purpose = ExchangeRecord::Purpose::PollStatus;
    int retry = 0;
    bool isReply = false;
    bool unconfirmed = false;      // accepted on a damaged line, value not yet repeated
    bool unconfirmedState = false; // among those values a state, code or setting
    bool lateReply = false;        // reply lines: the answer to the request before

    // A probe that found nobody at its address (see EmptyAddressProbe.h).
    bool isEmptyAddressProbe() const;
};

// The live table of the bus monitor: a request line per exchange and a reply
// line when bytes came back, at most `capacity` lines, the oldest dropped.
// Records arrive in batches (one insertion per batch) so a busy bus costs the
// view one update per drain. While held, new lines wait and appear on
// release, still within the capacity. Frames are decoded when shown.
//
// QtCore only; GUI thread (like every model a view reads).
class ExchangeLogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        TimeColumn,
        DirectionColumn,
        PxuColumn,
        HexColumn,
        TextColumn,
        MeaningColumn,
        CheckColumn,
        LatencyColumn,
        OutcomeColumn,
        ColumnCount
    };
    enum Role {
        OutcomeRole = Qt::UserRole + 1, // int of ExchangeRecord::Outcome
        AddressRole,                    // QString
        IsReplyRole,                    // bool
        ExportRole,                     // text for files: the full date in the time column
        EmptyAddressProbeRole,          // bool: a probe that found nobody
        UnconfirmedRole                 // bool: accepted, value not yet confirmed
    };
    static constexpr int DefaultCapacity = 100000;

    explicit ExchangeLogModel(int capacity = DefaultCapacity, QObject *parent = nullptr);

    void append(const QVector<ExchangeRecord> &records);
    // Held: appended lines wait (within the capacity) until released.
    void setHeld(bool held);
    bool isHeld() const { return held; }
    void clear();

    int capacity() const { return limit; }
    int pendingCount() const { return int(pending.size()); }
    // Lines dropped to stay within the capacity, since construction or clear().
    quint64 droppedCount() const { return dropped; }
    const ExchangeLogEntry &entry(int row) const { return entries[size_t(row)]; }

    // Every column of a line as written to a file (the time with its date).
    // Decodes on its own: safe in any thread, for saving in the background.
    static QStringList exportTexts(const ExchangeLogEntry &entry);
    static QStringList columnTitles();

    // Display texts, shared with the window's frame field. An unconfirmed
    // accepted reply reads "accepted, unconfirmed", a late one "late reply"
    // with how it failed to fit.
    static QString outcomeText(ExchangeRecord::Outcome outcome, int retry, bool unconfirmed = false,
                               bool lateReply = false);
    static QString meaningText(const FrameMeaning &meaning);
    static QString checkText(const QByteArray &bytes, const FrameMeaning &meaning);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static void entriesOf(const ExchangeRecord &record, std::deque<ExchangeLogEntry> &into);
    void insertLines(std::deque<ExchangeLogEntry> &lines);
    const FrameMeaning &meaningOf(const ExchangeLogEntry &entry) const;
    QString text(const ExchangeLogEntry &entry, int column, bool forExport) const;
    static QString text(const ExchangeLogEntry &entry, int column, bool forExport, const FrameMeaning &meaning);

    const int limit;
    bool held = false;
    std::deque<ExchangeLogEntry> entries;
    std::deque<ExchangeLogEntry> pending;
    quint64 dropped = 0;
    // The last decoded bytes: a view asks for several columns of a row in a row.
    mutable QByteArray decodedBytes;
    mutable QByteArray decodedRequest;
    mutable FrameMeaning decoded;
};
