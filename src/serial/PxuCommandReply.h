#pragma once

#include <QtGlobal>

// Decoded command acknowledgement (8 or 10 characters). code 0 is success,
// 1 to 3 are failures; an invalid reply carries code 0.
struct PxuCommandReply
{
    bool valid = false;
    quint8 address = 0;
    int code = 0;
};
