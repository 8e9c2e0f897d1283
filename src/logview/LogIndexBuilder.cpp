/*
 * Turns log lines, handed over in file order, into an index of byte spans, state changes, events
 * and per-PXU buckets of lowest and highest values. addLine sorts out blank lines, headers and bad
 * lines and passes parsed rows to addRow, which updates the time tracking, the PXU's bucket and
 * its states. Pauses are first collected as candidates against a running estimate of the logging
 * interval; finish weighs them again with the interval of the whole log. A file's lines go after
 * its beginFile call, and finish comes once, last.
 */
#include "LogIndexBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A pause counts as a gap when it is longer than this and than three
// logging intervals; shorter ones are the logger's own rhythm.
const qint64 MinimumGapMs = 10000;
// Steps of an hour or more share the last counter, so a pause of 7200 s is counted under 3600.
const int MaxStepSeconds = 3600;

// A quoted field never matches, so addRow takes it through fieldBytes and textId each time; for a
// plain one, equal bytes spare the copy and the lookup.
bool sameBytes(const QByteArray &bytes, const LogLineParser::Field &field)
{
    return !field.quoted && bytes.size() == field.length
           && std::memcmp(bytes.constData(), field.data, size_t(field.length)) == 0;
}

} // namespace

// There is one counter for each whole second from 0 to 3600, hence the extra one. An address slot
// of -1 means that no row has named that address yet.
LogIndexBuilder::LogIndexBuilder(const QStringList &files, const QVector<qint64> &fileSizes, int budget)
    : bucketBudget(budget)
    , stepSeconds(MaxStepSeconds + 1, 0)
{
    index.files = files;
    index.fileSizes = fileSizes;
    pxuOfAddress.fill(-1);
}

void LogIndexBuilder::beginFile(int fileNumber)
{
    file = fileNumber;
    lineNumber = 0;
    linesInSpan = 0;
}

void LogIndexBuilder::endFile()
{
    linesInSpan = 0;
}

void LogIndexBuilder::addLine(const char *line, int length, qint64 offset, qint64 endOffset, bool terminated)
{
    ++lineNumber;
    ++index.lineCount;
    // A span also ends when this line would take it past SpanBytes, so a span of several lines
    // stays within that size. The test for 0 must come first: there may be no span yet to ask for
    // its offset.
    if (linesInSpan == 0 || linesInSpan >= LogIndex::SpanLines
        || endOffset - index.spans.last().offset > LogIndex::SpanBytes) {
        LogIndex::Span span;
        span.file = file;
        span.offset = offset;
        span.firstLine = lineNumber;
        index.spans.append(span);
        linesInSpan = 0;
    }
    ++linesInSpan;
    index.spans.last().endOffset = endOffset;

    // The carriage return of a CRLF line is left out for the blank and header tests, which compare
    // exact lengths; the parser gets the full line.
    int content = length;
    if (content > 0 && line[content - 1] == '\r')
        --content;
    if (content == 0)
        return; // nothing to read, nothing lost
    if (language.isHeader(line, content)) {
        ++index.headerCount;
        // A header after rows: the file was emptied and logged to again,
        // or logs were put together.
        if (index.rowCount > 0)
            restartPending = true;
        // A PXU that has had a real reading gets an absence over the restart, however short, once
        // its next reading comes at a later time. One without any has no point to start from.
        for (PxuProgress &state : progress)
            state.broken = state.broken || state.lastRealMs != LogIndex::NoTime;
        return;
    }
    LogLineParser::Row row;
    LogIndex::Problem problem;
    if (!LogLineParser::parse(line, length, &row, &problem)) {
        // A cut-off line is listed as CutShort whatever the parser objected to; if it still
        // parses, it counts as a row like any other.
        addBadLine(terminated ? problem : LogIndex::Problem::CutShort);
        return;
    }
    LogIndex::Span &span = index.spans.last();
    span.minMs = qMin(span.minMs, row.ms);
    span.maxMs = qMax(span.maxMs, row.ms);
    addRow(row);
}

void LogIndexBuilder::addOverlongLine()
{
    ++lineNumber;
    ++index.lineCount;
    linesInSpan = 0; // no span reaches over it, so reading one back stays small
    addBadLine(LogIndex::Problem::TooLong);
}

void LogIndexBuilder::addBadLine(LogIndex::Problem problem)
{
    // The count goes on after the list is full, so it can be larger than the list.
    ++index.badLineCount;
    if (index.badLines.size() < LogIndex::MaxListedBadLines)
        index.badLines.append({file, lineNumber, problem});
}

// Ids are positions in index.texts, 0 to 65534. Once 65535 texts are stored, each new one gets the
// id 65535, which has no entry there, so those later texts can't be told apart by id.
quint16 LogIndexBuilder::textId(const QByteArray &bytes)
{
    auto found = textIds.constFind(bytes);
    if (found != textIds.constEnd())
        return found.value();
    const quint16 id = quint16(qMin(index.texts.size(), 65535));
    if (index.texts.size() < 65535) {
        index.texts.append(LogLineParser::decode(bytes));
        // Sorted once here by the raw bytes, so that later checks can go by the id.
        if (language.disconnectedTexts().contains(bytes))
            index.disconnectedTextIds.append(id);
        if (language.healthyTexts().contains(bytes))
            index.healthyTextIds.append(id);
    }
    textIds.insert(bytes, id);
    return id;
}

// Numbers the PXUs in the order they first appear. index.pxus and progress grow together, so one
// number serves both; growing may move their elements, so take references to them only after this
// call.
int LogIndexBuilder::pxuFor(int address, const char *hexId, int length)
{
    int &slot = pxuOfAddress[size_t(address & 0xff)];
    if (slot < 0) {
        slot = index.pxus.size();
        LogIndex::Pxu pxu;
        // A one-digit id is padded: "a" becomes "0A".
        pxu.hexId = QString::fromLatin1(hexId, length).toUpper();
        if (pxu.hexId.size() == 1)
            pxu.hexId.prepend(QLatin1Char('0'));
        index.pxus.append(pxu);
        PxuProgress fresh;
        resetBucket(fresh.bucket);
        progress.push_back(fresh);
    }
    return slot;
}

// Starts with min above max, so the first reading replaces both; a value that is NaN in every row
// stays that way. The times are left alone, because the first row added sets them.
void LogIndexBuilder::resetBucket(LogIndex::Bucket &bucket)
{
    bucket.rows = 0;
    for (int v = 0; v < LogIndex::ValueCount; ++v) {
        bucket.min[v] = std::numeric_limits<float>::max();
        bucket.max[v] = std::numeric_limits<float>::lowest();
    }
}

// GCC 12 with the address sanitizer takes the vector's elements for its
// 24-byte header here and warns of an overflow that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
// Works in place: five buckets with no absence between them become three, made of 2, 2 and 1.
// Writing at kept overwrites nothing unread, because kept never passes i.
void LogIndexBuilder::mergePairs(QVector<LogIndex::Bucket> &buckets, const QVector<LogIndex::Absence> &absences)
{
    const int count = buckets.size();
    if (count < 2)
        return;
    int kept = 0;
    for (int i = 0; i < count; ++i, ++kept) {
        LogIndex::Bucket merged = buckets.at(i);
        // Never across an absence: the curve breaks there.
        if (i + 1 < count && !LogIndex::absentBetween(absences, merged.lastMs, buckets.at(i + 1).firstMs)) {
            const LogIndex::Bucket &next = buckets.at(++i);
            merged.lastMs = next.lastMs;
            merged.rows += next.rows;
            for (int v = 0; v < LogIndex::ValueCount; ++v) {
                merged.min[v] = qMin(merged.min[v], next.min[v]);
                merged.max[v] = qMax(merged.max[v], next.max[v]);
            }
        }
        buckets[kept] = merged;
    }
    buckets.resize(kept);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// With a usual step of 5 s the limit is 15 s; with 2 s, or before any step is known, it is 10 s.
// The step is a running estimate, so what exceeds the limit is only a candidate until finish.
qint64 LogIndexBuilder::gapCandidateMs() const
{
    return qMax(MinimumGapMs, 3 * modeStepMs);
}

void LogIndexBuilder::noteStep(qint64 ms)
{
    // Only a later time moves this on, so rows sharing the newest time see the same value. addRow
    // needs that to tell one silent PXU from a pause of the whole log.
    if (lastMs != LogIndex::NoTime && ms > lastMs)
        timeBeforeNow = lastMs;
    if (lastMs != LogIndex::NoTime && ms > lastMs) {
        const qint64 step = ms - lastMs;
        ++stepSeconds[size_t(qMin<qint64>(step / 1000, MaxStepSeconds))];
        if (step > gapCandidateMs())
            silences.push_back({lastMs, ms, -1, lastRowFile, lastRowLine});
    }
    // The search goes through all counters, so it runs once every SpanLines rows. Counter 0, for
    // steps under a second, is left out, and on a tie the shorter step wins.
    if (index.rowCount % LogIndex::SpanLines == 0) {
        const auto most = std::max_element(stepSeconds.cbegin() + 1, stepSeconds.cend());
        if (*most > 0)
            modeStepMs = qint64(most - stepSeconds.cbegin()) * 1000;
    }
    // Never moves back: after a clock is set back, no steps are counted until the time passes the
    // old maximum.
    lastMs = qMax(lastMs, ms);
}

void LogIndexBuilder::noteTimeGoingBack(const LogLineParser::Row &row)
{
    // Rows of one cycle share a second; going back further is a clock set
    // back, or a run whose times overlap the one before.
    const bool back = previousRowMs != LogIndex::NoTime && row.ms < previousRowMs - 1000;
    previousRowMs = row.ms;
    // A header carries no time, so a restart waits here for the next row to date it.
    if (!back && !restartPending)
        return;
    LogIndex::Event event;
    event.ms = row.ms;
    // A restart wins when both apply. The duration is measured from the newest time seen, not from
    // the row before: newest 100 s and this row 70 s give 30000 ms.
    event.kind = restartPending ? LogIndex::EventKind::LogRestarted : LogIndex::EventKind::ClockSetBack;
    event.durationMs = back ? lastMs - row.ms : 0;
    event.file = file;
    event.line = lineNumber;
    index.events.append(event);
    restartPending = false;
}

void LogIndexBuilder::flushBucket(int pxuNumber)
{
    LogIndex::Pxu &pxu = index.pxus[pxuNumber];
    PxuProgress &state = progress[size_t(pxuNumber)];
    if (state.bucket.rows == 0)
        return;
    pxu.buckets.append(state.bucket);
    resetBucket(state.bucket);
    // Over its share of the budget: half as many buckets, twice the rows.
    if (pxu.buckets.size() >= qMax(16, bucketBudget / index.pxus.size())) {
        // With a budget of 4000 and four PXUs, one that reaches 1000 buckets drops to about 500 if
        // no absences keep them apart, and its next buckets take twice the rows. The share shrinks
        // as PXUs appear, but not below 16.
        mergePairs(pxu.buckets, pxu.absences);
        state.bucketRows *= 2;
    }
}

void LogIndexBuilder::addReading(int pxuNumber, const LogLineParser::Row &row, bool real)
{
    LogIndex::Pxu &pxu = index.pxus[pxuNumber];
    PxuProgress &state = progress[size_t(pxuNumber)];
    if (!real) {
        // A Disconnected row's figures are the engine's stand-in, not a reading.
        flushBucket(pxuNumber);
        // lastRealMs stays as it is, so the absence will run from the last real reading to the
        // next one, not from this row.
        state.broken = true;
        return;
    }
    if (state.lastRealMs != LogIndex::NoTime) {
        const bool longStep = row.ms - state.lastRealMs > gapCandidateMs();
        if ((state.broken || longStep) && row.ms > state.lastRealMs) {
            flushBucket(pxuNumber);
            // Both lists grow together, since finishAbsences reads them by the same position.
            // Readings at 100 s and 110 s with a Disconnected row between them give a forced
            // absence, which is kept although 10 s alone would not be enough.
            pxu.absences.append({state.lastRealMs, row.ms});
            state.forced.append(state.broken);
        } else if (row.ms < state.lastRealMs) {
            flushBucket(pxuNumber); // the clock went back: no bucket holds both sides
        }
    }
    state.broken = false;
    state.lastRealMs = row.ms;

    LogIndex::Bucket &bucket = state.bucket;
    if (bucket.rows == 0)
        bucket.firstMs = row.ms;
    bucket.lastMs = row.ms;
    for (int v = 0; v < LogIndex::ValueCount; ++v) {
        const float value = row.values[v];
        if (std::isnan(value))
            continue;
        bucket.min[v] = qMin(bucket.min[v], value);
        bucket.max[v] = qMax(bucket.max[v], value);
    }
    // flushBucket may double bucketRows, but it also sets the count back to 0, so the equality
    // can't be stepped over.
    if (++bucket.rows == state.bucketRows)
        flushBucket(pxuNumber);
}

void LogIndexBuilder::addRow(const LogLineParser::Row &row)
{
    const LogLineParser::Field &id = row.fields[PxuDataRows::DeviceIdRow];
    const int pxuNumber = pxuFor(row.address, id.data, id.length);
    LogIndex::Pxu &pxu = index.pxus[pxuNumber];
    PxuProgress &state = progress[size_t(pxuNumber)];

    ++index.rowCount;
    ++pxu.rows;
    noteTimeGoingBack(row);
    noteStep(row.ms);
    if (index.firstMs == LogIndex::NoTime || row.ms < index.firstMs)
        index.firstMs = row.ms;
    index.lastMs = qMax(index.lastMs, row.ms);

    // Silent alone: other PXUs wrote rows inside the pause (else it is a gap of the log).
    if (state.started && row.ms - state.lastMs > gapCandidateMs() && timeBeforeNow > state.lastMs)
        silences.push_back({state.lastMs, row.ms, pxuNumber, file, lineNumber});
    // Set only after the check above, which needs the time of this PXU's previous row. Unlike the
    // log's own lastMs, it follows the clock back.
    state.lastMs = row.ms;

    // The first row counts as a change in any case: the ids start at 0, which is also the id of a
    // real text.
    bool changed = !state.started;
    std::array<quint16, LogIndex::StateCount> ids = state.stateIds;
    for (int s = 0; s < LogIndex::StateCount; ++s) {
        const LogLineParser::Field &field = row.fields[LogIndex::stateRow(LogIndex::State(s))];
        if (state.started && sameBytes(state.stateBytes[size_t(s)], field))
            continue;
        state.stateBytes[size_t(s)] = LogLineParser::fieldBytes(field);
        ids[size_t(s)] = textId(state.stateBytes[size_t(s)]);
        changed = changed || ids[size_t(s)] != state.stateIds[size_t(s)];
    }
    const bool disconnected = index.isDisconnectedText(ids[LogIndex::ModeState]);
    addReading(pxuNumber, row, !disconnected);
    const LogLineParser::Field &name = row.fields[PxuDataRows::NameRow];
    // The name in a Disconnected row is passed over; otherwise the latest name wins.
    if (!disconnected && !sameBytes(state.nameBytes, name)) {
        state.nameBytes = LogLineParser::fieldBytes(name);
        pxu.name = LogLineParser::decode(state.nameBytes);
    }
    if (!changed)
        return;

    // A PXU's first row only sets its starting states, as there is nothing to compare them with.
    if (state.started) {
        const bool wasDisconnected = index.isDisconnectedText(state.stateIds[LogIndex::ModeState]);
        for (int s = 0; s < LogIndex::StateCount; ++s) {
            if (ids[size_t(s)] == state.stateIds[size_t(s)])
                continue;
            LogIndex::Event event;
            event.ms = row.ms;
            event.pxu = pxuNumber;
            event.from = state.stateIds[size_t(s)];
            event.to = ids[size_t(s)];
            event.file = file;
            event.line = lineNumber;
            if (s == LogIndex::ModeState) {
                event.kind = disconnected      ? LogIndex::EventKind::Disconnected
                             : wasDisconnected ? LogIndex::EventKind::Reconnected
                                               : LogIndex::EventKind::StateChanged;
            } else if (disconnected || wasDisconnected) {
                continue; // a silent PXU's other states read "Unknown": no news
            } else {
                event.kind = s == LogIndex::LoopState    ? LogIndex::EventKind::LoopChanged
                             : s == LogIndex::EarthState ? LogIndex::EventKind::EarthChanged
                                                         : LogIndex::EventKind::AmplifierChanged;
            }
            index.events.append(event);
        }
    }
    state.started = true;
    state.stateIds = ids;
    LogIndex::StateChange change;
    change.ms = row.ms;
    for (int s = 0; s < LogIndex::StateCount; ++s)
        change.text[s] = ids[size_t(s)];
    // Holds all states of the row, including those that gave no event, so the states at a given
    // time can be read from the last change before it.
    pxu.changes.append(change);
    lastRowFile = file;
    lastRowLine = lineNumber;
}

void LogIndexBuilder::finishAbsences(int pxuNumber)
{
    LogIndex::Pxu &pxu = index.pxus[pxuNumber];
    const PxuProgress &state = progress[size_t(pxuNumber)];
    QVector<LogIndex::Absence> kept;
    for (int a = 0; a < pxu.absences.size(); ++a) {
        const LogIndex::Absence &absence = pxu.absences.at(a);
        // A pause the logger's rhythm explains is no absence; a stop is one however short.
        if (state.forced.at(a) || absence.toMs - absence.fromMs > index.gapThresholdMs)
            kept.append(absence);
    }
    // A PXU that never came back is absent up to the newest time in the log.
    if (state.broken && state.lastRealMs != LogIndex::NoTime && index.lastMs > state.lastRealMs)
        kept.append({state.lastRealMs, index.lastMs});
    // Sorting ends the match by position with forced, so this must run only once per PXU.
    std::sort(kept.begin(), kept.end(),
              [](const LogIndex::Absence &a, const LogIndex::Absence &b) { return a.fromMs < b.fromMs; });
    pxu.absences = kept;
}

void LogIndexBuilder::closeBucket(int pxu, LogIndex &target) const
{
    const LogIndex::Bucket &open = progress[size_t(pxu)].bucket;
    if (open.rows > 0)
        target.pxus[pxu].buckets.append(open);
}

// Nothing is weighed or sorted here: absences are still candidates, and silences are not yet among
// the events.
LogIndex LogIndexBuilder::snapshot() const
{
    LogIndex copy = index;
    for (int p = 0; p < copy.pxus.size(); ++p)
        closeBucket(p, copy);
    return copy;
}

LogIndex LogIndexBuilder::finish()
{
    for (int p = 0; p < index.pxus.size(); ++p)
        closeBucket(p, index);

    const auto most = std::max_element(stepSeconds.cbegin() + 1, stepSeconds.cend());
    const qint64 mode = *most > 0 ? qint64(most - stepSeconds.cbegin()) * 1000 : 0;
    // Must be set before finishAbsences and the loop over silences, which both drop pauses no
    // longer than this. If steps of 5 s are the most frequent, it is 15000 ms.
    index.gapThresholdMs = qMax(MinimumGapMs, 3 * mode);
    for (int p = 0; p < index.pxus.size(); ++p)
        finishAbsences(p);
    for (const Silence &silence : silences) {
        if (silence.toMs - silence.fromMs <= index.gapThresholdMs)
            continue;
        LogIndex::Event event;
        event.ms = silence.fromMs;
        event.kind = silence.pxu < 0 ? LogIndex::EventKind::LogGap : LogIndex::EventKind::PxuSilent;
        event.pxu = silence.pxu;
        event.durationMs = silence.toMs - silence.fromMs;
        event.file = silence.file;
        event.line = silence.line;
        index.events.append(event);
    }
    // Silences were appended last but carry the time they began, so they have to be moved into
    // place. Equal times keep the order they were added in.
    std::stable_sort(index.events.begin(), index.events.end(),
                     [](const LogIndex::Event &a, const LogIndex::Event &b) { return a.ms < b.ms; });
    // Files that overlap in time, or a clock set back, leave rows out of order.
    for (LogIndex::Pxu &pxu : index.pxus) {
        std::stable_sort(pxu.buckets.begin(), pxu.buckets.end(),
                         [](const LogIndex::Bucket &a, const LogIndex::Bucket &b) { return a.firstMs < b.firstMs; });
        std::stable_sort(pxu.changes.begin(), pxu.changes.end(),
                         [](const LogIndex::StateChange &a, const LogIndex::StateChange &b) { return a.ms < b.ms; });
    }
    index.finished = true;
    // Moves the index out instead of copying it, which leaves the builder without its data.
    return std::move(index);
}
