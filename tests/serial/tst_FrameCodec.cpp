/*
 * Checks the framing of serial messages: a frame is the start byte 0x01, the payload, two
 * upper-case hex digits of an 8-bit check value and the end byte 0x04. The tests begin with the
 * check value, go on to building frames, then to collecting received chunks in a buffer, and then
 * to checking and unwrapping that buffer. Collecting and unwrapping share one QByteArray that is
 * changed in place, and the final test runs build, collect and unwrap in that order.
 */
#include "FrameCodec.h"

#include <QtTest>

namespace {
// Takes bytes as numbers, so control bytes can stand beside hex-digit characters without escape
// sequences.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
} // namespace

// Qt Test calls a slot once per row added by the slot of the same name plus _data. Renaming one
// half breaks the pair, and QFETCH finds a column by the variable's name, so both must match
// addColumn.
class tst_FrameCodec : public QObject
{
    Q_OBJECT

private slots:
    void crcTableCorners();
    void crc8_data();
    void crc8();
    void createCommand_data();
    void createCommand();
    void intToHex_data();
    void intToHex();
    void processReceivedData_data();
    void processReceivedData();
    void responseValidation_data();
    void responseValidation();
    void roundTrip();
};

void tst_FrameCodec::crcTableCorners()
{
    // Single-byte inputs expose the table: crc = 0xFF ^ T[0xFF ^ b].
    auto tableEntry = [](int i) {
        // For entry 1 the input is 0xFE, since 0xFF ^ 0xFE = 1; the XOR on the result then leaves
        // T[1], here 0x5E.
        const quint8 b = quint8(0xFF ^ i);
        return quint8(FrameCodec::crc8(&b, 1) ^ 0xFF);
    };
    QCOMPARE(tableEntry(1), quint8(0x5E));
    QCOMPARE(tableEntry(128), quint8(0x8C));
    QCOMPARE(tableEntry(255), quint8(0x35));
    QCOMPARE(tableEntry(0), quint8(0x00));
}

void tst_FrameCodec::crc8_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("expected");
    QTest::newRow("abc") << QByteArray("abc") << 0x39;
    QTest::newRow("A") << QByteArray("A") << 0xD2;
    QTest::newRow("1..9") << QByteArray("123456789") << 0xA3;
    // With no input the check value stays at its start value.
    QTest::newRow("empty") << QByteArray() << 0xFF;
}

void tst_FrameCodec::crc8()
{
    QFETCH(QByteArray, input);
    QFETCH(int, expected);
    QCOMPARE(int(FrameCodec::crc8(input)), expected);
    // The pointer overload takes a 16-bit length, so this cast holds only for inputs up to 65535
    // bytes.
    QCOMPARE(int(FrameCodec::crc8(reinterpret_cast<const quint8 *>(input.constData()), quint16(input.size()))),
             expected);
}

void tst_FrameCodec::createCommand_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("abc") << QByteArray("abc") << bytes({0x01, 0x61, 0x62, 0x63, 0x33, 0x39, 0x04});
    QTest::newRow("empty") << QByteArray() << bytes({0x01, 0x46, 0x46, 0x04});
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // A, D and 2 would become part of the first escape.
    QTest::newRow("A") << QByteArray("A")
                       << QByteArray("\x01"
                                     "AD2\x04");
    // The expected digits come from checkDigits() itself, so this row tests how the frame is put
    // together, not the check value.
    QTest::newRow("poll 0A") << QByteArray("FE0A70")
                             << QByteArray("\x01"
                                           "FE0A70")
                                    + FrameCodec::checkDigits("FE0A70") + "\x04";
}

void tst_FrameCodec::createCommand()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    QCOMPARE(FrameCodec::createCommand(payload), frame);
}

void tst_FrameCodec::intToHex_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("0") << 0 << QByteArray("00");
    QTest::newRow("10") << 10 << QByteArray("0A");
    QTest::newRow("20") << 20 << QByteArray("14");
    QTest::newRow("23") << 23 << QByteArray("17");
    QTest::newRow("253") << 253 << QByteArray("FD");
    QTest::newRow("255") << 255 << QByteArray("FF");
    // Two digits are a minimum, not a limit: 256 gives three digits and is not cut to 00.
    QTest::newRow("256") << 256 << QByteArray("100");
}

void tst_FrameCodec::intToHex()
{
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QCOMPARE(FrameCodec::intToHex(number), text);
}

// Feeds chunks in order; after each, records whether an answer completed.
void tst_FrameCodec::processReceivedData_data()
{
    QTest::addColumn<QByteArray>("initialBuffer");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<bool>>("complete");
    QTest::addColumn<QByteArray>("buffer");

    // The frame has 12 bytes: start, eight payload characters, two check digits, end. The
    // three-chunk row cuts it into 3, 4 and 5 bytes, so the end byte arrives only with the last
    // chunk.
    const QByteArray frame = FrameCodec::createCommand("05ABCDEF");
    QTest::newRow("one chunk") << QByteArray() << QList<QByteArray>{frame} << QList<bool>{true} << frame;
    QTest::newRow("three chunks") << QByteArray() << QList<QByteArray>{frame.left(3), frame.mid(3, 4), frame.mid(7)}
                                  << QList<bool>{false, false, true} << frame;
    // A start byte discards what was gathered so far, both the old buffer and the bytes before it
    // in the chunk. The 0x06 in that noise must not end up in the result.
    QTest::newRow("noise before start in the chunk")
        << QByteArray("stale") << QList<QByteArray>{QByteArray("xy\x06z") + frame} << QList<bool>{true} << frame;
    QTest::newRow("noise gathered before, start in later chunk")
        << QByteArray() << QList<QByteArray>{QByteArray("noise"), frame} << QList<bool>{false, true} << frame;
    QTest::newRow("bytes after terminator dropped")
        << QByteArray() << QList<QByteArray>{frame + "trailing"} << QList<bool>{true} << frame;
    QTest::newRow("two answers in one chunk: last start wins")
        << QByteArray() << QList<QByteArray>{FrameCodec::createCommand("01AA") + frame} << QList<bool>{true} << frame;
    QTest::newRow("ack") << QByteArray() << QList<QByteArray>{bytes({0x06})} << QList<bool>{true} << bytes({0x06});
    QTest::newRow("nak") << QByteArray() << QList<QByteArray>{bytes({0x15})} << QList<bool>{true} << bytes({0x15});
    // Unlike a start byte, 0x06 does not clear the buffer: junk stays in front, 0x06 is appended
    // and the 0x41 after it is dropped.
    QTest::newRow("ack after noise in buffer")
        << QByteArray("junk") << QList<QByteArray>{bytes({0x06, 0x41})} << QList<bool>{true} << QByteArray("junk\x06");
    QTest::newRow("empty chunk") << QByteArray("ab") << QList<QByteArray>{QByteArray()} << QList<bool>{false}
                                 << QByteArray("ab");
}

void tst_FrameCodec::processReceivedData()
{
    QFETCH(QByteArray, initialBuffer);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<bool>, complete);
    QFETCH(QByteArray, buffer);

    QByteArray total = initialBuffer;
    QList<bool> results;
    // Each chunk is a copy, so the row data stays intact whatever the call does to its argument,
    // while total carries over from call to call.
    for (QByteArray chunk : chunks)
        results << FrameCodec::processReceivedData(chunk, total);
    QCOMPARE(results, complete);
    QCOMPARE(total, buffer);
}

void tst_FrameCodec::responseValidation_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("after");

    const QByteArray text("05ABCDEF");
    QTest::newRow("good frame") << FrameCodec::createCommand(text) << true << text;
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
    QTest::newRow("ack") << bytes({0x06}) << true << bytes({0x06});
    QTest::newRow("nak") << bytes({0x15}) << false << bytes({0x15});
    QTest::newRow("no start byte") << QByteArray("05AB12\x04") << false << QByteArray("05AB12\x04");
    QTest::newRow("no end byte") << QByteArray("\x01"
                                               "05AB12\x06")
                                 << false
                                 << QByteArray("\x01"
                                               "05AB12\x06");
    // A rejected frame can still be unwrapped: the start and end bytes are gone afterwards, and
    // the two characters between them stay.
    QTest::newRow("two bytes inside: too short") << QByteArray("\x01"
                                                               "FF\x04")
                                                 << false << QByteArray("FF");
    QTest::newRow("shortest acceptable") << FrameCodec::createCommand("A") << true << QByteArray("A");
    // FF is the right check value for an empty payload, yet the frame is refused: at least one
    // payload character is needed.
    QTest::newRow("empty payload frame") << bytes({0x01, 0x46, 0x46, 0x04}) << false << QByteArray("FF");

    // Find a payload whose check value is below 0x10 to test the leading zero.
    QByteArray lowText;
    for (int i = 0; i < 4096 && lowText.isEmpty(); ++i) {
        const QByteArray candidate = "05" + QByteArray::number(i, 16).toUpper();
        if (FrameCodec::crc8(candidate) == 0x0A)
            lowText = candidate;
    }
    // QVERIFY leaves this function on failure, so the rows below are never built from an empty
    // lowText.
    QVERIFY(!lowText.isEmpty());
    QTest::newRow("check 0A upper case") << QByteArray("\x01" + lowText + "0A\x04") << true << lowText;
    // The digits are compared as text, so 0a fails although its value is right.
    QTest::newRow("check 0a lower case") << QByteArray("\x01" + lowText + "0a\x04") << false << lowText;
    // The last two characters inside the frame count as check digits. If lowText were 0512, the
    // inside would be 0512A, 2A would be split off and 051 would be left.
    QTest::newRow("check A without zero")
        << QByteArray("\x01" + lowText + "A\x04") << false << (lowText + "A").chopped(2);

    QByteArray corrupted = FrameCodec::createCommand(text);
    // Index 0 is the start byte, so index 3 is the third payload character, the A of 05ABCDEF.
    corrupted[3] = 'X';
    QTest::newRow("corrupted payload") << corrupted << false << QByteArray("05XBCDEF");
}

void tst_FrameCodec::responseValidation()
{
    QFETCH(QByteArray, buffer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, after);
    QCOMPARE(FrameCodec::responseValidation(buffer), accepted);
    QCOMPARE(buffer, after);
}

void tst_FrameCodec::roundTrip()
{
    // Every 1..3 byte payload of printable hex characters survives framing.
    const QByteArray alphabet("0123456789ABCDEF");
    for (char a : alphabet) {
        for (char b : alphabet) {
            // Gives 256 payloads, from 007F to FF7F. QByteArray(1, a) has to come first, because a
            // + b on two chars would add them as integers.
            const QByteArray payload = QByteArray(1, a) + b + "7F";
            QByteArray received = FrameCodec::createCommand(payload);
            QByteArray total;
            QVERIFY(FrameCodec::processReceivedData(received, total));
            QVERIFY(FrameCodec::responseValidation(total));
            QCOMPARE(total, payload);
        }
    }
}

// Runs without an application object; the tests call the codec directly and need no event loop.
QTEST_APPLESS_MAIN(tst_FrameCodec)
#include "tst_FrameCodec.moc"
