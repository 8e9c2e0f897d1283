/*
 * Maps a step to the purpose its request is recorded under, and a step with its run of time-outs
 * to the engine's next move. Both are stateless, with a fallback for numbers outside Step.
 */
#include "EngineStep.h"

namespace EngineStep {

ExchangeRecord::Purpose purpose(int step)
{
    switch (step) {
    case DeviceScan:
        return ExchangeRecord::Purpose::Scan;
    case PollStatus:
        return ExchangeRecord::Purpose::PollStatus;
    case PollName:
        return ExchangeRecord::Purpose::PollName;
    case PollSettings:
        return ExchangeRecord::Purpose::PollSettings;
    case ExternalCommand:
        return ExchangeRecord::Purpose::External;
    case DiscoveryProbe:
        return ExchangeRecord::Purpose::Discovery;
    case DiscoveryConfirm:
        return ExchangeRecord::Purpose::DiscoveryConfirm;
    default:
        break;
    }
    return ExchangeRecord::Purpose::PollStatus;
}

OnTimeout afterTimeout(int step, int timeoutCount)
{
    // Discovery must not change how often the poll requests are sent: its
    // time-outs are not counted and never repeated.
    if (step == DiscoveryProbe || step == DiscoveryConfirm)
        return OnTimeout::Discovery;
    // The first miss repeats the request, except for a scan probe. At the second, status, name and
    // settings are given up.
    if (timeoutCount <= 1)
        return step == DeviceScan ? OnTimeout::Proceed : OnTimeout::Retry;
    switch (step) {
    case PollName:
        return OnTimeout::SkipName;
    case PollStatus:
        return OnTimeout::SkipStatus;
    case PollSettings:
        return OnTimeout::EndPoll;
    case ExternalCommand:
        // An external command gets one repeat more: counts 1 and 2 send it again, 3 drops it.
        return timeoutCount == 2 ? OnTimeout::Retry : OnTimeout::DropCommand;
    default:
        break;
    }
    return OnTimeout::Proceed;
}

} // namespace EngineStep
