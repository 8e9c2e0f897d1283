// Wall time of one pxu-cli run that names its PXU (status, settings, set)
// on a paced 9600-baud simulated bus of three PXUs, from the start of the
// process to its exit, beside the wire time of the exchanges the command
// needs: every byte each way at 10 bits per byte, plus the bus's reply
// latency: the command's own exchanges (status: the status and name
// replies its rows come from; settings: firmware and settings; set: those
// of the poll, the read, the change, the end-of-write and the read-back).
// The wall time splits into the start-up (process start to the first
// request on the wire), the bus work, and the end (last reply to the
// process's exit). Median of several runs each; the program runs in a
// scratch folder with the shipped tuning file, which it prints.
//
// PXU_BENCH_VERBOSE=1 prints each run's requests with their times.
#include "BenchWorkspace.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

const int Baud = 9600;
const int Runs = 7;
const double TargetOverMs = 150.0;

const QByteArray Status = "FE05737803";
const QByteArray Name = "FE05737202";
const QByteArray Settings = "FE05737804";
const QByteArray Firmware = "FE05737201";
const QByteArray NameChange = "FE05736302";
const QByteArray EndOfWrite = "FE05737806";

struct Command
{
    QString label;
    QStringList args;
    QList<QByteArray> queued; // the requests it queues, in order
    bool needsRows;           // it waits for a poll's rows (the PXU's state)
};

struct Run
{
    double wallMs = 0.0;
    double startUpMs = 0.0; // process start to the first request's first byte
    double endMs = 0.0;     // the last reply's last byte to the process's exit
    int requests = 0;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double wireMs(int bytes)
{
    return bytes * 10.0 * 1000.0 / Baud;
}

// Request and reply bytes of one exchange of this kind, as logged; 0 when
// none was logged.
double exchangeMs(const SimulatedBus &bus, const QByteArray &payloadStart)
{
    const QList<SimReplyRecord> replies = bus.replies();
    for (const SimRequestRecord &request : bus.requests()) {
        if (!request.request.payload.startsWith(payloadStart))
            continue;
        for (const SimReplyRecord &reply : replies)
            if (reply.requestSequence == request.sequence)
                return wireMs(request.request.frame.size() + reply.sent.size()) + bus.busFaults().latencyMs;
    }
    return 0.0;
}

// Until a request written by the previous run has been read and answered.
void waitForQuietBus(const SimulatedBus &bus)
{
    quint64 count = bus.requestCount();
    for (int quiet = 0; quiet < 4;) {
        QThread::msleep(100);
        const quint64 now = bus.requestCount();
        quiet = now == count ? quiet + 1 : 0;
        count = now;
    }
}

bool runOnce(SimulatedBus &bus, const QStringList &args, const QProcessEnvironment &env, Run *run)
{
    waitForQuietBus(bus);
    bus.clearLog();
    QProcess cli;
    cli.setProcessEnvironment(env);
    QElapsedTimer wall;
    const double startUs = bus.deviceTime() * 1e6;
    wall.start();
    cli.start(QStringLiteral(PXU_CLI_PATH), QStringList{"--port", bus.slavePath(), "--quiet"} + args);
    const bool finished = cli.waitForFinished(120000);
    run->wallMs = wall.nsecsElapsed() / 1e6;
    const double exitUs = bus.deviceTime() * 1e6;
    if (!finished || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
        std::fprintf(stderr, "bench_cli_latency: %s failed: %s\n", qPrintable(args.join(' ')),
                     cli.readAllStandardError().constData());
        return false;
    }
    const QList<SimRequestRecord> requests = bus.requests();
    const QList<SimReplyRecord> replies = bus.replies();
    if (requests.isEmpty() || replies.isEmpty())
        return false;
    run->requests = requests.size();
    const SimRequestRecord &first = requests.first();
    run->startUpMs = (first.arrivalUs - startUs) / 1000.0 - wireMs(first.request.frame.size());
    qint64 lastReplyUs = 0;
    for (const SimReplyRecord &reply : replies)
        if (reply.endUs <= exitUs)
            lastReplyUs = qMax(lastReplyUs, reply.endUs);
    run->endMs = (exitUs - lastReplyUs) / 1000.0;
    if (qEnvironmentVariableIntValue("PXU_BENCH_VERBOSE")) {
        for (const SimRequestRecord &request : requests)
            std::fprintf(stderr, "  %8.1f ms  %s\n", (request.arrivalUs - startUs) / 1000.0,
                         request.request.payload.constData());
        std::fprintf(stderr, "  %s: wall %.0f ms, start-up %.0f ms, end %.0f ms, %d requests\n",
                     qPrintable(args.join(' ')), run->wallMs, run->startUpMs, run->endMs, run->requests);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // pxu-cli reads the tuning file of its working directory: this one's.
    const BenchWorkspace workspace;
    if (!workspace.isValid())
        return 1;
    std::printf("bench_cli_latency: %s\n", qPrintable(workspace.tuningLine()));
    SimulatedBus bus;
    if (!bus.startWithDevices(QStringLiteral("01,05,0C"))) {
        std::fprintf(stderr, "bench_cli_latency: %s\n", qPrintable(bus.errorString()));
        return 1;
    }
    bus.setPacing(true);

    // The program's scan cache goes to a folder of its own.
    QTemporaryDir cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", cache.path());

    const QList<Command> commands = {
        {QStringLiteral("status 05"), {"status", "05"}, {}, true},
        {QStringLiteral("settings 05"), {"settings", "05"}, {Firmware, Settings}, false},
        {QStringLiteral("set 05 name=..."),
         {"set", "05", "name=Hall A"},
         {Firmware, Settings, NameChange, EndOfWrite, Firmware, Settings},
         true},
    };
    int status = 0;
    for (const Command &command : commands) {
        QVector<double> walls, startUps, ends;
        QStringList args = command.args;
        int requests = 0;
        for (int i = 0; i < Runs; ++i) {
            // set alternates between two names, so every run writes.
            if (args.first() == QLatin1String("set"))
                args.last() = i % 2 ? QStringLiteral("name=Hall A") : QStringLiteral("name=Hall B");
            Run run;
            if (!runOnce(bus, args, env, &run))
                return 1;
            walls << run.wallMs;
            startUps << run.startUpMs;
            ends << run.endMs;
            requests = run.requests;
        }
        // The rows come with the name reply after the status reply.
        const double rowsMs = exchangeMs(bus, Status) + exchangeMs(bus, Name);
        double queuedMs = 0.0;
        for (const QByteArray &request : command.queued)
            queuedMs += exchangeMs(bus, request);
        const double ownMs = queuedMs + (command.needsRows ? rowsMs : 0.0);
        const double wall = median(walls);
        const bool ok = wall <= ownMs + TargetOverMs;
        std::printf("bench_cli_latency: %-16s wall %.0f ms (median of %d; start-up %.0f, end %.0f), wire %.0f ms "
                    "for its own %d exchanges (%d requests in the run): %+.0f ms over that %s\n",
                    qPrintable(command.label), wall, Runs, median(startUps), median(ends), ownMs,
                    int(command.queued.size()) + (command.needsRows ? 2 : 0), requests, wall - ownMs,
                    ok ? "(target +150)" : "OVER TARGET (+150)");
        if (!ok)
            status = 1;
    }
    return status;
}
