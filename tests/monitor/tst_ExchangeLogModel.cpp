/*
 * Turns hand-made exchange records into table lines and checks what the model, the filter and the
 * CSV writer make of them. Records with known send times, latencies and outcomes are appended to
 * an ExchangeLogModel, and the cells are read back by row, column and role. An exchange with a
 * reply takes two lines, request first, and a time-out takes one, so row numbers, caps and dropped
 * counts are in lines, not exchanges. ExchangeLogFilter sits on top of the model and follows lines
 * added later; TableCsvWriter can write from either. Each test builds its own model, so no state
 * passes between them.
 */
#include "ExchangeDecoder.h"
#include "ExchangeLogFilter.h"
#include "ExchangeLogModel.h"
#include "HandMadeRecords.h"
#include "TableCsvWriter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using HandMadeRecords::Builder;
using O = ExchangeRecord::Outcome;

// The live table: its lines, the cap, the batches, holding, the filter, and
// the CSV file written from it.
class tst_ExchangeLogModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared. A slot ending in _data is not
    // a test itself: it supplies the rows for the slot of the same name, which then runs once for
    // each row.
    void requestAndReplyLines();
    void timeOutHasOnlyTheRequestLine();
    void linesKeepOnlyTheirBytes();
    void capDropsTheOldestInOneBatch_data();
    void capDropsTheOldestInOneBatch();
    void heldLinesAppearOnRelease();
    void filterByPxuAndOutcome();
    void problemsOnly_data();
    void problemsOnly();
    void csvOfTheFilteredTable();
    void csvFieldQuoting_data();
    void csvFieldQuoting();
    void csvToAFolderThatIsNotThere();
    void problemsOnlyTakesEveryFault_data();
    void problemsOnlyTakesEveryFault();
    void clearForgetsTheDroppedLines();

private:
    // Takes the base class, so the model and the filter on top of it are read the same way. An
    // invalid QVariant also turns into an empty string, so a blank cell and a cell without data
    // look alike here.
    static QString cell(const QAbstractItemModel &model, int row, int column, int role = Qt::DisplayRole)
    {
        return model.data(model.index(row, column), role).toString();
    }
    // Records 1..count for PXU 05, each answered with `latency` + its number.
    static QVector<ExchangeRecord> answered(int count, qint64 firstSentAt = 0)
    {
        // With i counted from 0, record i is sent at firstSentAt + i * 100 and answered after 10 +
        // i ms. The latency on a reply line therefore tells which record it came from: 12 is the
        // third. Each call starts again at 10.
        QVector<ExchangeRecord> records;
        for (int i = 0; i < count; ++i)
            records << ExchangeRecord(Builder("05", firstSentAt + i * 100).answered(10 + i));
        return records;
    }
};

// Reads one accepted exchange column by column, on both of its lines. The expected bytes, texts
// and times are taken from the record and from ExchangeDecoder, so the test does not depend on the
// exact frame the Builder makes.
void tst_ExchangeLogModel::requestAndReplyLines()
{
    ExchangeLogModel model;
    const ExchangeRecord record = Builder("1A", 5000).answered(37).retry(2);
    model.append({record});
    QCOMPARE(model.rowCount(), 2);

    QCOMPARE(cell(model, 0, ExchangeLogModel::DirectionColumn), QStringLiteral("request"));
    QCOMPARE(cell(model, 1, ExchangeLogModel::DirectionColumn), QStringLiteral("reply"));
    QCOMPARE(cell(model, 0, ExchangeLogModel::PxuColumn), QStringLiteral("1A"));
    QCOMPARE(cell(model, 0, ExchangeLogModel::HexColumn), ExchangeDecoder::hexText(record.request));
    QCOMPARE(cell(model, 1, ExchangeLogModel::HexColumn), ExchangeDecoder::hexText(record.reply));
    QCOMPARE(cell(model, 1, ExchangeLogModel::TextColumn), ExchangeDecoder::printableText(record.reply));
    QCOMPARE(cell(model, 1, ExchangeLogModel::MeaningColumn),
             ExchangeLogModel::meaningText(ExchangeDecoder::describe(record.reply)));
    QCOMPARE(cell(model, 1, ExchangeLogModel::CheckColumn), QStringLiteral("OK"));
    // The latency belongs to the reply, so the request line leaves this cell blank.
    QCOMPARE(cell(model, 0, ExchangeLogModel::LatencyColumn), QString());
    QCOMPARE(cell(model, 1, ExchangeLogModel::LatencyColumn), QStringLiteral("37"));
    // The request line carries the outcome of the whole exchange. A time-out, which has no reply
    // line, can show its outcome only there.
    QCOMPARE(cell(model, 0, ExchangeLogModel::OutcomeColumn), QStringLiteral("accepted, retry 2"));

    // Wall clock with milliseconds; the reply 37 ms after the request.
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(record.sentAtWallMs);
    QCOMPARE(cell(model, 0, ExchangeLogModel::TimeColumn), sent.toString("hh:mm:ss.zzz"));
    QCOMPARE(cell(model, 1, ExchangeLogModel::TimeColumn), sent.addMSecs(37).toString("hh:mm:ss.zzz"));
    QCOMPARE(cell(model, 1, ExchangeLogModel::TimeColumn, ExchangeLogModel::ExportRole),
             sent.addMSecs(37).toString("yyyy-MM-dd hh:mm:ss.zzz"));

    // A corrupted reply reads as a bad check.
    QByteArray corrupted = record.reply;
    // Flipping one bit keeps the length, so the frame is damaged but not cut short. The second
    // exchange takes rows 2 and 3.
    corrupted[3] = corrupted[3] ^ 0x01;
    model.append({ExchangeRecord(Builder("1A", 6000).answered(5, corrupted, O::BadCheck))});
    QCOMPARE(cell(model, 3, ExchangeLogModel::CheckColumn), QStringLiteral("bad"));
    QCOMPARE(cell(model, 3, ExchangeLogModel::OutcomeColumn), QStringLiteral("bad check"));

    // What a background save writes is what the table gives for a file.
    for (int row = 0; row < model.rowCount(); ++row) {
        // exportTexts works from an entry alone, without asking the model for cells. Both ways
        // must agree in text and in column order, or the same line would read differently in two
        // files.
        QStringList exported;
        for (int column = 0; column < model.columnCount(); ++column)
            exported << cell(model, row, column, ExchangeLogModel::ExportRole);
        QCOMPARE(ExchangeLogModel::exportTexts(model.entry(row)), exported);
    }
}

// The time-out takes row 0 alone, so the request to 06 must follow directly at row 1. An empty
// reply line for the time-out would push it to row 2 and make four rows.
void tst_ExchangeLogModel::timeOutHasOnlyTheRequestLine()
{
    ExchangeLogModel model;
    model.append({ExchangeRecord(Builder("05").timedOut()), ExchangeRecord(Builder("06").answered(4))});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(cell(model, 0, ExchangeLogModel::OutcomeColumn), QStringLiteral("time-out"));
    QCOMPARE(cell(model, 1, ExchangeLogModel::PxuColumn), QStringLiteral("06"));
    // OutcomeRole gives the enum value as a number, so code can compare outcomes without reading
    // the displayed text.
    QCOMPARE(model.data(model.index(0, 0), ExchangeLogModel::OutcomeRole).toInt(), int(O::TimeOut));
}

void tst_ExchangeLogModel::linesKeepOnlyTheirBytes()
{
    // Bytes read off a port may sit in a buffer of many kilobytes; a line
    // must not keep that buffer alive, or 100,000 lines take gigabytes.
    ExchangeRecord record = Builder("05").answered(4);
    // Overwriting the start and then shrinking the array with resize leaves the allocation as
    // large as it was.
    QByteArray portBuffer(16384, '\0');
    portBuffer.replace(0, record.reply.size(), record.reply);
    portBuffer.resize(record.reply.size());
    // Guards the setup: if the large block were already gone here, the last check would pass
    // without proving anything.
    QVERIFY(portBuffer.capacity() >= 16384);
    // QByteArray shares its data on assignment, so the record now refers to the large block
    // itself. The model has to make a compact copy to let go of it.
    record.reply = portBuffer;
    ExchangeLogModel model;
    model.append({record});
    QCOMPARE(model.entry(1).bytes, record.reply);
    // Entry 1 is the reply line. The bound is loose: it allows an allocation somewhat larger than
    // the bytes, yet lies far below 16384.
    QVERIFY2(model.entry(1).bytes.capacity() < 256, qPrintable(QString::number(model.entry(1).bytes.capacity())));
}

// The figures follow from two lines per record and latencies from 10 up. With a capacity of 10 and
// batches of 4 and 3, 7 records make 14 lines, 4 too many. Those 4 are the first two records, so
// the oldest reply left is the third one, with latency 12.
void tst_ExchangeLogModel::capDropsTheOldestInOneBatch_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QList<int>>("batches");   // records per append, two lines each
    QTest::addColumn<int>("firstLatencyKept"); // of the oldest reply line left
    QTest::addColumn<int>("dropped");

    QTest::newRow("fits") << 10 << QList<int>{2, 3} << 10 << 0;
    QTest::newRow("second batch overflows") << 10 << QList<int>{4, 3} << 12 << 4;
    // This batch overflows by itself: 10 lines for 6 places, so its own first two records go.
    QTest::newRow("one batch larger than the cap") << 6 << QList<int>{5} << 12 << 4;
    // 8 records make 16 lines, of which 10 are dropped over several appends, so the count has to
    // add up. The sixth record is the oldest left: 10 + 5 = 15.
    QTest::newRow("many batches") << 6 << QList<int>{2, 2, 2, 2} << 15 << 10;
}

void tst_ExchangeLogModel::capDropsTheOldestInOneBatch()
{
    QFETCH(int, capacity);
    QFETCH(QList<int>, batches);
    QFETCH(int, firstLatencyKept);
    QFETCH(int, dropped);

    ExchangeLogModel model(capacity);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // One run of records is cut into the batches, so the latencies keep rising from batch to batch
    // and identify both ends of what is kept.
    QVector<ExchangeRecord> all = answered(std::accumulate(batches.begin(), batches.end(), 0));
    int next = 0;
    for (int count : batches) {
        model.append(all.mid(next, count));
        next += count;
    }
    QCOMPARE(inserted.count(), batches.size()); // one insertion per drain
    // After the loop, next is the number of records appended, with two lines each.
    QCOMPARE(model.rowCount(), qMin(capacity, 2 * next));
    QCOMPARE(model.droppedCount(), quint64(dropped));
    // Whole exchanges stay paired when the cap is even: the first line is a request.
    QCOMPARE(cell(model, 0, ExchangeLogModel::DirectionColumn), QStringLiteral("request"));
    QCOMPARE(cell(model, 1, ExchangeLogModel::LatencyColumn), QString::number(firstLatencyKept));
    // The newest record must be kept however much was dropped; as the last of the run it has
    // latency 10 + next - 1.
    QCOMPARE(cell(model, model.rowCount() - 1, ExchangeLogModel::LatencyColumn), QString::number(10 + next - 1));
}

// Lines that arrive while the table is held wait apart, under the same cap as the table. Release
// moves them in as one insertion and applies the cap again, now to the old and the waiting lines
// together.
void tst_ExchangeLogModel::heldLinesAppearOnRelease()
{
    ExchangeLogModel model(8);
    model.append(answered(1));
    model.setHeld(true);
    // Created after the first append, so it sees only what happens during the hold and on release.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append(answered(2, 1000));
    model.append(answered(3, 2000));
    QCOMPARE(model.rowCount(), 2); // the table stands still
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.pendingCount(), 8); // 10 waiting lines, held to the cap
    // Lines lost while waiting count as dropped at once, not at release: 4 + 6 = 10 arrive and 8
    // are kept.
    QCOMPARE(model.droppedCount(), quint64(2));

    model.setHeld(false);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.pendingCount(), 0);
    // The 8 waiting lines fill the table, so the 2 lines shown before go as well: 2 + 2 = 4.
    QCOMPARE(model.droppedCount(), quint64(4));
    // The newest eight lines, oldest first: the second batch's second record on.
    QCOMPARE(cell(model, 1, ExchangeLogModel::LatencyColumn), QStringLiteral("11"));
    // The latencies of the third batch start at 10 again, so its third and newest record has 12.
    QCOMPARE(cell(model, 7, ExchangeLogModel::LatencyColumn), QStringLiteral("12"));
}

// Address and outcome choices combine: a line has to pass both. The seven lines are 2 for the
// first answer of 05, 1 for the time-out, 2 for the refusal and 2 for the answer of 06.
void tst_ExchangeLogModel::filterByPxuAndOutcome()
{
    ExchangeLogModel model;
    model.append({ExchangeRecord(Builder("05").answered(3)), ExchangeRecord(Builder("06").timedOut()),
                  ExchangeRecord(Builder("05").answered(3, QByteArray(1, FrameCodec::NAK), O::Refused)),
                  ExchangeRecord(Builder("06").answered(3))});
    // The filter gets a pointer to the model. It is declared after the model, so it is destroyed
    // first and never outlives it.
    ExchangeLogFilter filter;
    filter.setLogModel(&model);
    QCOMPARE(filter.rowCount(), 7);

    filter.setAddress("06");
    QCOMPARE(filter.rowCount(), 3);
    // Of the three lines of 06, the two of the accepted exchange go and the time-out stays.
    filter.setProblemsOnly();
    QCOMPARE(filter.rowCount(), 1);
    QCOMPARE(cell(filter, 0, ExchangeLogModel::OutcomeColumn), QStringLiteral("time-out"));

    // An empty address lifts the address filter, while the problems choice stays in force.
    filter.setAddress(QString());
    QCOMPARE(filter.rowCount(), 3); // the time-out and the refusal with its NAK
    // A set of outcomes takes the place of the problems choice, so the time-out disappears.
    filter.setOutcomes({O::Refused});
    QCOMPARE(filter.rowCount(), 2);
    // The reply line of the refusal holds the single byte NAK, which is 15 in hex.
    QCOMPARE(cell(filter, 1, ExchangeLogModel::HexColumn), QStringLiteral("15"));

    // New lines pass the filter as they come.
    model.append({ExchangeRecord(Builder("07").answered(3, QByteArray(1, FrameCodec::NAK), O::Refused))});
    QCOMPARE(filter.rowCount(), 4);
    // An empty set means no limit on outcomes, not that nothing passes: the first 7 lines and the
    // 2 new ones show.
    filter.setOutcomes({});
    QCOMPARE(filter.rowCount(), 9);
}

// A record is shown with all its lines or not at all, so shownLines is 0, 1 for a time-out or 2
// with a reply. The outcome text alone does not decide: two rows read "accepted, unconfirmed", and
// only the change of state is a problem.
void tst_ExchangeLogModel::problemsOnly_data()
{
    using P = ExchangeRecord::Purpose;
    QTest::addColumn<ExchangeRecord>("record");
    QTest::addColumn<int>("shownLines");    // of the record's lines, under "Problems only"
    QTest::addColumn<bool>("emptyAddress"); // no problem, and no tint
    QTest::addColumn<QString>("outcome");

    // Nobody lives at a probed free address: no problem, no tint.
    QTest::newRow("scan probe of an empty address")
        << ExchangeRecord(Builder("3C").purpose(P::Scan).timedOut()) << 0 << true << "time-out";
    QTest::newRow("discovery probe of an empty address")
        << ExchangeRecord(Builder("7D").purpose(P::Discovery).timedOut()) << 0 << true << "time-out";
    // A listed PXU that stops answering is a problem, whatever asked it.
    QTest::newRow("poll of a PXU") << ExchangeRecord(Builder("05").purpose(P::PollStatus).timedOut()) << 1 << false
                                   << "time-out";
    QTest::newRow("confirmation of a discovered PXU")
        << ExchangeRecord(Builder("7D").purpose(P::DiscoveryConfirm).timedOut()) << 1 << false << "time-out";
    QTest::newRow("queued command") << ExchangeRecord(Builder("05").purpose(P::External).timedOut().retry(1)) << 1
                                    << false << "time-out, retry 1";
    // A probe that found something garbled is a problem all the same.
    QTest::newRow("bad check on a probe")
        << ExchangeRecord(Builder("3C").purpose(P::Discovery).answered(4, QByteArray("\x01zz\x04"), O::BadCheck)) << 2
        << false << "bad check";
    QTest::newRow("accepted") << ExchangeRecord(Builder("05").answered(4)) << 0 << false << "accepted";
    // A change of state taken from a damaged line and not yet repeated: worth a look.
    QTest::newRow("accepted, unconfirmed state")
        << ExchangeRecord(Builder("05").answered(4).unconfirmed()) << 2 << false << "accepted, unconfirmed";
    // A reading that moved beyond its tolerance: marked, but noise more often than news.
    QTest::newRow("accepted, unconfirmed reading")
        << ExchangeRecord(Builder("05").answered(4).unconfirmed(false)) << 0 << false << "accepted, unconfirmed";
}

void tst_ExchangeLogModel::problemsOnly()
{
    QFETCH(ExchangeRecord, record);
    QFETCH(int, shownLines);
    QFETCH(bool, emptyAddress);
    QFETCH(QString, outcome);

    ExchangeLogModel model;
    model.append({record});
    QCOMPARE(cell(model, 0, ExchangeLogModel::OutcomeColumn), outcome);
    QCOMPARE(model.index(0, 0).data(ExchangeLogModel::EmptyAddressProbeRole).toBool(), emptyAddress);
    QCOMPARE(model.index(0, 0).data(ExchangeLogModel::UnconfirmedRole).toBool(), record.unconfirmed);
    ExchangeLogFilter filter;
    filter.setLogModel(&model);
    filter.setProblemsOnly();
    QCOMPARE(filter.rowCount(), shownLines);
    // The single outcome shows what it names, empty addresses included.
    filter.setOutcomes({record.outcome});
    QCOMPARE(filter.rowCount(), model.rowCount());
}

// Writes through the filter, so the time-out of 06 must be missing from the file. What remains is
// the header and the two lines of 05.
void tst_ExchangeLogModel::csvOfTheFilteredTable()
{
    QTemporaryDir dir;
    ExchangeLogModel model;
    const ExchangeRecord good = Builder("05", 100).answered(12);
    model.append({good, ExchangeRecord(Builder("06", 200).timedOut())});
    ExchangeLogFilter filter;
    filter.setLogModel(&model);
    filter.setAddress("05");

    const QString path = dir.filePath("log.csv");
    QString error;
    QVERIFY2(TableCsvWriter::write(filter, path, ExchangeLogModel::ExportRole, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skipping empty parts keeps a line break at the end of the file from counting as one more
    // line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Time;Direction;PXU;Hex;Text;Meaning;Check;Latency (ms);Outcome"));
    // A plain split works only while no field holds a semicolon, since it would cut a quoted field
    // in two. The column count checked next would show that.
    const QStringList reply = lines[2].split(';');
    QCOMPARE(reply.size(), int(ExchangeLogModel::ColumnCount));
    // The time of the reply is the wall-clock time of sending plus the latency of 12 ms, with the
    // date because ExportRole was passed to the writer.
    QCOMPARE(reply[0], QDateTime::fromMSecsSinceEpoch(good.sentAtWallMs + 12).toString("yyyy-MM-dd hh:mm:ss.zzz"));
    QCOMPARE(reply[1], QStringLiteral("reply"));
    QCOMPARE(reply[3], ExchangeDecoder::hexText(good.reply));
    QCOMPARE(reply[7], QStringLiteral("12"));
}

// A field gets quotes only when it holds the separator, a quote or a line break. Quotes inside are
// doubled, and a line break stays as it is between the quotes.
void tst_ExchangeLogModel::csvFieldQuoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "01 30 35"
                           << "01 30 35";
    QTest::newRow("separator") << "<SOH>05;x"
                               << "\"<SOH>05;x\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ExchangeLogModel::csvFieldQuoting()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(TableCsvWriter::field(text), field);
}

// The temporary folder exists but its subfolder does not, and the writer does not create it. It
// returns false and fills the error text, so the caller has something to show.
void tst_ExchangeLogModel::csvToAFolderThatIsNotThere()
{
    QTemporaryDir dir;
    ExchangeLogModel model;
    QString error;
    QVERIFY(!TableCsvWriter::write(model, dir.filePath("missing/log.csv"), Qt::DisplayRole, &error));
    QVERIFY(!error.isEmpty());
}

// Neither a request that expects no reply nor an interrupted exchange is a fault, so both are
// hidden along with the accepted ones.
void tst_ExchangeLogModel::problemsOnlyTakesEveryFault_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("problem");
    QTest::newRow("accepted") << int(O::Accepted) << false;
    QTest::newRow("refused") << int(O::Refused) << true;
    QTest::newRow("bad check") << int(O::BadCheck) << true;
    QTest::newRow("wrong address") << int(O::WrongAddress) << true;
    QTest::newRow("wrong kind") << int(O::WrongKind) << true;
    QTest::newRow("implausible") << int(O::Implausible) << true;
    QTest::newRow("time-out") << int(O::TimeOut) << true;
    QTest::newRow("no reply expected") << int(O::NoReplyExpected) << false;
    QTest::newRow("interrupted") << int(O::Interrupted) << false;
}

void tst_ExchangeLogModel::problemsOnlyTakesEveryFault()
{
    QFETCH(int, outcome);
    QFETCH(bool, problem);

    // A poll of a listed PXU, so only the outcome decides.
    ExchangeLogModel model;
    // Every outcome is built with answered, the time-out too, so the counts below are compared
    // with the model's own row count and not with a fixed number.
    model.append({ExchangeRecord(Builder("05").answered(4, QByteArray(), O(outcome)))});
    ExchangeLogFilter filter;
    filter.setLogModel(&model);
    filter.setProblemsOnly();
    QCOMPARE(filter.rowCount(), problem ? model.rowCount() : 0);
    // Back to all outcomes: every line again.
    filter.setOutcomes({});
    QCOMPARE(filter.rowCount(), model.rowCount());
}

// clear empties the table, the waiting lines and the dropped count together. Before it, 6 lines
// met a cap of 4 and lost 2, and one more exchange was waiting.
void tst_ExchangeLogModel::clearForgetsTheDroppedLines()
{
    ExchangeLogModel model(4);
    model.append(answered(3));
    QCOMPARE(model.droppedCount(), quint64(2));
    model.setHeld(true);
    model.append(answered(1, 1000));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.droppedCount(), quint64(0));
    QCOMPARE(model.pendingCount(), 0);
    // Nothing that waited before the clear comes back on release.
    model.setHeld(false);
    QCOMPARE(model.rowCount(), 0);
}

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_ExchangeLogModel)
#include "tst_ExchangeLogModel.moc"
