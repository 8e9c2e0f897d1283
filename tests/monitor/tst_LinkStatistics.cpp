/*
 * Feeds exchange records to LinkStatistics and compares the results with figures worked out by
 * hand. Records go in through add and are read back per address, as a total and for the bus; these
 * differ, since an interrupted exchange counts on the bus but for no PXU. The times come from the
 * records themselves, so more than a minute of traffic is tested without waiting.
 * LinkStatisticsModel is filled from the statistics by refresh, and TwoLineTitleSorter sits on
 * that model and changes the titles it shows.
 */
#include "HandMadeRecords.h"
#include "LinkStatistics.h"
#include "LinkStatisticsModel.h"
#include "TwoLineTitleSorter.h"

#include <QTest>

using HandMadeRecords::Builder;
using O = ExchangeRecord::Outcome;

// The counters, latencies, poll-cycle time and bus load from hand-made
// records, where each figure can be known exactly.
class tst_LinkStatistics : public QObject
{
    Q_OBJECT

private slots:
    void shownTitlesBreakInTwo_data();
    void shownTitlesBreakInTwo();
    void eachOutcomeCountsOnce_data();
    void eachOutcomeCountsOnce();
    void probesOfEmptyAddressesCountNoPxu_data();
    void probesOfEmptyAddressesCountNoPxu();
    void latencyOnlyFromThePxusOwnReplies();
    void p95ComesFromTheRecentSample();
    void tableShowsEachFigureInItsColumn_data();
    void tableShowsEachFigureInItsColumn();
    void pollCycleTime();
    void busLoadIsWireTimeOverTheRecentWindow();
    void resetForgetsEverything();
    void interruptedExchangesCountNoPxu();
    void busLoadOfARunShorterThanTheWindow();
};

// Each row names the one result counter that must become 1 while the others stay at 0. Interrupted
// is not among the rows because it does not even count as a request; it has a test of its own.
void tst_LinkStatistics::eachOutcomeCountsOnce_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("retry");
    QTest::addColumn<QString>("counter"); // the one counter besides requests (and retries)

    QTest::newRow("accepted") << int(O::Accepted) << 0 << "answers";
    QTest::newRow("refused") << int(O::Refused) << 0 << "refusals";
    QTest::newRow("bad check") << int(O::BadCheck) << 0 << "badChecks";
    QTest::newRow("wrong address") << int(O::WrongAddress) << 0 << "wrongAddress";
    QTest::newRow("wrong kind") << int(O::WrongKind) << 0 << "wrongKind";
    QTest::newRow("implausible") << int(O::Implausible) << 0 << "implausible";
    QTest::newRow("time-out") << int(O::TimeOut) << 0 << "timeOuts";
    QTest::newRow("time-out on a repeat") << int(O::TimeOut) << 2 << "timeOuts";
    QTest::newRow("accepted repeat") << int(O::Accepted) << 1 << "answers";
    // A broadcast expects no answer, so it counts as a request and nothing else. The empty name
    // matches none of the counters.
    QTest::newRow("broadcast") << int(O::NoReplyExpected) << 0 << "";
}

void tst_LinkStatistics::eachOutcomeCountsOnce()
{
    QFETCH(int, outcome);
    QFETCH(int, retry);
    QFETCH(QString, counter);

    Builder record("05");
    // These two outcomes come without a reply, so the record is built without one.
    if (O(outcome) == O::TimeOut || O(outcome) == O::NoReplyExpected)
        record.timedOut();
    else
        record.answered(12);
    // Set after the record is built, so that the outcome of the data row is the one that stands.
    record.record.outcome = O(outcome);
    record.retry(retry);

    LinkStatistics statistics;
    statistics.add(ExchangeRecord(record));
    statistics.add(ExchangeRecord(Builder("06").answered(3))); // another PXU stays apart

    const PxuLinkCounters c = statistics.counters("05");
    QCOMPARE(c.requests, quint64(1));
    // The retry number tells which repeat this record is, not how many to add: a record with retry
    // 2 raises the counter by 1.
    QCOMPARE(c.retries, quint64(retry > 0 ? 1 : 0));
    const QList<QPair<QString, quint64>> all = {{"answers", c.answers},     {"refusals", c.refusals},
                                                {"badChecks", c.badChecks}, {"wrongAddress", c.wrongAddress},
                                                {"wrongKind", c.wrongKind}, {"implausible", c.implausible},
                                                {"timeOuts", c.timeOuts}};
    // The counter's name is the failure message, so a wrong count shows at once which counter it
    // was.
    for (const auto &entry : all)
        QVERIFY2(entry.second == (entry.first == counter ? 1u : 0u), qPrintable(entry.first));

    QCOMPARE(statistics.counters("06").answers, quint64(1));
    QCOMPARE(statistics.total().requests, quint64(2));
    QCOMPARE(statistics.addresses(), QStringList({"05", "06"}));
}

// Scan and background probes also go to addresses where nobody lives. Without an answer they are
// left out; otherwise each free address would stand in the table as a PXU with nothing but
// time-outs. An answered probe does count, and so does a status request without an answer.
void tst_LinkStatistics::probesOfEmptyAddressesCountNoPxu_data()
{
    using P = ExchangeRecord::Purpose;
    QTest::addColumn<int>("purpose");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("counted");
    QTest::newRow("scan probe, nobody there") << int(P::Scan) << false << false;
    QTest::newRow("background probe, nobody there") << int(P::Discovery) << false << false;
    QTest::newRow("scan probe answered") << int(P::Scan) << true << true;
    QTest::newRow("background probe answered") << int(P::Discovery) << true << true;
    QTest::newRow("status request unanswered") << int(P::PollStatus) << false << true;
}

void tst_LinkStatistics::probesOfEmptyAddressesCountNoPxu()
{
    QFETCH(int, purpose);
    QFETCH(bool, answered);
    QFETCH(bool, counted);

    Builder record("33");
    if (answered)
        record.answered(10);
    else
        record.timedOut();
    record.record.purpose = ExchangeRecord::Purpose(purpose);
    LinkStatistics statistics;
    statistics.add(ExchangeRecord(record));

    // A probe that does not count must not even create an entry for its address, and the total
    // leaves it out as well.
    QCOMPARE(statistics.addresses().contains("33"), counted);
    QCOMPARE(statistics.total().requests, quint64(counted ? 1 : 0));
    QCOMPARE(statistics.total().timeOuts, quint64(counted && !answered ? 1 : 0));
}

// Only 20, 40 and 90 ms count: the mean is 150 / 3 = 50, and the nearest rank for 95 % of three
// values is the third, 90. A reply with a bad check still gives a latency. The 1 ms and 2 ms
// records would show at once as a minimum below 20.
void tst_LinkStatistics::latencyOnlyFromThePxusOwnReplies()
{
    LinkStatistics statistics;
    statistics.add(ExchangeRecord(Builder("05", 0).answered(20)));
    statistics.add(ExchangeRecord(Builder("05", 100).answered(40)));
    statistics.add(ExchangeRecord(Builder("05", 200).answered(90, QByteArray(), O::BadCheck)));
    // Another PXU's frame and bytes before a time-out are not 05's latency.
    statistics.add(ExchangeRecord(Builder("05", 300).answered(1, QByteArray(), O::WrongAddress)));
    // A time-out with a reply time and bytes filled in by hand. The outcome has to decide whether
    // there is a latency, not the presence of bytes.
    ExchangeRecord noise = Builder("05", 400).timedOut();
    noise.repliedAtMs = noise.sentAtMs + 2;
    noise.reply = QByteArray("\x13\x7f", 2);
    statistics.add(noise);

    const PxuLinkCounters c = statistics.counters("05");
    QCOMPARE(c.latencyMinMs, qint64(20));
    QCOMPARE(c.latencyMaxMs, qint64(90));
    QCOMPARE(c.latencyMeanMs, 50.0);
    QCOMPARE(c.latencyP95Ms, qint64(90));

    // An address that was never seen gives zero counters. Its latencies are -1, because 0 could be
    // taken for a measured value.
    const PxuLinkCounters none = statistics.counters("07");
    QCOMPARE(none.requests, quint64(0));
    QCOMPARE(none.latencyMinMs, qint64(-1));
    QCOMPARE(none.latencyP95Ms, qint64(-1));
}

// The expected figures take LatencySampleSize to be 1000. Whoever changes the constant has to work
// them out again.
void tst_LinkStatistics::p95ComesFromTheRecentSample()
{
    LinkStatistics statistics;
    // A slow start, then a full sample of the latencies 1..1000 ms: only the
    // recent sample decides the p95, while min and max cover everything.
    for (int i = 0; i < LinkStatistics::LatencySampleSize; ++i)
        statistics.add(ExchangeRecord(Builder("05", i * 10).answered(5000)));
    for (int i = 1; i <= LinkStatistics::LatencySampleSize; ++i)
        statistics.add(ExchangeRecord(Builder("05", 100000 + i * 10).answered(i)));

    const PxuLinkCounters c = statistics.counters("05");
    // The 950th of the values 1 to 1000. If the slow answers were still in the sample, half of it
    // would be 5000 and so would the p95.
    QCOMPARE(c.latencyP95Ms, qint64(950));
    QCOMPARE(c.latencyMinMs, qint64(1));
    QCOMPARE(c.latencyMaxMs, qint64(5000));
    // The mean covers all 2000 answers, not just the sample. The average of 1 to 1000 is 500.5, so
    // the result is 2750.25 ms.
    QCOMPARE(c.latencyMeanMs, (5000.0 * 1000 + 500.5 * 1000) / 2000);

    // Twenty answers: the 19th smallest is the p95 (nearest rank).
    LinkStatistics small;
    for (int i = 1; i <= 20; ++i)
        small.add(ExchangeRecord(Builder("09", i).answered(i * 10)));
    QCOMPARE(small.counters("09").latencyP95Ms, qint64(190));
}

void tst_LinkStatistics::tableShowsEachFigureInItsColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Twenty answers of 10 to 200 ms and a time-out: each latency figure differs.
    QTest::newRow("answers") << int(LinkStatisticsModel::AnswersColumn) << "20";
    QTest::newRow("time-outs") << int(LinkStatisticsModel::TimeOutsColumn) << "1";
    QTest::newRow("min") << int(LinkStatisticsModel::LatencyMinColumn) << "10";
    // The latencies 10, 20 and so on to 200 add up to 2100, which over 20 answers is 105. The
    // time-out adds no latency; divided by 21 the mean would be 100.
    QTest::newRow("mean") << int(LinkStatisticsModel::LatencyMeanColumn) << "105.0";
    QTest::newRow("p95") << int(LinkStatisticsModel::LatencyP95Column) << "190";
    QTest::newRow("max") << int(LinkStatisticsModel::LatencyMaxColumn) << "200";
}

void tst_LinkStatistics::tableShowsEachFigureInItsColumn()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    LinkStatistics statistics;
    for (int i = 1; i <= 20; ++i)
        statistics.add(ExchangeRecord(Builder("09", i * 1000).answered(i * 10)));
    statistics.add(ExchangeRecord(Builder("09", 30000).timedOut()));
    LinkStatisticsModel model;
    // Called after the last add, so the model is filled from the finished figures.
    model.refresh(statistics);
    // Row 0 is the total and row 1 the only PXU, so both must show the same figure in each column
    // tested.
    QCOMPARE(model.rowCount(), 2);
    // The table's row of 09 (its CSV is written from the same cells), and the bus total.
    QCOMPARE(model.index(1, LinkStatisticsModel::PxuColumn).data().toString(), QStringLiteral("09"));
    QCOMPARE(model.index(1, column).data().toString(), text);
    QCOMPARE(model.index(0, column).data().toString(), text);
}

// A cycle runs from one record marked startsCycle to the next, not to the last answer in between.
// The starts at 1000, 1300 and 1750 give cycles of 300 and 450 ms, so the last is 450 and the mean
// 375.
void tst_LinkStatistics::pollCycleTime()
{
    LinkStatistics statistics;
    // -1 means that no cycle has been completed yet.
    QCOMPARE(statistics.bus().lastPollCycleMs, qint64(-1));
    statistics.add(ExchangeRecord(Builder("01", 1000).answered(5).startsCycle()));
    statistics.add(ExchangeRecord(Builder("02", 1100).answered(5)));
    QCOMPARE(statistics.bus().lastPollCycleMs, qint64(-1)); // the first cycle has not ended
    statistics.add(ExchangeRecord(Builder("01", 1300).answered(5).startsCycle()));
    statistics.add(ExchangeRecord(Builder("02", 1500).answered(5)));
    statistics.add(ExchangeRecord(Builder("01", 1750).answered(5).startsCycle()));
    QCOMPARE(statistics.bus().lastPollCycleMs, qint64(450));
    QCOMPARE(statistics.bus().meanPollCycleMs, 375.0);
}

// The load is the time that request and reply bytes occupy the wire, divided by the time watched,
// which is at most the window given to the constructor, here 10 s.
void tst_LinkStatistics::busLoadIsWireTimeOverTheRecentWindow()
{
    // The figures count ten bits on the wire for each byte.
    QCOMPARE(LinkStatistics::wireTimeMs(96), 100.0); // 960 bits at 9600 baud

    LinkStatistics statistics(10000);
    // 96 bytes (100 ms on the wire) every 400 ms for 20 s: a quarter.
    const QByteArray reply = QByteArray(96 - Builder("05").record.request.size(), 'x');
    for (qint64 t = 0; t <= 20000; t += 400)
        statistics.add(ExchangeRecord(Builder("05", t).answered(10, reply)));
    // One exchange of 100 ms is 0.01 of the window, so the tolerance is less than one whole
    // exchange at the window's edge.
    QVERIFY2(qAbs(statistics.bus().busLoad - 0.25) < 0.01, qPrintable(QString::number(statistics.bus().busLoad)));

    // Then a quiet minute and one exchange: the old traffic has left the window.
    statistics.add(ExchangeRecord(Builder("05", 80000).answered(10, reply)));
    // One exchange in 10 s gives 0.01. A second one still in the window would already reach the
    // limit.
    QVERIFY2(statistics.bus().busLoad < 0.02, qPrintable(QString::number(statistics.bus().busLoad)));
    // The exchange count covers the whole run and not just the window: 51 sends from 0 to 20000,
    // and the late one.
    QCOMPARE(statistics.bus().exchanges, quint64(52));
}

// After a reset the statistics must look as if nothing had been added, including what is
// remembered between records, such as the start of the current cycle.
void tst_LinkStatistics::resetForgetsEverything()
{
    LinkStatistics statistics;
    statistics.add(ExchangeRecord(Builder("05", 0).answered(30).startsCycle()));
    statistics.add(ExchangeRecord(Builder("05", 500).timedOut().startsCycle()));
    statistics.reset();
    QVERIFY(statistics.addresses().isEmpty());
    QCOMPARE(statistics.total().requests, quint64(0));
    QCOMPARE(statistics.bus().exchanges, quint64(0));
    QCOMPARE(statistics.bus().lastPollCycleMs, qint64(-1));
    // With no traffic the load has to be exactly 0; a NaN from dividing zero by zero would fail
    // here.
    QCOMPARE(statistics.bus().busLoad, 0.0);

    // A cycle does not span the reset.
    statistics.add(ExchangeRecord(Builder("05", 900).answered(8).startsCycle()));
    // The last start before the reset was at 500. Had it been kept, the start at 900 would have
    // ended a cycle of 400 ms.
    QCOMPARE(statistics.bus().lastPollCycleMs, qint64(-1));
    QCOMPARE(statistics.counters("05").latencyMinMs, qint64(8));
}

// A title breaks at a space, which is dropped, or after a hyphen, which stays. With several places
// to choose from, the longer line decides: breaking after "Cycle" gives 5 and 20 characters,
// breaking before "(ms)" gives 21 and 4, so the first wins. A title without a usable place comes
// back unchanged.
void tst_LinkStatistics::shownTitlesBreakInTwo_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two words") << "Bad checks"
                               << "Bad\nchecks";
    QTest::newRow("hyphen stays on the first line") << "Time-outs"
                                                    << "Time-\nouts";
    QTest::newRow("the longer line as short as it can be") << "Cycle d'interrogation (ms)"
                                                           << "Cycle\nd'interrogation (ms)";
    QTest::newRow("one word") << "Onwaarschijnlijk"
                              << "Onwaarschijnlijk";
    QTest::newRow("nothing to break at either end") << "-PXU "
                                                    << "-PXU ";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_LinkStatistics::shownTitlesBreakInTwo()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QCOMPARE(TwoLineTitleSorter::twoLines(title), shown);
    // Only the shown title: the model that files are written from keeps one line.
    LinkStatisticsModel model;
    // Reads its titles from the model and breaks them only on the way out. It is declared after
    // the model, so it is destroyed first.
    TwoLineTitleSorter sorter;
    sorter.setSourceModel(&model);
    const int column = LinkStatisticsModel::BadChecksColumn;
    QCOMPARE(sorter.headerData(column, Qt::Horizontal).toString(),
             TwoLineTitleSorter::twoLines(model.headerData(column, Qt::Horizontal).toString()));
    QVERIFY(!model.headerData(column, Qt::Horizontal).toString().contains('\n'));
}

void tst_LinkStatistics::interruptedExchangesCountNoPxu()
{
    // Cut short by a stop: neither the PXU nor the bus total learns anything,
    // only the exchange count of the bus.
    LinkStatistics statistics;
    statistics.add(ExchangeRecord(Builder("05", 0).answered(10)));
    // Built as a time-out and then marked as interrupted, so that only the outcome keeps it out of
    // the PXU's counters.
    ExchangeRecord stopped = Builder("05", 100).timedOut();
    stopped.outcome = O::Interrupted;
    statistics.add(stopped);
    QCOMPARE(statistics.counters("05").requests, quint64(1));
    QCOMPARE(statistics.total().requests, quint64(1));
    // This count may therefore be higher than the total of requests.
    QCOMPARE(statistics.bus().exchanges, quint64(2));
}

void tst_LinkStatistics::busLoadOfARunShorterThanTheWindow()
{
    // Two seconds of traffic in a ten-second window: the load is over the
    // time the bus has been watched, not over the whole window.
    LinkStatistics statistics(10000);
    const QByteArray reply = QByteArray(96 - Builder("05").record.request.size(), 'x');
    for (qint64 t = 0; t <= 2000; t += 400)
        statistics.add(ExchangeRecord(Builder("05", t).answered(10, reply)));
    // Six sends from 0 to 2000 occupy the wire for 600 ms in 2015 ms, a load of about 0.298.
    // Divided by the whole window it would be only 0.06.
    const double expected = 6 * 100.0 / (2000 + 10 + 5);
    // The run is shorter than the window, so no exchange has left it and the load can be checked
    // almost exactly.
    QVERIFY2(qAbs(statistics.bus().busLoad - expected) < 1e-6, qPrintable(QString::number(statistics.bus().busLoad)));
}

// A QCoreApplication is enough here too: the table model and the sorter are read directly, without
// a view.
QTEST_GUILESS_MAIN(tst_LinkStatistics)
#include "tst_LinkStatistics.moc"
