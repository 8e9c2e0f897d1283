/*
 * Lists the log's events as a table that can be filtered by PXU, event group and search text and
 * sorted by column. The rows are only numbers: shown holds positions in index->events, and
 * rowOfEvent leads back from an event to its row. A changed filter or index goes through
 * refilter(), which builds shown anew and ends with applySort(); a new sort order only runs
 * applySort(). Cell texts are made on demand from the index, so nothing translated is stored.
 */
#include "LogEventModel.h"

#include "LogTimeAxis.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QHash>

#include <algorithm>
#include <limits>

LogEventModel::LogEventModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void LogEventModel::setIndex(std::shared_ptr<const LogIndex> newIndex)
{
    index = std::move(newIndex);
    refilter();
}

// eventNumber() does the range check, so a row outside the table or a missing index gives NoTime.
qint64 LogEventModel::eventMs(int row) const
{
    const int number = eventNumber(row);
    return number < 0 ? LogIndex::NoTime : index->events.at(number).ms;
}

// From a table row to the event's position in the index, -1 when there is none. With shown holding
// 4 and 7, row 1 is event 7, and rowOf(7) is 1.
int LogEventModel::eventNumber(int row) const
{
    return index && row >= 0 && row < shown.size() ? shown.at(row) : -1;
}

// Gives -1 for an event the filters hide as well as for a number that does not exist.
int LogEventModel::rowOf(int number) const
{
    return rowOfEvent.value(number, -1);
}

// The list replaces the earlier choice, and numbers outside the index are ignored. An empty list
// leaves only the events that belong to no PXU.
void LogEventModel::setPxuFilter(const QVector<int> &pxus)
{
    allPxus = false;
    pxuPasses.fill(false, index ? index->pxus.size() : 0);
    for (int p : pxus) {
        if (p >= 0 && p < pxuPasses.size())
            pxuPasses[p] = true;
    }
    refilter();
}

void LogEventModel::showAllPxus()
{
    allPxus = true;
    refilter();
}

void LogEventModel::setGroupShown(LogIndex::EventGroup group, bool on)
{
    // One bit per group: group 2 has the mask 4. The other groups keep their setting.
    const quint32 bit = 1u << int(group);
    groupsShown = on ? groupsShown | bit : groupsShown & ~bit;
    refilter();
}

bool LogEventModel::isGroupShown(LogIndex::EventGroup group) const
{
    return groupsShown & (1u << int(group));
}

// Blanks alone trim to an empty text, which turns the search off.
void LogEventModel::setSearchText(const QString &text)
{
    search = text.trimmed();
    refilter();
}

// Counted by the last refilter() from the events that pass the PXU filter, whether or not their
// group is shown or the search finds them. Zero before the first one.
int LogEventModel::groupCount(LogIndex::EventGroup group) const
{
    return counts.value(int(group));
}

// Events with a negative pxu concern the whole log and pass whatever PXUs are chosen.
bool LogEventModel::passes(int number) const
{
    const LogIndex::Event &event = index->events.at(number);
    return allPxus || event.pxu < 0 || pxuPasses.value(event.pxu);
}

namespace {

// "yyyy-MM-dd hh:mm:ss" of ms as LogTimeAxis::dateTimeText writes it, the
// date made once per day: searching 100 000 times stays quick.
class TimeTexts
{
public:
    QString at(qint64 ms)
    {
        const qint64 dayMs = 24 * 3600 * 1000LL;
        // Division rounds towards zero, so times before 1970 are shifted to round down: -1 ms
        // gives day -1, and with it 23:59:59, not day 0.
        const qint64 day = ms >= 0 ? ms / dayMs : (ms - dayMs + 1) / dayMs;
        if (day != lastDay) {
            lastDay = day;
            dayText = QDate(1970, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        }
        const int seconds = int((ms - day * dayMs) / 1000) % 86400;
        const int parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
        char clock[] = " 00:00:00";
        // Writes the digit pairs over the zeros at positions 1, 4 and 7 and leaves the blank and
        // the colons in place.
        for (int i = 0; i < 3; ++i) {
            clock[1 + 3 * i] = char('0' + parts[i] / 10);
            clock[2 + 3 * i] = char('0' + parts[i] % 10);
        }
        return QString::fromLatin1(dayText + QByteArray(clock));
    }

private:
    // No real time falls on this day, so the first call always makes the date text.
    qint64 lastDay = std::numeric_limits<qint64>::min();
    QByteArray dayText;
};

} // namespace

// Rebuilds the list, the group counts and the way back from events to rows in one pass. All of it
// happens inside the model reset, so views never read a half-filled list; filtered() follows when
// the rows are final.
void LogEventModel::refilter()
{
    beginResetModel();
    shown.clear();
    counts.fill(0, int(LogIndex::EventGroup::Count));
    const int total = index ? index->events.size() : 0;
    rowOfEvent.fill(-1, total);
    // What the search finds, worked out once per PXU and per kind of text.
    QVector<bool> pxuFound;
    QHash<quint64, bool> textFound;
    TimeTexts times;
    bool timesSearched = false;
    if (!search.isEmpty() && index) {
        for (const LogIndex::Pxu &pxu : index->pxus)
            pxuFound << (pxu.hexId.contains(search, Qt::CaseInsensitive)
                         || pxu.name.contains(search, Qt::CaseInsensitive));
        // Times are only searched when the text holds a digit, which spares making a time text per
        // event for a search by words.
        for (const QChar c : qAsConst(search))
            timesSearched = timesSearched || c.isDigit();
    }
    for (int e = 0; e < total; ++e) {
        if (!passes(e))
            continue;
        const LogIndex::Event &event = index->events.at(e);
        const int group = int(LogIndex::groupOf(event.kind));
        // Counted before the group and search tests, so a hidden group still reports how many
        // events it has.
        ++counts[group];
        if (!(groupsShown & (1u << group)))
            continue;
        if (!search.isEmpty()) {
            bool found = event.pxu >= 0 && pxuFound.value(event.pxu);
            // Without a duration the description depends only on the kind and the two text
            // numbers, so one answer serves all events that share them.
            if (!found && event.durationMs == 0) {
                // Kind, from and to share one number: kind 1, from 2, to 3 give 0x100020003. They
                // stay apart as long as from and to fit in 16 bits.
                const quint64 key = (quint64(event.kind) << 32) | (quint64(event.from) << 16) | event.to;
                auto known = textFound.constFind(key);
                if (known == textFound.constEnd())
                    known = textFound.insert(key, describe(event).contains(search, Qt::CaseInsensitive));
                found = known.value();
            } else if (!found) {
                // A duration is part of the text here, so each event is described for itself.
                found = describe(event).contains(search, Qt::CaseInsensitive);
            }
            found = found || (timesSearched && times.at(event.ms).contains(search));
            if (!found)
                continue;
        }
        // Appended in index order; applySort() puts the rows in the chosen order and fills
        // rowOfEvent.
        shown.append(e);
    }
    applySort();
    endResetModel();
    emit filtered();
}

// The set of events stays the same, only their order changes. Column and order are kept, so later
// refilters sort the same way.
void LogEventModel::sort(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    emit layoutAboutToBeChanged();
    applySort();
    emit layoutChanged();
}

void LogEventModel::applySort()
{
    // The events are in time order: a stable sort keeps it among equals.
    if (index && sortColumn == PxuColumn) {
        // By the PXUs' numbers in hex order; the whole log's events first.
        QVector<int> order(index->pxus.size());
        for (int p = 0; p < order.size(); ++p)
            order[p] = p;
        std::sort(order.begin(), order.end(),
                  [this](int a, int b) { return index->pxus.at(a).hexId < index->pxus.at(b).hexId; });
        // Ranks are shifted by one so that pxu -1 has slot 0 and, with rank 0, comes first. For
        // the hexIds 1A and 03, order is 1, 0 and rank becomes 0, 2, 1.
        QVector<int> rank(order.size() + 1);
        for (int r = 0; r < order.size(); ++r)
            rank[order.at(r) + 1] = r + 1;
        std::stable_sort(shown.begin(), shown.end(), [this, &rank](int a, int b) {
            return rank.at(index->events.at(a).pxu + 1) < rank.at(index->events.at(b).pxu + 1);
        });
    } else if (index && sortColumn == EventColumn) {
        // Groups by kind, then by the number of the new text, not by its letters; the old text
        // plays no part.
        std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
            const LogIndex::Event &ea = index->events.at(a), &eb = index->events.at(b);
            return ea.kind != eb.kind ? ea.kind < eb.kind : ea.to < eb.to;
        });
    } else {
        // The event number settles equal times, so the order is fully determined. Without an index
        // shown is empty and the comparison is never called.
        std::sort(shown.begin(), shown.end(), [this](int a, int b) {
            const qint64 ma = index->events.at(a).ms, mb = index->events.at(b).ms;
            return ma != mb ? ma < mb : a < b;
        });
    }
    // Turning the whole list round also turns equal entries: events 3 and 5 at the same time are
    // listed as 5, 3.
    if (sortOrder == Qt::DescendingOrder)
        std::reverse(shown.begin(), shown.end());
    // Only listed events get a row; the hidden ones keep the -1 that refilter() gave them.
    for (int row = 0; row < shown.size(); ++row)
        rowOfEvent[shown.at(row)] = row;
}

// Finds the listed event of this PXU that comes next, or last before, in order of time and then
// number. All rows are looked at, because the table may be sorted by another column. With events 2
// and 5 at 100 and 7 at 300, going forward from event 2 gives 5, and from there 7. The result is
// an event number, not a row, and -1 when there is none.
int LogEventModel::stepFrom(int pxu, qint64 ms, int number, bool forward) const
{
    int best = -1;
    for (int e : shown) {
        const LogIndex::Event &event = index->events.at(e);
        if (event.pxu != pxu || e == number)
            continue;
        // Later in time, or at the same time further down the list.
        const bool after = event.ms > ms || (event.ms == ms && e > number);
        const bool before = event.ms < ms || (event.ms == ms && e < number);
        if (forward ? !after : !before)
            continue;
        const qint64 bestMs = best < 0 ? 0 : index->events.at(best).ms;
        // Keeps the candidate nearest to the start: the earliest one going forward, the latest
        // going back, equal times settled by number.
        if (best < 0
            || (forward ? (event.ms < bestMs || (event.ms == bestMs && e < best))
                        : (event.ms > bestMs || (event.ms == bestMs && e > best))))
            best = e;
    }
    return best;
}

QString LogEventModel::timeText(qint64 ms)
{
    return LogTimeAxis::dateTimeText(ms);
}

// Smaller parts are cut off, not rounded: 59999 ms gives 59 s, and 3725000 ms gives 1 h 2 min.
QString LogEventModel::durationText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return tr("%1 s").arg(seconds);
    if (seconds < 3600)
        return tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return tr("%1 h %2 min").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

// The table shows this text and refilter() searches it, so a search matches what can be read in
// the row. The events carry numbers of texts, which the index resolves; without an index they are
// empty.
QString LogEventModel::describe(const LogIndex::Event &event) const
{
    const QString from = index ? index->text(event.from) : QString();
    const QString to = index ? index->text(event.to) : QString();
    switch (event.kind) {
    case LogIndex::EventKind::StateChanged:
        return tr("State: %1 \u2192 %2").arg(from, to);
    case LogIndex::EventKind::LoopChanged:
        return tr("Loop: %1 \u2192 %2").arg(from, to);
    case LogIndex::EventKind::EarthChanged:
        return tr("Earth: %1 \u2192 %2").arg(from, to);
    case LogIndex::EventKind::AmplifierChanged:
        return tr("Amplifier: %1 \u2192 %2").arg(from, to);
    case LogIndex::EventKind::Disconnected:
        return tr("Disconnected");
    case LogIndex::EventKind::Reconnected:
        return tr("Answering again: %1").arg(to);
    case LogIndex::EventKind::PxuSilent:
        return tr("No rows for %1").arg(durationText(event.durationMs));
    case LogIndex::EventKind::LogGap:
        return tr("Gap in the log: %1").arg(durationText(event.durationMs));
    case LogIndex::EventKind::LogRestarted:
        // A duration above zero means the clock went back by that much at the restart; zero leaves
        // the clock out.
        return event.durationMs > 0 ? tr("Logging started again, clock %1 back").arg(durationText(event.durationMs))
                                    : tr("Logging started again");
    case LogIndex::EventKind::ClockSetBack:
        return tr("Clock set back by %1").arg(durationText(event.durationMs));
    }
    return QString();
}

// A table has no rows below a cell, hence 0 for a valid parent.
int LogEventModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !index ? 0 : shown.size();
}

int LogEventModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogEventModel::data(const QModelIndex &cell, int role) const
{
    if (!index || !cell.isValid() || cell.row() >= shown.size())
        return QVariant();
    const LogIndex::Event &event = index->events.at(shown.at(cell.row()));
    if (role == Qt::DisplayRole) {
        switch (cell.column()) {
        case TimeColumn:
            return timeText(event.ms);
        case PxuColumn:
            return event.pxu >= 0 ? index->pxus.at(event.pxu).hexId : tr("all");
        default:
            return describe(event);
        }
    }
    if (role == Qt::ToolTipRole) {
        // The tooltip adds the PXU's name and where the event stands in the log files, which the
        // columns do not show.
        const QString pxu = event.pxu >= 0
                                ? index->pxus.at(event.pxu).hexId + QLatin1Char(' ') + index->pxus.at(event.pxu).name
                                : tr("all");
        return tr("%1, line %2 of %3").arg(pxu).arg(event.line).arg(index->files.value(event.file));
    }
    if (role == Qt::ForegroundRole && event.kind == LogIndex::EventKind::Disconnected)
        return QBrush(QColor(Qt::darkRed));
    return QVariant();
}

QVariant LogEventModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case TimeColumn:
        return tr("Time");
    case PxuColumn:
        return tr("PXU");
    default:
        return tr("Event");
    }
}

void LogEventModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // The check keeps an empty table from announcing a last row of -1. Views then ask data() again
    // and get the texts in the new language.
    if (rowCount() > 0)
        emit dataChanged(createIndex(0, 0), createIndex(rowCount() - 1, ColumnCount - 1));
}
