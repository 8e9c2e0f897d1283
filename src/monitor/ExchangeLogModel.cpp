/*
 * Turns each exchange record into one to three log lines and serves them to views as a table of
 * bounded size. append() splits a batch through entriesOf(); the lines go straight to
 * insertLines(), or wait in `pending` while the model is held until setHeld(false) hands them
 * over. Entries keep raw bytes, and data() builds the texts when asked, decoding a frame for the
 * meaning and check columns alone. meaningOf() caches its last result in mutable members without a
 * lock, so it belongs to the model's own thread; exportTexts() goes round that cache.
 */
#include "ExchangeLogModel.h"

#include "EmptyAddressProbe.h"
#include "ExchangeDecoder.h"

#include <QDateTime>

ExchangeLogModel::ExchangeLogModel(int capacity, QObject *parent)
    : QAbstractTableModel(parent)
    , limit(qMax(1, capacity))
{
}

namespace {

// A copy of exactly these bytes. A reply read off a port may share a buffer
// of many kilobytes; kept 100,000 times that would be gigabytes.
QByteArray compact(const QByteArray &bytes)
{
    // Building from pointer and size allocates a buffer of its own, where a plain QByteArray copy
    // would share the large one and keep it alive.
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace

bool ExchangeLogEntry::isEmptyAddressProbe() const
{
    // The :: reaches the free function, which the member of the same name hides here.
    return ::isEmptyAddressProbe(purpose, outcome);
}

// Appends a record's lines in bus order: request, stray bytes if any, reply. Later lines start as
// copies of earlier ones, so a field that must differ has to be set again.
void ExchangeLogModel::entriesOf(const ExchangeRecord &record, std::deque<ExchangeLogEntry> &into)
{
    ExchangeLogEntry request;
    request.sequence = record.sequence;
    request.wallMs = record.sentAtWallMs;
    request.address = record.address;
    request.bytes = compact(record.request);
    request.outcome = record.outcome;
    request.purpose = record.purpose;
    request.retry = record.retry;
    request.unconfirmed = record.unconfirmed;
    request.unconfirmedState = record.unconfirmedState;
    into.push_back(request);
    if (record.reply.isEmpty())
        return;
    ExchangeLogEntry reply = request;
    reply.isReply = true;
    reply.bytes = compact(record.reply);
    reply.answeredRequest = request.bytes; // shared, not copied
    reply.latencyMs = record.latencyMs();
    // The reply's own moment: the wall clock of the send moved on by the
    // monotonic delay (when the first byte came, else when the exchange ended).
    const qint64 delay =
        record.repliedAtMs >= 0 ? record.repliedAtMs - record.sentAtMs : record.endedAtMs - record.sentAtMs;
    // A request sent at monotonic 500 and answered at 540 puts the reply 40 ms after the request's
    // wall clock. The floor of 0 keeps a reply from showing earlier than its request.
    reply.wallMs = record.sentAtWallMs + qMax<qint64>(0, delay);
    using O = ExchangeRecord::Outcome;
    const auto ownKind = [](O outcome) {
        return outcome == O::WrongAddress || outcome == O::WrongKind || outcome == O::BadCheck;
    };
    // Both bounds matter: with 8 stray bytes in a reply of 20, the first 8 make the stray line and
    // the other 12 the answer, while 0 or 20 would leave one of the two without bytes.
    if (record.outcome == O::Accepted && record.strayBytes > 0 && record.strayBytes < record.reply.size()) {
        // What came before the answer is a line of its own, named by its
        // own kind and by why it was not taken.
        ExchangeLogEntry stray = reply;
        stray.bytes = compact(record.reply.left(record.strayBytes));
        stray.outcome = record.strayOutcome;
        stray.lateReply = record.lateReply;
        // The flag speaks of the accepted answer, so the copy made from it must not pass it on.
        stray.unconfirmed = false;
        stray.answeredRequest = QByteArray();
        into.push_back(stray);
        reply.bytes = compact(record.reply.mid(record.strayBytes));
        reply.latencyMs = -1; // the first byte was the stray's
    } else if (record.outcome != O::Accepted) {
        // Only here does the reply line itself become late: above, the flag went to the stray
        // line, and an accepted reply without stray bytes leaves it false.
        reply.lateReply = record.lateReply;
        // A frame that does not answer this request is not of its kind.
        if (ownKind(record.outcome) || record.lateReply)
            reply.answeredRequest = QByteArray();
    }
    into.push_back(reply);
}

void ExchangeLogModel::append(const QVector<ExchangeRecord> &records)
{
    if (records.isEmpty())
        return;
    std::deque<ExchangeLogEntry> lines;
    for (const ExchangeRecord &record : records)
        entriesOf(record, lines);
    if (held) {
        for (ExchangeLogEntry &line : lines)
            pending.push_back(std::move(line));
        // Lines waiting while held count against the capacity like shown ones:
        // only the newest `limit` can ever be shown.
        while (pending.size() > size_t(limit)) {
            pending.pop_front();
            ++dropped;
        }
        return;
    }
    insertLines(lines);
}

// Moves the lines out of `lines`, so callers pass a deque they no longer need. Views get at most
// one removal and one insertion, however large the batch.
void ExchangeLogModel::insertLines(std::deque<ExchangeLogEntry> &lines)
{
    if (lines.empty())
        return;
    // A batch larger than the whole table: only its newest lines stay.
    while (lines.size() > size_t(limit)) {
        lines.pop_front();
        ++dropped;
    }
    // With a limit of 100, 95 rows shown and 8 new lines, the overflow is 3: rows 0 to 2 go, 92
    // stay and the new lines become rows 92 to 99. The batch was cut to the limit above, so the
    // overflow can't exceed the rows there are. The sum is compared before subtracting because
    // size_t would wrap below zero.
    const size_t overflow =
        entries.size() + lines.size() > size_t(limit) ? entries.size() + lines.size() - size_t(limit) : 0;
    if (overflow > 0) {
        beginRemoveRows(QModelIndex(), 0, int(overflow) - 1);
        entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(overflow));
        dropped += overflow;
        endRemoveRows();
    }
    const int first = int(entries.size());
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    for (ExchangeLogEntry &line : lines)
        entries.push_back(std::move(line));
    endInsertRows();
}

void ExchangeLogModel::setHeld(bool hold)
{
    if (held == hold)
        return;
    held = hold;
    if (!held) {
        // Swapped out first, so pendingCount() is already 0 when the insertion signals reach
        // listeners.
        std::deque<ExchangeLogEntry> waiting;
        waiting.swap(pending);
        insertLines(waiting);
    }
}

// Drops the waiting lines too but leaves the hold as it is: a held model stays held.
void ExchangeLogModel::clear()
{
    beginResetModel();
    entries.clear();
    pending.clear();
    dropped = 0;
    decodedBytes = QByteArray();
    endResetModel();
}

int ExchangeLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries.size());
}

int ExchangeLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Joins the parts in a fixed order: lateness, outcome, confirmation, retry. A late frame with a
// bad check on retry 2 reads "late reply, bad check, retry 2" when untranslated.
QString ExchangeLogModel::outcomeText(ExchangeRecord::Outcome outcome, int retry, bool unconfirmed, bool lateReply)
{
    using O = ExchangeRecord::Outcome;
    QString text;
    if (lateReply)
        text = tr("late reply") + QLatin1String(", ");
    switch (outcome) {
    case O::Accepted:
        text += tr("accepted");
        break;
    case O::Refused:
        text += tr("refused");
        break;
    case O::BadCheck:
        text += tr("bad check");
        break;
    case O::WrongAddress:
        text += tr("wrong address");
        break;
    case O::WrongKind:
        text += tr("wrong kind");
        break;
    case O::Implausible:
        text += tr("implausible");
        break;
    case O::TimeOut:
        text += tr("time-out");
        break;
    case O::NoReplyExpected:
        text += tr("no reply expected");
        break;
    case O::Interrupted:
        text += tr("interrupted");
        break;
    }
    if (unconfirmed && outcome == O::Accepted)
        text += QLatin1String(", ") + tr("unconfirmed");
    if (retry > 0)
        text += QLatin1String(", ") + tr("retry %1").arg(retry);
    return text;
}

QString ExchangeLogModel::meaningText(const FrameMeaning &meaning)
{
    if (meaning.kind.isEmpty())
        return meaning.summary.isEmpty() ? tr("not a frame") : meaning.summary;
    if (meaning.summary.isEmpty())
        return meaning.kind;
    return meaning.kind + QLatin1String(": ") + meaning.summary;
}

QString ExchangeLogModel::checkText(const QByteArray &bytes, const FrameMeaning &meaning)
{
    if (bytes.isEmpty())
        return QString();
    return meaning.checkOk ? tr("OK") : tr("bad");
}

const FrameMeaning &ExchangeLogModel::meaningOf(const ExchangeLogEntry &entry) const
{
    // The request is compared too, because the same reply bytes can be decoded differently after
    // another request. The null test is needed since an empty QByteArray equals a null one:
    // without it, an empty frame could match a cache not yet filled.
    if (entry.bytes != decodedBytes || entry.answeredRequest != decodedRequest || decodedBytes.isNull()) {
        decodedRequest = entry.answeredRequest;
        decoded = ExchangeDecoder::describe(entry.bytes, entry.answeredRequest);
        decodedBytes = entry.bytes;
    }
    return decoded;
}

QString ExchangeLogModel::text(const ExchangeLogEntry &entry, int column, bool forExport) const
{
    const bool decoded = column == MeaningColumn || column == CheckColumn;
    return text(entry, column, forExport, decoded ? meaningOf(entry) : FrameMeaning());
}

QStringList ExchangeLogModel::exportTexts(const ExchangeLogEntry &entry)
{
    // One decode serves both columns that need it, and the result stays local, so no model member
    // is touched.
    const FrameMeaning meaning = ExchangeDecoder::describe(entry.bytes, entry.answeredRequest);
    QStringList texts;
    for (int column = 0; column < ColumnCount; ++column)
        texts << text(entry, column, true, meaning);
    return texts;
}

QStringList ExchangeLogModel::columnTitles()
{
    // Must keep the order of the Column enum, since headerData() picks a title by its section
    // number.
    return {tr("Time"),    tr("Direction"), tr("PXU"),          tr("Hex"),    tr("Text"),
            tr("Meaning"), tr("Check"),     tr("Latency (ms)"), tr("Outcome")};
}

QString ExchangeLogModel::text(const ExchangeLogEntry &entry, int column, bool forExport, const FrameMeaning &meaning)
{
    switch (column) {
    case TimeColumn: {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.wallMs);
        return time.toString(forExport ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss.zzz"));
    }
    case DirectionColumn:
        return entry.isReply ? tr("reply") : tr("request");
    case PxuColumn:
        return entry.address;
    case HexColumn:
        return ExchangeDecoder::hexText(entry.bytes);
    case TextColumn:
        return ExchangeDecoder::printableText(entry.bytes);
    case MeaningColumn:
        return meaningText(meaning);
    case CheckColumn:
        return checkText(entry.bytes, meaning);
    case LatencyColumn:
        // Blank for requests and for an answer that followed stray bytes, whose latency was set to
        // -1.
        return entry.isReply && entry.latencyMs >= 0 ? QString::number(entry.latencyMs) : QString();
    case OutcomeColumn:
        return outcomeText(entry.outcome, entry.retry, entry.unconfirmed, entry.lateReply);
    default:
        return QString();
    }
}

QVariant ExchangeLogModel::data(const QModelIndex &index, int role) const
{
    // A row past the end would read outside the deque. A column out of range needs no test, as
    // text() answers it with an empty string.
    if (!index.isValid() || index.row() >= int(entries.size()))
        return QVariant();
    const ExchangeLogEntry &line = entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(line, index.column(), false);
    case ExportRole:
        return text(line, index.column(), true);
    case Qt::ToolTipRole:
        if (index.column() == TimeColumn)
            return text(line, index.column(), true);
        if (index.column() == MeaningColumn || index.column() == HexColumn)
            return text(line, index.column(), false);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == LatencyColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case OutcomeRole:
        return int(line.outcome);
    case AddressRole:
        return line.address;
    case IsReplyRole:
        return line.isReply;
    case EmptyAddressProbeRole:
        return line.isEmptyAddressProbe();
    case UnconfirmedRole:
        return line.unconfirmed;
    default:
        return QVariant();
    }
}

QVariant ExchangeLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section is checked here because at() must not go beyond the list. What is turned away
    // goes to the base class, which numbers rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitles().at(section);
}
