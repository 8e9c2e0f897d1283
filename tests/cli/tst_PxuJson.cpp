// The JSON forms scripts read: numbers as numbers, a value the PXU did not
// send as null (never "" or 0), and the same keys on every object.

#include "ExchangeRecord.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "PxuJson.h"
#include "PxuSampleRows.h"
#include "PxuSettingsFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

// Turns sample poll rows, an exchange record and default settings into JSON through PxuJson, then
// checks the result key by key. The poll and exchange tests take one key and its expected type or
// value from each data row, while the settings test walks through the keys itself. Checking for
// Null also proves that a key is present, since QJsonObject gives Undefined for a missing one.
// This list is the full set of poll keys, and each row of the poll type test is held against it.
QStringList pollKeys()
{
    return {"id",
            "address",
            "name",
            "mode",
            "state",
            "loop",
            "loopState",
            "primaryVoltage",
            "primaryVoltageMv",
            "primaryVoltageAux",
            "primaryCurrent",
            "primaryCurrentRaw",
            "primaryShort",
            "secondaryVoltage",
            "secondaryVoltageMv",
            "secondaryVoltageAux",
            "secondaryCurrent",
            "secondaryCurrentRaw",
            "secondaryShort",
            "earth",
            "earthState",
            "amplifier",
            "amplifierState",
            "timestamp",
            "timestampText",
            "rows"};
}

// Builds one request to address 05, with or without an answer. Without one, the reply time, reply
// bytes and outcome keep the defaults of ExchangeRecord, while the end time is set in both cases.
// With one, the reply comes 12 ms after sending (1000 to 1012) and the exchange ends after 60 ms.
ExchangeRecord statusExchange(bool replied)
{
    ExchangeRecord record;
    record.sequence = 7;
    record.sentAtMs = 1000;
    record.endedAtMs = 1060;
    // Wall-clock time is kept apart from the small millisecond counts above. The date is read as
    // local time, so the resulting number depends on the machine's time zone; the tests check only
    // the types of the time fields.
    record.sentAtWallMs = QDateTime(QDate(2026, 12, 18), QTime(20, 28, 3, 375)).toMSecsSinceEpoch();
    record.address = QStringLiteral("05");
    record.request = FrameCodec::createCommand(ExecuteCommand(QStringLiteral("05"), 3).getCommand());
    if (replied) {
        record.repliedAtMs = 1012;
        // The reply is a single ACK byte with no address in it, which is why the test expects a
        // null address in replyMeaning.
        record.reply = QByteArray(1, FrameCodec::ACK);
        record.outcome = ExchangeRecord::Outcome::Accepted;
    }
    return record;
}

} // namespace

class tst_PxuJson : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each test with the slot of the same name ending in _data and runs it once per
    // row.
    void pollFieldsHaveTheirTypes_data();
    void pollFieldsHaveTheirTypes();
    void portReadingsUnderTheirKeys_data();
    void portReadingsUnderTheirKeys();
    void exchangeFieldsHaveTheirTypes_data();
    void exchangeFieldsHaveTheirTypes();
    void settingsAreNumbersAndSwitches();
};

void tst_PxuJson::pollFieldsHaveTheirTypes_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("key");
    // The enum travels as a plain int, so the test casts the actual type to int before comparing.
    QTest::addColumn<int>("type"); // QJsonValue::Type

    const QList<QStringList> healthy = PxuSampleRows("05").primary(23.5, 12.25, 7).rows();
    const QList<QStringList> shorted = PxuSampleRows("05").primaryShort().rows();
    // Everything after the third row is gone, so loop, voltage, earth and time must all come out
    // as null, with their keys still there.
    const QList<QStringList> cut = healthy.mid(0, 3); // id, name and mode rows only
    // Both stamps are unreadable, to tell a time that can't be parsed from one that is missing.
    const QList<QStringList> badTime = PxuSampleRows("05").stamped("not a time", "not a time").rows();

    QTest::newRow("address") << healthy << "address" << int(QJsonValue::Double);
    QTest::newRow("state") << healthy << "state" << int(QJsonValue::Double);
    QTest::newRow("volts") << healthy << "primaryVoltage" << int(QJsonValue::Double);
    QTest::newRow("millivolts") << healthy << "primaryVoltageMv" << int(QJsonValue::Double);
    QTest::newRow("aux") << healthy << "primaryVoltageAux" << int(QJsonValue::Double);
    QTest::newRow("raw current") << healthy << "primaryCurrentRaw" << int(QJsonValue::Double);
    // The short text is the reverse of the readings: null on a live port, a string on a shorted
    // one, where volts, millivolts and current turn null.
    QTest::newRow("live port: no short text") << healthy << "primaryShort" << int(QJsonValue::Null);
    QTest::newRow("timestamp") << healthy << "timestamp" << int(QJsonValue::String);
    QTest::newRow("shorted: no volts") << shorted << "primaryVoltage" << int(QJsonValue::Null);
    QTest::newRow("shorted: no millivolts") << shorted << "primaryVoltageMv" << int(QJsonValue::Null);
    QTest::newRow("shorted: no current") << shorted << "primaryCurrent" << int(QJsonValue::Null);
    QTest::newRow("shorted: its text") << shorted << "primaryShort" << int(QJsonValue::String);
    // A short on the primary port must not blank the secondary port's readings.
    QTest::newRow("shorted: the other port reads") << shorted << "secondaryVoltage" << int(QJsonValue::Double);
    QTest::newRow("missing loop text") << cut << "loop" << int(QJsonValue::Null);
    QTest::newRow("missing loop code") << cut << "loopState" << int(QJsonValue::Null);
    QTest::newRow("missing voltage") << cut << "primaryVoltageMv" << int(QJsonValue::Null);
    QTest::newRow("missing earth text") << cut << "earth" << int(QJsonValue::Null);
    QTest::newRow("missing time") << cut << "timestamp" << int(QJsonValue::Null);
    QTest::newRow("missing time text") << cut << "timestampText" << int(QJsonValue::Null);
    // The parsed time becomes null, but the text as received is kept under its own key.
    QTest::newRow("unreadable time") << badTime << "timestamp" << int(QJsonValue::Null);
    QTest::newRow("unreadable time keeps its text") << badTime << "timestampText" << int(QJsonValue::String);
}

void tst_PxuJson::pollFieldsHaveTheirTypes()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, key);
    QFETCH(int, type);
    const QJsonObject object = PxuJson::fromRows(rows);
    // Equal counts plus the presence of each listed name mean exactly these keys. A new poll field
    // therefore has to be added to pollKeys() as well.
    QCOMPARE(object.keys().size(), pollKeys().size());
    for (const QString &name : pollKeys())
        QVERIFY2(object.contains(name), qPrintable(name));
    // The check after this one passes ~0, a mask with all bits set, so a null field has to stay
    // out of the list even when everything is marked.
    QCOMPARE(int(object.value(key).type()), type);
    // A field without a value is never named unconfirmed.
    if (type == QJsonValue::Null)
        QVERIFY(!PxuJson::fieldsOfRows(object, ~0).contains(key));
}

void tst_PxuJson::portReadingsUnderTheirKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    // Every reading of the sample below differs from the others.
    QTest::newRow("primary volts") << "primaryVoltage" << 23.5;
    // The same reading in thousandths: 23.5 volts become 23500.
    QTest::newRow("primary millivolts") << "primaryVoltageMv" << 23500.0;
    QTest::newRow("primary aux") << "primaryVoltageAux" << 7.0;
    QTest::newRow("primary current") << "primaryCurrent" << 12.25;
    // The raw current counts hundredths: 12.25 becomes 1225, and 3.5 on the secondary port becomes
    // 350.
    QTest::newRow("primary raw current") << "primaryCurrentRaw" << 1225.0;
    QTest::newRow("secondary volts") << "secondaryVoltage" << 11.75;
    QTest::newRow("secondary millivolts") << "secondaryVoltageMv" << 11750.0;
    QTest::newRow("secondary aux") << "secondaryVoltageAux" << 9.0;
    QTest::newRow("secondary current") << "secondaryCurrent" << 3.5;
    QTest::newRow("secondary raw current") << "secondaryCurrentRaw" << 350.0;
}

void tst_PxuJson::portReadingsUnderTheirKeys()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    const QJsonObject object =
        PxuJson::fromRows(PxuSampleRows("05").primary(23.5, 12.25, 7).secondary(11.75, 3.5, 9).rows());
    QCOMPARE(object.value(key).toDouble(), value);
}

void tst_PxuJson::exchangeFieldsHaveTheirTypes_data()
{
    QTest::addColumn<bool>("replied");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");
    QTest::newRow("latency") << true << "latencyMs" << int(QJsonValue::Double);
    QTest::newRow("reply") << true << "reply" << int(QJsonValue::String);
    QTest::newRow("reply meaning") << true << "replyMeaning" << int(QJsonValue::Object);
    // From here on the rows use the unanswered record. What depends on a reply is null, while
    // duration and time still have values.
    QTest::newRow("no latency") << false << "latencyMs" << int(QJsonValue::Null);
    QTest::newRow("no reply") << false << "reply" << int(QJsonValue::Null);
    QTest::newRow("no reply meaning") << false << "replyMeaning" << int(QJsonValue::Null);
    QTest::newRow("duration") << false << "durationMs" << int(QJsonValue::Double);
    QTest::newRow("time") << false << "time" << int(QJsonValue::String);
    QTest::newRow("time in ms") << false << "timeMs" << int(QJsonValue::Double);
}

void tst_PxuJson::exchangeFieldsHaveTheirTypes()
{
    QFETCH(bool, replied);
    QFETCH(QString, key);
    QFETCH(int, type);
    const QJsonObject object = PxuJson::fromExchange(statusExchange(replied));
    // The count is the same with and without a reply, so an unanswered exchange keeps its keys and
    // sets them to null.
    QCOMPARE(object.size(), 15);
    QCOMPARE(int(object.value(key).type()), type);
    // A status request carries no value: nothing to summarise.
    QCOMPARE(object.value("requestMeaning").toObject().value("summary").type(), QJsonValue::Null);
    QCOMPARE(object.value("requestMeaning").toObject().value("address").toString(), QString("05"));
    if (replied)
        QCOMPARE(object.value("replyMeaning").toObject().value("address").type(), QJsonValue::Null);
}

// The expected JSON type is worked out from the text that PxuSettingsFields gives for a key, so a
// new setting is covered without a change here.
void tst_PxuJson::settingsAreNumbersAndSwitches()
{
    PxuSettingsFields fields;
    const QJsonObject object = PxuJson::fromSettings(fields);
    // The one key beyond the settings is outsideLimits, an array.
    QCOMPARE(object.size(), PxuSettingsFields::keys().size() + 1);
    QVERIFY(object.value("outsideLimits").isArray());
    for (const QString &key : PxuSettingsFields::keys()) {
        const QJsonValue value = object.value(key);
        const QString text = fields.value(key);
        // The name is tested first, because as free text it could read like a switch or a number
        // and must stay a string. On and off become booleans; whatever is left must be a number
        // equal to its text.
        if (key == QLatin1String("name"))
            QCOMPARE(value.type(), QJsonValue::String);
        else if (text == QLatin1String("on") || text == QLatin1String("off"))
            QCOMPARE(value.type(), QJsonValue::Bool);
        else
            QVERIFY2(value.isDouble() && value.toDouble() == text.toDouble(), qPrintable(key));
    }
}

// JSON conversion needs no window system, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_PxuJson)
#include "tst_PxuJson.moc"
