// What a simulated PXU sends where the reply layouts leave the choice to the
// device: the bytes on the pty, read with a real QSerialPort, laid out as
// the device was told, framed with correct upper-case check digits; and the
// application's codec and decoders read them back.

#include "BuiltInSimulator.h"
#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "SerialTestClient.h"
#include "SimulatorFixture.h"

#include <QtTest>

namespace {

// One-byte arrays rather than chars, so that a whole raw answer can be compared with them: an
// extra byte before or after the ACK fails the comparison.
const QByteArray ACK(1, FrameCodec::ACK);
const QByteArray NAK(1, FrameCodec::NAK);

// Shorthands for the patterns below: any upper- or lower-case hex digit.
const QString H = QStringLiteral("[0-9A-F]");
// Decimal digits match both classes, so only a letter tells the two cases apart. The lower-case
// rows therefore use values such as 171 (ab) or 43981 (cdab).
const QString L = QStringLiteral("[0-9a-f]");

// Builds a scenario with the single device 2C. keys holds bare JSON members without a comma at
// either end: "state": 11 gives {"address": "2C", "state": 11}.
QByteArray scenario(const QByteArray &keys)
{
    // The comma comes with the keys only, since a trailing comma after the address would not be
    // valid JSON.
    return R"({"animate": false, "devices": [{"address": "2C")" + (keys.isEmpty() ? QByteArray() : ", " + keys) + "}]}";
}

// The reply text of a framed answer after checking the frame itself: start
// and end byte, two upper-case check digits that match the text, and the
// application's validation agrees. Empty when any of that fails.
QByteArray checkedText(const QByteArray &raw)
{
    // The size is tested first because front() and back() need at least one byte. Four bytes are
    // SOH, two check digits and EOT around an empty text, so the smallest frame let through here
    // also ends as an empty result.
    if (raw.size() < 4 || raw.front() != FrameCodec::SOH || raw.back() != FrameCodec::EOT)
        return QByteArray();
    // Of n bytes, one at the front and three at the back are framing. The framed probe answer 2C70
    // has 8 bytes: the text is bytes 1 to 4, the digits are 5 and 6, and EOT is 7.
    const QByteArray text = raw.mid(1, raw.size() - 4);
    const QByteArray digits = raw.mid(raw.size() - 3, 2);
    // The case is tested on its own, so that it does not depend on how checkDigits() spells its
    // result. It holds for devices with lowerCaseHex too: that key changes the text, not the check
    // digits.
    if (!QRegularExpression(QStringLiteral("^[0-9A-F]{2}$")).match(QString::fromLatin1(digits)).hasMatch())
        return QByteArray();
    if (digits != FrameCodec::checkDigits(text))
        return QByteArray();
    // responseValidation() works on its argument and is expected to leave the bare text there, so
    // it gets a copy and raw stays whole for the caller.
    QByteArray validated = raw;
    if (!FrameCodec::responseValidation(validated) || validated != text)
        return QByteArray();
    return text;
}

} // namespace

// Each test starts its own simulator, opens the client on that simulator's pty and compares what
// comes back. replyBytes() covers one key or a few at a time from a table, the next two tests
// change the style of a running device, and the last runs a shipped scenario through the decoders.
// transact() gives the raw bytes, frame included, while the answers of request() are used as bare
// text.
class tst_SimReplyFreedoms : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs all slots and rows on one object, so this port outlives the simulators, which
    // are local to the tests. It has to be reopened for each of them.
    SerialTestClient client;

    // The bus must run before the client can open, because the pty path comes from the simulator.
    // The scenario error is printed here, since the caller's QVERIFY would show no more than that
    // startBus() was false.
    bool startBus(SimulatorFixture &sim, const QByteArray &json)
    {
        if (!sim.startJson(json)) {
            qWarning("%s", qPrintable(sim.errorString()));
            return false;
        }
        return client.open(sim.slavePath());
    }

private slots:
    // Runs after every test and every data row, also when a QVERIFY has left the test early, so
    // the next startBus() starts with a closed port.
    void cleanup() { client.close(); }

    // One row per freedom. Values are chosen so that a swapped byte order, a lost letter case or a
    // shifted field changes the text. Patterns give the full length, so a field too many or too
    // few fails as well.
    void replyBytes_data()
    {
        // keys: the device keys of PXU 2C; pattern: the whole reply text
        // (anchored, case-sensitive), or "ACK" / "NAK" for a one-byte answer.
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("pattern");

        const QByteArray status = "FE2C737803";
        // Conditions of a healthy device with the default flags (earth wire
        // open detection off reads 3), then the readings.
        const QString healthy = "0000"
                                "00"
                                "03"
                                "00"
                                "00"
                                "00";
        // The text has 50 characters: address 2, header 6 (7803 and two free digits), spare 2,
        // state 2, conditions 14 and six readings of 4 digits each. The quantifier {2} belongs to
        // the H in front of it, not to the digits that follow.
        QTest::newRow("status, defaults") << QByteArray() << status
                                          << "^2C7803" + H
                                                 + "{2}00"
                                                   "0A"
                                                 + healthy + H + "{24}$";
        // The six characters of the header replace 7803 and the two free digits. The spare byte
        // 165 is A5 and stands between the header and the state.
        QTest::newRow("status, own header and spare") << QByteArray(R"("statusHeader": "ST~01 ", "statusSpare": 165)")
                                                      << status << "^2CST~01 A50A" + healthy + H + "{24}$";
        // Blanks are printable characters like any other, so the header must go out untrimmed and
        // keep its six places.
        QTest::newRow("status, header of blanks")
            << QByteArray(R"("statusHeader": "      ")") << status << "^2C {6}000A" + healthy + H + "{24}$";
        QTest::newRow("status, header given back")
            << QByteArray(R"("statusHeader": "")") << status << "^2C7803" + H + "{2}000A" + healthy + H + "{24}$";
        // Readings go low byte first: 43981 is ABCD and is sent as cdab. The current of -1 becomes
        // ffff in 16 bits and is the fifth of the six readings, after 4 + 12 digits. The healthy
        // conditions hold no letters, so the same text serves both cases.
        QTest::newRow("status, lower case")
            << QByteArray(R"("lowerCaseHex": true, "statusSpare": 171,
            "readings": {"primaryVoltage": 43981, "primaryCurrent": -1})")
            << status << "^2c7803" + L + "{2}ab0a" + healthy + "cdab" + L + "{12}ffff" + L + "{4}$";
        // Lower case applies to the hex the device makes itself, the address 2c and the state fe,
        // but not to a header given as text, which keeps its capitals.
        QTest::newRow("status, lower case with a header of its own")
            << QByteArray(R"("lowerCaseHex": true, "statusHeader": "ABCDEF", "state": 254)") << status
            << "^2cABCDEF00fe" + healthy + L + "{24}$";
        QTest::newRow("status, state 11")
            << QByteArray(R"("state": 11)") << status << "^2C7803" + H + "{2}000B" + healthy + H + "{24}$";
        // 200 is C8, above 127, so the state must be treated as an unsigned byte all the way to
        // the wire.
        QTest::newRow("status, state 200")
            << QByteArray(R"("state": 200)") << status << "^2C7803" + H + "{2}00C8" + healthy + H + "{24}$";
        QTest::newRow("status, loop fields 5") << QByteArray(R"("loop": {"open": 1, "short": 1})") << status
                                               << "^2C7803" + H
                                                      + "{2}000A"
                                                        "0101"
                                                        "000300"
                                                        "0000"
                                                      + H + "{24}$";
        // One byte carries open, 255 as FF. The other is shared: short 1 alone gives 01 in the row
        // above, so short takes the low four bits and dcLeakage the high four, and 15 with 15
        // gives FF.
        QTest::newRow("status, loop fields at their widest")
            << QByteArray(R"("loop": {"open": 255, "short": 15, "dcLeakage": 15})") << status
            << "^2C7803" + H
                   + "{2}000A"
                     "FFFF"
                     "000300"
                     "0000"
                   + H + "{24}$";
        // The amplifier is the last of the seven condition bytes, directly before the readings.
        QTest::newRow("status, amplifier 7") << QByteArray(R"("amplifier": 7)") << status
                                             << "^2C7803" + H
                                                    + "{2}000A"
                                                      "0000"
                                                      "0003"
                                                      "0000"
                                                      "07"
                                                    + H + "{24}$";
        // Leakage comes before open. The 03 that a healthy device sends for earth open gives way
        // to C8 once the key is set.
        QTest::newRow("status, earth leakage 4, earth open 200")
            << QByteArray(R"("earth": {"leakage": 4, "open": 200})") << status
            << "^2C7803" + H
                   + "{2}000A"
                     "0000"
                     "04C8"
                     "000000"
                   + H + "{24}$";
        // Two different values show the order: primary FF first, then secondary 80, then the
        // amplifier, which stays 00.
        QTest::newRow("status, port shorts 255 and 128")
            << QByteArray(R"("portShort": {"primary": 255, "secondary": 128})") << status
            << "^2C7803" + H
                   + "{2}000A"
                     "0000"
                     "0003"
                     "FF8000"
                   + H + "{24}$";
        // 24000 is 5DC0, sent as C05D, and 23000 is 59D8, sent as D859. Each second reading
        // follows its first one. 65535 must go out as FFFF and not be taken for the -1 of the next
        // row, although both have the same 16 bits. The last 8 digits are the fifth and sixth
        // reading.
        QTest::newRow("status, second readings 0 V and 65535 mV")
            << QByteArray(R"("readings": {"primaryVoltage": 24000, "primaryVoltageAux": 0,
                "secondaryVoltage": 23000, "secondaryVoltageAux": 65535})")
            << status
            << "^2C7803" + H + "{2}000A" + healthy
                   + "C05D"
                     "0000"
                     "D859"
                     "FFFF"
                   + H + "{8}$";
        // With -1 the device derives the second reading from the first: 9D5D is 5D9D, or 23965,
        // which is 35 below 24000.
        QTest::newRow("status, second reading given back to the first")
            << QByteArray(R"("readings": {"primaryVoltage": 24000, "primaryVoltageAux": -1})") << status
            << "^2C7803" + H + "{2}000A" + healthy
                   + "C05D"
                     "9D5D"
                   + H + "{16}$";

        const QByteArray settings = "FE2C737804";
        // The name field always has 32 digits for 16 bytes. The six bytes of the name take 12 of
        // them and zeros fill the other 20.
        const QString defaultName = QStringLiteral("505855203243") + QString(20, '0'); // "PXU 2C"
        // The text has 56 characters: address 2, header 6, flags 2, spare 2, a 00, the delay in 4
        // digits, the name in 32, the tail in 2 and 4 more at the end.
        QTest::newRow("settings, defaults") << QByteArray() << settings
                                            << "^2C7804" + H
                                                   + "{2}13"
                                                     "00"
                                                     "00"
                                                     "0A00"
                                                   + defaultName
                                                   + "00"
                                                     "0000$";
        // 90 is 5A. The tail is two plain characters between the name and the last four digits.
        // The dot in the header is escaped because it would otherwise match any character.
        QTest::newRow("settings, own header, spare and tail")
            << QByteArray(R"("settingsHeader": "SE:v2.", "settingsSpare": 90, "settingsTail": "@@")") << settings
            << "^2CSE:v2\\.13"
               "5A"
               "00"
               "0A00"
                   + defaultName
                   + "@@"
                     "0000$";
        // The flags 31 are 1f, the delay 48879 is BEEF and goes low byte first as efbe, and
        // obxCount 171 is ab followed by 00. The name is sent as the hex of its bytes, 4a6a, so
        // its own capital J survives the lower-case setting.
        QTest::newRow("settings, lower case") << QByteArray(R"("lowerCaseHex": true, "name": "Jj", "flags": 31,
            "openDetectionDelay": 48879, "obxCount": 171, "settingsSpare": 205)")
                                              << settings
                                              << "^2c7804" + L
                                                     + "{2}1f"
                                                       "cd"
                                                       "00"
                                                       "efbe"
                                                       "4a6a"
                                                     + QString(28, '0')
                                                     + "00"
                                                       "ab00$";
        QTest::newRow("settings, name with a bell") << QByteArray(R"("name": "Bell\u0007")") << settings
                                                    << "^2C7804" + H
                                                           + "{2}1300000A00"
                                                             "42656C6C07"
                                                           + QString(22, '0') + "000000$";
        // C3 and A4 are two Latin-1 characters here and must leave as one byte each. Encoding the
        // name as UTF-8 once more would send C383C2A4 in their place.
        QTest::newRow("settings, name with UTF-8 bytes") << QByteArray(R"("name": "K\u00c3\u00a4fer")") << settings
                                                         << "^2C7804" + H
                                                                + "{2}1300000A00"
                                                                  "4BC3A4666572"
                                                                + QString(20, '0') + "000000$";
        // Sixteen bytes fill the field to the end: 80, A0, 13 times FF and 81. No zero follows the
        // name, so a reader has to stop at the field's length.
        QTest::newRow("settings, name of 16 bytes above 0x7F") << QByteArray(
            R"("name": "\u0080\u00a0\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u0081")")
                                                               << settings
                                                               << "^2C7804" + H
                                                                      + "{2}1300000A00"
                                                                        "80A0"
                                                                      + QString("FF").repeated(13)
                                                                      + "81"
                                                                        "000000$";

        const QByteArray name = "FE2C737202";
        const QByteArray firmware = "FE2C737201";
        // The text header has eight characters: the last four of the request, then the number of
        // text bytes, 6 as 0600. Unlike in the settings reply, the name is not padded.
        QTest::newRow("name, defaults") << QByteArray() << name << "^2C72020600505855203243$";
        // An own header replaces all eight characters, the byte count included, so the length of
        // the text then follows from the frame alone.
        QTest::newRow("name, own header")
            << QByteArray(R"("textHeader": "TX hdr 8")") << name << "^2CTX hdr 8505855203243$";
        QTest::newRow("name with a bell") << QByteArray(R"("name": "Bell\u0007Ring")") << name
                                          << "^2C72020900"
                                             "42656C6C0752696E67$";
        // The count is of bytes as sent, 0600 for K, C3, A4, f, e and r.
        QTest::newRow("name with UTF-8 bytes") << QByteArray(R"("name": "K\u00c3\u00a4fer")") << name
                                               << "^2C72020600"
                                                  "4BC3A4666572$";
        QTest::newRow("name, lower case") << QByteArray(R"("lowerCaseHex": true, "name": "Zz\u00ff")") << name
                                          << "^2c72020300"
                                             "5a7aff$";
        QTest::newRow("firmware with Latin-1 bytes") << QByteArray(R"("firmware": "FW \u00e9\u00ff")") << firmware
                                                     << "^2C72010500"
                                                        "465720E9FF$";
        // The header stays as given while the address and the hex of the text are in lower case: X
        // is 58 and the last byte ab.
        QTest::newRow("firmware, lower case, own header")
            << QByteArray(R"("lowerCaseHex": true, "textHeader": "fw:head!", "firmware": "X\u00ab")") << firmware
            << "^2cfw:head!58ab$";

        const QByteArray endOfWrite = "FE2C737806";
        // The forms differ after 2C06. E8 has 45 and the code in two digits, E10 has 45 and the
        // code in four, C10 and X10 have 7843 and 7858 and two digits. 45, 43 and 58 are the ASCII
        // codes of E, C and X, and the number in each name is the length of the text.
        QTest::newRow("acknowledgement, defaults") << QByteArray() << endOfWrite << "^2C064500$";
        QTest::newRow("acknowledgement E8, code 2")
            << QByteArray(R"("writeAckForm": "E8", "writeAckCode": 2)") << endOfWrite << "^2C064502$";
        QTest::newRow("acknowledgement E10, code 3")
            << QByteArray(R"("writeAckForm": "E10", "writeAckCode": 3)") << endOfWrite << "^2C06450003$";
        QTest::newRow("acknowledgement C10, code 1")
            << QByteArray(R"("writeAckForm": "C10", "writeAckCode": 1)") << endOfWrite << "^2C06784301$";
        QTest::newRow("acknowledgement X10, code 0")
            << QByteArray(R"("writeAckForm": "X10")") << endOfWrite << "^2C06785800$";
        // The four-digit code has its high byte first, 000a for 10, unlike the readings and the
        // delay. 10 is the smallest code that shows the letter case.
        QTest::newRow("acknowledgement E10, lower case, code 10")
            << QByteArray(R"("writeAckForm": "E10", "writeAckCode": 10, "lowerCaseHex": true)") << endOfWrite
            << "^2c0645000a$";

        const QByteArray probe = "FE2C70";
        QTest::newRow("probe, defaults") << QByteArray() << probe << "ACK";
        QTest::newRow("probe, ack") << QByteArray(R"("probeAnswer": "ack")") << probe << "ACK";
        QTest::newRow("probe, framed") << QByteArray(R"("probeAnswer": "frame")") << probe << "^2C70$";
        QTest::newRow("probe, framed, lower case")
            << QByteArray(R"("probeAnswer": "frame", "lowerCaseHex": true)") << probe << "^2c70$";
        // probeAnswer and changeAnswer are independent: this row and the change with a framed
        // probe answer below make sure that neither switches the other.
        QTest::newRow("probe of a device with framed change answers")
            << QByteArray(R"("changeAnswer": "frame")") << probe << "ACK";

        QTest::newRow("change, defaults") << QByteArray() << QByteArray("FE2C73631601") << "ACK";
        QTest::newRow("change of a device with framed probe answers")
            << QByteArray(R"("probeAnswer": "frame")") << QByteArray("FE2C73631601") << "ACK";
        // The framed answer is the address and the four characters that follow 73 in the request,
        // here 6316. The value 01 is not repeated.
        QTest::newRow("change, framed") << QByteArray(R"("changeAnswer": "frame")") << QByteArray("FE2C73631601")
                                        << "^2C6316$";
        QTest::newRow("name change, framed")
            << QByteArray(R"("changeAnswer": "frame")") << QByteArray("FE2C7363024142") << "^2C6302$";
        QTest::newRow("action, framed") << QByteArray(R"("changeAnswer": "frame")") << QByteArray("FE2C73780003")
                                        << "^2C7800$";
        // The data digits of the request are in lower case here, and the device must take them all
        // the same.
        QTest::newRow("flags change, framed, lower case")
            << QByteArray(R"("changeAnswer": "frame", "lowerCaseHex": true)") << QByteArray("FE2C736314ff")
            << "^2c6314$";
        // Framing replaces the ACK only. A refusal stays the single NAK byte, here and for the
        // unknown action below.
        QTest::newRow("refused change of a framing device")
            << QByteArray(R"("changeAnswer": "frame")") << QByteArray("FE2C73631602") << "NAK";
        QTest::newRow("unknown action of a framing device")
            << QByteArray(R"("changeAnswer": "frame")") << QByteArray("FE2C73780007") << "NAK";
    }
    // A fresh simulator per row keeps one row's changes from reaching the next.
    void replyBytes()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, payload);
        QFETCH(QString, pattern);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, scenario(keys)));
        const QByteArray raw = client.transact(payload);
        // One-byte answers must leave before checkedText(), which would turn them into an empty
        // text because they are shorter than a frame.
        if (pattern == QLatin1String("ACK") || pattern == QLatin1String("NAK")) {
            QCOMPARE(raw, pattern == QLatin1String("ACK") ? ACK : NAK);
            return;
        }
        const QByteArray text = checkedText(raw);
        // Percent encoding makes SOH, EOT and other unprintable bytes readable in the failure
        // message.
        QVERIFY2(!text.isEmpty(), raw.toPercentEncoding().constData());
        // Latin-1 maps each byte to one character, so the lengths in the pattern count bytes on
        // the wire.
        QVERIFY2(QRegularExpression(pattern).match(QString::fromLatin1(text)).hasMatch(), text.constData());
        // The reply the device logged is the one that came over the pty.
        QCOMPARE(sim.bus().replies().last().sent, raw);
    }

    void styleChangesInTimelineEvents()
    {
        // The freedoms are device keys like any other: a timeline event turns
        // them on and another gives them back. The clock runs at real speed
        // while the test looks, and fast in between.
        SimulatorFixture sim;
        // The second event is addressed to FF, not to 2C, and still has to reach 2C, as the plain
        // ACK near the end shows.
        QVERIFY(startBus(sim, R"({"animate": false, "devices": [{"address": "2C"}],
            "timeline": [{"at": 5, "device": "2C", "statusHeader": "LATER!", "lowerCaseHex": true,
                          "probeAnswer": "frame", "writeAckForm": "X10", "readings": {"primaryVoltageAux": 0}},
                         {"at": 1000, "device": "FF", "statusHeader": "", "lowerCaseHex": false,
                          "probeAnswer": "ack"}]})"));
        // Must run before device time 5, while the device still has its default style.
        QCOMPARE(client.transact("FE2C70"), ACK);
        sim.bus().setTimeScale(100);
        QVERIFY(sim.waitForDeviceTime(10, 5000));
        // Back to real speed before looking: at 100 the 990 units up to the second event would
        // pass in about ten, and the checks below could run into it.
        sim.bus().setTimeScale(1);
        const QByteArray status = checkedText(client.transact("FE2C737803"));
        // After the state 0a come 14 digits of conditions, 4 of the primary voltage, the second
        // reading set to 0000 and 16 for the other four readings.
        QVERIFY2(QRegularExpression("^2cLATER!000a" + L + "{14}" + L + "{4}0000" + L + "{16}$")
                     .match(QString::fromLatin1(status))
                     .hasMatch(),
                 status.constData());
        QCOMPARE(checkedText(client.transact("FE2C70")), QByteArray("2c70"));
        // The form is read from the device instead of the wire here; the last line of the test
        // sees it in a reply.
        QCOMPARE(sim.device("2C").style.writeAckForm, SimReplyStyle::WriteAckForm::X10);
        sim.bus().setTimeScale(10000);
        QVERIFY(sim.waitForDeviceTime(1010, 5000));
        const QByteArray back = checkedText(client.transact("FE2C737803"));
        // 38 digits are the 14 of the conditions and the 24 of the readings.
        QVERIFY2(
            QRegularExpression("^2C7803" + H + "{2}000A" + H + "{38}$").match(QString::fromLatin1(back)).hasMatch(),
            back.constData());
        QCOMPARE(client.transact("FE2C70"), ACK);
        // The second event does not name writeAckForm, so X10 from the first one still holds: an
        // event changes its own keys and leaves the others alone. Only the letter case has gone
        // back.
        QCOMPARE(checkedText(client.transact("FE2C737806")), QByteArray("2C06785800"));
    }

    void injectedStyle()
    {
        // The injection sets the whole style; the default style gives the
        // simulator's own spelling back.
        SimulatorFixture sim;
        QVERIFY(startBus(sim, scenario(QByteArray())));
        SimReplyStyle style;
        style.settingsHeader = "hdr 2C";
        style.settingsTail = "--";
        // The spare byte has a letter in it, so the reply shows the lower case as e0.
        style.settingsSpare = 0xE0;
        style.lowerCaseHex = true;
        style.framedChangeAnswer = true;
        style.writeAckForm = SimReplyStyle::WriteAckForm::C10;
        QVERIFY(sim.bus().setReplyStyle("2C", style));
        // No device 2D is on the bus, so the call must report that it found nothing to change.
        QVERIFY(!sim.bus().setReplyStyle("2D", style));
        // The header keeps its capital C next to the lower-case address. After it come flags 13,
        // spare e0, 00, the delay 0a00, 32 digits of name, the tail and 0000.
        QVERIFY2(QRegularExpression("^2chdr 2C13e0000a00" + L + "{32}--0000$")
                     .match(QString::fromLatin1(checkedText(client.transact("FE2C737804"))))
                     .hasMatch(),
                 "settings");
        QCOMPARE(checkedText(client.transact("FE2C73631600")), QByteArray("2c6316"));
        // The code stays 00 in both styles; it belongs to the device and is not part of
        // SimReplyStyle.
        QCOMPARE(checkedText(client.transact("FE2C737806")), QByteArray("2c06784300"));
        QVERIFY(sim.bus().setReplyStyle("2C", SimReplyStyle()));
        // The same request as before, now answered with the plain ACK: the default style takes
        // back every field set above, not just those of one reply.
        QCOMPARE(client.transact("FE2C73631600"), ACK);
        QCOMPARE(checkedText(client.transact("FE2C737806")), QByteArray("2C064500"));
    }

    void shippedScenarioReadsBack()
    {
        // Every PXU of freedoms.json answers every request of a poll and of a
        // settings write with something the application's codec accepts and
        // its decoders read as the device meant it.
        const QString file = BuiltInSimulator::scenarioFile(QStringLiteral("freedoms"));
        // The colon path is a Qt resource, so the test does not depend on the working directory.
        QCOMPARE(file, QStringLiteral(":/sim/scenarios/freedoms.json"));
        SimulatorFixture sim;
        QVERIFY2(sim.startFile(file), qPrintable(sim.errorString()));
        QVERIFY(client.open(sim.slavePath()));
        const QStringList addresses = sim.bus().addresses();
        // Guards the loop below, which would pass without checking anything if the list were
        // empty.
        QVERIFY(addresses.size() >= 10);
        for (const QString &a : addresses) {
            const QByteArray id = a.toLatin1();
            // A copy taken before the requests. The values are compared exactly, so they must hold
            // still between this line and the replies.
            const SimDeviceSnapshot d = sim.device(a);

            const QByteArray probe = client.request("FE" + id + "70");
            // Either answer style is accepted, but not a NAK. toUpper() is for devices that send
            // their address in lower case.
            QVERIFY2(probe == ACK || probe.left(2).toUpper() == id, qPrintable(a));

            const PxuStatusReply s = decodeStatusReply(client.request("FE" + id + "737803"));
            QVERIFY2(s.valid, qPrintable(a));
            // The decoder gives the address as a number, so the text is read as hex: 2C is 44.
            QCOMPARE(int(s.status.address), a.toInt(nullptr, 16));
            QCOMPARE(int(s.status.state), d.state);
            QCOMPARE(int(s.status.amplifier), int(d.amplifier));
            QCOMPARE(int(s.status.loopOpen), int(d.loopOpen));
            QCOMPARE(int(s.status.loopShort), int(d.loopShort));
            QCOMPARE(int(s.status.earthLeakage), int(d.earthLeakage));
            QCOMPARE(int(s.status.primaryVoltageAux), int(d.primaryVoltageAux));
            QCOMPARE(int(s.status.secondaryVoltageAux), int(d.secondaryVoltageAux));
            QCOMPARE(int(s.status.primaryCurrent), int(d.primaryCurrent));
            // The spare byte must come through whatever header the device uses, so the decoder may
            // not find its fields by the header's content.
            QCOMPARE(int(s.status.spareByte), int(d.style.statusSpare));

            const PxuSettingsReply st = decodeSettingsReply(client.request("FE" + id + "737804"));
            QVERIFY2(st.valid, qPrintable(a));
            QCOMPARE(QByteArray(st.settings.name), d.settings.name);
            QCOMPARE(int(st.settings.spareByte), int(d.style.settingsSpare));

            const PxuTextReply name = decodeTextReply(client.request("FE" + id + "737202"));
            QVERIFY2(name.valid, qPrintable(a));
            // Compared as Latin-1, one character per byte, so a byte such as E9 must come back as
            // that character and not pass through UTF-8.
            QCOMPARE(name.text, QString::fromLatin1(d.settings.name));
            const PxuTextReply firmware = decodeTextReply(client.request("FE" + id + "737201"));
            QVERIFY2(firmware.valid, qPrintable(a));
            QCOMPARE(firmware.text, QString::fromLatin1(d.settings.firmware));

            // Sent after the readings and settings have been compared, because it changes the
            // device.
            const QByteArray change = client.request("FE" + id + "7363170a00");
            QVERIFY2(change == ACK || change.left(2).toUpper() == id, qPrintable(a));
            const PxuCommandReply ack = decodeCommandReply(client.request("FE" + id + "737806"));
            QVERIFY2(ack.valid, qPrintable(a));
            QCOMPARE(int(ack.address), a.toInt(nullptr, 16));
            // The code must be the same for all the acknowledgement forms, two or four digits
            // long. d is still valid here as a change of settings does not touch it.
            QCOMPARE(ack.code, d.writeAckCode);
        }
    }
};

// A main without a GUI, so the test needs no display. The moc file has to be included because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_SimReplyFreedoms)
#include "tst_SimReplyFreedoms.moc"
