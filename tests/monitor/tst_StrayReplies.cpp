/*
 * Drives a BusExchange over a pseudo-terminal, with the test playing the PXU on the master end and
 * a QSerialPort opened on the slave end. Each data row lets a name request go unanswered, sends a
 * status request, then feeds in a stray reply followed by the right answer. The records go into an
 * ExchangeLogModel, which must show the stray reply on a row apart from the accepted answer.
 * init() and cleanup() build and tear down the pty, port and exchange around each data row.
 */
#include "BusExchange.h"
#include "DamagedLine.h"
#include "ExchangeDecoder.h"
#include "ExchangeLogModel.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "RequestCommand.h"

#include <QSerialPort>
#include <QtTest>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

// What came inside a request's window before its answer, as the engine
// records it and the Bus monitor shows it: a line of its own, named by its
// kind and as late when it answers the request before, never "accepted".
class tst_StrayReplies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void replyBeforeTheAnswerIsNamed_data();
    void replyBeforeTheAnswerIsNamed();

private:
    // Bytes from the PXU side, read by the exchange as the engine reads them.
    BusExchange::Intake arrive(const QByteArray &bytes);
    QVector<ExchangeRecord> exchangeOf(const QByteArray &before, bool separateChunk);

    // The test owns this descriptor; -1 means there is nothing for cleanup() to close.
    int master = -1;
    std::unique_ptr<QSerialPort> port;
    std::unique_ptr<BusExchange> exchange;
    // Passed to each take(). init() does not rebuild it, so one object serves all data rows.
    DamagedLine damage;
};

namespace {
QByteArray reply(const QByteArray &text)
{
    return FrameCodec::createCommand(text);
}
// Status and name replies of 05 with header characters of its own.
const QByteArray Status = "05ST~01 00" + QByteArray(40, '0');
// The name is carried as hex digits: "Hall" becomes 48616c6c.
const QByteArray Name = "05NM~01 04" + QByteArray("Hall").toHex();
} // namespace

void tst_StrayReplies::init()
{
    int slave = -1;
    char name[256] = {};
    QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
    // Raw mode keeps the terminal layer from echoing bytes or translating line ends, either of
    // which would change the frames and the stray byte count.
    termios raw{};
    tcgetattr(master, &raw);
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);
    port = std::make_unique<QSerialPort>(QString::fromLatin1(name));
    ::close(slave);
    QVERIFY(port->open(QIODevice::ReadWrite));
    exchange = std::make_unique<BusExchange>();
    exchange->attach(port.get());
    exchange->records().attachReader();
}

void tst_StrayReplies::cleanup()
{
    // The exchange was given a plain pointer to the port, so it goes first.
    exchange.reset();
    port.reset();
    if (master >= 0)
        ::close(master);
    master = -1;
}

BusExchange::Intake tst_StrayReplies::arrive(const QByteArray &bytes)
{
    // A short write gives Incomplete, a result exchangeOf() accepts in neither of its branches, so
    // the test fails instead of judging half a frame.
    if (::write(master, bytes.constData(), size_t(bytes.size())) != bytes.size())
        return BusExchange::Intake::Incomplete;
    QByteArray read;
    // The pty may hand the bytes over in pieces, so they are gathered first and passed to take()
    // in one call. If nothing comes for 5 s the loop ends and take() gets what has arrived.
    while (read.size() < bytes.size() && port->waitForReadyRead(5000))
        read += port->readAll();
    return exchange->take(read, damage);
}

QVector<ExchangeRecord> tst_StrayReplies::exchangeOf(const QByteArray &before, bool separateChunk)
{
    // The name request of 05 went unanswered in time; then its status request.
    const QByteArray nameRequest = RequestCommand("05", 2).getCommand();
    exchange->expect(nameRequest);
    exchange->send(FrameCodec::createCommand(nameRequest), ExchangeRecord::Purpose::PollName, false);
    // Closing the name request unanswered makes it the request before, so a name reply coming in
    // the status window is judged late.
    exchange->endUnanswered();
    const QByteArray statusRequest = ExecuteCommand("05", 3).getCommand();
    exchange->expect(statusRequest);
    exchange->send(FrameCodec::createCommand(statusRequest), ExchangeRecord::Purpose::PollStatus, false);
    // Alone, the stray reply is rejected and the request stays open for the next chunk. In one
    // chunk, take() has to get past the stray reply to the answer, so the single result is
    // Accepted.
    if (separateChunk) {
        if (arrive(before) != BusExchange::Intake::Rejected)
            return {};
        if (arrive(reply(Status)) != BusExchange::Intake::Accepted)
            return {};
    } else if (arrive(before + reply(Status)) != BusExchange::Intake::Accepted) {
        return {};
    }
    exchange->publish();
    return exchange->records().takeAll();
}

void tst_StrayReplies::replyBeforeTheAnswerIsNamed_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("separateChunk");
    QTest::addColumn<QString>("meaning"); // of the line before the answer
    QTest::addColumn<QString>("outcome");

    QTest::newRow("late name reply") << reply(Name) << true << "Text reply"
                                     << "late reply, wrong kind";
    QTest::newRow("late name reply, one chunk") << reply(Name) << false << "Text reply"
                                                << "late reply, wrong kind";
    // Only the address differs: mid(2) drops 05, so the text begins 07ST~01. The kind fits the
    // open request, which leaves the address as the reason.
    QTest::newRow("another PXU's status") << reply("07" + Status.mid(2)) << true << "Status reply"
                                          << "wrong address";
}

void tst_StrayReplies::replyBeforeTheAnswerIsNamed()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, separateChunk);
    QFETCH(QString, meaning);
    QFETCH(QString, outcome);

    const QVector<ExchangeRecord> records = exchangeOf(before, separateChunk);
    // An unexpected intake result makes exchangeOf() return an empty list, which stops the test
    // here before last() is called on it.
    QCOMPARE(records.size(), 2);
    const ExchangeRecord &status = records.last();
    QCOMPARE(status.outcome, ExchangeRecord::Outcome::Accepted);
    // Counts the whole frame of the stray reply, as createCommand() built it, and none of the
    // answer's bytes.
    QCOMPARE(status.strayBytes, before.size());

    ExchangeLogModel model;
    model.append(records);
    // name request, status request, the reply before the answer, the answer.
    QCOMPARE(model.rowCount(), 4);
    const auto text = [&model](int row, int column) { return model.index(row, column).data().toString(); };
    QVERIFY2(text(2, ExchangeLogModel::MeaningColumn).startsWith(meaning), qPrintable(text(2, 5)));
    QCOMPARE(text(2, ExchangeLogModel::OutcomeColumn), outcome);
    QCOMPARE(text(2, ExchangeLogModel::HexColumn), ExchangeDecoder::hexText(before));
    QVERIFY2(text(3, ExchangeLogModel::MeaningColumn).startsWith("Status reply"), qPrintable(text(3, 5)));
    QCOMPARE(text(3, ExchangeLogModel::OutcomeColumn), QStringLiteral("accepted"));
    QCOMPARE(text(3, ExchangeLogModel::HexColumn), ExchangeDecoder::hexText(reply(Status)));
}

QTEST_MAIN(tst_StrayReplies)
#include "tst_StrayReplies.moc"
