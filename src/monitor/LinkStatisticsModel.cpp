/*
 * Presents link statistics as a table with the bus in row 0 and one PXU in each row after it.
 * refresh() copies the counters and bus figures, so the table changes only then and does not need
 * the statistics object afterwards. value() yields raw numbers; data() hands them out under
 * ValueRole and formats them for display. `counters` is one longer than `addresses`, and row r
 * belongs to address r - 1.
 */
#include "LinkStatisticsModel.h"

LinkStatisticsModel::LinkStatisticsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The bus row exists before the first refresh(), so the table is never without rows and the
    // corners given to dataChanged() are valid.
    counters.append(PxuLinkCounters());
}

void LinkStatisticsModel::refresh(const LinkStatistics &statistics)
{
    const QStringList seen = statistics.addresses();
    QVector<PxuLinkCounters> fresh;
    fresh.reserve(seen.size() + 1);
    fresh.append(statistics.total());
    for (const QString &address : seen)
        fresh.append(statistics.counters(address));
    // Set ahead of both branches, so views answering either signal read the new figures.
    busFigures = statistics.bus();
    // A new address can land between others and shift their rows, so the whole table is reset.
    // With the same addresses dataChanged() is enough, and views keep their selection and scroll
    // position.
    if (seen != addresses) {
        beginResetModel();
        addresses = seen;
        counters = fresh;
        endResetModel();
        return;
    }
    counters = fresh;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole, ValueRole});
}

int LinkStatisticsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : counters.size();
}

int LinkStatisticsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LinkStatisticsModel::value(int row, int column) const
{
    // No bounds test here: data() has already checked the row.
    const PxuLinkCounters &c = counters[row];
    switch (column) {
    case RequestsColumn:
        return c.requests;
    case AnswersColumn:
        return c.answers;
    case TimeOutsColumn:
        return c.timeOuts;
    case BadChecksColumn:
        return c.badChecks;
    case RefusalsColumn:
        return c.refusals;
    case RetriesColumn:
        return c.retries;
    case ImplausibleColumn:
        return c.implausible;
    case WrongAddressColumn:
        return c.wrongAddress;
    case WrongKindColumn:
        return c.wrongKind;
    // -1 without a reply: such a PXU sorts below every measured one.
    case LatencyMinColumn:
        return c.latencyMinMs;
    case LatencyMeanColumn:
        return c.latencyMeanMs;
    case LatencyP95Column:
        return c.latencyP95Ms;
    case LatencyMaxColumn:
        return c.latencyMaxMs;
    case PollCycleColumn:
        // Belongs to the bus alone: an invalid QVariant leaves the cell blank in PXU rows and
        // until a first cycle is complete.
        return row == 0 && busFigures.lastPollCycleMs >= 0 ? QVariant(busFigures.lastPollCycleMs) : QVariant();
    case BusLoadColumn:
        // The share becomes a percentage, 0.25 giving 25; before the first exchange the cell is
        // blank rather than 0.
        return row == 0 && busFigures.exchanges > 0 ? QVariant(busFigures.busLoad * 100.0) : QVariant();
    default:
        return QVariant();
    }
}

QVariant LinkStatisticsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= counters.size())
        return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == PxuColumn ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (column == PxuColumn) {
        if (role == Qt::DisplayRole)
            return index.row() == 0 ? tr("Bus") : addresses[index.row() - 1];
        // The bus sorts before every address.
        if (role == ValueRole)
            return index.row() == 0 ? QString() : addresses[index.row() - 1];
        return QVariant();
    }
    const QVariant v = value(index.row(), column);
    // Raw numbers let a sort compare by size, where the display texts would put "10" before "9".
    if (role == ValueRole)
        return v;
    if (role != Qt::DisplayRole || !v.isValid())
        return QVariant();
    // Hides the -1 of a PXU without a measured reply. The range test relies on the latency columns
    // lying side by side in the enum.
    if (column >= LatencyMinColumn && column <= LatencyMaxColumn && v.toDouble() < 0)
        return QString();
    if (column == LatencyMeanColumn)
        return QString::number(v.toDouble(), 'f', 1);
    if (column == BusLoadColumn)
        return QString::number(v.toDouble(), 'f', 1);
    return v.toString();
}

QVariant LinkStatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and the other roles keep the base class's answers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PxuColumn:
        return tr("PXU");
    case RequestsColumn:
        return tr("Requests");
    case AnswersColumn:
        return tr("Answers");
    case TimeOutsColumn:
        return tr("Time-outs");
    case BadChecksColumn:
        return tr("Bad checks");
    case RefusalsColumn:
        return tr("Refusals");
    case RetriesColumn:
        return tr("Retries");
    case ImplausibleColumn:
        return tr("Implausible");
    case WrongAddressColumn:
        return tr("Wrong address");
    case WrongKindColumn:
        return tr("Wrong kind");
    case LatencyMinColumn:
        return tr("Min (ms)");
    case LatencyMeanColumn:
        return tr("Mean (ms)");
    case LatencyP95Column:
        return tr("P95 (ms)");
    case LatencyMaxColumn:
        return tr("Max (ms)");
    case PollCycleColumn:
        return tr("Poll cycle (ms)");
    case BusLoadColumn:
        return tr("Bus load (%)");
    default:
        return QVariant();
    }
}
