#pragma once

#include "ExchangeRecord.h"

// A probe that nobody answered found an empty address: the scan and the
// background discovery probe every free address, so on a healthy bus these
// time out by the hundred. They are no PXU's time-out and no problem; the
// statistics, the "Problems only" filter and the row tints all ask here.
inline bool isEmptyAddressProbe(ExchangeRecord::Purpose purpose, ExchangeRecord::Outcome outcome)
{
    using P = ExchangeRecord::Purpose;
    return (purpose == P::Scan || purpose == P::Discovery) && outcome == ExchangeRecord::Outcome::TimeOut;
}
