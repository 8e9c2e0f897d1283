#pragma once

#include <QByteArray>

// What answer a request may get, read from its command text: the answering
// address and the reply kind. The engine hands a validated answer on only
// when it fits the outstanding request: the address in characters 0-1 (in
// either case), the length of the reply kind and hex digits where the
// decoder reads a field. The header and spare characters are the PXU's own
// and a value outside a table is still a value, so neither is looked at.
// Plain value; engine thread.
class ReplyExpectation
{
public:
    enum class Kind {
        Nothing,               // broadcast: nobody answers
        Probe,                 // ACK, or any framed reply of the probed address
        Acknowledge,           // changes and actions: a lone ACK
        Status,                // execute 3
        Settings,              // execute 4
        Text,                  // request 1 and 2
        CommandAcknowledgement // execute 6
    };

    ReplyExpectation() = default;
    // commandText: the payload a command object builds ("FE", address, ...).
    static ReplyExpectation forCommand(const QByteArray &commandText);

    Kind kind() const { return replyKind; }
    QByteArray address() const { return replyAddress; }

    enum class Verdict {
        Fits,
        WrongAddress, // another PXU's reply
        WrongKind,    // this PXU's reply, of another kind (or ACK for a text)
        Implausible   // the right address and length, fields that are not hex digits
    };

    // reply: what FrameCodec::responseValidation accepted (a reply text or
    // the single byte ACK).
    bool fits(const QByteArray &reply) const { return judge(reply) == Verdict::Fits; }
    Verdict judge(const QByteArray &reply) const;

    // Bytes of the longest fitting answer on the wire, frame included.
    int replyWireBytes() const;
    // Bytes of the shortest fitting framed answer (a text reply: its header
    // alone; the other kinds have one length).
    int shortestReplyWireBytes() const;
    // Bytes of a text reply of that many characters on the wire.
    static int textReplyWireBytes(int characters);

    // Wire time of `bytes` at 9600 baud, 10 bits a byte, in whole ms (rounded up).
    static int wireMilliseconds(int bytes);
    // The same rounded down.
    static int wholeWireMilliseconds(int bytes);

private:
    Kind replyKind = Kind::Nothing;
    QByteArray replyAddress;
    int number = -1;
};
