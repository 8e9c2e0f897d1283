// Which validated answer may stand for which request, and the content rules
// of each reply kind.

#include "ReplyExpectation.h"

#include <QtTest>

namespace {

// The mask keeps any value to one byte, so the result has exactly two digits: 10 gives 0A, and a
// negative number does not spill into more.
QByteArray hex8(int v)
{
    return QByteArray::number(v & 0xFF, 16).rightJustified(2, '0').toUpper();
}

// 16-bit fields travel low byte first.
QByteArray hex16(int v)
{
    // Negative values go out in two's complement: -150 is FF6A and becomes 6AFF. 23528 is 5BE8 and
    // becomes E85B.
    return hex8(v & 0xFF) + hex8((v >> 8) & 0xFF);
}

// The values of a status reply, which text() writes out. The defaults make a reply that fits, so a
// test can change one field and know that the verdict depends on it.
struct Status
{
    int state = 10, loopOpen = 0, leakageDigit = 0, shortDigit = 0, earthLeakage = 0, earthOpen = 0;
    int primaryShort = 0, secondaryShort = 0, amplifier = 0;
    int primaryVoltage = 23528, primaryAux = 23493, secondaryVoltage = 23400, secondaryAux = 23365;
    int primaryCurrent = 412, secondaryCurrent = -150;

    QByteArray text(const QByteArray &address = "0A") const
    {
        // Gives 50 characters: the address at 0-1, the state at 10-11, the two single digits at 14
        // and 15, primaryVoltage at 26-29. The offsets and lengths in judge_data() depend on this
        // order.
        return address + "7803" + "01" + "00" + hex8(state) + hex8(loopOpen) + hex8(leakageDigit).right(1)
               + hex8(shortDigit).right(1) + hex8(earthLeakage) + hex8(earthOpen) + hex8(primaryShort)
               + hex8(secondaryShort) + hex8(amplifier) + hex16(primaryVoltage) + hex16(primaryAux)
               + hex16(secondaryVoltage) + hex16(secondaryAux) + hex16(primaryCurrent) + hex16(secondaryCurrent);
    }
};

QByteArray settingsText(const QByteArray &name = "Hall North", int mute = 0)
{
    // The name field is fixed at 16 bytes, filled up with zero bytes, and takes characters 18-49.
    // A longer name would not be cut here and would push the reply past its 56 characters.
    QByteArray padded = name;
    padded.append(QByteArray(16 - name.size(), '\0'));
    // The QByteArray around 02 is needed because C++ cannot add two string literals.
    return "0A7804" + QByteArray("02") + hex8(19) + "00" + hex8(mute) + hex16(10) + padded.toHex().toUpper() + "00"
           + hex16(12);
}

QByteArray textReply(int number, const QByteArray &text)
{
    // Ten characters of header (address, 72, number, byte count), then two digits for each byte of
    // text. Number 2 with Hall gives 0A7202040048616C6C.
    return "0A72" + hex8(number) + hex16(text.size()) + text.toHex().toUpper();
}

// A single raw byte, not hex text, so it carries no address that could be compared.
const QByteArray Ack(1, 0x06);

using Verdict = ReplyExpectation::Verdict;

} // namespace

// Makes Verdict known to Qt's meta-type system, through which a table column stores its values.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Verdict)

class tst_ReplyExpectation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by the _data suffix and runs the test once for each row,
    // so both names have to change together.
    void judge_data();
    void judge();
    void replyWireTime_data();
    void replyWireTime();
};

void tst_ReplyExpectation::judge_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Verdict>("verdict");

    // Characters 2-3 of a command name the PXU asked, here 0A. A framed reply has to begin with
    // the same address.
    const QByteArray status = "FE0A737803";
    const QByteArray settings = "FE0A737804";
    const QByteArray name = "FE0A737202";
    const QByteArray firmware = "FE0A737201";
    const QByteArray endOfWrite = "FE0A737806";
    const QByteArray mute = "FE0A73631601";

    // What the device contract guarantees decides: the address, the length
    // of the reply kind and hex digits where a field is read. Header and
    // spare characters are the PXU's own; codes outside the tables are values.
    QTest::newRow("status") << status << Status().text() << Verdict::Fits;
    QTest::newRow("status from another PXU") << status << Status().text("0B") << Verdict::WrongAddress;
    QTest::newRow("status: lone ACK") << status << Ack << Verdict::WrongKind;
    QTest::newRow("status: settings reply") << status << settingsText() << Verdict::WrongKind;
    // A status has 50 characters, so losing one is enough to make it another kind.
    QTest::newRow("status: one character short") << status << Status().text().left(49) << Verdict::WrongKind;
    // The address is in lower case too, so 0a has to match the 0A of the command.
    QTest::newRow("status: lower-case digits") << status << Status().text("0a").toLower() << Verdict::Fits;
    QByteArray header = Status().text();
    // Overwrites characters 2-7, the 780301 after the address. As these may hold anything, they
    // cannot be what tells a status from other replies.
    header.replace(2, 6, "zz-9 q");
    QTest::newRow("status: header of the PXU's own") << status << header << Verdict::Fits;
    QByteArray notHex = Status().text();
    // Character 27 is the second digit of primaryVoltage. Address and length still fit, so the
    // verdict comes from the field alone.
    notHex[27] = 'G';
    QTest::newRow("status: a field that is not hex") << status << notHex << Verdict::Implausible;
    struct Odd
    {
        const char *tag;
        // A pointer to member picks the field that a row changes, so one loop serves them all.
        int Status::*field;
        int value;
    };
    const Odd odd[] = {{"state 11", &Status::state, 11},
                       {"loop open 5", &Status::loopOpen, 5},
                       {"leakage digit 4", &Status::leakageDigit, 4},
                       {"earth leakage 16", &Status::earthLeakage, 16},
                       {"port short 3", &Status::primaryShort, 3},
                       {"amplifier 7", &Status::amplifier, 7},
                       {"second reading 0 V", &Status::primaryAux, 0},
                       {"voltage 60 V", &Status::secondaryVoltage, 60000},
                       {"current -84.1 mA", &Status::primaryCurrent, -8410}};
    for (const Odd &o : odd) {
        // A fresh Status for each row leaves the other fields at their defaults. Large and
        // negative values still fill four digits: 60000 goes out as 60EA and -8410 as 26DF.
        Status v;
        v.*(o.field) = o.value;
        QTest::newRow(qPrintable(QStringLiteral("status: ") + o.tag)) << status << v.text() << Verdict::Fits;
    }

    QTest::newRow("settings") << settings << settingsText() << Verdict::Fits;
    QTest::newRow("settings: empty name") << settings << settingsText("") << Verdict::Fits;
    QTest::newRow("settings: status reply") << settings << Status().text() << Verdict::WrongKind;
    QTest::newRow("settings: mute 2") << settings << settingsText("Hall", 2) << Verdict::Fits;
    QTest::newRow("settings: control character in the name") << settings << settingsText("Ha\x07l") << Verdict::Fits;
    // C3 A4 would also read as one UTF-8 letter, but the lone E9 at the end would not, so the name
    // need not be valid UTF-8 to fit.
    QTest::newRow("settings: Latin-1 bytes in the name")
        << settings << settingsText("H\xc3\xa4ll\xe9") << Verdict::Fits;
    QByteArray tail = settingsText();
    tail.replace(50, 2, "xy");
    QTest::newRow("settings: characters 50-51 of the PXU's own") << settings << tail << Verdict::Fits;

    QTest::newRow("name") << name << textReply(2, "Hall North") << Verdict::Fits;
    QByteArray textHeader = textReply(2, "Hall");
    // Replaces the 72, the number and the byte count. As efgh is not a hex number, the count
    // cannot be held against the text that follows.
    textHeader.replace(2, 8, "abcdefgh");
    QTest::newRow("name: header of the PXU's own") << name << textHeader << Verdict::Fits;
    QTest::newRow("name: control character") << name << textReply(2, "Ha\x07l") << Verdict::Fits;
    QTest::newRow("name: only a header") << name << textReply(2, "") << Verdict::Fits;
    QTest::newRow("name: a late status reply") << name << Status().text() << Verdict::Implausible;
    // Nine characters, one fewer than the header needs.
    QTest::newRow("name: shorter than a header") << name << textReply(2, "").left(9) << Verdict::WrongKind;
    QTest::newRow("name from another PXU") << name << textReply(2, "Hall").replace(0, 2, "0B") << Verdict::WrongAddress;
    QTest::newRow("firmware") << firmware << textReply(1, "PXU-FW 3.12.4") << Verdict::Fits;

    QTest::newRow("end of write") << endOfWrite << QByteArray("0A064500") << Verdict::Fits;
    QTest::newRow("end of write refused") << endOfWrite << QByteArray("0A064503") << Verdict::Fits;
    // Ten characters where the rows above have eight: an end of write may have either length.
    QTest::newRow("end of write: lower case") << endOfWrite << QByteArray("0a06435801") << Verdict::Fits;
    // The code is in the last two characters. 00, 01 and 03 fit in the rows above, 04 does not.
    QTest::newRow("end of write: code 4") << endOfWrite << QByteArray("0A064504") << Verdict::Implausible;
    QTest::newRow("end of write: lone ACK") << endOfWrite << Ack << Verdict::WrongKind;
    QTest::newRow("end of write: settings reply") << endOfWrite << settingsText() << Verdict::WrongKind;

    QTest::newRow("change: ACK") << mute << Ack << Verdict::Fits;
    // An odd length of nine still fits: for a change, the address decides whether a framed answer
    // counts.
    QTest::newRow("change: framed answer of the PXU") << mute << QByteArray("0A7363160") << Verdict::Fits;
    QTest::newRow("change: another PXU's end of write") << mute << QByteArray("0B064500") << Verdict::WrongAddress;
    QTest::newRow("action: ACK") << QByteArray("FE0A7378000001") << Ack << Verdict::Fits;
    QTest::newRow("probe: ACK") << QByteArray("FE0A70") << Ack << Verdict::Fits;
    QTest::newRow("probe: framed reply of the address") << QByteArray("FE0A70") << Status().text() << Verdict::Fits;
    QTest::newRow("probe: lower-case address") << QByteArray("FE0A70") << QByteArray("0a70") << Verdict::Fits;
    QTest::newRow("probe: framed reply of another address")
        << QByteArray("FE0B70") << Status().text() << Verdict::WrongAddress;
    // No reply is expected to a broadcast, so even an ACK, which fits the same action sent to one
    // PXU, is refused.
    QTest::newRow("broadcast: ACK") << QByteArray("FEFF7378000001") << Ack << Verdict::WrongKind;
    QTest::newRow("settings: one character long") << settings << settingsText() + "0" << Verdict::WrongKind;
    // A firmware request waits for a text: a framed reply of another kind is no answer.
    QTest::newRow("firmware: a late status reply") << firmware << Status().text() << Verdict::Implausible;
    // Another PXU's frame is another PXU's, whatever its length.
    QTest::newRow("status: settings reply of another PXU")
        << status << settingsText().replace(0, 2, "0B") << Verdict::WrongAddress;
    QTest::newRow("status asked in lower case") << QByteArray("FE0a737803") << Status().text() << Verdict::Fits;
}

void tst_ReplyExpectation::judge()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    QFETCH(Verdict, verdict);
    const ReplyExpectation expectation = ReplyExpectation::forCommand(command);
    QCOMPARE(expectation.judge(reply), verdict);
    // fits() has to agree with judge() on every row, refusals included.
    QCOMPARE(expectation.fits(reply), verdict == Verdict::Fits);
}

void tst_ReplyExpectation::replyWireTime_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("milliseconds");
    // 10 bits a byte at 9600 baud, frame bytes included, rounded up.
    QTest::newRow("ACK") << QByteArray("FE0A73631601") << 2;
    // 50 characters and 4 frame bytes make 54 bytes: 540 bits at 9.6 bits a millisecond take 56.25
    // ms, rounded up to 57.
    QTest::newRow("status") << QByteArray("FE0A737803") << 57;
    // 56 characters and 4 frame bytes make 60 bytes, which take 62.5 ms.
    QTest::newRow("settings") << QByteArray("FE0A737804") << 63;
    // Allows for the longer form of ten characters: 14 bytes take 14.6 ms, while the
    // eight-character form would need only 13 after rounding.
    QTest::newRow("end of write") << QByteArray("FE0A737806") << 15;
    QTest::newRow("broadcast") << QByteArray("FEFF7378000001") << 0;
}

void tst_ReplyExpectation::replyWireTime()
{
    QFETCH(QByteArray, command);
    QFETCH(int, milliseconds);
    // The expectation gives the length of the awaited reply in bytes, and wireMilliseconds() turns
    // it into time.
    QCOMPARE(ReplyExpectation::wireMilliseconds(ReplyExpectation::forCommand(command).replyWireBytes()), milliseconds);
}

// The tests only compare values and need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(tst_ReplyExpectation)
#include "tst_ReplyExpectation.moc"
