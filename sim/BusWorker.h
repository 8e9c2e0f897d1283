#pragma once

#include <QByteArray>

#include <atomic>
#include <memory>
#include <thread>

class BusModel;

// The wire: a thread of its own that reads request frames off the pty
// master, lets the model answer them and writes the answers back, paced
// byte by byte at the configured baud rate when pacing is on. Pacing uses
// absolute deadlines on the monotonic clock, so nothing drifts over a reply.
// start() and stop() belong to the owner's thread.
class BusWorker
{
public:
    BusWorker(std::shared_ptr<BusModel> model, int masterFd);
    ~BusWorker(); // stops and joins
    BusWorker(const BusWorker &) = delete;
    BusWorker &operator=(const BusWorker &) = delete;

    bool start();
    void stop();

private:
    void run();
    void serveFrame(const QByteArray &frame, qint64 arrivalNs);
    void sleepUntil(qint64 ns) const;
    bool writeAll(const QByteArray &bytes);
    bool waitWritable() const;

    std::shared_ptr<BusModel> model;
    int fd = -1;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread thread;
    qint64 lineFreeNs = 0; // when the incoming line last went quiet (paced mode)
};
