#pragma once

// The command numbers of the device's request, change and execute
// commands, kept in one place for every caller.
namespace PxuCommandNumber {
constexpr int Action = 0;                  // execute: "00" OBX reset, "01" PXU reset, "03" service mode
constexpr int FirmwareId = 1;              // request: firmware identification text
constexpr int WriteName = 2;               // change: device name bytes
constexpr int ReadName = 2;                // request: device name text
constexpr int WriteObxCount = 3;           // change: 16-bit OBX count
constexpr int ReadStatus = 3;              // execute: status reply
constexpr int ReadSettings = 4;            // execute: settings reply
constexpr int EndOfWrite = 6;              // execute: stores the changed values
constexpr int WriteFlags = 20;             // change: feature flag byte
constexpr int WriteMute = 22;              // change: audio mute, "00" or "01"
constexpr int WriteOpenDetectionDelay = 23; // change: 16-bit delay, 0 is off
} // namespace PxuCommandNumber
