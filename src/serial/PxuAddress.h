#pragma once

#include <QString>

// Bus addresses: a PXU has one of 00 to FD, written as two upper-case hex
// digits (its hexId); FF reaches every PXU at once and is never answered.
namespace PxuAddress {

constexpr int LastDeviceAddress = 0xFD;
constexpr char Broadcast[] = "FF";

// "00" to "FD", upper case.
inline bool isDeviceAddress(const QString &hexId)
{
    if (hexId.size() != 2 || hexId != hexId.toUpper())
        return false;
    bool ok = false;
    const int value = hexId.toInt(&ok, 16);
    return ok && value >= 0 && value <= LastDeviceAddress;
}

} // namespace PxuAddress
