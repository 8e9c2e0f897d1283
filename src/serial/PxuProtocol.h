#pragma once

#include <QString>

// The numbers of the PXU bus protocol, kept in one place for every caller:
// bus addresses, command numbers and the action codes of the execute
// command. Constants only; any thread.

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

// The command numbers of the device's request, change and execute commands.
namespace PxuCommandNumber {
constexpr int Action = 0;                   // execute: the PxuAction code in the data
constexpr int FirmwareId = 1;               // request: firmware identification text
constexpr int WriteName = 2;                // change: device name bytes
constexpr int ReadName = 2;                 // request: device name text
constexpr int WriteObxCount = 3;            // change: 16-bit OBX count
constexpr int ReadStatus = 3;               // execute: status reply
constexpr int ReadSettings = 4;             // execute: settings reply
constexpr int EndOfWrite = 6;               // execute: stores the changed values
constexpr int WriteFlags = 20;              // change: feature flag byte
constexpr int WriteMute = 22;               // change: audio mute, PxuMute::On or Off
constexpr int WriteOpenDetectionDelay = 23; // change: 16-bit delay, 0 is off
} // namespace PxuCommandNumber

// The data of the execute command PxuCommandNumber::Action: what the PXU does.
namespace PxuAction {
constexpr char ObxReset[] = "00";
constexpr char PxuReset[] = "01";
constexpr char FactoryReset[] = "02";
constexpr char ServiceMode[] = "03";
} // namespace PxuAction

// The data of the change command PxuCommandNumber::WriteMute.
namespace PxuMute {
constexpr char Off[] = "00";
constexpr char On[] = "01";
} // namespace PxuMute
