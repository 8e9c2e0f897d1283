// Resident memory of the process (engine, its reader and the in-process
// bus) after 1 000 and after 100 000 exchanges, with external commands
// queued and answered throughout. The bus's own request log is cleared as
// it goes so that only the engine side can grow.

#include "BenchEngine.h"
#include "BenchWorkspace.h"
#include "ChangeCommand.h"
#include "ExecuteCommand.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
// Its member function is the callback of the request and execute commands, and main also uses the
// object as the context of the top-up connection.
class ReplyReader : public QObject
{
public:
    void process(QByteArray reply)
    {
        bytes += reply.size();
        ++replies;
    }
    qint64 bytes = 0;
    quint64 replies = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const BenchWorkspace workspace; // the shipped tuning
    if (!workspace.isValid())
        return 1;
    out << "bench_memory: " << workspace.tuningLine() << Qt::endl;

    QStringList addresses;
    // 254 addresses, 00 to FD, each as two upper-case hex digits.
    for (int a = 0; a <= 0xFD; ++a)
        addresses << QString("%1").arg(a, 2, 16, QChar('0')).toUpper();
    SimulatedBus bus;
    if (!bus.startWithDevices(addresses.join(','))) {
        out << "bench_memory: simulator failed: " << bus.errorString() << Qt::endl;
        return 1;
    }
    bus.setPacing(false);

    BenchEngine runner(bus.slavePath());
    ReplyReader reader;
    quint64 queued = 0;
    // Keep two commands waiting at all times: one is sent after every PXU.
    auto topUp = [&](int inQueue) {
        // Fills up from the reported count: 0 waiting adds two commands, 1 adds one, 2 or more
        // adds none.
        for (int i = inQueue; i < 2; ++i) {
            // One counter picks both the address and the kind. 254 and 3 have no common factor, so
            // 762 commands pass before an address gets the same kind again.
            const QString id = addresses.at(int(queued % quint64(addresses.size())));
            switch (queued % 3) {
            case 0:
                runner.engine().addExternalCommand(
                    new RequestCommand(id, PxuCommandNumber::FirmwareId, QByteArray(), &reader, &ReplyReader::process));
                break;
            case 1:
                runner.engine().addExternalCommand(
                    new ExecuteCommand(id, PxuCommandNumber::EndOfWrite, QByteArray(), &reader, &ReplyReader::process));
                break;
            default:
                // This kind has no callback, so the answers counted at the end come from the other
                // two kinds.
                runner.engine().addExternalCommand(new ChangeCommand(id, PxuCommandNumber::WriteMute, PxuMute::Off));
                break;
            }
            ++queued;
        }
    };
    // With reader as the context, topUp runs on the main thread, so queued is not shared between
    // threads. reader is also destroyed before runner, which ends the connection while the engine
    // still exists.
    QObject::connect(&runner.engine(), &SerialProcessor::externalCommandsInQueueUpdated, &reader, topUp);

    runner.start();
    if (!BenchEngine::waitUntil([&] { return runner.scanDone; }, 120000)) {
        out << "bench_memory: scan did not finish" << Qt::endl;
        return 1;
    }
    // The first two commands go in by hand; after this, refills come from the signal.
    topUp(0);

    // Taken after the scan, so that its requests are left out. The difference holds only while
    // clearLog leaves requestCount running.
    const quint64 start = bus.requestCount();
    auto exchanges = [&] { return bus.requestCount() - start; };
    auto runTo = [&](quint64 target) {
        return BenchEngine::waitUntil(
            [&] {
                // The wait's own check trims the log, so the log can pass 2000 entries between two
                // looks.
                if (bus.requests().size() > 2000)
                    bus.clearLog();
                return exchanges() >= target;
            },
            600000);
    };
    if (!runTo(1000)) {
        out << "bench_memory: polling stalled" << Qt::endl;
        return 1;
    }
    const long early = BenchEngine::residentKb();
    // By 10 000 exchanges every PXU has been polled (its per-PXU entries exist).
    if (!runTo(10000)) {
        out << "bench_memory: polling stalled" << Qt::endl;
        return 1;
    }
    const long warm = BenchEngine::residentKb();
    if (!runTo(100000)) {
        out << "bench_memory: polling stalled" << Qt::endl;
        return 1;
    }
    const long late = BenchEngine::residentKb();
    runner.stop();

    // The + flag keeps the sign of a change: 512 kB more prints +512, 40 kB less prints -40.
    out << QString("bench_memory: RSS %1 kB after 1000 exchanges, %2 kB after 10000, %3 kB after %4 "
                   "(%5 kB vs 1000, %6 kB vs 10000); %7 commands answered, %8 rows read")
               .arg(early)
               .arg(warm)
               .arg(late)
               .arg(exchanges())
               .arg(QString::asprintf("%+ld", late - early))
               .arg(QString::asprintf("%+ld", late - warm))
               .arg(reader.replies)
               .arg(runner.rowsReceived)
        << Qt::endl;
    return 0;
}
