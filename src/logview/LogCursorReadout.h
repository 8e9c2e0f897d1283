#pragma once

#include "LogRangeReader.h"

#include <QTreeWidget>

#include <memory>

// What every chosen PXU's row said at the cursor's time: name, the four
// states and the four port readings, one line per PXU, read from the file
// itself. GUI thread.
class LogCursorReadout : public QTreeWidget
{
    Q_OBJECT

public:
    explicit LogCursorReadout(QWidget *parent = nullptr);

    void setIndex(std::shared_ptr<const LogIndex> index);
    // Shows the rows at or just before ms of the given PXUs.
    void showAt(qint64 ms, const QVector<int> &pxus);
    void retranslate();

private:
    std::shared_ptr<const LogIndex> index;
    std::unique_ptr<LogRangeReader> reader;
    qint64 shownMs = LogIndex::NoTime;
    QVector<int> shownPxus;
};
