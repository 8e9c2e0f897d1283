#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The choices one simulated PXU makes where the reply layouts leave them to
// the device: the characters behind the address, the spare bytes, the case
// of its hex digits and the form of its short answers. The defaults are what
// the simulator has always sent. A plain value, copied freely.
struct SimReplyStyle
{
    // How the end-of-write acknowledgement (execute 6) is spelt. Characters
    // 2-3 always carry "06"; then:
    enum class WriteAckForm {
        E8,  // "E" and the code as 2 digits: 8 characters
        E10, // "E" and the code as 4 digits: 10 characters
        C10, // "x", "C" and the code as 2 digits: 10 characters
        X10, // "x", "X" and the code as 2 digits: 10 characters
    };

    QByteArray statusHeader;         // characters 2-7 (6); empty: "7803" and the reply counter
    QByteArray settingsHeader;       // characters 2-7 (6); empty: "7804" and the reply counter
    QByteArray textHeader;           // characters 2-9 (8); empty: "72", request number, byte count
    QByteArray settingsTail;         // characters 50-51 (2); empty: "00"
    quint8 statusSpare = 0;          // characters 8-9 of the status reply
    quint8 settingsSpare = 0;        // characters 10-11 of the settings reply
    bool lowerCaseHex = false;       // hex digits of the reply text in lower case (never the check digits)
    bool framedProbeAnswer = false;  // probe: a framed reply instead of ACK
    bool framedChangeAnswer = false; // change commands and actions: a framed reply instead of ACK
    WriteAckForm writeAckForm = WriteAckForm::E8;

    // Lengths a configured header or tail must have.
    static constexpr int StatusHeaderLength = 6;
    static constexpr int SettingsHeaderLength = 6;
    static constexpr int TextHeaderLength = 8;
    static constexpr int SettingsTailLength = 2;

    // Every form, and its scenario spelling: "E8", "E10", "C10", "X10".
    static QList<WriteAckForm> writeAckForms();
    static QString writeAckFormName(WriteAckForm form);
};
