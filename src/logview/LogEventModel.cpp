#include "LogEventModel.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>

LogEventModel::LogEventModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void LogEventModel::setIndex(std::shared_ptr<const LogIndex> newIndex)
{
    beginResetModel();
    index = std::move(newIndex);
    endResetModel();
}

qint64 LogEventModel::eventMs(int row) const
{
    if (!index || row < 0 || row >= index->events.size())
        return LogIndex::NoTime;
    return index->events.at(row).ms;
}

QString LogEventModel::timeText(qint64 ms)
{
    // Wall-clock readings kept as UTC: shown as they were logged.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString LogEventModel::durationText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return tr("%1 s").arg(seconds);
    if (seconds < 3600)
        return tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return tr("%1 h %2 min").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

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
        return tr("Logging started again");
    }
    return QString();
}

int LogEventModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !index ? 0 : index->events.size();
}

int LogEventModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogEventModel::data(const QModelIndex &cell, int role) const
{
    if (!index || !cell.isValid() || cell.row() >= index->events.size())
        return QVariant();
    const LogIndex::Event &event = index->events.at(cell.row());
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
    if (rowCount() > 0)
        emit dataChanged(createIndex(0, 0), createIndex(rowCount() - 1, ColumnCount - 1));
}
