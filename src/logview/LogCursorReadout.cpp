#include "LogCursorReadout.h"

#include <QHeaderView>

#include <cmath>

LogCursorReadout::LogCursorReadout(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    retranslate();
}

void LogCursorReadout::setIndex(std::shared_ptr<const LogIndex> newIndex)
{
    index = std::move(newIndex);
    reader = std::make_unique<LogRangeReader>(index);
    clear();
}

void LogCursorReadout::retranslate()
{
    setHeaderLabels({tr("PXU"), tr("Name"), tr("State"), tr("Loop"), tr("Earth"), tr("Amplifier"), tr("Primary V"),
                     tr("Primary mA"), tr("Secondary V"), tr("Secondary mA"), tr("Row time")});
    if (shownMs != LogIndex::NoTime)
        showAt(shownMs, shownPxus);
}

void LogCursorReadout::showAt(qint64 ms, const QVector<int> &pxus)
{
    clear();
    shownMs = ms;
    shownPxus = pxus;
    if (!reader)
        return;
    // A row older than a gap is not what the PXU said at that time.
    const QVector<LogRangeReader::Reading> readings =
        reader->readingsAt(ms, qMax<qint64>(10000, index->gapThresholdMs));
    for (int p : pxus) {
        const LogRangeReader::Reading &reading = readings.value(p);
        QStringList cells{index->pxus.at(p).hexId};
        if (reading.valid) {
            cells << reading.name;
            for (const QString &state : reading.states)
                cells << state;
            for (float value : reading.values)
                cells << (std::isnan(value) ? tr("Short") : QString::number(double(value), 'g', 6));
            cells << QDateTime::fromMSecsSinceEpoch(reading.ms, Qt::UTC).toString(QStringLiteral("hh:mm:ss"));
        } else {
            cells << tr("no row");
        }
        addTopLevelItem(new QTreeWidgetItem(cells));
    }
}
