/*
 * Takes a frame apart from the outside in: frame bytes, check digits, address, class, number. It
 * returns at the first part it cannot read, keeping what was read before.
 */
#include "SimRequest.h"

#include "SimFrameCodec.h"

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isHexText(const QByteArray &text)
{
    for (const char c : text)
        if (!isHexDigit(c))
            return false;
    return true;
}

} // namespace

SimRequest SimRequest::parse(const QByteArray &frame)
{
    SimRequest r;
    r.frame = frame;
    // Four bytes are the start byte, two check digits and the end byte, so the lengths computed
    // below cannot go negative.
    if (frame.size() < 4 || frame.front() != SimFrameCodec::SOH || frame.back() != SimFrameCodec::EOT)
        return r;
    const QByteArray inner = frame.mid(1, frame.size() - 2);
    r.payload = inner.left(inner.size() - 2);
    // A wrong check does not end the parse; callers must look at checkValid themselves.
    r.checkValid = SimFrameCodec::checkDigits(r.payload) == inner.right(2);

    const QByteArray &p = r.payload;
    if (p.size() < 6 || !p.startsWith("FE"))
        return r;
    const QByteArray addr = p.mid(2, 2);
    if (!isHexText(addr))
        return r;
    r.address = QString::fromLatin1(addr).toUpper();

    const QByteArray kind = p.mid(4, 2);
    if (kind == "70") {
        if (p.size() == 6)
            r.kind = SimRequestKind::Poll;
        return r;
    }
    if (kind != "73" || p.size() < 10)
        return r;
    const QByteArray cls = p.mid(6, 2);
    if (cls == "72")
        r.kind = SimRequestKind::Request;
    else if (cls == "63")
        r.kind = SimRequestKind::Change;
    else if (cls == "78")
        r.kind = SimRequestKind::Execute;
    else
        return r;
    bool ok = false;
    const QByteArray nn = p.mid(8, 2);
    // toInt() alone would also take a sign, as in "+5".
    const int n = isHexText(nn) ? nn.toInt(&ok, 16) : -1;
    r.number = ok ? n : -1;
    r.data = p.mid(10);
    return r;
}
