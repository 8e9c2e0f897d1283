#pragma once

#include <QByteArray>

// Content rules a reply text must meet before the engine takes it as data.
// The 8-bit check lets roughly one damaged frame in a few hundred through,
// and most bit flips of a hex digit give another hex digit; these rules
// reject what a PXU cannot send: wrong length or header, lower-case or
// non-hex digits, codes outside the decoders' tables, readings outside a
// port's measuring range or far from the port's second reading, and names
// that are not printable.
// Stateless; any thread.
class ReplyPlausibility
{
public:
    // Measuring range of a 24 V loop port.
    static constexpr int MaxPortMillivolts = 40000;
    static constexpr int MinPortCurrent = -1000;   // 0.01 mA: -10 mA offset at most
    static constexpr int MaxPortCurrent = 15000;   // 0.01 mA: 150 mA, above a shorted port
    // Largest difference between a port's voltage and its second reading, mV.
    static constexpr int MaxReadingSpread = 2000;

    // Status reply of 50 characters answering execute 3.
    static bool status(const QByteArray &reply);
    // Settings reply of 56 characters answering execute 4.
    static bool settings(const QByteArray &reply);
    // Text reply (name, firmware) answering request `requestNumber`.
    static bool text(const QByteArray &reply, int requestNumber);
    // End-of-write acknowledgement of 8 or 10 characters, code 0 to 3.
    static bool commandAcknowledgement(const QByteArray &reply);

    // Every character is one of 0-9 and A-F, the digits a PXU writes.
    static bool upperHex(const QByteArray &text);
};
