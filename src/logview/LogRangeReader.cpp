/*
 * Goes back from the index to the log files for the rows of a time range. forEachRow does all the
 * reading: it walks the index's spans, parses each line again and hands the matching rows to a
 * callback. samples, readingsAt and exportCsv are such callbacks, each with its own choice of
 * rows. A row is tied to its PXU through a table from bus address to PXU number, built once in the
 * constructor.
 */
#include "LogRangeReader.h"

#include "FileLogger.h"

#include <QFile>

// One entry per possible address, -1 where the index has no PXU. Hex ids that do not parse or do
// not fit are left out, so their rows belong to no PXU.
LogRangeReader::LogRangeReader(std::shared_ptr<const LogIndex> indexToRead)
    : index(std::move(indexToRead))
    , pxuOfAddress(256, -1)
{
    for (int p = 0; p < index->pxus.size(); ++p) {
        bool ok = false;
        const int address = index->pxus.at(p).hexId.toInt(&ok, 16);
        if (ok && address >= 0 && address < 256)
            pxuOfAddress[address] = p;
    }
}

int LogRangeReader::pxuOf(const LogLineParser::Row &row) const
{
    return pxuOfAddress.value(row.address, -1);
}

bool LogRangeReader::isDisconnected(const LogLineParser::Row &row) const
{
    // Compares the field's bytes with quotes undone but not decoded, which spares a text
    // conversion for each row.
    return language.disconnectedTexts().contains(LogLineParser::fieldBytes(row.fields[PxuDataRows::ModeRow]));
}

// The row and the line passed to visit point into the buffer of the current span, so a callback
// must copy what it keeps. On false, rows read before the failure have already been visited.
bool LogRangeReader::forEachRow(qint64 fromMs, qint64 toMs,
                                const std::function<void(const LogLineParser::Row &, const char *, int)> &visit) const
{
    QFile file;
    int openFile = -1;
    QByteArray text;
    for (const LogIndex::Span &span : index->spans) {
        // A span that only touches the range is read whole; its rows outside the range are dropped
        // one by one below.
        if (span.maxMs < fromMs || span.minMs > toMs)
            continue;
        // Spans of the same file that follow each other share one open file.
        if (span.file != openFile) {
            file.close();
            file.setFileName(index->files.value(span.file));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            openFile = span.file;
        }
        if (!file.seek(span.offset))
            return false;
        text = file.read(span.endOffset - span.offset);
        const char *p = text.constData();
        const char *end = p + text.size();
        while (p < end) {
            const char *feed = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
            // The last line may lack its line feed; it then ends with the buffer, and the step
            // past lineEnd ends the loop.
            const char *lineEnd = feed ? feed : end;
            LogLineParser::Row row;
            LogIndex::Problem problem;
            // Lines that do not parse are passed over without stopping the read.
            if (LogLineParser::parse(p, int(lineEnd - p), &row, &problem) && row.ms >= fromMs && row.ms <= toMs)
                visit(row, p, int(lineEnd - p));
            p = lineEnd + 1;
        }
    }
    return true;
}

QVector<QVector<LogRangeReader::Sample>> LogRangeReader::samples(qint64 fromMs, qint64 toMs,
                                                                 const QVector<int> &wanted) const
{
    QVector<QVector<Sample>> result(index->pxus.size());
    QVector<bool> isWanted(index->pxus.size(), false);
    // Numbers outside the index's list are ignored.
    for (int p : wanted) {
        if (p >= 0 && p < isWanted.size())
            isWanted[p] = true;
    }
    forEachRow(fromMs, toMs, [&](const LogLineParser::Row &row, const char *, int) {
        const int p = pxuOf(row);
        if (p < 0 || !isWanted.at(p) || isDisconnected(row))
            return;
        Sample sample;
        sample.ms = row.ms;
        std::copy(row.values, row.values + LogIndex::ValueCount, sample.values);
        result[p].append(sample);
    });
    return result;
}

QVector<LogRangeReader::Reading> LogRangeReader::readingsAt(qint64 ms, qint64 lookBackMs) const
{
    QVector<Reading> result(index->pxus.size());
    forEachRow(ms - lookBackMs, ms, [&](const LogLineParser::Row &row, const char *, int) {
        const int p = pxuOf(row);
        // File order need not be time order, so an older row never replaces a newer one. Of two
        // rows with the same time the later in the file wins.
        if (p < 0 || (result.at(p).valid && result.at(p).ms > row.ms))
            return;
        Reading &reading = result[p];
        reading.valid = true;
        // Unlike samples, this keeps Disconnected rows, so a PXU that has gone shows as such and
        // not with its last values.
        reading.disconnected = isDisconnected(row);
        reading.ms = row.ms;
        reading.name = LogLineParser::fieldText(row.fields[PxuDataRows::NameRow]);
        for (int s = 0; s < LogIndex::StateCount; ++s)
            reading.states[s] = LogLineParser::fieldText(row.fields[LogIndex::stateRow(LogIndex::State(s))]);
        std::copy(row.values, row.values + LogIndex::ValueCount, reading.values);
    });
    return result;
}

bool LogRangeReader::exportCsv(QIODevice *out, qint64 fromMs, qint64 toMs, const QVector<int> &wanted) const
{
    QVector<bool> isWanted(index->pxus.size(), false);
    for (int p : wanted) {
        if (p >= 0 && p < isWanted.size())
            isWanted[p] = true;
    }
    bool written = out->write(FileLogger::headerLine().toUtf8() + '\n') > 0;
    const bool read = forEachRow(fromMs, toMs, [&](const LogLineParser::Row &row, const char *line, int length) {
        const int p = pxuOf(row);
        if (p < 0 || !isWanted.at(p))
            return;
        // The carriage return is dropped and a plain line feed written, so all rows end alike
        // whatever the source file used. Disconnected rows are exported too.
        if (length > 0 && line[length - 1] == '\r')
            --length;
        // After the first failed or short write nothing more is written, though the remaining rows
        // are still read.
        written = written && out->write(line, length) == length && out->write("\n", 1) == 1;
    });
    return read && written;
}
