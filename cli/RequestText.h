#pragma once

#include <QByteArray>
#include <QString>

// Names a queued request for pxu-cli's messages ("the OBX count write",
// "the end of write", "the OBX reset"), read from its frame as the engine
// writes it. Plain functions; any thread.
class RequestText
{
public:
    // "name write", "end of write", "PXU reset", ...; "request" for a frame
    // it does not know.
    static QString name(const QByteArray &frame);
    // A change command or the end-of-write: part of a settings write.
    static bool isSettingsWrite(const QByteArray &frame);
    static bool isEndOfWrite(const QByteArray &frame);
    // The addressed PXU, two hex digits; empty when unreadable.
    static QString address(const QByteArray &frame);

private:
    // "FE", address, selector, number, data: the frame's payload.
    static QByteArray payload(const QByteArray &frame);
};
