/*
 * Checks the serial commands in two respects: the text each one sends, and how a reply reaches its
 * observer. A free function is called directly, whereas a member observer runs in the thread of
 * its receiver, once that thread handles events. The threaded tests therefore notify from a second
 * thread, which also deletes the command, and process events here before they look at the result.
 * Receivers are destroyed before, after and during the notification to show that no call reaches a
 * dead one.
 */
#include "ChangeCommand.h"
#include "ExecuteCommand.h"
#include "PollCommand.h"
#include "RequestCommand.h"

#include <QAtomicInt>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Receiver of member observers; records what reaches it and where.
class Receiver : public QObject
{
    Q_OBJECT
public:
    ~Receiver() override { alive = false; }
    // QVERIFY returns from this method only, not from the test that is running, but it still marks
    // that test as failed.
    void process(QByteArray response)
    {
        // Reaching a destroyed receiver would trip the sanitizers or this check.
        QVERIFY(alive);
        responses << response;
        threads << QThread::currentThread();
        ++totalCalls;
    }
    bool alive = true;
    QList<QByteArray> responses;
    QList<QThread *> threads;
    // Static, so that it can be read after a receiver is gone. It is not reset between tests,
    // which is why they compare it with a value taken beforehand.
    static QAtomicInt totalCalls;
};
QAtomicInt Receiver::totalCalls;

// Shared by the tests that use freeFunction(), so each clears it before it starts.
QList<QByteArray> freeFunctionResponses;
void freeFunction(QByteArray response)
{
    freeFunctionResponses << response;
}

// Builds a command from a table row. A poll takes neither number nor data, and a kind that is not
// listed ends up as an ExecuteCommand, so a mistyped kind shows as a wrong text.
std::unique_ptr<ISerialCommand> makeCommand(const QString &kind, const QString &address, int number,
                                            const QByteArray &data)
{
    if (kind == "poll")
        return std::make_unique<PollCommand>(address);
    if (kind == "request")
        return std::make_unique<RequestCommand>(address, number, data);
    if (kind == "change")
        return std::make_unique<ChangeCommand>(address, number, data);
    return std::make_unique<ExecuteCommand>(address, number, data);
}

// Runs a function in a thread of its own and waits for it.
template <class F>
void runInOtherThread(F f)
{
    // Once wait() succeeds, all that f did is visible to the caller. This thread handles no events
    // while it waits, so a call queued for one of its objects is still pending afterwards;
    // destroyedReceiverWithCallPending() relies on that.
    std::unique_ptr<QThread> thread(QThread::create(f));
    thread->start();
    QVERIFY(thread->wait(10000));
}

} // namespace

class tst_SerialCommand : public QObject
{
    Q_OBJECT

private slots:
    void commandText_data();
    void commandText();
    void commandTextWithObserverConstructors();
    void noObserverNotifyDoesNothing();
    void freeFunctionObserver();
    void memberObserverRunsInReceiverThread();
    void destroyedReceiverBeforeNotify();
    void destroyedReceiverWithCallPending();
    void deletingCommandLeavesReceiver();
    void destructionRacingNotify();
};

// Apart from the poll, a text is FE, the address, 73, two digits for the class (72 request, 63
// change, 78 execute), the number in hex and the data. For 22 with data 01 that gives 16 and 01 at
// the end.
void tst_SerialCommand::commandText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("poll 0A") << "poll"
                             << "0A" << 0 << QByteArray() << QByteArray("FE0A70");
    QTest::newRow("execute obx reset") << "execute"
                                       << "1A" << 0 << QByteArray("00") << QByteArray("FE1A73780000");
    QTest::newRow("request name") << "request"
                                  << "05" << 2 << QByteArray() << QByteArray("FE05737202");
    QTest::newRow("request firmware all") << "request"
                                          << "FF" << 1 << QByteArray() << QByteArray("FEFF737201");
    QTest::newRow("change mute, empty data") << "change"
                                             << "05" << 22 << QByteArray() << QByteArray("FE05736316");
    QTest::newRow("change mute on") << "change"
                                    << "05" << 22 << QByteArray("01") << QByteArray("FE0573631601");
    // The data is passed on as given: 1b stays in lower case, while 20 becomes 14.
    QTest::newRow("change flags 20") << "change"
                                     << "3C" << 20 << QByteArray("1b") << QByteArray("FE3C7363141b");
    QTest::newRow("change delay 23") << "change"
                                     << "3C" << 23 << QByteArray("0a00") << QByteArray("FE3C7363170a00");
    QTest::newRow("change obx count") << "change"
                                      << "3C" << 3 << QByteArray("2c01") << QByteArray("FE3C7363032c01");
    QTest::newRow("execute status") << "execute"
                                    << "FD" << 3 << QByteArray() << QByteArray("FEFD737803");
    QTest::newRow("execute settings") << "execute"
                                      << "00" << 4 << QByteArray() << QByteArray("FE00737804");
    QTest::newRow("execute end of write") << "execute"
                                          << "05" << 6 << QByteArray() << QByteArray("FE05737806");
    // Two digits are a minimum width, not a limit: 256 comes out as 100 and is not cut to 00.
    QTest::newRow("number above FF") << "request"
                                     << "05" << 256 << QByteArray() << QByteArray("FE057372100");
}

void tst_SerialCommand::commandText()
{
    QFETCH(QString, kind);
    QFETCH(QString, address);
    QFETCH(int, number);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, text);

    const auto command = makeCommand(kind, address, number, data);
    QCOMPARE(command->getCommand(), text);
    QCOMPARE(command->getCommand(), text); // built once, stable
}

void tst_SerialCommand::commandTextWithObserverConstructors()
{
    // Whichever constructor is used, the observer must leave no trace in the text. These commands
    // are never notified, so the receiver stays unused.
    Receiver receiver;
    QCOMPARE(RequestCommand("05", 1, freeFunction).getCommand(), QByteArray("FE05737201"));
    QCOMPARE(ExecuteCommand("05", 6, freeFunction).getCommand(), QByteArray("FE05737806"));
    QCOMPARE(ChangeCommand("05", 2, "4142", freeFunction).getCommand(), QByteArray("FE057363024142"));
    QCOMPARE(RequestCommand("05", 1, QByteArray(), &receiver, &Receiver::process).getCommand(),
             QByteArray("FE05737201"));
    QCOMPARE(ExecuteCommand("05", 0, "03", &receiver, &Receiver::process).getCommand(), QByteArray("FE0573780003"));
}

void tst_SerialCommand::noObserverNotifyDoesNothing()
{
    freeFunctionResponses.clear();
    ExecuteCommand command("05", 3);
    // Without an observer the reply has nowhere to go; the call has to return quietly.
    command.notifyObserver("reply");
    QVERIFY(freeFunctionResponses.isEmpty());
}

void tst_SerialCommand::freeFunctionObserver()
{
    freeFunctionResponses.clear();
    {
        // The result is checked without processing events, so the function must have been called
        // by the time the block ends. An empty reply counts as well: the list must hold one empty
        // entry, not none.
        ExecuteCommand command("05", 6, freeFunction);
        command.notifyObserver(QByteArray());
    }
    QCOMPARE(freeFunctionResponses, QList<QByteArray>{QByteArray()});
}

void tst_SerialCommand::memberObserverRunsInReceiverThread()
{
    Receiver receiver;
    auto *command = new RequestCommand("05", 1, QByteArray(), &receiver, &Receiver::process);
    // The engine thread notifies and deletes the command.
    runInOtherThread([command] {
        // The command is deleted right after the notification, before this thread has delivered
        // the call. The pending call must therefore carry the reply itself and not reach back into
        // the command.
        command->notifyObserver("05xx41");
        delete command;
    });
    // Runs the event loop until the queued call arrives or the time limit passes.
    QTRY_COMPARE(receiver.responses.size(), 1);
    QCOMPARE(receiver.responses.first(), QByteArray("05xx41"));
    // The notification came from the other thread, but the call has to run here, where the
    // receiver was created.
    QCOMPARE(receiver.threads.first(), QThread::currentThread());
    // A second round of events would bring out a duplicate delivery.
    QCoreApplication::processEvents();
    QCOMPARE(receiver.responses.size(), 1);
}

void tst_SerialCommand::destroyedReceiverBeforeNotify()
{
    auto *receiver = new Receiver;
    auto *command = new ExecuteCommand("05", 6, QByteArray(), receiver, &Receiver::process);
    const int before = Receiver::totalCalls.loadAcquire();
    // The command still refers to this receiver and has to notice by itself that it is gone.
    delete receiver;
    runInOtherThread([command] {
        command->notifyObserver("0500");
        delete command;
    });
    // A call queued by mistake would only run now, so the count is compared after the events.
    QCoreApplication::processEvents();
    QCOMPARE(Receiver::totalCalls.loadAcquire(), before);
}

void tst_SerialCommand::destroyedReceiverWithCallPending()
{
    auto *receiver = new Receiver;
    auto *command = new ExecuteCommand("05", 6, QByteArray(), receiver, &Receiver::process);
    const int before = Receiver::totalCalls.loadAcquire();
    // Unlike in the test before, the receiver is alive during the notification and dies only
    // afterwards, with the call already in the queue.
    runInOtherThread([command] {
        command->notifyObserver("0500");
        delete command;
    });
    // The call is queued in this thread but not yet delivered.
    delete receiver;
    QCoreApplication::processEvents();
    QCOMPARE(Receiver::totalCalls.loadAcquire(), before);
}

void tst_SerialCommand::deletingCommandLeavesReceiver()
{
    Receiver receiver;
    // Turns null if the receiver is destroyed, so the test can ask without touching the object.
    QPointer<Receiver> guard(&receiver);
    {
        // Goes out of scope without a notification. The receiver belongs to the caller, and the
        // command must neither destroy nor call it.
        RequestCommand command("05", 2, QByteArray(), &receiver, &Receiver::process);
    }
    QCoreApplication::processEvents();
    QVERIFY(guard);
    QVERIFY(receiver.alive);
    QVERIFY(receiver.responses.isEmpty());
}

void tst_SerialCommand::destructionRacingNotify()
{
    // Receivers die in this thread while another thread notifies their
    // commands; the sanitizer builds turn any call into freed memory into a
    // failure, and each receiver checks it is alive when called.
    constexpr int Rounds = 300;
    QList<Receiver *> receivers;
    QList<ISerialCommand *> commands;
    // All pairs are built before the second thread starts, so only destruction and notification
    // overlap.
    for (int i = 0; i < Rounds; ++i) {
        receivers << new Receiver;
        commands << new ExecuteCommand("05", 6, QByteArray(), receivers.last(), &Receiver::process);
    }
    // The lambda holds its own copy of the list, and the second thread deletes the commands. This
    // thread deletes the receivers and must not touch a command any more.
    std::unique_ptr<QThread> engine(QThread::create([commands] {
        for (ISerialCommand *command : commands) {
            command->notifyObserver("0500");
            delete command;
        }
    }));
    engine->start();
    for (int i = 0; i < Rounds; ++i) {
        // Both threads go through the pairs in the same order, so they tend to meet at the same
        // pair.
        delete receivers.at(i);
        // Handling events on every 16th round lets calls run for receivers that are still alive,
        // in between the deletions.
        if (i % 16 == 0)
            QCoreApplication::processEvents();
    }
    // No number of calls is checked, since it depends on timing; the test passes if nothing fails
    // on the way.
    QVERIFY(engine->wait(10000));
    QCoreApplication::processEvents();
}

// Creates a QCoreApplication, which the queued calls need to be delivered in this thread.
QTEST_GUILESS_MAIN(tst_SerialCommand)
#include "tst_SerialCommand.moc"
