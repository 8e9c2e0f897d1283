#pragma once

#include "LogIndex.h"
#include "LogLanguageTexts.h"
#include "LogLineParser.h"

#include <QByteArray>
#include <QHash>

#include <array>
#include <vector>

// Builds a LogIndex from the lines of one or more logs, handed over one by
// one in file order (files in time order): data lines feed the summaries
// and the state changes, headers start a new run, the rest become bad
// lines. Holds no line after it returns, so any size of log fits.
//
// One thread at a time; the reader thread of LogIndexer in the program.
class LogIndexBuilder
{
public:
    // bucketBudget: how many buckets all PXUs may hold together.
    LogIndexBuilder(const QStringList &files, const QVector<qint64> &fileSizes,
                    int bucketBudget = LogIndex::BucketBudget);

    void beginFile(int file);
    // line without its line feed; offset of its first byte; endOffset past
    // its line feed. terminated: false for a last line the file cut off.
    void addLine(const char *line, int length, qint64 offset, qint64 endOffset, bool terminated);
    // A line longer than LogIndex::MaxLineBytes, seen but not kept.
    void addOverlongLine();
    void endFile();

    // A copy of what is known so far (open buckets included), unfinished.
    LogIndex snapshot() const;
    // Closes the summaries, finds the gaps, sorts; the builder is spent.
    LogIndex finish();

private:
    struct PxuProgress
    {
        LogIndex::Bucket bucket;
        qint64 lastMs = LogIndex::NoTime;
        qint64 timeBeforeNow = LogIndex::NoTime; // the newest time older than the newest
        std::array<QByteArray, LogIndex::StateCount> stateBytes;
        std::array<quint16, LogIndex::StateCount> stateIds{};
        QByteArray nameBytes;
        qint64 lastRealMs = LogIndex::NoTime; // the last row that was not Disconnected
        bool broken = false;                  // an absence began after lastRealMs
        QVector<bool> forced;                 // per absence: not for its length alone
        quint32 bucketRows = LogIndex::BucketRows;
        bool started = false;
    };
    struct Silence
    {
        qint64 fromMs, toMs;
        int pxu; // -1: the whole log
        int file;
        qint64 line;
    };

    void addRow(const LogLineParser::Row &row);
    void addReading(int pxu, const LogLineParser::Row &row, bool real);
    void noteTimeGoingBack(const LogLineParser::Row &row);
    void flushBucket(int pxu);
    void finishAbsences(int pxu);
    void addBadLine(LogIndex::Problem problem);
    void noteStep(qint64 ms);
    quint16 textId(const QByteArray &bytes);
    int pxuFor(int address, const char *hexId, int length);
    qint64 gapCandidateMs() const;
    void closeBucket(int pxu, LogIndex &index) const;
    static void resetBucket(LogIndex::Bucket &bucket);
    static void mergePairs(QVector<LogIndex::Bucket> &buckets, const QVector<LogIndex::Absence> &absences);

    LogIndex index;
    LogLanguageTexts language;
    std::array<int, 256> pxuOfAddress;
    std::vector<PxuProgress> progress;
    QHash<QByteArray, quint16> textIds;
    std::vector<Silence> silences;
    int bucketBudget;
    std::vector<qint64> stepSeconds; // how often each whole-second step between rows occurred
    qint64 modeStepMs = 0;
    qint64 lastMs = LogIndex::NoTime;
    qint64 timeBeforeNow = LogIndex::NoTime; // the newest time older than the newest
    qint64 previousRowMs = LogIndex::NoTime; // of the row before, in file order
    qint64 lastRowLine = 0;
    int lastRowFile = 0;
    int file = 0;
    qint64 lineNumber = 0;
    qint64 linesInSpan = 0;
    bool restartPending = false;
};
