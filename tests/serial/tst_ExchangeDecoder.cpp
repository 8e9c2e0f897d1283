/*
 * Checks what ExchangeDecoder says about bytes on the PXU bus: first for frames built in memory,
 * then for the answers of one simulated device, for answers over a pseudo-terminal and for the
 * records of a running engine. Each result is a FrameMeaning with kind, address and summary, and
 * two separate flags: checkOk speaks for the check digits, recognised for a frame that makes sense
 * as a whole. The tables in the _data slots hold one frame for each row. The last tests cover the
 * translated texts and the conversions between bytes and text.
 */
#include "ChangeCommand.h"
#include "EngineHarness.h"
#include "ExchangeDecoder.h"
#include "ExchangeRecord.h"
#include "ExchangeRecordQueue.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "PollCommand.h"
#include "PxuProtocol.h"
#include "PxuSettingsWrite.h"
#include "RequestCommand.h"
#include "SerialTestClient.h"
#include "SimDevice.h"
#include "SimDeviceSnapshot.h"
#include "SimFrameCodec.h"
#include "SimReplyEncoder.h"
#include "SimulatorFixture.h"

#include "ContextTranslator.h"
#include <QElapsedTimer>
#include <QTranslator>

#include <QtTest>

#include <memory>

// The decoder reads the bytes the application really sends (its own command
// classes and codec) and the bytes the simulator really answers (its own
// encoder and framing), so both sides of the wire are checked against it.
namespace {

// The command gives its bare text and the codec puts the start byte in front and the two check
// digits and the end byte behind. A probe of 0A becomes 10 bytes: the start byte, FE0A70, two
// digits and the end byte.
QByteArray requestFrame(const ISerialCommand &command)
{
    return FrameCodec::createCommand(command.getCommand());
}

// A healthy PXU at 05 with readings that show the formatting: 23528 mV,
// 12.34 mA, a negative current on the secondary port.
SimDeviceSnapshot healthyPxu()
{
    // The expected summaries follow from these numbers. 23528 mV reads as 23.5 V and 23049 as 23.0
    // V; currents count hundredths of a milliamp, so 1234 reads as 12.3 mA and -250 as -2.5 mA.
    // Flags 0x13 are the bits 01, 02 and 10: fault output, earth leakage and amplifier detection.
    // Changing a value here changes the expected texts of several tables.
    SimDeviceSnapshot d;
    d.exists = true;
    d.address = QStringLiteral("05");
    d.state = 10;
    d.primaryVoltage = 23528;
    d.primaryVoltageAux = 23500;
    d.secondaryVoltage = 23049;
    d.secondaryVoltageAux = 23049;
    d.primaryCurrent = 1234;
    d.secondaryCurrent = -250;
    d.settings.name = "Hall 3";
    d.settings.flags = 0x13;
    d.settings.mute = true;
    d.settings.openDetectionDelay = 10;
    d.settings.obxCount = 12;
    return d;
}

// Encodes the status as the simulator does and frames it. The 7 is a counter in the header and
// doesn't show in the summary.
QByteArray statusFrame(const SimDeviceSnapshot &d = healthyPxu())
{
    return SimFrameCodec::frame(SimReplyEncoder::statusReply(d, 7));
}

// Every byte that comes back for one request, noise included, the way the
// monitor records it: until an answer's last byte, or the time-out.
QByteArray answerOnTheWire(SerialTestClient &client, const QByteArray &frame, int timeoutMs = 2000)
{
    // Drops what is still waiting from the exchange before, so that a late byte isn't taken for
    // part of this answer.
    client.port().readAll();
    if (!client.writeRaw(frame))
        return QByteArray();
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    // Collects in steps of at most 50 ms and looks at the last byte received so far after each
    // step. An end byte, ACK or NAK in that place ends the wait. When the time runs out, the bytes
    // gathered until then are returned, which may be none.
    while (clock.elapsed() < timeoutMs) {
        if (client.port().waitForReadyRead(50))
            bytes += client.port().readAll();
        const char last = bytes.isEmpty() ? 0 : bytes.back();
        if (last == FrameCodec::EOT || last == FrameCodec::ACK || last == FrameCodec::NAK)
            break;
    }
    return bytes;
}

// Puts other check digits into a finished frame and leaves the rest alone. They are the two
// characters ahead of the end byte: positions 7 and 8 in a probe of 10 bytes. The frame is taken
// by value, so the caller's stays as it was.
QByteArray withCheckDigits(QByteArray frame, const QByteArray &digits)
{
    frame.replace(frame.size() - 3, 2, digits);
    return frame;
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// for every row. The other slots are single runs with their own simulator, engine or list of
// frames.
class tst_ExchangeDecoder : public QObject
{
    Q_OBJECT

private slots:
    void cleanFrames_data();
    void cleanFrames();
    void damaged_data();
    void damaged();
    void simulatedDeviceAnswers_data();
    void simulatedDeviceAnswers();
    void everyCutAndDamagedByteIsNamed();
    void answersOnTheWire();
    void noisyWireIsNamed();
    void engineRecordsDecode();
    void replyReadByTheRequestItAnswers_data();
    void replyReadByTheRequestItAnswers();
    void textsComeFromTheirContexts();
    void bytesFromHex_data();
    void bytesFromHex();
    void hexAndPrintableText_data();
    void hexAndPrintableText();
};

// A PXU writes its own header characters: the reply's kind then comes from
// the request it answers, as the engine takes it.
void tst_ExchangeDecoder::replyReadByTheRequestItAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("kind");
    QByteArray status = SimReplyEncoder::statusReply(healthyPxu(), 0);
    // Leaves the address in the first two characters and writes six others over the header behind
    // it. The length stays at 50, which is what identifies the reply when no request is given.
    status.replace(2, 6, "ST~01 ");
    QTest::newRow("status with its own header")
        << SimFrameCodec::frame(status) << requestFrame(ExecuteCommand("05", 3)) << "Status reply";
    // The check digits are made after the text was turned to lower case, so they fit it.
    // Lower-case digits inside a reply are readable values; only the check digits themselves have
    // to be upper case.
    QTest::newRow("lower case status") << SimFrameCodec::frame(SimReplyEncoder::statusReply(healthyPxu(), 0).toLower())
                                       << requestFrame(ExecuteCommand("05", 3)) << "Status reply";
    // Without the request (a pasted frame, a reply that is not the answer):
    // the length of its kind tells, whatever the header characters.
    QTest::newRow("status with its own header, no request")
        << SimFrameCodec::frame(status) << QByteArray() << "Status reply";
    QByteArray settings = SimReplyEncoder::settingsReply(healthyPxu(), 0);
    settings.replace(2, 6, "SE~01 ");
    QTest::newRow("settings with its own header, no request")
        << SimFrameCodec::frame(settings) << QByteArray() << "Settings reply";
    QByteArray name = SimReplyEncoder::textReply(0x05, 2, "Hall");
    // The header of a text reply has eight characters behind the address, two more than the header
    // of a status or settings reply.
    name.replace(2, 8, "NAME~~~~");
    QTest::newRow("text with its own header, no request") << SimFrameCodec::frame(name) << QByteArray() << "Text reply";
}

void tst_ExchangeDecoder::replyReadByTheRequestItAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, request);
    QFETCH(QString, kind);
    // The request goes in as the second argument and settles the kind of the reply. With an empty
    // one the decoder has to work from the reply alone.
    const FrameMeaning meaning = ExchangeDecoder::describe(reply, request);
    QCOMPARE(meaning.kind, kind);
    QVERIFY2(meaning.recognised, qPrintable(meaning.summary));
    QCOMPARE(meaning.address, QString("05"));
}

// One table: a request and a reply read back alike, from their own bytes.
void tst_ExchangeDecoder::cleanFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("summary");

    using namespace PxuCommandNumber;
    // The summary is empty where kind and address already say everything. Rows with values in them
    // have a text there.
    QTest::newRow("probe") << requestFrame(PollCommand("0A")) << "Probe"
                           << "0A"
                           << "";
    QTest::newRow("status request") << requestFrame(ExecuteCommand("05", 3)) << "Status request"
                                    << "05"
                                    << "";
    QTest::newRow("name request") << requestFrame(RequestCommand("05", 2)) << "Name request"
                                  << "05"
                                  << "";
    QTest::newRow("firmware request") << requestFrame(RequestCommand("7F", FirmwareId)) << "Firmware request"
                                      << "7F"
                                      << "";
    QTest::newRow("settings request") << requestFrame(ExecuteCommand("FD", ReadSettings)) << "Settings request"
                                      << "FD"
                                      << "";
    QTest::newRow("name change") << requestFrame(ChangeCommand("05", WriteName, PxuSettingsWrite::nameData("Hall 3")))
                                 << "Name change"
                                 << "05"
                                 << "\"Hall 3\"";
    // A name change without data is a valid request: it stores a blank name, shown as a pair of
    // quotes with nothing between them.
    QTest::newRow("name change, blank") << requestFrame(ChangeCommand("05", WriteName)) << "Name change"
                                        << "05"
                                        << "\"\"";
    // Two-byte values travel with the low byte first: 300 is 012C in hex and goes out as 2C01.
    // Reading it without the swap would give 11265.
    QTest::newRow("OBX count change") << requestFrame(
        ChangeCommand("05", WriteObxCount, PxuSettingsWrite::swappedHex16(300)))
                                      << "OBX count change"
                                      << "05"
                                      << "OBX count 300";
    QTest::newRow("flags change") << requestFrame(ChangeCommand("05", WriteFlags, PxuSettingsWrite::flagsData(0x13)))
                                  << "Flags change"
                                  << "05"
                                  << "flags 13 (fault output, earth leakage, amplifier detection)";
    // The flags 08 alone and the flags 00 cover what the row before leaves out: a single name in
    // the brackets, and the word none where there is no name to list.
    QTest::newRow("flags change, service mode start")
        << requestFrame(ChangeCommand("05", WriteFlags, PxuSettingsWrite::flagsData(0x08))) << "Flags change"
        << "05"
        << "flags 08 (service mode start)";
    QTest::newRow("flags change, none") << requestFrame(ChangeCommand("05", WriteFlags, PxuSettingsWrite::flagsData(0)))
                                        << "Flags change"
                                        << "05"
                                        << "flags 00 (none)";
    QTest::newRow("mute on") << requestFrame(ChangeCommand("05", WriteMute, "01")) << "Mute change"
                             << "05"
                             << "mute on";
    // Address FF speaks to all PXUs at once. The summary says so first and then gives the value,
    // with a semicolon between them; a request without a value, as in the OBX reset below, shows
    // the address part alone.
    QTest::newRow("mute off, every PXU") << requestFrame(ChangeCommand("FF", WriteMute, "00")) << "Mute change"
                                         << "FF"
                                         << "every PXU; mute off";
    QTest::newRow("delay") << requestFrame(
        ChangeCommand("05", WriteOpenDetectionDelay, PxuSettingsWrite::swappedHex16(10)))
                           << "Open detection delay change"
                           << "05"
                           << "open detection delay 10";
    // A delay of 0 means that the detection delay is off, and it is shown as that word and not as
    // a number.
    QTest::newRow("delay off") << requestFrame(
        ChangeCommand("05", WriteOpenDetectionDelay, PxuSettingsWrite::swappedHex16(0)))
                               << "Open detection delay change"
                               << "05"
                               << "open detection delay off";
    QTest::newRow("OBX reset, every PXU") << requestFrame(ExecuteCommand("FF", Action, "00")) << "OBX reset"
                                          << "FF"
                                          << "every PXU";
    // The resets and the service mode share one command number. The two digits of data choose
    // between them, 00 to 03, and so decide the kind.
    QTest::newRow("PXU reset") << requestFrame(ExecuteCommand("05", Action, "01")) << "PXU reset"
                               << "05"
                               << "";
    QTest::newRow("factory reset") << requestFrame(ExecuteCommand("05", Action, "02")) << "Factory reset"
                                   << "05"
                                   << "";
    QTest::newRow("service mode") << requestFrame(ExecuteCommand("05", Action, "03")) << "Service mode"
                                  << "05"
                                  << "";
    QTest::newRow("end of write") << requestFrame(ExecuteCommand("05", EndOfWrite)) << "End of write"
                                  << "05"
                                  << "";

    QTest::newRow("status reply") << statusFrame() << "Status reply"
                                  << "05"
                                  << "Quiescent, loop Ok, earth Ok, amplifier Ok, primary 23.5 V 12.3 mA, "
                                     "secondary 23.0 V -2.5 mA";
    // Starts from the healthy PXU and gives nearly every part a fault. The code 2 reads as a fault
    // held in memory, 1 as one that is there now. A port with a short shows the short in place of
    // its volts and milliamps, although the snapshot still carries the readings.
    SimDeviceSnapshot faulty = healthyPxu();
    faulty.address = QStringLiteral("C8");
    faulty.state = 30;
    faulty.loopOpen = 2;
    faulty.loopDcLeakage = 1;
    faulty.earthLeakage = 1;
    faulty.earthOpen = 3;
    faulty.amplifier = 254;
    faulty.primaryShort = 1;
    faulty.secondaryShort = 2;
    QTest::newRow("status, faults and shorts")
        << statusFrame(faulty) << "Status reply"
        << "C8"
        << "Service mode, loop Open(memory) + DC Leakage, earth Leakage, amplifier Not Supported, "
           "primary Short, secondary Short(memory)";
    QTest::newRow("settings reply") << SimFrameCodec::frame(SimReplyEncoder::settingsReply(healthyPxu(), 3))
                                    << "Settings reply"
                                    << "05"
                                    << "name \"Hall 3\", mute on, OBX count 12, flags 13 (fault output, earth leakage, "
                                       "amplifier detection), open detection delay 10";
    // A snapshot with little set: the blank name, the mute and the OBX count of 0 come from the
    // defaults. Flags 1F set all five bits, so this row fixes the name and the order of each of
    // them.
    SimDeviceSnapshot factory;
    factory.address = QStringLiteral("00");
    factory.settings.openDetectionDelay = 0;
    factory.settings.flags = 0x1F;
    QTest::newRow("settings, blank name, delay off")
        << SimFrameCodec::frame(SimReplyEncoder::settingsReply(factory, 0)) << "Settings reply"
        << "00"
        << "name \"\", mute off, OBX count 0, flags 1F (fault output, earth leakage, earth open, "
           "service mode start, amplifier detection), open detection delay off";
    // The number behind the address says which text it is: 2 is the name and 1 the firmware. Both
    // replies have the same layout, and this number alone tells them apart.
    QTest::newRow("name reply") << SimFrameCodec::frame(SimReplyEncoder::textReply(0x05, 2, "Hall 3")) << "Name reply"
                                << "05"
                                << "\"Hall 3\"";
    QTest::newRow("name, blank") << SimFrameCodec::frame(SimReplyEncoder::textReply(0x05, 2, "")) << "Name reply"
                                 << "05"
                                 << "\"\"";
    QTest::newRow("firmware reply") << SimFrameCodec::frame(SimReplyEncoder::textReply(0xFD, 1, "PXU-FW 3.12.4"))
                                    << "Firmware reply"
                                    << "FD"
                                    << "\"PXU-FW 3.12.4\"";
    // Code 0 means stored. The other codes in range, 1 and 2 in these rows, are refusals, and the
    // summary keeps the number.
    QTest::newRow("write stored") << SimFrameCodec::frame(SimReplyEncoder::commandReply(0x05, 0)) << "Write result"
                                  << "05"
                                  << "code 0: stored";
    QTest::newRow("write refused") << SimFrameCodec::frame(SimReplyEncoder::commandReply(0x05, 2)) << "Write result"
                                   << "05"
                                   << "code 2: refused";
    // The longer acknowledgement form: "C" before a two-digit code.
    QTest::newRow("write result, C form")
        << SimFrameCodec::frame("0506" + SimReplyEncoder::hex8('X') + SimReplyEncoder::hex8('C') + "01")
        << "Write result"
        << "05"
        << "code 1: refused";
    // ACK and NAK are single bytes with no frame around them. They carry no address, and as there
    // are no check digits to be wrong, checkOk is true for them.
    QTest::newRow("ACK") << QByteArray(1, FrameCodec::ACK) << "ACK"
                         << ""
                         << "accepted";
    QTest::newRow("NAK") << QByteArray(1, FrameCodec::NAK) << "NAK"
                         << ""
                         << "refused";
}

// No request is passed, so every frame has to be understood from its own bytes. All rows must be
// recognised with good check digits; frames that fail in either belong in the table of damaged
// ones.
void tst_ExchangeDecoder::cleanFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, kind);
    QFETCH(QString, address);
    QFETCH(QString, summary);

    const FrameMeaning meaning = ExchangeDecoder::describe(frame);
    QCOMPARE(meaning.kind, kind);
    QCOMPARE(meaning.address, address);
    QCOMPARE(meaning.summary, summary);
    QVERIFY(meaning.recognised);
    QVERIFY(meaning.checkOk);
}

// Each row gives both flags, as they can differ. Wrong digits around readable values are
// recognised with a bad check; a frame with right digits and senseless content is the reverse. The
// summary names the trouble first and then whatever could still be read.
void tst_ExchangeDecoder::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<bool>("checkOk");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("summary");

    const QByteArray status = statusFrame();
    const QString statusValues = "Quiescent, loop Ok, earth Ok, amplifier Ok, primary 23.5 V 12.3 mA, "
                                 "secondary 23.0 V -2.5 mA";
    const QByteArray goodDigits = status.mid(status.size() - 3, 2);
    // Takes 3F, or 40 should 3F happen to be the right pair, so the digits written are wrong
    // whatever the status adds up to.
    const QByteArray badDigits = goodDigits == "3F" ? "40" : "3F";
    QTest::newRow("bad check, values still read")
        << withCheckDigits(status, badDigits) << true << false << "Status reply"
        << "05"
        << QString("check digits %1, expected %2; %3")
               .arg(QString(badDigits), QString(goodDigits), QString(statusValues));
    // The engine compares the digits as text: lower case is a bad check.
    const QByteArray probe = requestFrame(PollCommand("0A"));
    const QByteArray probeDigits = probe.mid(probe.size() - 3, 2);
    // Digits without a letter look the same in lower case and would be no error, so the row exists
    // only when there is a letter in them.
    if (probeDigits.toLower() != probeDigits) {
        QTest::newRow("bad check, lower-case digits")
            << withCheckDigits(probe, probeDigits.toLower()) << true << false << "Probe"
            << "0A"
            << QString("check digits %1, expected %2").arg(QString(probeDigits.toLower()), QString(probeDigits));
    }
    // Only the end byte is gone. The digits in front of it are complete and right, so the check
    // holds, but a frame without its end is not recognised.
    QTest::newRow("no end byte, check digits whole")
        << status.left(status.size() - 1) << false << true << "Status reply"
        << "05"
        << "no end byte; " + QString(statusValues);
    // 31 bytes are the start byte and 30 characters of the reply, which is the number the summary
    // gives. The header is still there, so kind and address can be named.
    QTest::newRow("cut in the middle") << status.left(31) << false << false << "Status reply"
                                       << "05"
                                       << "no end byte; 30 characters, expected 50";
    QTest::newRow("start byte alone") << QByteArray(1, FrameCodec::SOH) << false << false << "Unknown"
                                      << ""
                                      << "no end byte";
    // The literal is in two parts because a hex escape takes in every hex digit that follows it:
    // in one piece, the two F would become part of the first byte.
    QTest::newRow("too short") << QByteArray("\x01"
                                             "FF\x04")
                               << false << false << "Unknown"
                               << ""
                               << "too short";
    const QByteArray nameReply = SimFrameCodec::frame(SimReplyEncoder::textReply(0x06, 2, "Gate"));
    // The first reply is read in full, the second is only named with its kind and address. The
    // check holds for the first, but bytes that are more than one frame are not recognised.
    QTest::newRow("two replies glued") << status + nameReply << false << true << "Status reply"
                                       << "05" << statusValues + "; followed by Name reply 06";
    // 20 bytes are the start byte and 19 characters. The start byte of the second reply ends the
    // first one there, so its characters are not counted as part of the cut reply.
    QTest::newRow("reply cut by the next one")
        << status.left(20) + status << false << false << "Status reply"
        << "05"
        << "no end byte; 19 characters, expected 50; followed by Status reply 05";
    QTest::newRow("ACK, then a frame") << QByteArray(1, FrameCodec::ACK) + nameReply << false << true << "ACK"
                                       << ""
                                       << "accepted; followed by Name reply 06";
    // The length is given because the noise holds a null byte, at which a plain literal would end.
    // The bytes in front are listed in hex, and the reply behind them is still read.
    QTest::newRow("noise before the frame")
        << QByteArray("\xFF\x00\x7F", 3) + nameReply << false << true << "Name reply"
        << "06"
        << "noise before the start: FF 00 7F; \"Gate\"";
    // Ten bytes follow the reply. The summary lists the first eight and puts dots for the rest,
    // which keeps it short however long the noise is.
    QTest::newRow("noise behind the frame")
        << nameReply + QByteArray("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89") << false << true << "Name reply"
        << "06"
        << "\"Gate\"; followed by 80 81 82 83 84 85 86 87 ...";
    QTest::newRow("garbage") << QByteArray("\x12\x34zz", 4) << false << false << "Unknown"
                             << ""
                             << "no start byte";
    // Plain reply text with neither start nor end byte, as someone might paste it. Kind and text
    // are still read, but with no check digits there is nothing that could confirm them.
    QTest::newRow("reply text without frame")
        << SimReplyEncoder::textReply(0x06, 2, "Gate") << false << false << "Name reply"
        << "06"
        << "no start byte; \"Gate\"";
    QTest::newRow("nothing") << QByteArray() << false << false << "Unknown"
                             << ""
                             << "no bytes";

    // Framed correctly, but not what a PXU sends.
    SimDeviceSnapshot odd = healthyPxu();
    // Codes outside the tables still make a well-formed status, so both flags are true and each
    // code is shown as Unknown with its number. For loop and earth that number is the one composed
    // from the separate fields, 5 and 16 here, and not a field of the snapshot.
    odd.state = 11;
    odd.loopOpen = 1;
    odd.loopShort = 1;
    odd.earthLeakage = 4;
    odd.amplifier = 9;
    QTest::newRow("status, codes out of their tables")
        << statusFrame(odd) << true << true << "Status reply"
        << "05"
        << "Unknown (11), loop Unknown (5), earth Unknown (16), amplifier Unknown (9), "
           "primary 23.5 V 12.3 mA, secondary 23.0 V -2.5 mA";
    // Bytes that can't be printed come out as one dot each, so a name can't put line breaks or
    // control characters into the summary. The B is a literal of its own to keep it out of the
    // escape before it.
    QTest::newRow("name with control characters") << SimFrameCodec::frame(SimReplyEncoder::textReply(0x05, 2,
                                                                                                     "A\x07\x0A\x9B"
                                                                                                     "B"))
                                                  << true << true << "Name reply"
                                                  << "05"
                                                  << "\"A...B\"";
    // Cut before it is framed, so the check digits fit the 49 characters. Only the length is
    // wrong, and no values are shown from a reply of the wrong length.
    const QByteArray shortStatus = SimReplyEncoder::statusReply(healthyPxu(), 0).left(49);
    QTest::newRow("status, 49 characters") << SimFrameCodec::frame(shortStatus) << false << true << "Status reply"
                                           << "05"
                                           << "49 characters, expected 50";
    QByteArray notHex = SimReplyEncoder::statusReply(healthyPxu(), 0);
    // The letter is put in before framing, so the check holds and the field itself is the only
    // thing wrong. Position 27 lies behind the header, among the values.
    notHex[27] = 'G';
    QTest::newRow("status, not hex") << SimFrameCodec::frame(notHex) << false << true << "Status reply"
                                     << "05"
                                     << "fields that are not hex digits";
    QTest::newRow("unknown reply header") << SimFrameCodec::frame("05999901") << false << true << "Unknown"
                                          << "05"
                                          << "unknown reply header \"9999\"";
    QTest::newRow("write result, code out of range")
        << SimFrameCodec::frame(SimReplyEncoder::commandReply(0x05, 4)) << false << true << "Write result"
        << "05"
        << "no result code";
    // Mute takes 00 or 01. The kind is still named, but the value is quoted as it came and not
    // read as on or off.
    QTest::newRow("mute change, bad value")
        << requestFrame(ChangeCommand("05", PxuCommandNumber::WriteMute, "02")) << false << true << "Mute change"
        << "05"
        << "value \"02\" cannot be read";
    QTest::newRow("status request with data")
        << requestFrame(ExecuteCommand("05", 3, "00")) << false << true << "Status request"
        << "05"
        << "unexpected data \"00\"";
    // An unknown number is quoted in the summary, so the user can see what was sent although no
    // kind fits it. The two rows below do the same for an execute and a change command.
    QTest::newRow("unknown action") << requestFrame(ExecuteCommand("05", PxuCommandNumber::Action, "07")) << false
                                    << true << "Unknown"
                                    << "05"
                                    << "action \"07\"";
    QTest::newRow("unknown execute") << requestFrame(ExecuteCommand("05", 9)) << false << true << "Unknown"
                                     << "05"
                                     << "execute 09";
    QTest::newRow("unknown change") << requestFrame(ChangeCommand("05", 5, "ab")) << false << true << "Unknown"
                                    << "05"
                                    << "change 05; \"ab\"";
}

void tst_ExchangeDecoder::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, recognised);
    QFETCH(bool, checkOk);
    QFETCH(QString, kind);
    QFETCH(QString, address);
    QFETCH(QString, summary);

    // Without a request, as for bytes someone pasted. All five parts are compared, since a damaged
    // frame may get its kind right and still be wrong in a flag.
    const FrameMeaning meaning = ExchangeDecoder::describe(bytes);
    QCOMPARE(meaning.summary, summary);
    QCOMPARE(meaning.kind, kind);
    QCOMPARE(meaning.address, address);
    QCOMPARE(meaning.recognised, recognised);
    QCOMPARE(meaning.checkOk, checkOk);
}

// A request as the application frames it, answered by a simulated PXU the
// way it answers on the bus: the answer decodes as the kind that request
// gets, with nothing found wrong in it.
void tst_ExchangeDecoder::simulatedDeviceAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("summaryStart");

    using namespace PxuCommandNumber;
    QTest::newRow("probe") << requestFrame(PollCommand("05")) << "ACK"
                           << "accepted";
    // Only the start of each summary is given, as names and readings are the simulated device's
    // own. The opening quote for the name reply checks that a text is shown without fixing which
    // one.
    QTest::newRow("status") << requestFrame(ExecuteCommand("05", 3)) << "Status reply"
                            << "Quiescent, loop Ok";
    QTest::newRow("name") << requestFrame(RequestCommand("05", 2)) << "Name reply"
                          << "\"";
    QTest::newRow("firmware") << requestFrame(RequestCommand("05", FirmwareId)) << "Firmware reply"
                              << "\"PXU-FW 3.12.4\"";
    QTest::newRow("settings") << requestFrame(ExecuteCommand("05", ReadSettings)) << "Settings reply"
                              << "name \"";
    QTest::newRow("end of write") << requestFrame(ExecuteCommand("05", EndOfWrite)) << "Write result"
                                  << "code 0: stored";
    // Commands that change something are answered with a bare ACK; the result of storing comes
    // only with the answer to the end of write, in the row above.
    QTest::newRow("name change") << requestFrame(ChangeCommand("05", WriteName, PxuSettingsWrite::nameData("Gate")))
                                 << "ACK"
                                 << "accepted";
    QTest::newRow("service mode") << requestFrame(ExecuteCommand("05", Action, "03")) << "ACK"
                                  << "accepted";
    QTest::newRow("unknown command") << requestFrame(ExecuteCommand("05", 9)) << "NAK"
                                     << "refused";
}

void tst_ExchangeDecoder::simulatedDeviceAnswers()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, kind);
    QFETCH(QString, summaryStart);

    SimDevice device(QStringLiteral("05"), 1, false);
    // Parses the framed request and hands it straight to the device, with no port or bus in
    // between. An empty answer would mean that the device kept silent, which none of these
    // requests may cause.
    const QByteArray answer = device.handle(SimRequest::parse(request), 1.0);
    QVERIFY(!answer.isEmpty());
    const FrameMeaning meaning = ExchangeDecoder::describe(answer);
    QCOMPARE(meaning.kind, kind);
    QVERIFY2(meaning.summary.startsWith(summaryStart), qPrintable(meaning.summary));
    QVERIFY(meaning.recognised);
    QVERIFY(meaning.checkOk);
    // ACK and NAK are one byte long and have no address to compare.
    if (answer.size() > 1)
        QCOMPARE(meaning.address, QStringLiteral("05"));
}

// A monitor on a noisy line sees every kind of broken frame. Whatever the
// damage, the decoder stays inside the bytes (the sanitizer build watches),
// gives a kind, and never calls broken bytes a clean, recognised frame.
void tst_ExchangeDecoder::everyCutAndDamagedByteIsNamed()
{
    const QList<QByteArray> frames{
        statusFrame(),
        SimFrameCodec::frame(SimReplyEncoder::settingsReply(healthyPxu(), 1)),
        SimFrameCodec::frame(SimReplyEncoder::textReply(0x05, 2, "Hall 3")),
        SimFrameCodec::frame(SimReplyEncoder::commandReply(0x05, 0)),
        requestFrame(ChangeCommand("05", PxuCommandNumber::WriteName, PxuSettingsWrite::nameData("Hall 3"))),
        requestFrame(PollCommand("05")),
    };
    // Bytes that could mislead a parser: null, the four control bytes of the protocol, the first
    // letter behind the hex digits, a lower-case hex digit and a byte with all bits set.
    const QList<char> damage{'\x00', '\x01', '\x04', '\x06', '\x15', 'G', 'f', '\xFF'};
    for (const QByteArray &frame : frames) {
        // The undamaged frame has to pass first. Otherwise the checks below would hold for a frame
        // the decoder never understood.
        const FrameMeaning whole = ExchangeDecoder::describe(frame);
        QVERIFY(whole.recognised && whole.checkOk);
        // Tries every shorter length, from nothing up to the frame without its end byte. checkOk
        // isn't asked about, because in that last cut the check digits are whole and right.
        for (int length = 0; length < frame.size(); ++length) {
            const FrameMeaning cut = ExchangeDecoder::describe(frame.left(length));
            QVERIFY2(!cut.kind.isEmpty() && !cut.summary.isEmpty(), frame.left(length).toHex().constData());
            QVERIFY2(!cut.recognised, frame.left(length).toHex().constData());
        }
        for (int position = 0; position < frame.size(); ++position) {
            for (const char c : damage) {
                QByteArray damaged = frame;
                damaged[position] = c;
                // Writing the start byte at the front or the end byte at the back changes nothing,
                // and such a frame is rightly accepted. A probe of 10 bytes with 8 kinds of damage
                // gives 80 tries, of which these two are left out.
                if (damaged == frame)
                    continue;
                const FrameMeaning meaning = ExchangeDecoder::describe(damaged);
                const QByteArray where = damaged.toHex();
                // One damaged byte is always caught: by the check digits
                // (an 8-bit check finds every error within one byte) or by
                // the framing. The summary then says what is wrong.
                QVERIFY2(!meaning.kind.isEmpty() && !meaning.summary.isEmpty(), where.constData());
                // One flag alone may still be true: wrong digits around readable values, or right
                // digits in a broken frame. Both together would mean that the damage went
                // unnoticed.
                QVERIFY2(!(meaning.recognised && meaning.checkOk), where.constData());
            }
        }
    }
}

// The bytes a simulated bus sends back through a real serial port over a
// pseudo-terminal decode as the answers they are.
void tst_ExchangeDecoder::answersOnTheWire()
{
    SimulatorFixture sim;
    // With animation off the device keeps its values, so the expected summaries hold through all
    // the exchanges.
    QVERIFY2(sim.startJson(R"({"animate": false, "devices": [{"address": "1A", "name": "Hall North"}]})"),
             qPrintable(sim.errorString()));
    SerialTestClient client;
    QVERIFY(client.open(sim.slavePath()));

    using namespace PxuCommandNumber;
    // The exchanges run in this order on one device, and the order matters: the settings are read
    // with mute off, then mute is switched on, and the second read has to show it. The end of
    // write comes last.
    const struct
    {
        QByteArray request;
        const char *kind;
        const char *summaryStart;
    } exchanges[] = {
        {requestFrame(PollCommand("1A")), "ACK", "accepted"},
        {requestFrame(ExecuteCommand("1A", ReadStatus)), "Status reply", "Quiescent, loop Ok, earth Ok"},
        {requestFrame(RequestCommand("1A", ReadName)), "Name reply", "\"Hall North\""},
        {requestFrame(RequestCommand("1A", FirmwareId)), "Firmware reply", "\"PXU-FW 3.12.4\""},
        {requestFrame(ExecuteCommand("1A", ReadSettings)), "Settings reply", "name \"Hall North\", mute off"},
        {requestFrame(ChangeCommand("1A", WriteMute, "01")), "ACK", "accepted"},
        {requestFrame(ExecuteCommand("1A", ReadSettings)), "Settings reply", "name \"Hall North\", mute on"},
        {requestFrame(ExecuteCommand("1A", EndOfWrite)), "Write result", "code 0: stored"},
    };
    for (const auto &exchange : exchanges) {
        const QByteArray answer = answerOnTheWire(client, exchange.request);
        const FrameMeaning meaning = ExchangeDecoder::describe(answer);
        const QByteArray where = exchange.request + " -> " + answer.toHex(' ');
        QCOMPARE(meaning.kind, QString::fromLatin1(exchange.kind));
        QVERIFY2(meaning.summary.startsWith(QLatin1String(exchange.summaryStart)),
                 qPrintable(meaning.summary + " | " + where));
        QVERIFY2(meaning.recognised && meaning.checkOk, where.constData());
    }
}

// A noisy, damaging wire: noise before every answer, bits flipped in some.
// The decoder names the noise every time, and a flipped bit is never read as
// a clean value: an answer whose check holds reads exactly as a clean one.
void tst_ExchangeDecoder::noisyWireIsNamed()
{
    SimulatorFixture sim;
    // Noise comes with every answer, while corruption is rare enough that some answers stay whole.
    // The fixed seed goes to the simulator for its random choices.
    QVERIFY2(sim.startJson(R"({"animate": false, "seed": 11,
                               "bus": {"noiseRate": 1.0, "corruptionRate": 0.01},
                               "devices": [{"address": "1A"}]})"),
             qPrintable(sim.errorString()));
    SerialTestClient client;
    QVERIFY(client.open(sim.slavePath()));

    const QByteArray request = requestFrame(ExecuteCommand("1A", PxuCommandNumber::ReadSettings));
    // The summary of the same settings without any damage, taken from the simulator's own
    // snapshot. The counter of 0 in the header doesn't matter, as the summary doesn't show it.
    const QString cleanValues =
        ExchangeDecoder::describe(SimFrameCodec::frame(SimReplyEncoder::settingsReply(sim.device("1A"), 0))).summary;
    int badChecks = 0;
    int intact = 0;
    for (int i = 0; i < 40; ++i) {
        const QByteArray answer = answerOnTheWire(client, request, 500);
        if (answer.isEmpty())
            continue; // a flipped start or end byte can leave nothing complete
        const FrameMeaning meaning = ExchangeDecoder::describe(answer);
        const QByteArray where = answer.toHex(' ');
        // Noise before the start is enough to keep an answer from being recognised, even when the
        // frame behind it is perfect.
        QVERIFY2(!meaning.recognised, where.constData());
        // Usually the noise is listed ahead of the frame. When the start byte itself was hit,
        // there is no frame to put it in front of, and the summary says that instead.
        QVERIFY2(meaning.summary.startsWith(QLatin1String("noise before the start: "))
                     || meaning.summary.startsWith(QLatin1String("no start byte")),
                 qPrintable(meaning.summary + " | " + where));
        // Compares the end of the summary, as the noise stands in front of the values. A good
        // check with the right values is an intact answer, and a bad check is damage that was
        // noticed. A good check with other values would be a wrong reading shown as right, so it
        // fails the test.
        if (meaning.checkOk && meaning.summary.endsWith(cleanValues)) {
            ++intact;
        } else if (!meaning.checkOk) {
            ++badChecks;
        } else {
            QFAIL(qPrintable("damage read as a value: " + meaning.summary + " | " + where));
        }
    }
    // Both cases have to occur in the 40 tries. With only one of them, the test would say nothing
    // about the other.
    QVERIFY2(badChecks > 0 && intact > 0, qPrintable(QString("bad %1, intact %2").arg(badChecks).arg(intact)));
}

// What the monitor will show: the records a running engine publishes. Every
// request it sends reads as the kind its purpose says, and every answer it
// took reads as a clean frame of the kind that request gets.
void tst_ExchangeDecoder::engineRecordsDecode()
{
    using Purpose = ExchangeRecord::Purpose;
    using Outcome = ExchangeRecord::Outcome;
    using namespace PxuCommandNumber;
    // Which kind of answer belongs to which kind of request. The loop below looks up each request
    // here, so a kind of request the engine starts to send has to be added, or the test fails.
    const QHash<QString, QString> answerKind{
        {"Probe", "ACK"},
        {"Status request", "Status reply"},
        {"Name request", "Name reply"},
        {"Settings request", "Settings reply"},
        {"Firmware request", "Firmware reply"},
        {"End of write", "Write result"},
        {"Mute change", "ACK"},
    };
    // Requests the engine sends on its own, by purpose. External ones are left out, because their
    // kind depends on the command that was queued.
    const QMap<Purpose, QString> purposeKind{
        {Purpose::Scan, "Probe"},
        {Purpose::Discovery, "Probe"},
        {Purpose::PollStatus, "Status request"},
        {Purpose::DiscoveryConfirm, "Status request"},
        {Purpose::PollName, "Name request"},
        {Purpose::PollSettings, "Settings request"},
    };

    SimulatorFixture sim;
    // The port name stays empty, since startOn sets it once the simulator has one.
    EngineHarness h(QString(), 8.0);
    ExchangeRecordQueue &queue = h.engine().exchangeRecords();
    // The reader is attached before the engine starts, so that the exchanges of the first scan can
    // be read as well.
    queue.attachReader();
    QVERIFY(h.startOn(sim, "01,02", 60000));
    h.engine().addExternalCommand(new ChangeCommand("01", WriteMute, "01"));
    h.engine().addExternalCommand(new ExecuteCommand("01", EndOfWrite));
    h.engine().addExternalCommand(new RequestCommand("02", FirmwareId));
    // A second command equal to the one queued below, kept to learn its bytes. The loop over the
    // records recognises the refused request by them.
    const ChangeCommand badMute("02", WriteMute, "07");
    const QByteArray refusedMute = requestFrame(badMute);
    h.engine().addExternalCommand(new ChangeCommand("02", WriteMute, "07"));

    QVector<ExchangeRecord> records;
    // takeAll empties the queue, so each call adds to the records gathered before. The wait ends
    // once four external exchanges were answered or refused, as many as the commands queued above;
    // an attempt that got neither doesn't count.
    auto externalsDone = [&] {
        records += queue.takeAll();
        return std::count_if(records.cbegin(), records.cend(),
                             [](const ExchangeRecord &r) {
                                 return r.purpose == Purpose::External
                                        && (r.answered() || r.outcome == Outcome::Refused);
                             })
               >= 4;
    };
    QVERIFY(SimulatorFixture::waitUntil(externalsDone, 60000));
    QVERIFY(h.stop());
    // Taken once more after the engine has stopped, when no further record can be added, so the
    // last exchanges aren't lost.
    records += queue.takeAll();
    queue.detachReader();

    QSet<QString> answerKindsSeen;
    for (const ExchangeRecord &r : qAsConst(records)) {
        const FrameMeaning request = ExchangeDecoder::describe(r.request);
        const FrameMeaning reply = ExchangeDecoder::describe(r.reply);
        const QString where = ExchangeRecord::purposeKey(r.purpose) + " " + ExchangeRecord::outcomeKey(r.outcome) + " "
                              + ExchangeDecoder::hexText(r.request) + " -> " + ExchangeDecoder::hexText(r.reply) + " | "
                              + request.summary + " | " + reply.summary;
        QVERIFY2(request.address == r.address, qPrintable(where));
        QVERIFY2(request.checkOk, qPrintable(where));
        // This request is meant to be unreadable and would fail the checks below, so it is dealt
        // with here and then skipped. An attempt without a refusal, such as one that timed out,
        // need not have a NAK.
        if (r.request == refusedMute) {
            // A value no PXU takes: the decoder says so, and the PXU refuses.
            QCOMPARE(request.kind, QStringLiteral("Mute change"));
            QVERIFY2(!request.recognised && request.summary == "value \"07\" cannot be read", qPrintable(where));
            if (r.outcome == Outcome::Refused) {
                QVERIFY2(reply.kind == "NAK", qPrintable(where));
                answerKindsSeen << reply.kind;
            }
            continue;
        }
        QVERIFY2(request.recognised, qPrintable(where));
        if (purposeKind.contains(r.purpose))
            QVERIFY2(request.kind == purposeKind.value(r.purpose), qPrintable(where));
        QVERIFY2(answerKind.contains(request.kind), qPrintable(where));
        if (r.outcome == Outcome::Accepted) {
            const QString expected = answerKind.value(request.kind);
            if (reply.recognised) {
                QVERIFY2(reply.checkOk && reply.kind == expected, qPrintable(where));
                // An ACK carries no address, so only framed replies are compared with the PXU that
                // was asked.
                QVERIFY2(reply.kind == "ACK" || reply.address == r.address, qPrintable(where));
                answerKindsSeen << reply.kind;
            } else {
                // On a loaded machine a late answer to the previous request
                // can come first; the one the engine took follows it.
                const QString taken = expected == "ACK" ? expected : expected + " " + r.address;
                QVERIFY2(reply.summary.contains("followed by ") && reply.summary.contains(taken), qPrintable(where));
            }
        } else if (r.reply.isEmpty()) {
            QVERIFY2(reply.summary == "no bytes", qPrintable(where));
        }
    }
    // Every kind of answer has to turn up at least once, or the checks above would have passed
    // without seeing it. The firmware reply, the write result and the NAK come from the commands
    // queued by the test.
    const QSet<QString> allKinds{"ACK",         "NAK", "Status reply", "Name reply", "Settings reply", "Firmware reply",
                                 "Write result"};
    QCOMPARE(answerKindsSeen, allKinds);
}

// The monitor shows these in the user's language: the decoder's own words
// under its own context, the condition texts and units under the contexts
// their translations already live in.
void tst_ExchangeDecoder::textsComeFromTheirContexts()
{
    ContextTranslator translator;
    // Only the two describe calls run with the translator installed. They return finished texts,
    // so these can be compared after it has been taken out.
    QCoreApplication::installTranslator(&translator);
    const FrameMeaning status = ExchangeDecoder::describe(statusFrame());
    const FrameMeaning nak = ExchangeDecoder::describe(QByteArray(1, FrameCodec::NAK));
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(status.kind, QStringLiteral("[ExchangeDecoder]Status reply"));
    QVERIFY2(status.summary.startsWith(QStringLiteral("[ExchangeDecoder]")), qPrintable(status.summary));
    // The translator puts the name of the context in brackets in front of each text. The unit
    // brings its own space, so the bracket stands between the number and that space.
    for (const QString &part : {QStringLiteral("[PxuTexts]Quiescent"), QStringLiteral("[PxuTexts]Ok"),
                                QStringLiteral("23.5[SerialProcessor] V"), QStringLiteral("12.3[SerialProcessor] mA")})
        QVERIFY2(status.summary.contains(part), qPrintable(status.summary + " lacks " + part));
    QCOMPARE(nak.kind, QStringLiteral("[ExchangeDecoder]NAK"));
    QCOMPARE(nak.summary, QStringLiteral("[ExchangeDecoder]refused"));
}

void tst_ExchangeDecoder::bytesFromHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");

    // The bytes most of the accepted spellings below must give: 01 46 45 30 31. Spaces, tabs, line
    // ends, commas, colons and semicolons all separate, and 0x may stand before a byte in either
    // case.
    const QByteArray five("\x01\x46\x45\x30\x31");
    QTest::newRow("spaced") << "01 46 45 30 31" << true << five;
    QTest::newRow("run together") << "0146453031" << true << five;
    QTest::newRow("lower case") << "01 4f 4A" << true << QByteArray("\x01\x4F\x4A");
    QTest::newRow("0x and commas") << "0x01,0x46, 0X45 ,0x30,0x31" << true << five;
    QTest::newRow("lines and tabs") << "  01\t46\n45\r\n30 31  " << true << five;
    QTest::newRow("colons") << "01:46:45:30:31" << true << five;
    QTest::newRow("semicolons, as in a saved table") << "01;46; 45 ;30;31" << true << five;
    QTest::newRow("groups of several bytes") << "0146 453031" << true << five;
    // Empty text is valid and gives no bytes. A refusal gives no bytes either, so only the flag
    // tells the two apart.
    QTest::newRow("empty") << "" << true << QByteArray();
    QTest::newRow("blank") << "   " << true << QByteArray();
    QTest::newRow("odd digit count") << "01 46 4" << false << QByteArray();
    // Six digits in all, but three in each group. Digits are paired within a group and never
    // across a separator, so this is refused, while 0146 453031 above is fine.
    QTest::newRow("odd group") << "014 645" << false << QByteArray();
    QTest::newRow("single digit after 0x") << "0x1" << false << QByteArray();
    QTest::newRow("bare 0x") << "01 0x" << false << QByteArray();
    QTest::newRow("not hex") << "01 4G" << false << QByteArray();
    QTest::newRow("sign") << "-1 46" << false << QByteArray();
    // Arabic digits for 1 and 2, which Unicode counts as digits too. Only the ASCII characters may
    // pass as hex.
    QTest::newRow("non-Latin digit") << QString::fromUtf8("01 \xD9\xA1\xD9\xA2") << false << QByteArray();
    QTest::newRow("printed text") << "<SOH>FE" << false << QByteArray();
}

void tst_ExchangeDecoder::bytesFromHex()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);

    // Starts as the opposite of what is expected, so the check also fails if the function leaves
    // the flag untouched.
    bool parsed = !ok;
    QCOMPARE(ExchangeDecoder::bytesFromHex(text, &parsed), bytes);
    QCOMPARE(parsed, ok);
    QCOMPARE(ExchangeDecoder::bytesFromHex(text), bytes);
    // The printed hex of the bytes must read back as the same bytes, which ties both directions
    // together. Refused rows have no bytes to print.
    if (ok)
        QCOMPARE(ExchangeDecoder::bytesFromHex(ExchangeDecoder::hexText(bytes)), bytes);
}

void tst_ExchangeDecoder::hexAndPrintableText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("printable");

    const QByteArray probe = requestFrame(PollCommand("0A"));
    // The check digits are taken from the frame itself, at positions 7 and 8, so the row fixes the
    // layout without fixing their value.
    QTest::newRow("probe frame") << probe << ExchangeDecoder::hexText(probe)
                                 << "<SOH>FE0A70" + QString(probe.mid(7, 2)) + "<EOT>";
    QTest::newRow("control bytes") << QByteArray("\x01\x04\x06\x15", 4) << "01 04 06 15"
                                   << "<SOH><EOT><ACK><NAK>";
    // Seven bytes with a null among them, hence the length. Space and tilde are the first and the
    // last printable ASCII characters and stay as they are; 1F and 7F, just outside that range,
    // become dots.
    QTest::newRow("others as dots") << QByteArray("\x00\x7F\xFF\x1F a~", 7) << "00 7F FF 1F 20 61 7E"
                                    << ".... a~";
    QTest::newRow("empty") << QByteArray() << ""
                           << "";
}

void tst_ExchangeDecoder::hexAndPrintableText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hex);
    QFETCH(QString, printable);

    QCOMPARE(ExchangeDecoder::hexText(bytes), hex);
    QCOMPARE(ExchangeDecoder::printableText(bytes), printable);
}

QTEST_GUILESS_MAIN(tst_ExchangeDecoder)
#include "tst_ExchangeDecoder.moc"
