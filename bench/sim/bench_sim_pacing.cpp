// One poll cycle as the engine runs it (status, name and settings of each of
// 32 PXUs, one request at a time, the next sent as soon as the answer is
// complete) through a real QSerialPort: measured time over the wire time of
// the bytes exchanged, with pacing at 9600 baud; then the exchange rate with
// pacing off.
#include "SimFrameCodec.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QVector>

#include <algorithm>

#include <cstdio>

namespace {

// Sends one frame, waits for its whole answer; returns the bytes moved.
int exchange(QSerialPort &port, const QByteArray &payload)
{
    const QByteArray frame = SimFrameCodec::frame(payload);
    port.write(frame);
    port.waitForBytesWritten(1000);
    QByteArray answer;
    while (port.waitForReadyRead(1000)) {
        answer += port.readAll();
        const char last = answer.isEmpty() ? 0 : answer.back();
        if (last == SimFrameCodec::EOT || last == SimFrameCodec::ACK || last == SimFrameCodec::NAK)
            break;
    }
    return frame.size() + answer.size();
}

double cycle(QSerialPort &port, int devices, qint64 *bytes)
{
    QElapsedTimer t;
    t.start();
    *bytes = 0;
    for (int d = 1; d <= devices; ++d) {
        const QByteArray a = QByteArray::number(d, 16).rightJustified(2, '0').toUpper();
        *bytes += exchange(port, "FE" + a + "737803");
        *bytes += exchange(port, "FE" + a + "737202");
        *bytes += exchange(port, "FE" + a + "737804");
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SimulatedBus bus;
    if (!bus.startWithDevices(QStringLiteral("01-20"))) {
        std::fprintf(stderr, "bench_sim_pacing: %s\n", qPrintable(bus.errorString()));
        return 1;
    }
    QSerialPort port(bus.slavePath());
    port.setBaudRate(9600);
    if (!port.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "bench_sim_pacing: cannot open %s\n", qPrintable(bus.slavePath()));
        return 1;
    }
    bus.setPacing(true);
    qint64 bytes = 0;
    cycle(port, 32, &bytes); // warm-up
    double best = 1e9, sum = 0.0;
    const int cycles = 5;
    double wireMs = 0.0;
    for (int i = 0; i < cycles; ++i) {
        const double ms = cycle(port, 32, &bytes);
        wireMs = bytes * 10.0 * 1000.0 / 9600.0;
        best = qMin(best, ms);
        sum += ms;
    }
    // Single exchanges of each kind: the median against the wire time of
    // its bytes (request and answer), and the answer's own time on the wire
    // as the bus records it.
    const struct
    {
        const char *kind;
        QByteArray payload;
    } kinds[] = {{"status", "FE05737803"}, {"settings", "FE05737804"}, {"probe", "FE0570"}};
    for (const auto &k : kinds) {
        bus.clearLog();
        QVector<double> exchanges;
        qint64 moved = 0;
        for (int i = 0; i < 25; ++i) {
            QElapsedTimer t;
            t.start();
            moved = exchange(port, k.payload);
            exchanges.append(t.nsecsElapsed() / 1e6);
        }
        QVector<double> answers;
        for (const SimReplyRecord &r : bus.replies())
            answers.append((r.endUs - r.startUs) / 1000.0);
        std::sort(exchanges.begin(), exchanges.end());
        std::sort(answers.begin(), answers.end());
        const double wire = moved * 10.0 * 1000.0 / 9600.0;
        std::printf("bench_sim_pacing: %s exchange median %.2f ms against %.2f ms of wire time (ratio %.4f); "
                    "answer on the wire median %.2f ms\n",
                    k.kind, exchanges[exchanges.size() / 2], wire, exchanges[exchanges.size() / 2] / wire,
                    answers.isEmpty() ? 0.0 : answers[answers.size() / 2]);
    }

    bus.setPacing(false);
    qint64 fastBytes = 0;
    const double fastMs = cycle(port, 32, &fastBytes);
    std::printf("bench_sim_pacing: poll cycle of 32 PXUs at 9600 baud: mean %.1f ms, best %.1f ms, wire time %.1f ms "
                "(ratio mean %.4f, best %.4f); unpaced %.0f exchanges/s\n",
                sum / cycles, best, wireMs, sum / cycles / wireMs, best / wireMs, 96 / (fastMs / 1000.0));
    return 0;
}
