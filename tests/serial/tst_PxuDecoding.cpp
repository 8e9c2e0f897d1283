/*
 * Checks how replies made of hex digits turn into records, and how record values turn into display
 * texts. A status or settings reply of the wrong length leaves the record at its defaults, while a
 * bad digit in a number field zeroes that field and clears the valid flag. Loop and earth faults
 * arrive as separate fields, are packed into one number by the compose functions and are then
 * looked up as a text. These texts pass through Qt translation, so their exact wording matters.
 * The last test decides which settings count as compliant.
 */
#include "PxuDecoding.h"

#include "ContextTranslator.h"
#include <QTranslator>

#include <QtTest>

namespace {

// Status reply from its fields; 16-bit fields are given as the four digits
// on the wire (low byte first).
QByteArray makeStatusReply(const QByteArray &address, const QByteArray &spare, const QByteArray &state,
                           const QByteArray &loopOpen, const QByteArray &leakShortDigits,
                           const QByteArray &earthLeakage, const QByteArray &earthOpen, const QByteArray &primaryShort,
                           const QByteArray &secondaryShort, const QByteArray &amplifier, const QByteArray &pV,
                           const QByteArray &pVA, const QByteArray &sV, const QByteArray &sVA, const QByteArray &pC,
                           const QByteArray &sC)
{
    // Two address digits, six fixed digits, nine two-digit fields and six four-digit fields make
    // 50 characters. State starts at offset 10, the leakage and short digits are at 14 and 15, and
    // the primary voltage starts at 26. The rows that damage a reply by offset rely on these
    // places.
    return address + "737803" + spare + state + loopOpen + leakShortDigits + earthLeakage + earthOpen + primaryShort
           + secondaryShort + amplifier + pV + pVA + sV + sVA + pC + sC;
}

// Flattens a record so that one QCOMPARE covers it. The expected lists depend on this order, in
// which leakage comes before short, as in the reply.
QList<int> fields(const PxuStatus &s)
{
    return {s.address,        s.spareByte,       int(s.state),        s.loopOpen,         s.loopDcLeakage,
            s.loopShort,      s.earthLeakage,    s.earthOpen,         s.primaryShort,     s.secondaryShort,
            s.amplifier,      s.primaryVoltage,  s.primaryVoltageAux, s.secondaryVoltage, s.secondaryVoltageAux,
            s.primaryCurrent, s.secondaryCurrent};
}

// Holds one zero per entry of fields(), 17 in all. QCOMPARE also compares list lengths, so a field
// added there needs a zero here.
const QList<int> allZero = QList<int>() << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0
                                        << 0;

QByteArray makeSettingsReply(const QByteArray &address, const QByteArray &flags, const QByteArray &spare,
                             const QByteArray &mute, const QByteArray &delay, const QByteArray &nameHex,
                             const QByteArray &obxCount)
{
    // leftJustified pads the name with the digit 0 to 32 digits, which decode to NUL bytes, but
    // does not shorten a longer name. Flags start at offset 8, mute at 12, delay at 14, the name
    // at 18 and the count at 52, giving 56 characters.
    return address + "737804" + flags + spare + mute + delay + nameHex.leftJustified(32, '0') + "00" + obxCount;
}

} // namespace

class tst_PxuDecoding : public QObject
{
    Q_OBJECT

private slots:
    void statusReply_data();
    void statusReply();
    void settingsReply_data();
    void settingsReply();
    void textReply_data();
    void textReply();
    void commandReply_data();
    void commandReply();
    void composeLoop_data();
    void composeLoop();
    void composeEarth_data();
    void composeEarth();
    void stateTexts_data();
    void stateTexts();
    void loopTexts_data();
    void loopTexts();
    void earthTexts_data();
    void earthTexts();
    void amplifierTexts_data();
    void amplifierTexts();
    void textsUsePxuTextsContext();
    void settingsCompliance_data();
    void settingsCompliance();
};

void tst_PxuDecoding::statusReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("expected");

    // E85B is sent low byte first, so it is 0x5BE8 = 23528. 6AFF is 0xFF6A, which is -150 as a
    // signed 16-bit number. The pair 21 is two fields of one digit each: leakage 2 and short 1.
    const QByteArray worked = makeStatusReply("1A", "07", "0A", "02", "21", "01", "03", "02", "00", "FE", "E85B",
                                              "3412", "0100", "FFFF", "6AFF", "9600");
    QCOMPARE(worked.size(), 50);
    QTest::newRow("every field") << worked << true
                                 << (QList<int>() << 0x1A << 7 << 10 << 2 << 2 << 1 << 1 << 3 << 2 << 0 << 254 << 23528
                                                  << 0x1234 << 1 << 0xFFFF << -150 << 150);
    QTest::newRow("lower case digits") << worked.toLower() << true
                                       << (QList<int>() << 0x1A << 7 << 10 << 2 << 2 << 1 << 1 << 3 << 2 << 0 << 254
                                                        << 23528 << 0x1234 << 1 << 0xFFFF << -150 << 150);
    // Currents are signed, so FFFF gives -1 here, whereas the same digits in secondaryVoltageAux
    // above give 65535.
    QTest::newRow("currents all F and zero")
        << makeStatusReply("05", "00", "14", "00", "00", "00", "00", "00", "00", "00", "0000", "0000", "0000", "0000",
                           "FFFF", "0000")
        << true
        << (QList<int>() << 5 << 0 << 20 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << -1 << 0);
    // With a wrong length nothing is decoded, not even the address that is plainly there.
    QTest::newRow("49 characters") << worked.left(49) << false << allZero;
    QTest::newRow("51 characters") << worked + "0" << false << allZero;
    QTest::newRow("empty") << QByteArray() << false << allZero;

    QByteArray badVoltage = worked;
    // Offset 27 is the second digit of the primary voltage, so E85B becomes EG5B. Only this field
    // drops to 0; the others keep their decoded values.
    badVoltage.replace(27, 1, "G");
    QTest::newRow("non-hex voltage: field 0, record invalid")
        << badVoltage << false
        << (QList<int>() << 0x1A << 7 << 10 << 2 << 2 << 1 << 1 << 3 << 2 << 0 << 254 << 0 << 0x1234 << 1 << 0xFFFF
                         << -150 << 150);
    QByteArray signedField = worked;
    // QByteArray::toInt with base 16 would accept -1, so the decoder has to insist on hex digits.
    // The state drops to 0, which is also the number for Booting, so valid must be read before the
    // state is used.
    signedField.replace(10, 2, "-1");
    QTest::newRow("sign in a field is not hex")
        << signedField << false
        << (QList<int>() << 0x1A << 7 << 0 << 2 << 2 << 1 << 1 << 3 << 2 << 0 << 254 << 23528 << 0x1234 << 1 << 0xFFFF
                         << -150 << 150);
    QByteArray blank = worked;
    // Offset 14 is the leakage digit alone. It becomes 0 while the short digit beside it still
    // reads 1.
    blank.replace(14, 1, " ");
    QTest::newRow("blank nibble") << blank << false
                                  << (QList<int>() << 0x1A << 7 << 10 << 2 << 0 << 1 << 1 << 3 << 2 << 0 << 254 << 23528
                                                   << 0x1234 << 1 << 0xFFFF << -150 << 150);
}

void tst_PxuDecoding::statusReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(QList<int>, expected);

    const PxuStatusReply decoded = decodeStatusReply(reply);
    QCOMPARE(decoded.valid, valid);
    // Compared for invalid replies too, because the rows also fix what a rejected record contains.
    QCOMPARE(fields(decoded.status), expected);
}

void tst_PxuDecoding::settingsReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("numbers"); // address, flags, spare, mute, delay, obxCount
    QTest::addColumn<QByteArray>("name");

    const QByteArray nameHex = QByteArray("Loop East").toHex();
    // The delay 2C01 is low byte first, 0x012C = 300, and the count 0A00 is 10 in the same way.
    const QByteArray worked = makeSettingsReply("3C", "13", "AA", "01", "2C01", nameHex, "0A00");
    QCOMPARE(worked.size(), 56);
    QTest::newRow("every field") << worked << true << (QList<int>() << 0x3C << 0x13 << 0xAA << 1 << 300 << 10)
                                 << QByteArray("Loop East");
    // The mute byte is not compared with 1: 02 also decodes to true.
    QTest::newRow("mute 02 is on") << makeSettingsReply("01", "00", "00", "02", "0000", "", "0000") << true
                                   << (QList<int>() << 1 << 0 << 0 << 1 << 0 << 0) << QByteArray();
    QTest::newRow("all-zero name is empty") << makeSettingsReply("01", "1F", "00", "00", "0A00", "", "FFFF") << true
                                            << (QList<int>() << 1 << 0x1F << 0 << 0 << 10 << 0xFFFF) << QByteArray();
    // Sixteen characters fill the name area without padding. The decoded array therefore needs
    // room for one char more, as settingsReply() expects a NUL in its last element.
    QTest::newRow("16 printable characters")
        << makeSettingsReply("01", "00", "00", "00", "0000", QByteArray("ABCDEFGHIJKLMNOP").toHex(), "0000") << true
        << (QList<int>() << 1 << 0 << 0 << 0 << 0 << 0) << QByteArray("ABCDEFGHIJKLMNOP");
    QTest::newRow("name stops at NUL") << makeSettingsReply(
        "01", "00", "00", "00", "0000", QByteArray("AB").toHex() + "00" + QByteArray("CD").toHex(), "0000")
                                       << true << (QList<int>() << 1 << 0 << 0 << 0 << 0 << 0) << QByteArray("AB");
    QByteArray badName = worked;
    // Offset 18 is the first byte of the name. Bad digits here do not clear valid, unlike those in
    // a number field; they are skipped as QByteArray::fromHex does, so Loop East becomes oop East.
    badName.replace(18, 2, "zz");
    QTest::newRow("non-hex in name skipped, still valid")
        << badName << true << (QList<int>() << 0x3C << 0x13 << 0xAA << 1 << 300 << 10)
        << QByteArray::fromHex("zz" + nameHex.mid(2));
    QByteArray badCount = worked;
    // Offset 55 is the last digit of the count, which drops to 0 and makes the record invalid,
    // while the name is still decoded.
    badCount.replace(55, 1, "x");
    QTest::newRow("non-hex count") << badCount << false << (QList<int>() << 0x3C << 0x13 << 0xAA << 1 << 300 << 0)
                                   << QByteArray("Loop East");
    QTest::newRow("55 characters") << worked.left(55) << false << (QList<int>() << 0 << 0 << 0 << 0 << 0 << 0)
                                   << QByteArray();
    QTest::newRow("57 characters") << worked + "0" << false << (QList<int>() << 0 << 0 << 0 << 0 << 0 << 0)
                                   << QByteArray();
}

void tst_PxuDecoding::settingsReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(QList<int>, numbers);
    QFETCH(QByteArray, name);

    const PxuSettingsReply decoded = decodeSettingsReply(reply);
    const PxuSettings &s = decoded.settings;
    QCOMPARE(decoded.valid, valid);
    QCOMPARE((QList<int>() << s.address << s.flags << s.spareByte << int(s.mute) << s.openDetectionDelay << s.obxCount),
             numbers);
    // Building a QByteArray from a C string stops at the first NUL, so padding and anything after
    // an inner NUL stay out of the comparison.
    QCOMPARE(QByteArray(s.name), name);
    QCOMPARE(s.name[PxuSettings::NameCapacity - 1], '\0');
}

void tst_PxuDecoding::textReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    // Ten header characters come before the text, which has two digits per byte. A reply with the
    // header alone is invalid rather than an empty text.
    const QByteArray header("0573720200");
    QTest::newRow("name") << header + QByteArray("Loop East").toHex() << true << "Loop East";
    QTest::newRow("upper-case digits") << header + "4142" << true << "AB";
    QTest::newRow("exactly 10 characters") << header << false << "";
    QTest::newRow("shorter than header") << QByteArray("05") << false << "";
    // A NUL rejects the whole reply, and the AB before it is not kept. In a settings name a NUL
    // merely ends the name.
    QTest::newRow("NUL met") << header + "414200" << false << "";
    // The text is all or nothing: after an odd digit or a non-hex pair, characters already read
    // are dropped as well.
    QTest::newRow("odd digit count") << header + "41424" << false << "";
    QTest::newRow("non-hex pair") << header + "41zz" << false << "";
    // One byte, one Latin-1 character: UTF-8 bytes are not joined.
    QTest::newRow("Latin-1 umlaut") << header + QByteArray("Z\xfcrich Hbf").toHex() << true
                                    << QString::fromUtf8("Zürich Hbf");
    // In UTF-8 these two bytes would be one character; here they must give U+00C3 and U+00A9.
    QTest::newRow("UTF-8 bytes stay two characters") << header + "C3A9" << true << QString::fromLatin1("\xc3\xa9");
    QTest::newRow("byte FF") << header + "41FF" << true << QString::fromLatin1("A\xff");
}

void tst_PxuDecoding::textReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    const PxuTextReply decoded = decodeTextReply(reply);
    QCOMPARE(decoded.valid, valid);
    QCOMPARE(decoded.text, text);
}

void tst_PxuDecoding::commandReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("code");

    // The digits 45 after the first four are the letter E, and the code follows at once in two or
    // four digits.
    QTest::newRow("E, 2 digits, success") << QByteArray("05AA4500") << true << 5 << 0;
    // Four code digits are not low byte first, unlike the status fields: 0003 is 3, where a
    // swapped read would give 768.
    QTest::newRow("E, 4 digits, failure 3") << QByteArray("1AAA450003") << true << 0x1A << 3;
    // A refused code is reported as 0, the same number as success, so callers have to look at
    // valid first. The address is still decoded.
    QTest::newRow("E code 4") << QByteArray("05AA4504") << false << 5 << 0;
    // The digits 4143 are the letters AC and 4158 are AX. The second letter is checked as well,
    // and the code starts two digits later than after E.
    QTest::newRow("C, 2 digits") << QByteArray("05AA414302") << true << 5 << 2;
    QTest::newRow("X, 2 digits") << QByteArray("05AA415801") << true << 5 << 1;
    // Eight characters are enough after 45, but here the two letters use them up and leave no
    // code.
    QTest::newRow("C in 8 characters: no code") << QByteArray("05AA4143") << false << 5 << 0;
    QTest::newRow("other second character") << QByteArray("05AA414102") << false << 5 << 0;
    QTest::newRow("9 characters") << QByteArray("0AAA45000") << false << 10 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    QTest::newRow("non-hex code") << QByteArray("05AA45zz") << false << 5 << 0;
}

void tst_PxuDecoding::commandReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(int, address);
    QFETCH(int, code);
    const PxuCommandReply decoded = decodeCommandReply(reply);
    QCOMPARE(decoded.valid, valid);
    QCOMPARE(int(decoded.address), address);
    QCOMPARE(decoded.code, code);
}

void tst_PxuDecoding::composeLoop_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("shortState");
    QTest::addColumn<int>("leakage");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << 0 << 0 << 0 << 0 << "Ok";
    // The number is open + 4 * short + 16 * leakage, so 0, 1 and 2 give 4 + 32 = 36.
    QTest::newRow("short + leakage memory") << 0 << 1 << 2 << 36 << "Short + DC Leakage(memory)";
    // Open and short both live give 1 + 4 = 5, a combination that has no text.
    QTest::newRow("open and short live") << 1 << 1 << 0 << 5 << "Unknown";
    QTest::newRow("leakage 4") << 0 << 0 << 4 << 64 << "Unknown";
    // Large inputs end at 127 = 3 + 4 * 3 + 16 * 7 instead of spilling into higher bits.
    QTest::newRow("disconnected record") << 255 << 15 << 15 << 127 << "Unknown";
}

void tst_PxuDecoding::composeLoop()
{
    QFETCH(int, open);
    QFETCH(int, shortState);
    QFETCH(int, leakage);
    QFETCH(int, value);
    QFETCH(QString, text);
    // The arguments are open, short, leakage, but a reply holds leakage before short. All three
    // are quint8, so the compiler will not catch a swap.
    const int loop = composeLoopState(quint8(open), quint8(shortState), quint8(leakage));
    QCOMPARE(loop, value);
    QCOMPARE(loopStateText(loop), text);
}

void tst_PxuDecoding::composeEarth_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("leakage");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The number is open + 4 * leakage, here 3 + 4 = 7. An absent part, 3, adds nothing to the
    // text.
    QTest::newRow("absent open, leakage") << 3 << 1 << 7 << "Leakage";
    QTest::newRow("both absent") << 3 << 3 << 15 << "Ok";
    QTest::newRow("leakage 4") << 0 << 4 << 16 << "Unknown";
    // The result is 31 = 3 + 4 * 7, which lies beyond the 16 numbers that have a text.
    QTest::newRow("disconnected record") << 255 << 255 << 31 << "Unknown";
}

void tst_PxuDecoding::composeEarth()
{
    QFETCH(int, open);
    QFETCH(int, leakage);
    QFETCH(int, value);
    QFETCH(QString, text);
    const int earth = composeEarthState(quint8(open), quint8(leakage));
    QCOMPARE(earth, value);
    QCOMPARE(earthStateText(earth), text);
}

void tst_PxuDecoding::stateTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The last four rows must not match a known state. Cut to eight bits, 256 would become 0,
    // Booting, and -1 would become 255, Disconnected.
    const QList<QPair<int, QString>> table{{0, "Booting"},
                                           {10, "Quiescent"},
                                           {20, "Measuring"},
                                           {30, "Service mode"},
                                           {40, "Obx reset executing"},
                                           {41, "Obx reset failed"},
                                           {42, "Obx reset done"},
                                           {50, "Factory reset executing"},
                                           {51, "Factory reset failed"},
                                           {52, "Factory reset done"},
                                           {253, "Check Settings"},
                                           {254, "Fault"},
                                           {255, "Disconnected"},
                                           {11, "Unknown"},
                                           {1, "Unknown"},
                                           {256, "Unknown"},
                                           {-1, "Unknown"}};
    for (const auto &entry : table)
        QTest::newRow(qPrintable(QString::number(entry.first))) << entry.first << entry.second;
}

void tst_PxuDecoding::stateTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(pxuStateText(PxuState(value)), text);
}

void tst_PxuDecoding::loopTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Keys follow composeLoopState(): 41 is 1 + 4 * 2 + 16 * 2, so open is live while short and
    // leakage are in memory. Numbers left out, such as 3, 5 and 21, must read Unknown. The strings
    // are compared exactly, down to their blanks.
    const QMap<int, QString> named{
        {0, "Ok"},
        {1, "Open"},
        {2, "Open(memory)"},
        {4, "Short"},
        {6, "Short + Open(memory)"},
        {8, "Short(memory)"},
        {9, "Short(memory) + Open"},
        {10, "Short(memory) + Open(memory)"},
        {16, "DC Leakage"},
        {17, "Open + DC Leakage"},
        {18, "Open(memory) + DC Leakage"},
        {20, "Short + DC Leakage"},
        {22, "Short + Open(memory) + DC Leakage"},
        {24, "Short(memory) + DC Leakage"},
        {25, "Short(memory) + Open + DC Leakage"},
        {26, "Short(memory) + Open(memory) + DC Leakage"},
        {32, "DC Leakage(memory)"},
        {33, "Open + DC Leakage(memory)"},
        {34, "Open(memory) + DC Leakage(memory)"},
        {36, "Short + DC Leakage(memory)"},
        {38, "Short + Open(memory) + DC Leakage(memory)"},
        {40, "Short(memory) + DC Leakage(memory)"},
        {41, "Short(memory)+ Open + DC Leakage(memory)"}, // no blank before "+"
        {42, "Short(memory) + Open(memory) + DC Leakage(memory)"},
    };
    // Every value from 0 to 127 (the compose range) and a few beyond.
    for (int value = 0; value <= 130; ++value)
        QTest::newRow(qPrintable(QString::number(value))) << value << named.value(value, "Unknown");
    // A check against an upper limit alone would let a negative number through, so it has its own
    // row.
    QTest::newRow("-1") << -1 << "Unknown";
}

void tst_PxuDecoding::loopTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(loopStateText(value), text);
}

void tst_PxuDecoding::earthTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // The index is open + 4 * leakage. A part that is 0 or 3 adds no text, so 0, 3, 12 and 15 read
    // Ok.
    const QStringList table{"Ok",
                            "Open",
                            "Open(memory)",
                            "Ok",
                            "Leakage",
                            "Leakage + Open",
                            "Leakage + Open(memory)",
                            "Leakage",
                            "Leakage(memory)",
                            "Leakage(memory) + Open",
                            "Leakage(memory) + Open(memory)",
                            "Leakage(memory)",
                            "Ok",
                            "Open",
                            "Open(memory)",
                            "Ok"};
    // Runs up to 31, the result for a disconnected record. The table ends at 15, so the size test
    // keeps table.at() in range.
    for (int value = 0; value < 32; ++value) {
        const QString text = value < table.size() ? table.at(value) : QString("Unknown");
        // Deriving ok from the text forces earthStateOk() and earthStateText() to agree on all 32
        // numbers; Unknown is not ok.
        QTest::newRow(qPrintable(QString::number(value))) << value << text << (text == "Ok");
    }
}

void tst_PxuDecoding::earthTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(earthStateText(value), text);
    QCOMPARE(earthStateOk(value), ok);
}

void tst_PxuDecoding::amplifierTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Ok";
    QTest::newRow("1") << 1 << "Polling";
    QTest::newRow("2") << 2 << "Disconnected";
    QTest::newRow("3") << 3 << "Reconnected";
    QTest::newRow("4") << 4 << "Unknown";
    QTest::newRow("253") << 253 << "Unknown";
    QTest::newRow("254") << 254 << "Not Supported";
    // As a PxuState 255 reads Disconnected, but for the amplifier that text belongs to 2, so the
    // two tables cannot be shared.
    QTest::newRow("255") << 255 << "Unknown";
}

void tst_PxuDecoding::amplifierTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(amplifierStateText(value), text);
}

void tst_PxuDecoding::textsUsePxuTextsContext()
{
    // The expected strings carry the translation context in brackets, which shows that each text
    // is looked up under PxuTexts, even the Unknown fallback.
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(loopStateText(41), QString("[PxuTexts]Short(memory)+ Open + DC Leakage(memory)"));
    QCOMPARE(loopStateText(99), QString("[PxuTexts]Unknown"));
    QCOMPARE(earthStateText(5), QString("[PxuTexts]Leakage + Open"));
    QCOMPARE(pxuStateText(ServiceMode), QString("[PxuTexts]Service mode"));
    QCOMPARE(amplifierStateText(AmplifierNotSupported), QString("[PxuTexts]Not Supported"));
    // Has to happen before the last check, which wants the plain text back. That check fails if a
    // text is stored at first use instead of being looked up on each call.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(pxuStateText(ServiceMode), QString("Service mode"));
}

void tst_PxuDecoding::settingsCompliance_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("compliant");
    // Both bits are required; two rows below leave out one of them at a time.
    const int needed = PxuSettings::AmplifierDetection | PxuSettings::GeneralFaultOutput;
    QTest::newRow("minimum") << needed << false << 10 << true;
    // Delay 1 passes here and delay 0 fails in the next row with the same flags, so the limit lies
    // between them.
    QTest::newRow("every flag") << 0xFF << false << 1 << true;
    QTest::newRow("delay 0, every flag") << 0xFF << false << 0 << false;
    QTest::newRow("muted") << needed << true << 10 << false;
    // The column holds int, so the enum value is cast to match its type.
    QTest::newRow("no amplifier detection") << int(PxuSettings::GeneralFaultOutput) << false << 10 << false;
    QTest::newRow("no general fault output") << int(PxuSettings::AmplifierDetection) << false << 10 << false;
    QTest::newRow("other flags play no part") << (needed | PxuSettings::StartInServiceMode) << false << 10 << true;
}

void tst_PxuDecoding::settingsCompliance()
{
    QFETCH(int, flags);
    QFETCH(bool, mute);
    QFETCH(int, delay);
    QFETCH(bool, compliant);
    // Only the three members under test are set; the others keep their defaults, so no row depends
    // on an address, name or count.
    PxuSettings settings;
    settings.flags = quint8(flags);
    settings.mute = mute;
    settings.openDetectionDelay = quint16(delay);
    QCOMPARE(settingsCompliant(settings), compliant);
}

// Creates a QCoreApplication but no GUI. installTranslator() needs that object, so
// QTEST_APPLESS_MAIN would not do here.
QTEST_GUILESS_MAIN(tst_PxuDecoding)
#include "tst_PxuDecoding.moc"
