#pragma once

#include "ExecuteCommand.h"
#include "PxuProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>

class ISerialCommand;
class SerialProcessor;

// The values written to one PXU and how they go on the wire: the change
// commands in the caller's order, then the end-of-write command whose
// acknowledgement tells whether the PXU stored them. The settings panel,
// the settings import, pxu-cli and the tracking window all write through
// here; each names the changes it sends (a value not named is left as the
// PXU holds it).
//
// Threads: a plain value; queue() may be called from any thread (it only
// hands commands to the engine).
struct PxuSettingsWrite
{
    // The device keeps at most this many name bytes.
    static constexpr int MaxNameLength = 16;

    QString name;
    quint8 flags = 0;               // PxuSettings::Flag bits
    quint16 openDetectionDelay = 0; // 0: open detection off
    bool mute = false;
    quint16 obxCount = 0;

    // The change commands to send, as PxuCommandNumber change numbers
    // (WriteName, WriteFlags, WriteOpenDetectionDelay, WriteMute,
    // WriteObxCount), in this order.
    QList<int> changes = panelOrder();

    // The settings panel: name, flags, delay, mute, OBX count.
    static QList<int> panelOrder();
    // The settings import: name, delay, flags, OBX count; the mute is not
    // in the file and stays as the PXU holds it.
    static QList<int> importOrder();

    // One Latin-1 byte per character ("?" for one outside Latin-1), at most
    // 16, as hex digits: the way the device reads it back.
    static QByteArray nameData(const QString &name);
    // Two lower-case hex digits: 0x13 -> "13".
    static QByteArray flagsData(quint8 flags);
    // Low byte first, four lower-case hex digits: 10 -> "0a00".
    static QByteArray swappedHex16(quint16 value);

    // Queues the changes and then the end-of-write to hexId; its reply (an
    // acknowledgement, or empty when unanswered) goes to receiver->method in
    // the receiver's thread.
    template <class T>
    void queue(SerialProcessor *engine, const QString &hexId, T *receiver, void (T::*method)(QByteArray)) const
    {
        queueChanges(engine, hexId);
        queueCommand(engine, new ExecuteCommand(hexId, PxuCommandNumber::EndOfWrite, QByteArray(), receiver, method));
    }

    // What an end-of-write reply says: stored, refused with a code 1 to 3,
    // or no valid acknowledgement at all.
    enum Outcome { Written, Refused, NoAnswer };
    static Outcome outcomeOf(const QByteArray &endOfWriteReply, int *code = nullptr);

    // The data of one change command (a PxuCommandNumber change number).
    QByteArray changeData(int changeNumber) const;

private:
    void queueChanges(SerialProcessor *engine, const QString &hexId) const;
    // Out of line, so this header needs no more of the engine than its name.
    static void queueCommand(SerialProcessor *engine, ISerialCommand *command);
};
