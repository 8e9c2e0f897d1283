/*
 * Builds each wait from a base time, adding wire time where it is counted from a write, and passes
 * it through scaled() with the floor for its kind.
 */
#include "EngineTiming.h"

#include "ReplyExpectation.h"

#include <QtGlobal>

EngineTiming::EngineTiming(int pollWaitMs)
    : pollWaitMs(pollWaitMs)
{
}

void EngineTiming::setScale(double factor)
{
    if (factor > 0)
        this->factor = factor;
}

int EngineTiming::scaled(int milliseconds, int minimumMs) const
{
    if (factor == 1.0)
        return milliseconds;
    // The floor beats the division, and the outer minimum keeps a wait from growing: 120 ms with
    // factor 10 and floor 30 gives 30, while 20 ms stays 20.
    return qMin(milliseconds, qMax(minimumMs, qRound(milliseconds / factor)));
}

int EngineTiming::pollWait() const
{
    return scaled(pollWaitMs, MinimumScaledPollMs);
}

int EngineTiming::scanProbeWait(bool seenBefore) const
{
    if (seenBefore)
        return scaled(PriorityProbeAnswerMs, MinimumScaledPriorityProbeMs);
    return scaled(ShortAnswerMs, MinimumScaledProbeMs);
}

int EngineTiming::afterWrite(int frameBytes, int replyBytes) const
{
    return scaled(ReplyExpectation::wireMilliseconds(frameBytes) + ShortAnswerMs
                  + ReplyExpectation::wireMilliseconds(replyBytes));
}

int EngineTiming::probeAfterWrite(int frameBytes, int replyBytes, bool priority) const
{
    if (!priority)
        return afterWrite(frameBytes, replyBytes);
    // The sum is scaled as one, so the floor applies once.
    return scaled(ReplyExpectation::wireMilliseconds(frameBytes) + PriorityProbeAnswerMs
                      + ReplyExpectation::wireMilliseconds(replyBytes),
                  MinimumScaledPriorityProbeMs);
}
