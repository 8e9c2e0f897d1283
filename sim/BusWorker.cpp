/*
 * Plays the wire on a thread of its own: run() polls the master descriptor, cuts the incoming
 * bytes into frames from SOH to EOT and passes each to serveFrame(), which gets the model's
 * answer, logs it and writes it out. Times are nanoseconds on the model's clock, the one
 * sleepUntil() waits on. In paced mode lineFreeNs carries the arrival time of the last byte from
 * one read to the next. Frames are served one at a time, so later input waits until the current
 * reply is out.
 */
#include "BusWorker.h"

#include "BusModel.h"
#include "SimFrameCodec.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// 10 bits a byte: start bit, 8 data bits, stop bit.
qint64 byteNanos(int baud)
{
    // Rounded to the nearest nanosecond: 9600 baud gives 1041667. The 0 for a baud rate of zero or
    // less makes the callers work unpaced.
    return baud > 0 ? qint64(10.0e9 / double(baud) + 0.5) : 0;
}

} // namespace

BusWorker::BusWorker(std::shared_ptr<BusModel> model, int masterFd)
    : model(std::move(model))
    , fd(masterFd)
{
}

BusWorker::~BusWorker()
{
    // A std::thread that is still joinable when destroyed ends the program, so the join has to
    // happen here.
    stop();
}

bool BusWorker::start()
{
    if (thread.joinable())
        return true;
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    stopping = false;
    thread = std::thread([this] { run(); });
    return true;
}

void BusWorker::stop()
{
    if (thread.joinable()) {
        // The flag goes up before the byte is written, so the woken loop finds it set. The byte is
        // never read, which keeps poll() returning at once until the loop ends.
        stopping = true;
        const char b = 0;
        (void)!::write(wake[1], &b, 1);
        thread.join();
    }
    // Closed only after the join, because run() polls wake[0] until it ends. The -1 lets stop()
    // run twice or without a start().
    for (int &w : wake) {
        if (w >= 0)
            ::close(w);
        w = -1;
    }
}

void BusWorker::sleepUntil(qint64 ns) const
{
    // Each sleep covers what is left and the clock is then read again, so a sleep cut short by a
    // signal is resumed.
    for (;;) {
        const qint64 left = ns - model->realNanos();
        if (left <= 0 || stopping)
            return;
        timespec ts{time_t(left / 1000000000), long(left % 1000000000)};
        ::clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, nullptr);
    }
}

bool BusWorker::waitWritable() const
{
    pollfd p{fd, POLLOUT, 0};
    // A timeout after 200 ms counts as success too: writeAll() then comes round its loop and tests
    // the stopping flag.
    return ::poll(&p, 1, 200) >= 0 && !(p.revents & (POLLERR | POLLNVAL));
}

bool BusWorker::writeAll(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0 && !stopping) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n > 0) {
            // A write may take only part of the bytes; the rest goes out on the next turn.
            data += n;
            left -= n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitWritable())
                return false;
        } else {
            return false;
        }
    }
    return left == 0;
}

void BusWorker::serveFrame(const QByteArray &frame, qint64 arrivalNs)
{
    quint64 sequence = 0;
    const BusModel::Answer answer = model->handleFrame(frame, arrivalNs / 1000, &sequence);
    if (answer.none)
        return;
    const SimBusFaults faults = model->busFaults();

    SimReplyRecord record;
    record.requestSequence = sequence;
    record.address = answer.address;
    record.intended = answer.intended;
    // A dropped answer is logged at the request's arrival with no duration, and no latency is
    // waited for.
    if (answer.dropped) {
        record.outcome = SimReplyRecord::Dropped;
        record.startUs = record.endUs = arrivalNs / 1000;
        model->logReply(record);
        return;
    }
    record.sent = answer.wire;
    // Both delays add up: 5 ms on the bus and 10 ms in the device start the reply 15 ms after the
    // request's arrival.
    qint64 startNs = arrivalNs + qint64(faults.latencyMs + answer.latencyMs) * 1000000;
    sleepUntil(startNs);
    // If the thread is already late, the reply counts from now, so its bytes keep their spacing
    // instead of bunching up.
    startNs = qMax(startNs, model->realNanos());
    const qint64 perByte = faults.pacing ? byteNanos(faults.baudRate) : 0;
    // Logged before the first byte goes out: a client that has read the
    // reply must find it in the log already.
    record.startUs = startNs / 1000;
    // The planned end, not a measured one: 20 bytes at 9600 baud end 20.8 ms after the start,
    // unpaced ones at the start itself.
    record.endUs = (startNs + answer.wire.size() * perByte) / 1000;
    model->logReply(record);
    if (perByte > 0) {
        // Byte i is complete on a real wire once its stop bit has passed.
        for (int i = 0; i < answer.wire.size() && !stopping; ++i) {
            sleepUntil(startNs + (i + 1) * perByte);
            if (!writeAll(answer.wire.mid(i, 1)))
                break;
        }
    } else {
        writeAll(answer.wire);
    }
}

void BusWorker::run()
{
    // Kept across reads, since a frame may come in several pieces.
    QByteArray frame;
    bool inFrame = false;
    char buffer[4096];
    while (!stopping) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        const int rc = ::poll(fds, 2, -1);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            continue; // woken to stop
        if (fds[0].revents & (POLLERR | POLLNVAL))
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            return;
        }
        const qint64 readNs = model->realNanos();
        const SimBusFaults faults = model->busFaults();
        const qint64 perByte = faults.pacing ? byteNanos(faults.baudRate) : 0;
        // The pty hands over a whole write at once; on a real wire each byte
        // takes its own time, so a byte "arrives" one byte time after the
        // previous one, starting no earlier than it was read.
        if (perByte > 0 && lineFreeNs < readNs)
            lineFreeNs = readNs;
        for (ssize_t i = 0; i < n; ++i) {
            const char b = buffer[i];
            if (perByte > 0)
                lineFreeNs += perByte;
            // A SOH inside a frame discards what was collected and starts afresh.
            if (b == SimFrameCodec::SOH) {
                frame = QByteArray(1, b);
                inFrame = true;
                continue;
            }
            if (!inFrame)
                continue; // noise between frames
            frame.append(b);
            if (b == SimFrameCodec::EOT) {
                inFrame = false;
                const qint64 arrival = perByte > 0 ? lineFreeNs : model->realNanos();
                sleepUntil(arrival);
                serveFrame(frame, arrival);
                // Serving took time; bytes left in the buffer are timed from now on, not from
                // within the reply.
                if (perByte > 0 && lineFreeNs < model->realNanos())
                    lineFreeNs = model->realNanos();
                frame.clear();
            } else if (frame.size() > 1024) {
                inFrame = false; // no end in sight: not a frame
                frame.clear();
            }
        }
    }
}
