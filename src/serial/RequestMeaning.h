#pragma once

#include "PayloadMeaning.h"

#include <QByteArray>

// Reads a command text ("FE", address, "70" for a probe, or "73", the group,
// the command number and the data) back into its kind and the value it
// carries: which read, which change and what it writes, which action.
// Stateless; any thread.
class RequestMeaning
{
public:
    static PayloadMeaning read(const QByteArray &commandText);
};
