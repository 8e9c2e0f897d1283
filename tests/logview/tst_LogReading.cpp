// Reading data logs into the viewer's index: the headers of every
// interface language, runs appended to one file, a last line cut by a
// crash, lines that cannot be read, and several files as one time line.
#include "LogCurveReducer.h"
#include "LogFileWriting.h"
#include "LogIndexBuilder.h"
#include "LogRangeReader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace LogFileWriting;

// Lets the lists of line numbers travel in the QVariant that test data columns use.
Q_DECLARE_METATYPE(QVector<qint64>)

namespace {

// Keeps the index's own order, so comparing the lists also checks that bad lines are recorded in
// file order. Lines count from 1 and the header counts too.
QVector<qint64> badLineNumbers(const LogIndex &index)
{
    QVector<qint64> lines;
    for (const LogIndex::BadLine &bad : index.badLines)
        lines << bad.line;
    return lines;
}

// Runs parallel to badLineNumbers: entry i is the problem of line i there. The kinds become int so
// that they fit a QVector<int> data column.
QVector<int> badLineProblems(const LogIndex &index)
{
    QVector<int> kinds;
    for (const LogIndex::BadLine &bad : index.badLines)
        kinds << int(bad.problem);
    return kinds;
}

} // namespace

class tst_LogReading : public QObject
{
    Q_OBJECT

private slots:
    void readsLog_data();
    void readsLog();
    void severalFilesAreOneTimeLine();
    void cancelStopsTheRead();
    void longLogStaysWithinTheBudget();
    void unreadableContentIsSkipped_data();
    void unreadableContentIsSkipped();
    void namesAsTheLoggerWroteThem_data();
    void namesAsTheLoggerWroteThem();
    void timeGoingBackIsNamed_data();
    void timeGoingBackIsNamed();

private:
    // Shared by the tests and removed with the test object. Tests that reuse one file name across
    // data rows rely on write() truncating the old content.
    QTemporaryDir dir;
};

void tst_LogReading::readsLog_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("tail"); // appended after header and three rows
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<int>("headers");
    QTest::addColumn<QVector<qint64>>("badLines");
    QTest::addColumn<QVector<int>>("problems");

    const PxuSampleRows a(QStringLiteral("0A"));
    QTest::newRow("English") << "English" << QByteArray() << qint64(3) << 1 << QVector<qint64>() << QVector<int>();
    QTest::newRow("Francais") << "Francais" << QByteArray() << qint64(3) << 1 << QVector<qint64>() << QVector<int>();
    QTest::newRow("Nederlands") << "Nederlands" << QByteArray() << qint64(3) << 1 << QVector<qint64>()
                                << QVector<int>();
    // Three rows and two more make 5, and the two added headers make 3.
    QTest::newRow("appended runs") << "English" << header() + line(a, 100) + header() + line(a, 200) << qint64(5) << 3
                                   << QVector<qint64>() << QVector<int>();
    // Cut in two ways below: half of it without a line feed at the end of the file is CutShort,
    // while its first 20 bytes closed by a line feed are a complete line with too few fields,
    // FieldCount, and the row after it still counts.
    const QByteArray whole = line(a, 10);
    QTest::newRow("cut last line") << "English" << whole.left(whole.size() / 2) << qint64(3) << 1 << QVector<qint64>{5}
                                   << QVector<int>{int(LogIndex::Problem::CutShort)};
    // A run appended after a crash: the cut line stays inside the file.
    QTest::newRow("cut line then more") << "English" << whole.left(20) + '\n' + line(a, 20) << qint64(4) << 1
                                        << QVector<qint64>{5} << QVector<int>{int(LogIndex::Problem::FieldCount)};
    // Month 13 keeps the shape of a time but is no date, so the line fails on its value.
    QByteArray badTime = whole;
    badTime.replace("2026-12-18: ", "2026-13-18: ");
    // A decimal comma in place of the point makes the field unreadable as a number.
    QByteArray badNumber = line(PxuSampleRows(QStringLiteral("0B")).primary(24.5, 7.25), 11);
    badNumber.replace("24.5;", "24,5;");
    QTest::newRow("bad rows") << "English"
                              << QByteArray("ZZ;x;y;z;1;2;3;4;a;b;2026-12-18: 22:00:00;\n") + badTime + line(a, 12)
                                     + badNumber + "\r\n" + "random words\n"
                              << qint64(4) << 1 << QVector<qint64>{5, 6, 8, 10}
                              << QVector<int>{int(LogIndex::Problem::DeviceId), int(LogIndex::Problem::Time),
                                              int(LogIndex::Problem::Number), int(LogIndex::Problem::FieldCount)};
}

void tst_LogReading::readsLog()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, tail);
    QFETCH(qint64, rows);
    QFETCH(int, headers);
    QFETCH(QVector<qint64>, badLines);
    QFETCH(QVector<int>, problems);

    QByteArray content;
    {
        // Lives to the end of this block, so the header and rows are written in the chosen
        // language and the translator is gone before the file is read.
        const Language written(language);
        // Language installs nothing for English, so isInstalled() being false means a missing
        // translation just for the others.
        if (language != QLatin1String("English") && !written.isInstalled())
            QSKIP("translations not built");
        content = header() + line(PxuSampleRows(QStringLiteral("0A")), 0)
                  + line(PxuSampleRows(QStringLiteral("0B")).name(QStringLiteral("Hall; \"North\"")), 0)
                  + line(PxuSampleRows(QStringLiteral("0A")), 1) + tail;
    }
    // Read in English, whatever the log was written in.
    const QString path = dir.filePath(QStringLiteral("%1.csv").arg(QTest::currentDataTag()));
    QVERIFY(write(path, content));
    const auto index = LogFileWriting::index({path});
    QVERIFY(index);

    QCOMPARE(index->rowCount, rows);
    QCOMPARE(index->headerCount, headers);
    QCOMPARE(index->badLineCount, qint64(badLines.size()));
    QCOMPARE(badLineNumbers(*index), badLines);
    QCOMPARE(badLineProblems(*index), problems);
    // A refused line adds no PXU: the ZZ of the bad rows does not become a third one.
    QCOMPARE(index->pxus.size(), 2);
    // The name holds the field separator and quotes, so it comes back whole only if the reader
    // undoes the quoting of the writer.
    QCOMPARE(index->pxus.at(index->pxuIndex(QStringLiteral("0B"))).name, QStringLiteral("Hall; \"North\""));
    // 20 is the length of the time text. The first row was written at second 0, which is 22:00:00.
    QCOMPARE(index->firstMs, *PxuDataRows::wallClockMsFromSeconds("2026-12-18: 22:00:00", 20));
    // Appended runs: a header after rows is an event of its own.
    bool restarted = false;
    for (const LogIndex::Event &event : index->events)
        restarted = restarted || event.kind == LogIndex::EventKind::LogRestarted;
    // The header that opens a file is no restart, so a single header expects no such event.
    QCOMPARE(restarted, headers > 1);
}

void tst_LogReading::severalFilesAreOneTimeLine()
{
    const PxuSampleRows a(QStringLiteral("01"));
    const QString evening = dir.filePath(QStringLiteral("evening.csv"));
    const QString night = dir.filePath(QStringLiteral("night.csv"));
    QVERIFY(write(night, header() + line(a, 3600) + line(a, 3601)));
    QVERIFY(write(evening, header() + line(a, 0) + line(a, 1) + line(a, 2)));

    // Given in the wrong order, read in time order.
    const auto index = LogFileWriting::index({night, evening});
    QVERIFY(index);
    QCOMPARE(index->files, QStringList({evening, night}));
    QCOMPARE(index->rowCount, qint64(5));
    QCOMPARE(index->headerCount, 2);
    // From second 0 in the evening file to second 3601 in the night file.
    QCOMPARE(index->lastMs - index->firstMs, qint64(3601000));
    // The same id in both files is one PXU, and its buckets begin with the evening's rows although
    // that file was given last.
    QCOMPARE(index->pxus.size(), 1);
    QCOMPARE(index->pxus.first().buckets.first().firstMs, index->firstMs);
    // The hour between the files is a gap, found where it began.
    QVector<LogIndex::Event> gaps;
    for (const LogIndex::Event &event : index->events) {
        if (event.kind == LogIndex::EventKind::LogGap)
            gaps << event;
    }
    QCOMPARE(gaps.size(), 1);
    // The last evening row is at second 2 and the first night row at 3600: the gap starts at 2 and
    // lasts 3598 s.
    QCOMPARE(gaps.first().ms, index->firstMs + 2000);
    QCOMPARE(gaps.first().durationMs, qint64(3598000));

    // Rows read again from the second file by their times.
    LogRangeReader reader(index);
    // Both ends of the range count: it starts exactly on the row at 3600 and ends on the one at
    // 3601.
    const auto samples = reader.samples(index->firstMs + 3600000, index->lastMs, {0});
    QCOMPARE(samples.first().size(), 2);
}

void tst_LogReading::cancelStopsTheRead()
{
    // Big enough that the read is still going when Cancel comes.
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    QByteArray content = header();
    const QByteArray row = line(PxuSampleRows(QStringLiteral("01")), 0);
    // Time does not matter here, so one row is repeated until the file fills three read blocks.
    while (content.size() < 3 * LogIndexer::BlockBytes)
        content += row;
    QVERIFY(write(path, content));

    LogIndexer indexer;
    QSignalSpy progress(&indexer, &LogIndexer::progressed);
    QSignalSpy canceled(&indexer, &LogIndexer::canceled);
    QSignalSpy finished(&indexer, &LogIndexer::finished);
    // The spies are connected before this call, so no signal of the read is missed; cancel()
    // follows before the test returns to its event loop.
    indexer.open({path});
    indexer.cancel();
    // wait() needs a signal emitted after it is called, so canceled has to arrive through the
    // event loop and not from inside cancel().
    QVERIFY(canceled.wait(30000));
    QCOMPARE(finished.count(), 0);
}

void tst_LogReading::longLogStaysWithinTheBudget()
{
    // Two PXUs, 64 buckets between them: a long log merges neighbours and
    // keeps every row, the first and last time and every extreme.
    LogIndexBuilder builder({QStringLiteral("long.csv")}, {0}, 64);
    // The builder is driven directly with lines from memory, in the order beginFile, addLine,
    // endFile, finish.
    builder.beginFile(0);
    const int seconds = 20000;
    for (int second = 0; second < seconds; ++second) {
        for (const char *id : {"01", "02"}) {
            // A ramp from 20.00 to 29.99 that repeats every 1000 s, with a single reading 30
            // higher at second 12345.
            const double volts = 20.0 + (second % 1000) / 100.0 + (second == 12345 ? 30.0 : 0.0);
            const QByteArray text = line(PxuSampleRows(QLatin1String(id)).primary(volts, 10.0), second);
            // The length leaves out the line feed that line() appends.
            builder.addLine(text.constData(), text.size() - 1, 0, 0, true);
        }
    }
    builder.endFile();
    const LogIndex index = builder.finish();
    QCOMPARE(index.rowCount, qint64(2 * seconds));
    for (const LogIndex::Pxu &pxu : index.pxus) {
        // Two PXUs share the 64 buckets evenly, 32 each.
        QVERIFY2(pxu.buckets.size() <= 32, qPrintable(QString::number(pxu.buckets.size())));
        // Merging has to add up the row counts: 20000 for each PXU, however few buckets remain.
        QCOMPARE(LogCurveReducer::rowsIn(pxu.buckets, index.firstMs, index.lastMs), qint64(seconds));
        QCOMPARE(pxu.buckets.first().firstMs, index.firstMs);
        QCOMPARE(pxu.buckets.last().lastMs, index.lastMs);
        // Both start beyond the readings, which lie between 20 and 53.45, so the first bucket
        // replaces them.
        float highest = 0, lowest = 100;
        for (int b = 0; b < pxu.buckets.size(); ++b) {
            highest = qMax(highest, pxu.buckets.at(b).max[LogIndex::PrimaryVolts]);
            lowest = qMin(lowest, pxu.buckets.at(b).min[LogIndex::PrimaryVolts]);
            if (b > 0)
                QVERIFY(pxu.buckets.at(b).firstMs > pxu.buckets.at(b - 1).lastMs);
        }
        // 12345 % 1000 is 345, so the spike is 20 + 3.45 + 30 = 53.45. It occurs once for each PXU
        // and has to outlive all merging.
        QCOMPARE(highest, 20.0f + 345 / 100.0f + 30.0f);
        QCOMPARE(lowest, 20.0f);
    }
}

void tst_LogReading::unreadableContentIsSkipped_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QVector<qint64>>("badLines");
    QTest::addColumn<QVector<int>>("problems");

    const PxuSampleRows a(QStringLiteral("0A"));
    const int tooLong = int(LogIndex::Problem::TooLong);
    // More than one block without a line feed, so the reader meets a full block in which no line
    // ends.
    const QByteArray nuls(LogIndexer::BlockBytes + 100, '\0');
    // Longer than a line may be, across a block boundary and within one.
    QTest::newRow("long line between rows") << header() + line(a, 0) + QByteArray(200000, 'x') + '\n' + line(a, 1)
                                            << qint64(2) << QVector<qint64>{3} << QVector<int>{tooLong};
    // Even without a line feed this is one line, number 1, reported as TooLong and not as
    // CutShort.
    QTest::newRow("NULs without a line feed") << nuls << qint64(0) << QVector<qint64>{1} << QVector<int>{tooLong};
    // There is no header in this file; the two rows after the long line are read all the same.
    QTest::newRow("NULs then rows") << nuls + '\n' + line(a, 0) + line(a, 1) << qint64(2) << QVector<qint64>{1}
                                    << QVector<int>{tooLong};
    // Lines within the bound that add up to more than a span may hold.
    QVector<qint64> numbers;
    QByteArray many = header();
    for (int i = 0; i < 20; ++i) {
        // 60 << 10 is 61440 bytes, so the twenty lines come to more than 1.2 million bytes. Having
        // no separators, each fails with FieldCount.
        many += QByteArray(60 << 10, 'z') + '\n';
        numbers << i + 2;
    }
    QTest::newRow("many long lines") << many + line(a, 0) << qint64(1) << numbers
                                     << QVector<int>(20, int(LogIndex::Problem::FieldCount));
    // Just within the bound: an ordinary bad line, not a long one.
    QTest::newRow("line at the bound") << header() + QByteArray(LogIndex::MaxLineBytes, 'y') + '\n' + line(a, 0)
                                       << qint64(1) << QVector<qint64>{2}
                                       << QVector<int>{int(LogIndex::Problem::FieldCount)};
}

void tst_LogReading::unreadableContentIsSkipped()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, rows);
    QFETCH(QVector<qint64>, badLines);
    QFETCH(QVector<int>, problems);
    const QString path = dir.filePath(QStringLiteral("unreadable.csv"));
    QVERIFY(write(path, content));
    const auto index = LogFileWriting::index({path});
    QVERIFY(index);
    QCOMPARE(index->rowCount, rows);
    QCOMPARE(badLineNumbers(*index), badLines);
    QCOMPARE(badLineProblems(*index), problems);
    // No span holds the skipped line, so reading one back stays small ...
    for (const LogIndex::Span &span : index->spans)
        QVERIFY(span.endOffset - span.offset <= LogIndex::SpanBytes + LogIndex::MaxLineBytes);
    // ... and the rows after it are read back from the file.
    if (rows > 0) {
        // Content without a row leaves no PXU 0 to ask for, hence the condition. Otherwise all
        // rows belong to 0A, and the full range returns each of them.
        LogRangeReader reader(index);
        QCOMPARE(reader.samples(index->firstMs, index->lastMs, {0}).first().size(), int(rows));
    }
}

void tst_LogReading::namesAsTheLoggerWroteThem_data()
{
    QTest::addColumn<QByteArray>("nameBytes");
    // The same name in two encodings: é takes two bytes here and the single byte E9 in the next
    // case. E9 followed by "t" is not valid UTF-8, so the reader has to recognise the encoding
    // from the bytes.
    QTest::newRow("UTF-8") << QByteArray("Salle \xc3\xa9t\xc3\xa9");
    QTest::newRow("Latin-1") << QByteArray("Salle \xe9t\xe9");
}

void tst_LogReading::namesAsTheLoggerWroteThem()
{
    QFETCH(QByteArray, nameBytes);
    // line() encodes as UTF-8, so a plain name is written first and its bytes are swapped
    // afterwards. The word must not occur elsewhere in the row, as replace() changes each
    // occurrence.
    QByteArray row = line(PxuSampleRows(QStringLiteral("0A")).name(QStringLiteral("NAME")), 0);
    row.replace("NAME", nameBytes);
    const QString path = dir.filePath(QStringLiteral("names.csv"));
    QVERIFY(write(path, header() + row));
    const auto index = LogFileWriting::index({path});
    QVERIFY(index);
    QCOMPARE(index->pxus.first().name, QStringLiteral("Salle \u00e9t\u00e9"));
    LogRangeReader reader(index);
    // The name is checked again in a reading fetched through the reader, besides the one held in
    // the index.
    QCOMPARE(reader.readingsAt(index->firstMs, 1000).first().name, QStringLiteral("Salle \u00e9t\u00e9"));
}

void tst_LogReading::timeGoingBackIsNamed_data()
{
    QTest::addColumn<QByteArray>("between"); // between the row at 100 s and the one at 40 s
    QTest::addColumn<int>("kind");
    QTest::newRow("clock set back") << QByteArray() << int(LogIndex::EventKind::ClockSetBack);
    QTest::newRow("new run") << header() << int(LogIndex::EventKind::LogRestarted);
}

void tst_LogReading::timeGoingBackIsNamed()
{
    QFETCH(QByteArray, between);
    QFETCH(int, kind);
    const PxuSampleRows a(QStringLiteral("0A"));
    const QString path = dir.filePath(QStringLiteral("back.csv"));
    // Rows of one cycle may share a second and come a second apart: no news.
    QVERIFY(write(path, header() + line(a, 99) + line(a, 100) + line(a, 99) + between + line(a, 40) + line(a, 41)));
    const auto index = LogFileWriting::index({path});
    QVERIFY(index);
    // The step from 100 back to 99 makes no event, and a new run is reported as a restart alone,
    // without a ClockSetBack beside it.
    QCOMPARE(index->events.size(), 1);
    const LogIndex::Event &event = index->events.first();
    QCOMPARE(int(event.kind), kind);
    // firstMs is the earliest time in the log, here the row at 40 s, and not the time of the first
    // row, 99 s.
    QCOMPARE(event.ms, index->firstMs);
    // Measured from the latest time reached, 100 - 40 = 60 s; from the row just before, at 99, it
    // would be 59.
    QCOMPARE(event.durationMs, qint64(60000));
    QCOMPARE(event.line, qint64(between.isEmpty() ? 5 : 6));
}

// Starts a QCoreApplication without a GUI, which supplies the event loop the signal spies wait in.
QTEST_GUILESS_MAIN(tst_LogReading)
#include "tst_LogReading.moc"
