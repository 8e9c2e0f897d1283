/*
 * Fills a tree with what the log held at or just before one or two cursor times, PXU by PXU.
 * showAt() fetches the readings through the range reader, and readingCells() and differenceCells()
 * turn them into lines of cells in Column order. The times and PXUs last asked for are kept, so
 * that a change of language can build the lines again. setIndex() makes the reader, so it has to
 * come before showAt() can list anything.
 */
#include "LogCursorReadout.h"

#include "LogEventModel.h"
#include "LogTimeAxis.h"

#include <QHeaderView>

#include <cmath>

namespace {

// Six significant digits hide the noise of a float widened to double: 12.3f prints as 12.3, not as
// 12.3000001907.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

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

// The constructor calls this too; shownMs is still NoTime then, so only the header is set.
void LogCursorReadout::retranslate()
{
    setHeaderLabels({tr("Cursor"), tr("PXU"), tr("Row time"), tr("Name"), tr("State"), tr("Loop"), tr("Earth"),
                     tr("Amplifier"), tr("Primary V"), tr("Primary mA"), tr("Secondary V"), tr("Secondary mA")});
    if (shownMs != LogIndex::NoTime)
        showAt(shownMs, shownSecondMs, shownPxus);
}

// The age limit is at least 10 s: a gap threshold of 4000 ms still gives 10000, one of 60000 stays
// 60000.
QVector<LogRangeReader::Reading> LogCursorReadout::readingsAt(qint64 ms) const
{
    // A row older than a gap is not what the PXU said at that time.
    return reader->readingsAt(ms, qMax<qint64>(10000, index->gapThresholdMs));
}

void LogCursorReadout::showAt(qint64 ms, qint64 secondMs, const QVector<int> &pxus)
{
    clear();
    shownMs = ms;
    shownSecondMs = secondMs;
    shownPxus = pxus;
    if (!reader)
        return;
    const QVector<LogRangeReader::Reading> first = readingsAt(ms);
    const bool two = secondMs != LogIndex::NoTime;
    setColumnHidden(CursorColumn, !two);
    const QVector<LogRangeReader::Reading> second = two ? readingsAt(secondMs) : QVector<LogRangeReader::Reading>();
    for (int p : pxus) {
        addTopLevelItem(new QTreeWidgetItem(readingCells(two ? tr("A") : QString(), p, first.value(p))));
        if (!two)
            continue;
        addTopLevelItem(new QTreeWidgetItem(readingCells(tr("B"), p, second.value(p))));
        auto *difference = new QTreeWidgetItem(differenceCells(p, ms, secondMs, first.value(p), second.value(p)));
        QFont font = difference->font(0);
        font.setBold(true);
        for (int c = 0; c < ColumnCount; ++c)
            difference->setFont(c, font);
        addTopLevelItem(difference);
    }
}

// The cells follow the order of Column, and a list that ends early leaves the rest of the line
// blank. Both early returns pad theirs so that the message lands in FirstStateColumn. p must be a
// valid position in index->pxus.
QStringList LogCursorReadout::readingCells(const QString &cursor, int p, const LogRangeReader::Reading &reading) const
{
    QStringList cells{cursor, index->pxus.at(p).hexId};
    if (!reading.valid) {
        cells << QString() << QString() << tr("no row");
        return cells;
    }
    cells << LogTimeAxis::dateTimeText(reading.ms);
    if (reading.disconnected) {
        // The row names no PXU and holds no reading: its name from the index, no figures.
        cells << index->pxus.at(p).name << tr("Disconnected");
        return cells;
    }
    cells << reading.name;
    for (const QString &state : reading.states)
        cells << state;
    for (float value : reading.values)
        cells << (std::isnan(value) ? tr("Short") : number(double(value)));
    return cells;
}

QStringList LogCursorReadout::differenceCells(int p, qint64 ms, qint64 secondMs, const LogRangeReader::Reading &first,
                                              const LogRangeReader::Reading &second) const
{
    // durationText() gets the size alone and the sign goes in front: A at 10000 and B at 4000 show
    // 6 s with a minus.
    const qint64 span = secondMs - ms;
    QStringList cells{tr("B \u2212 A"), index->pxus.at(p).hexId,
                      (span < 0 ? QStringLiteral("\u2212") : QString()) + LogEventModel::durationText(std::abs(span)),
                      QString()};
    // Blank state cells keep the differences under the value columns.
    for (int s = 0; s < LogIndex::StateCount; ++s)
        cells << QString();
    // A difference needs a figure on both sides; a missing row, a Disconnected row or a short
    // leaves the cell blank. 24.5 at A and 24 at B give -0.5.
    const bool both = first.valid && second.valid && !first.disconnected && !second.disconnected;
    for (int v = 0; v < LogIndex::ValueCount; ++v) {
        const double a = first.values[v], b = second.values[v];
        cells << (both && !std::isnan(a) && !std::isnan(b) ? number(b - a) : QString());
    }
    return cells;
}
