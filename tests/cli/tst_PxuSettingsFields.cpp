/*
 * Takes a PxuSettingsFields value through its directions: text in by set() and out by value(),
 * device settings in by fromSettings(), and a PxuSettingsWrite out by toWrite(). Qt Test runs a
 * _data function first and then its test once per row, so a row starts with newly built fields.
 * The two tables for set() belong together: one holds the outermost values that pass, the other
 * the nearest ones that do not. The later tests follow whole settings from the device's form to
 * the write.
 */
#include "PxuProtocol.h"
#include "PxuSettingsFields.h"
#include "PxuSettingsWrite.h"

#include <QTest>

#include <cstring>

// The settings panel's field rules as one value: what a key=value edit
// accepts, how a settings reply fills the fields, and what goes on the wire.
class tst_PxuSettingsFields : public QObject
{
    Q_OBJECT

private slots:
    void setAcceptsWithinTheRules_data();
    void setAcceptsWithinTheRules();
    void setRefusesAndKeepsTheField_data();
    void setRefusesAndKeepsTheField();
    void delaySwitchesOpenDetectionOn();
    void readDelayOfZeroIsOffOthersKept_data();
    void readDelayOfZeroIsOffOthersKept();
    void writeCarriesEveryFieldAndTheMute();
    void defaultsAreCompliantAndKeepTheObxCount();
    void nameWriteKeepsSixteenBytes();
};

void tst_PxuSettingsFields::setAcceptsWithinTheRules_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Kept apart from value because value() answers in one fixed form: the switch texts 1 and yes
    // both read back as on, and FALSE reads back as off.
    QTest::addColumn<QString>("readBack");
    QTest::newRow("name of 16") << "name"
                                << "ABCDEFGHIJKLMNOP"
                                << "ABCDEFGHIJKLMNOP";
    QTest::newRow("empty name") << "name"
                                << ""
                                << "";
    // The accented letter is two bytes in UTF-8 but one in Latin-1, so the text is decoded first
    // and the name is judged by its characters.
    QTest::newRow("Latin-1 name") << "name" << QString::fromUtf8("Café Nord") << QString::fromUtf8("Café Nord");
    // Both ends of the delay range count as inside it: 10 and 99 pass here, while 9 and 100 are
    // refused in the other table.
    QTest::newRow("delay low edge") << "open-detection-delay"
                                    << "10"
                                    << "10";
    QTest::newRow("delay high edge") << "open-detection-delay"
                                     << "99"
                                     << "99";
    QTest::newRow("obx 0") << "obx-count"
                           << "0"
                           << "0";
    QTest::newRow("obx 1000") << "obx-count"
                              << "1000"
                              << "1000";
    QTest::newRow("switch on") << "audio-mute"
                               << "on"
                               << "on";
    QTest::newRow("switch 1") << "general-fault-output"
                              << "1"
                              << "on";
    QTest::newRow("switch FALSE") << "amplifier-detection"
                                  << "FALSE"
                                  << "off";
    QTest::newRow("switch yes") << "earth-wire-open-detection"
                                << "yes"
                                << "on";
    QTest::newRow("open detection off") << "open-detection"
                                        << "off"
                                        << "off";
}

void tst_PxuSettingsFields::setAcceptsWithinTheRules()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    PxuSettingsFields fields;
    // Detection starts on so that the row switching it off makes a real change. It also matters
    // for reading back a delay, since value() reports 0 for it while detection is off.
    fields.openDetection = true;
    QString error;
    QVERIFY2(fields.set(key, value, &error), qPrintable(error));
    QCOMPARE(fields.value(key), readBack);
}

void tst_PxuSettingsFields::setRefusesAndKeepsTheField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Seventeen letters, one more than the longest name accepted above. set() refuses such a name
    // whole and does not shorten it.
    QTest::newRow("name of 17") << "name"
                                << "ABCDEFGHIJKLMNOPQ";
    // The euro sign is U+20AC, above the last Latin-1 character U+00FF, so it has no single byte
    // to be sent as.
    QTest::newRow("name outside Latin-1") << "name" << QString::fromUtf8("Hall \u20ac");
    QTest::newRow("delay 9") << "open-detection-delay"
                             << "9";
    QTest::newRow("delay 100") << "open-detection-delay"
                               << "100";
    // Read as hexadecimal this would be 16, which lies inside 10 to 99. The refusal therefore
    // shows that only decimal digits are taken.
    QTest::newRow("delay hex") << "open-detection-delay"
                               << "0x10";
    QTest::newRow("obx -1") << "obx-count"
                            << "-1";
    QTest::newRow("obx 1001") << "obx-count"
                              << "1001";
    QTest::newRow("switch maybe") << "audio-mute"
                                  << "maybe";
    // The member is called mute, but the key for it is audio-mute; member names are not accepted
    // as keys.
    QTest::newRow("unknown key") << "mute"
                                 << "on";
}

void tst_PxuSettingsFields::setRefusesAndKeepsTheField()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    PxuSettingsFields fields;
    // Recognisable values go in first, so that a refused edit that still changed one of them shows
    // up in the comparison with the copy.
    fields.name = "Kept";
    fields.openDetection = true;
    fields.openDetectionDelay = 42;
    fields.obxCount = 7;
    const PxuSettingsFields before = fields;
    QString error;
    QVERIFY(!fields.set(key, value, &error));
    // The message has to name the key, so that a user who gives several edits can tell which one
    // was refused.
    QVERIFY2(error.contains(key), qPrintable(error));
    QVERIFY(fields == before);
    QCOMPARE(fields.openDetectionDelay, 42);
}

void tst_PxuSettingsFields::delaySwitchesOpenDetectionOn()
{
    PxuSettingsFields fields;
    QString error;
    // One edit does two things: it stores 30 and turns detection on, without a separate
    // open-detection edit.
    QVERIFY(fields.set("open-detection-delay", "30", &error));
    QVERIFY(fields.openDetection);
    QCOMPARE(fields.toWrite().openDetectionDelay, quint16(30));
    QVERIFY(fields.set("open-detection", "off", &error));
    // Off sends 0 whatever the delay field holds.
    QCOMPARE(fields.toWrite().openDetectionDelay, quint16(0));
    // Reading back follows what would be sent, so the 30 entered earlier is not shown while
    // detection is off.
    QCOMPARE(fields.value("open-detection-delay"), QString("0"));
}

void tst_PxuSettingsFields::readDelayOfZeroIsOffOthersKept_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("field");
    // The device has no separate on/off value here: a delay of 0 means off. The field then gets
    // 10, the lowest delay set() accepts, and not the 0 that was read.
    QTest::newRow("0 is off") << 0 << false << 10;
    QTest::newRow("5 kept as the PXU holds it") << 5 << true << 5;
    QTest::newRow("45 stays") << 45 << true << 45;
    // 5 and 300 lie outside the 10 to 99 that set() allows, yet a reply is taken as it is.
    // Clamping here would make an untouched field write back a different delay.
    QTest::newRow("300 kept as the PXU holds it") << 300 << true << 300;
}

void tst_PxuSettingsFields::readDelayOfZeroIsOffOthersKept()
{
    QFETCH(int, delay);
    QFETCH(bool, on);
    QFETCH(int, field);
    PxuSettings settings;
    settings.openDetectionDelay = quint16(delay);
    const PxuSettingsFields fields = PxuSettingsFields::fromSettings(settings);
    QCOMPARE(fields.openDetection, on);
    QCOMPARE(fields.openDetectionDelay, field);
}

void tst_PxuSettingsFields::writeCarriesEveryFieldAndTheMute()
{
    PxuSettings settings;
    // Two flags are set and the rest left clear, so comparing the whole byte later finds a lost
    // flag as well as an added one.
    settings.flags = PxuSettings::EarthLeakageDetection | PxuSettings::StartInServiceMode;
    settings.mute = true;
    settings.openDetectionDelay = 23;
    // 300 does not fit in one byte; cut to eight bits it would arrive as 44.
    settings.obxCount = 300;
    std::strcpy(settings.name, "Lobby");
    const PxuSettingsWrite write = PxuSettingsFields::fromSettings(settings).toWrite();
    QCOMPARE(write.name, QString("Lobby"));
    QCOMPARE(write.flags, quint8(settings.flags));
    QCOMPARE(write.openDetectionDelay, quint16(23));
    // The mute must be listed among the changes as a command of its own, besides being carried as
    // a value; it is not part of the flags byte.
    QVERIFY(write.changes.contains(PxuCommandNumber::WriteMute));
    QVERIFY(write.mute);
    QCOMPARE(write.obxCount, quint16(300));
}

void tst_PxuSettingsFields::defaultsAreCompliantAndKeepTheObxCount()
{
    PxuSettingsFields fields;
    // Name, mute and count start away from their defaults, so the checks below can tell a reset
    // field from a kept one. Only the count, 17, has to survive.
    fields.name = "Old";
    fields.obxCount = 17;
    fields.mute = true;
    fields.applyDefaults();
    const PxuSettingsWrite write = fields.toWrite();
    QVERIFY(write.name.isEmpty());
    QCOMPARE(write.flags, quint8(PxuSettings::GeneralFaultOutput | PxuSettings::EarthLeakageDetection
                                 | PxuSettings::AmplifierDetection));
    // A delay of 10 also proves that detection is on after the defaults, because off would be
    // written as 0.
    QCOMPARE(write.openDetectionDelay, quint16(10));
    QVERIFY(!write.mute);
    QCOMPARE(write.obxCount, quint16(17));
}

void tst_PxuSettingsFields::nameWriteKeepsSixteenBytes()
{
    // The device keeps sixteen name bytes; more would overrun its field.
    QCOMPARE(PxuSettingsWrite::nameData(QStringLiteral("Seventeen chars!!")), QByteArray("Seventeen chars!").toHex());
    // The second letter becomes the single Latin-1 byte e4; in UTF-8 it would be c3a4 and take two
    // of the sixteen places.
    QCOMPARE(PxuSettingsWrite::nameData(QStringLiteral("H\u00e4ll")), QByteArray("48e46c6c"));
}

QTEST_GUILESS_MAIN(tst_PxuSettingsFields)
#include "tst_PxuSettingsFields.moc"
