#pragma once

// The engine's time-outs, in ms: the reply time-out of the poll requests
// (the tuning value BYTES_RECEIVED_WAIT_TIME), the short wait of a scan
// probe, and the waits counted from the write of an external command or a
// background probe: the request's own wire time, the device's answer time
// and the wire time of the longest fitting reply.
//
// A test may shrink every interval by a factor (setScale), but never below
// a floor per kind, so a loaded machine still has time to answer.
//
// Plain value; engine thread (set the scale before the engine starts).
class EngineTiming
{
public:
    // Probe and external command answers are expected this fast.
    static constexpr int ShortAnswerMs = 120;
    // A seen-before address waits longer: its PXU may be one whose scan
    // answer came too late and was taken for the next address.
    static constexpr int PriorityProbeAnswerMs = 180;

    explicit EngineTiming(int pollWaitMs);

    // TEST ONLY: divides the intervals by factor (> 0; others are ignored).
    void setScale(double factor);

    // Status, name and settings requests.
    int pollWait() const;
    // One address of the scan; seenBefore: a PXU seen before, probed again
    // after the sweep, which may be one that answers late.
    int scanProbeWait(bool seenBefore = false) const;
    // An external command or a status request confirming a discovery find.
    int afterWrite(int frameBytes, int replyBytes) const;
    // A background probe; priority: a seen-before address.
    int probeAfterWrite(int frameBytes, int replyBytes, bool priority) const;
    // Any other interval (the discovery interval, the line damage memory).
    int scaled(int milliseconds, int minimumMs = MinimumScaledMs) const;

private:
    static constexpr int MinimumScaledMs = 25;
    // A loaded machine (a parallel build beside the suite) can hold a
    // thread back for more than 15 ms; a probe must outlast that.
    static constexpr int MinimumScaledProbeMs = 30;
    static constexpr int MinimumScaledPriorityProbeMs = 60;
    // Three poll misses make a PXU Disconnected: a loaded machine must not
    // be able to cause them.
    static constexpr int MinimumScaledPollMs = 150;

    int pollWaitMs;
    double factor = 1.0;
};
