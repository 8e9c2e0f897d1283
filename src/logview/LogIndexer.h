#pragma once

#include "LogIndex.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// Reads one or more logs of a site into a LogIndex on a thread of its own,
// so a log of any size opens without stopping the window: progress as it
// goes, a first partial index as soon as the first block is read (enough
// to draw), the whole index at the end, Cancel at any time. Several files
// are ordered by the time of their first row and read as one time line.
//
// Owned and driven by the GUI thread (or any thread with an event loop);
// its signals arrive there. Destroying it cancels a running read and waits.
class LogIndexer : public QObject
{
    Q_OBJECT

public:
    explicit LogIndexer(QObject *parent = nullptr);
    ~LogIndexer() override;

    // Starts reading; a read still running is cancelled first.
    void open(const QStringList &files);
    void cancel();
    bool isRunning() const;

    // Bytes read between two progress signals.
    static constexpr qint64 BlockBytes = 4 << 20;

signals:
    void progressed(qint64 bytesRead, qint64 bytesTotal);
    void firstBlockIndexed(std::shared_ptr<const LogIndex> partial);
    void finished(std::shared_ptr<const LogIndex> index);
    // Stopped by cancel(); partial holds what was read until then.
    void canceled(std::shared_ptr<const LogIndex> partial);
    // A file could not be opened or read; nothing else follows.
    void failed(const QString &file, const QString &reason);

private:
    void stopThread();

    QThread *thread = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelFlag;
    int generation = 0;
};

Q_DECLARE_METATYPE(std::shared_ptr<const LogIndex>)
