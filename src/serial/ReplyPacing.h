#pragma once

#include <QPointer>

#include <functional>

class QSerialPort;
class QSocketNotifier;
class QTimer;

// Reads a reply in two wake-ups instead of one per byte: once its first
// bytes are in (their arrival time is the latency the Bus monitor shows),
// the port's read notifications stay off for the wire time of the rest of
// the reply as long as its kind says it is, then what came is read in one
// go. While a reply keeps coming short of that length the wait is taken
// again for what is missing (its last bytes are read as they come), and a
// reply longer than expected is taken a few bytes at a time; a wait that brings nothing (the PXU paused) leaves
// the reading to the next byte's arrival. Time-outs are the engine's and
// do not move: a time-out ends the wait at once.
//
// Where the port keeps no read notifier of its own to switch off (other
// platforms), every byte is read as it comes, as without pacing.
//
// Threads: engine thread only; attach() creates the timer there.
class ReplyPacing
{
public:
    ReplyPacing() = default;
    ~ReplyPacing();
    ReplyPacing(const ReplyPacing &) = delete;
    ReplyPacing &operator=(const ReplyPacing &) = delete;

    // After the port has opened (its notifier exists from then on).
    // replyDue runs when a wait is over; it reads what the port holds.
    void attach(QSerialPort *port, std::function<void()> replyDue);
    // A request went out; its reply is expected to be expectedBytes on the
    // wire (0: none expected).
    void requestSent(int expectedBytes);
    // bytes of the reply were read and its frame is not complete yet.
    void incomplete(int bytes);
    // The reply was taken or refused, the time-out fired or the engine
    // stops: notifications on, no wait running.
    void settle();
    // A wait is running (the notifications are off).
    bool waiting() const;
    // TEST ONLY: the simulated wire runs this many times faster (the
    // engine's test time scale), so its waits shrink by as much.
    void setTimeScale(double factor);

private:
    // Past the expected length the rest comes in waits of this many bytes.
    static constexpr int LongerReplySliceBytes = 8;
    // Missing no more than this, a reply is read as its bytes come.
    static constexpr int TailBytes = 2;

    void pause(int milliseconds);
    void waitOver();

    QPointer<QSocketNotifier> notifier;
    QTimer *timer = nullptr;
    std::function<void()> due;
    int expected = 0;
    int received = 0;
    double scale = 1.0;
};
