#pragma once

#include "LogRangeReader.h"

#include <QTreeWidget>

#include <memory>

// What every chosen PXU's row said at the cursor's time: name, the four
// states and the four port readings, one line per PXU, read from the file
// itself. With a second cursor each PXU has three lines: at the first
// cursor, at the second, and the difference (second minus first) of the
// times and of each reading. A Disconnected row shows no reading; no row
// near the time says so. GUI thread.
class LogCursorReadout : public QTreeWidget
{
    Q_OBJECT

public:
    // The time first after the PXU: on a narrow window it stays in sight.
    enum Column {
        CursorColumn,
        PxuColumn,
        TimeColumn,
        NameColumn,
        FirstStateColumn,
        FirstValueColumn = FirstStateColumn + 4,
        ColumnCount = FirstValueColumn + 4
    };

    explicit LogCursorReadout(QWidget *parent = nullptr);

    void setIndex(std::shared_ptr<const LogIndex> index);
    // Shows the rows at or just before ms (and secondMs, unless NoTime) of
    // the given PXUs.
    void showAt(qint64 ms, qint64 secondMs, const QVector<int> &pxus);
    void retranslate();

private:
    QStringList readingCells(const QString &cursor, int pxu, const LogRangeReader::Reading &reading) const;
    QStringList differenceCells(int pxu, qint64 ms, qint64 secondMs, const LogRangeReader::Reading &first,
                                const LogRangeReader::Reading &second) const;
    QVector<LogRangeReader::Reading> readingsAt(qint64 ms) const;

    std::shared_ptr<const LogIndex> index;
    std::unique_ptr<LogRangeReader> reader;
    qint64 shownMs = LogIndex::NoTime;
    qint64 shownSecondMs = LogIndex::NoTime;
    QVector<int> shownPxus;
};
