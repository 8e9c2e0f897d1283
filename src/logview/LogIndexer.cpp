/*
 * Reads log files on a worker thread and reports back through signals sent in the object's own
 * thread. The worker orders the files by their first row, then readFile cuts each into lines for
 * one shared LogIndexBuilder, block by block. After a block it posts progress, and after the first
 * one a partial index as well. A run ends with finished, canceled or failed, unless a newer run
 * has replaced it, in which case its posted calls are dropped.
 */
#include "LogIndexer.h"

#include "LogIndexBuilder.h"
#include "LogLineParser.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

// The time of the first data row in the file's first block; files without
// one sort last, in the order given.
qint64 firstRowMs(const QString &path)
{
    // A file that can't be opened just sorts last here; readFile meets the failure again and
    // reports it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LogIndex::NoTime;
    const QByteArray head = file.read(1 << 16);
    int start = 0;
    while (start < head.size()) {
        int end = head.indexOf('\n', start);
        // A line without its line feed within the first 65536 bytes may be incomplete, so it is
        // not tried.
        if (end < 0)
            break;
        LogLineParser::Row row;
        LogIndex::Problem problem;
        if (LogLineParser::parse(head.constData() + start, end - start, &row, &problem))
            return row.ms;
        start = end + 1;
    }
    return LogIndex::NoTime;
}

struct Outcome
{
    bool ok = true;
    QString file, reason;
};

// Reads every line of the file into the builder, BlockBytes at a time;
// stops early (ok) when cancelled.
template <typename OnBlock>
Outcome readFile(const QString &path, int number, LogIndexBuilder &builder, const std::atomic<bool> &cancelled,
                 OnBlock onBlock)
{
    // Opened without text translation, so the offsets counted here are the byte positions in the
    // file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, path, file.errorString()};
    builder.beginFile(number);
    QByteArray block(int(LogIndexer::BlockBytes), Qt::Uninitialized);
    QByteArray carry;      // the start of a line the last block cut
    bool overlong = false; // inside a line too long to keep: skipped up to its line feed
    qint64 blockOffset = 0;
    // Hands over the line that ends at feed (exclusive) in this block.
    auto endLine = [&](const char *data, const char *p, const char *feed) {
        // Say the block starts at 4194304, carry holds 30 bytes and the feed is at position 10.
        // Then endOffset is 4194315, the line has 40 bytes and its offset is 4194315 - 1 - 40 =
        // 4194274, which is 30 bytes before the block.
        const qint64 endOffset = blockOffset + (feed - data) + 1;
        if (overlong || carry.size() + (feed - p) > LogIndex::MaxLineBytes) {
            builder.addOverlongLine();
        } else if (!carry.isEmpty()) {
            carry.append(p, int(feed - p));
            builder.addLine(carry.constData(), carry.size(), endOffset - 1 - carry.size(), endOffset, true);
        } else {
            builder.addLine(p, int(feed - p), blockOffset + (p - data), endOffset, true);
        }
        carry.clear();
        overlong = false;
    };
    for (;;) {
        // Looked at once per block, so a cancel takes effect after the block in hand. The result
        // is still ok; the caller has to check the flag itself.
        if (cancelled.load())
            return {};
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return {false, path, file.errorString()};
        if (got == 0)
            break;
        const char *data = block.constData();
        const char *end = data + got;
        const char *p = data;
        for (;;) {
            const char *feed = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            if (!feed)
                break;
            endLine(data, p, feed);
            p = feed + 1;
        }
        // The rest of the block is kept only while the line can still be within the limit. Past it
        // the bytes are dropped, so a huge line without a feed can't fill the memory, and endLine
        // reports it once its feed turns up.
        if (!overlong && carry.size() + (end - p) > LogIndex::MaxLineBytes) {
            overlong = true;
            carry.clear();
        }
        if (!overlong)
            carry.append(p, int(end - p));
        blockOffset += got;
        onBlock(got);
    }
    // What is left after the last block is a line without a feed. Its end is the end of the file,
    // so no byte is taken off for a feed.
    if (overlong)
        builder.addOverlongLine();
    else if (!carry.isEmpty())
        builder.addLine(carry.constData(), carry.size(), blockOffset - carry.size(), blockOffset, false);
    builder.endFile();
    return {};
}

} // namespace

LogIndexer::LogIndexer(QObject *parent)
    : QObject(parent)
{
    // Needed for the index pointer to travel through queued signal connections.
    qRegisterMetaType<std::shared_ptr<const LogIndex>>();
}

LogIndexer::~LogIndexer()
{
    stopThread();
}

bool LogIndexer::isRunning() const
{
    return thread && thread->isRunning();
}

// Only sets the flag and returns. The run stays the current one, so its canceled signal still gets
// through.
void LogIndexer::cancel()
{
    if (cancelFlag)
        cancelFlag->store(true);
}

// Blocks the calling thread until the reader has seen the flag. The wait has to come before the
// delete, since a QThread must not be destroyed while it runs.
void LogIndexer::stopThread()
{
    cancel();
    if (thread) {
        thread->wait();
        delete thread;
        thread = nullptr;
    }
}

void LogIndexer::open(const QStringList &files)
{
    stopThread();
    // Calls the old run has already queued carry the old number and are dropped on arrival. The
    // number is read and written only in this object's thread, so it needs no lock.
    const int run = ++generation;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelFlag = cancelled;
    // Signals are sent from the reader thread through queued calls, run in
    // this object's thread, that drop the results of a run replaced
    // meanwhile. The destructor waits for the thread, so this outlives it.
    LogIndexer *self = this;
    auto post = [self, run](auto call) {
        QMetaObject::invokeMethod(
            self,
            [self, run, call]() {
                if (self->generation == run)
                    call(self);
            },
            Qt::QueuedConnection);
    };
    thread = QThread::create([files, cancelled, post]() {
        QVector<QPair<qint64, QString>> ordered;
        for (const QString &path : files)
            ordered.append({firstRowMs(path), path});
        // Two files without a time count as equal, so the stable sort leaves them in the order
        // given.
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
            if (a.first == LogIndex::NoTime || b.first == LogIndex::NoTime)
                return a.first != LogIndex::NoTime && b.first == LogIndex::NoTime;
            return a.first < b.first;
        });
        QStringList paths;
        QVector<qint64> sizes;
        qint64 total = 0;
        for (const auto &entry : ordered) {
            paths << entry.second;
            sizes << QFileInfo(entry.second).size();
            total += sizes.last();
        }
        // File numbers in the index refer to this sorted list, not to the order passed to open.
        LogIndexBuilder builder(paths, sizes);
        qint64 done = 0;
        bool firstSent = false;
        for (int f = 0; f < paths.size(); ++f) {
            const Outcome outcome = readFile(paths.at(f), f, builder, *cancelled, [&](qint64 bytes) {
                // The total was taken before reading, so done can exceed it if a log grows
                // meanwhile.
                done += bytes;
                post([done, total](LogIndexer *indexer) { emit indexer->progressed(done, total); });
                if (!firstSent) {
                    firstSent = true;
                    // The snapshot copies the whole index, so it is taken just once, while the
                    // index is small.
                    auto partial = std::make_shared<const LogIndex>(builder.snapshot());
                    post([partial](LogIndexer *indexer) { emit indexer->firstBlockIndexed(partial); });
                }
            });
            if (!outcome.ok) {
                post([outcome](LogIndexer *indexer) { emit indexer->failed(outcome.file, outcome.reason); });
                return;
            }
            // readFile returns ok after a cancel too; without this check the loop would go on to
            // the next file.
            if (cancelled->load()) {
                auto partial = std::make_shared<const LogIndex>(builder.snapshot());
                post([partial](LogIndexer *indexer) { emit indexer->canceled(partial); });
                return;
            }
        }
        auto index = std::make_shared<const LogIndex>(builder.finish());
        post([index, total](LogIndexer *indexer) {
            // Brings the progress to its end even where no block was read, as with empty files.
            emit indexer->progressed(total, total);
            emit indexer->finished(index);
        });
    });
    thread->start();
}
