/*
 * Recognises requests by fixed positions in the frame's text. payload() strips the framing, and
 * the other functions read from what is left: the address at offset 2, the selector at 4, the
 * number at 8 and data from 10. A frame payload() rejects yields an empty payload, which matches
 * no selector and so ends as "request", no address and false.
 */
#include "RequestText.h"

#include "FrameCodec.h"
#include "PxuProtocol.h"

namespace {

// Compared as the four characters the payload holds, without converting them to bytes.
const char SELECTOR_CHANGE[] = "7363";
const char SELECTOR_EXECUTE[] = "7378";

int numberOf(const QByteArray &payload)
{
    // The number is two hex digits, so "1F" gives 31; a payload too short or not hex gives -1.
    bool ok = false;
    const int number = payload.mid(8, 2).toInt(&ok, 16);
    return ok ? number : -1;
}

} // namespace

QByteArray RequestText::payload(const QByteArray &frame)
{
    // Start byte, payload, two check digits, end byte.
    if (frame.size() < 4 || frame.at(0) != FrameCodec::SOH)
        return QByteArray();
    // The check digits and end byte are dropped unread: 12 bytes leave the 8 from index 1, and 4
    // bytes leave none.
    return frame.mid(1, frame.size() - 4);
}

QString RequestText::address(const QByteArray &frame)
{
    const QByteArray p = payload(frame);
    return p.startsWith("FE") ? QString::fromLatin1(p.mid(2, 2)) : QString();
}

bool RequestText::isSettingsWrite(const QByteArray &frame)
{
    const QByteArray p = payload(frame);
    return p.mid(4, 4) == SELECTOR_CHANGE || isEndOfWrite(frame);
}

bool RequestText::isEndOfWrite(const QByteArray &frame)
{
    const QByteArray p = payload(frame);
    // The selector alone is not enough, as settings requests and device actions share it.
    return p.mid(4, 4) == SELECTOR_EXECUTE && numberOf(p) == PxuCommandNumber::EndOfWrite;
}

QString RequestText::name(const QByteArray &frame)
{
    using namespace PxuCommandNumber;
    const QByteArray p = payload(frame);
    const QByteArray selector = p.mid(4, 4);
    const int number = numberOf(p);
    if (selector == SELECTOR_CHANGE) {
        switch (number) {
        case WriteName:
            return QStringLiteral("name write");
        case WriteObxCount:
            return QStringLiteral("OBX count write");
        case WriteFlags:
            return QStringLiteral("flags write");
        case WriteMute:
            return QStringLiteral("audio mute write");
        case WriteOpenDetectionDelay:
            return QStringLiteral("open detection delay write");
        default:
            // An unlisted number is shown by its digits as sent, such as "change 1F".
            return QStringLiteral("change %1").arg(QString::fromLatin1(p.mid(8, 2)));
        }
    }
    if (selector == SELECTOR_EXECUTE) {
        if (number == EndOfWrite)
            return QStringLiteral("end of write");
        if (number == ReadSettings)
            return QStringLiteral("settings request");
        if (number == Action) {
            // All data after the number has to match, so an action with further bytes falls
            // through to "request".
            const QByteArray data = p.mid(10);
            if (data == PxuAction::ObxReset)
                return QStringLiteral("OBX reset");
            if (data == PxuAction::PxuReset)
                return QStringLiteral("PXU reset");
            if (data == PxuAction::FactoryReset)
                return QStringLiteral("factory reset");
            if (data == PxuAction::ServiceMode)
                return QStringLiteral("service mode request");
        }
    }
    return QStringLiteral("request");
}
