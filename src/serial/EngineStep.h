#pragma once

#include "ExchangeRecord.h"

// The steps of the engine's state machine and the decisions that depend on
// the step alone: what its request is recorded as, and what a time-out of
// it means. Pure functions; any thread.
namespace EngineStep {

enum Step : int {
    DeviceScan = 1,
    PollStatus = 2,
    PollName = 3,
    PollSettings = 4,
    ExternalCommand = 5,
    DiscoveryProbe = 6,  // between two poll chains, one address off the list
    DiscoveryConfirm = 7 // its ACK carries no address: a status request confirms it
};

ExchangeRecord::Purpose purpose(int step);

enum class OnTimeout {
    Retry,       // send the same request again
    Proceed,     // the step itself goes on (a scan probe is never repeated)
    SkipName,    // the status came, the name did not: rows with the name last known
    SkipStatus,  // no status: the settings request follows
    EndPoll,     // no settings: the poll of this PXU is over
    DropCommand, // the external command is given up: its observer gets nothing
    Discovery    // nobody at the probed address
};
// timeoutCount: time-outs in a row, this one included.
OnTimeout afterTimeout(int step, int timeoutCount);

} // namespace EngineStep
