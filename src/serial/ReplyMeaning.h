#pragma once

#include "PayloadMeaning.h"

#include <QByteArray>

// Reads a reply text (address, header, fields) into its kind, told by its own
// header, and its main values, decoded by the engine's own decoders. Values
// the engine would refuse as implausible are named as such.
// Stateless; any thread.
class ReplyMeaning
{
public:
    static PayloadMeaning read(const QByteArray &reply);
};
