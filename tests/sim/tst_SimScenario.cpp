// Scenario files: the shipped ones load, the demo is compiled in, and a bad
// file is refused with one line that names the file, the key and the value.

#include "BuiltInSimulator.h"
#include "SimScenario.h"
#include "SimulatorFixture.h"

#include <QtTest>

// Loading is tested from three sides: files on disk and their compiled-in copies, JSON text given
// directly, and a plain list of addresses. Good input is checked by the device configurations it
// yields, bad input by the start of the single error line. The tables are shared where the cases
// are the same: one list of files serves two tests, and each bad reply style key is tried in three
// places.
class tst_SimScenario : public QObject
{
    Q_OBJECT

private slots:
    // The table also feeds scenariosAreCompiledIn(), so a new scenario added here is checked on
    // disk and in the resources at once.
    void shippedScenarios_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("devices");
        QTest::newRow("demo") << "demo.json" << 4;
        QTest::newRow("faults") << "faults.json" << 16;
        // 254 is the number of addresses from 00 to FD, the whole range a device may have.
        QTest::newRow("full bus") << "full-bus.json" << 254;
        QTest::newRow("tracking") << "tracking.json" << 3;
        QTest::newRow("freedoms") << "freedoms.json" << 15;
    }
    // Loads each file twice: once through the parser alone, where the error text is at hand, and
    // once into a running simulator.
    void shippedScenarios()
    {
        QFETCH(QString, file);
        SimScenario s;
        QString error;
        QVERIFY2(SimScenario::fromFile(SimulatorFixture::scenarioPath(file), &s, &error), qPrintable(error));
        // QTEST compares with the column of that name in the current row, so the count needs no
        // QFETCH.
        QTEST(int(s.devices.size()), "devices");
        SimulatorFixture sim;
        QVERIFY(sim.startFile(SimulatorFixture::scenarioPath(file)));
        // Every configured device must end up on the bus under an address of its own; two sharing
        // one would make the list shorter.
        QCOMPARE(sim.bus().addresses().size(), s.devices.size());
    }

    void scenariosAreCompiledIn_data() { shippedScenarios_data(); }
    void scenariosAreCompiledIn()
    {
        QFETCH(QString, file);
        SimulatedBus owner; // registers the built-in scenarios
        // The resource directory is taken from the demo's path, so it is not written out a second
        // time here.
        QFile embedded(QFileInfo(SimScenario::demoResourcePath()).path() + "/" + file);
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QFile onDisk(SimulatorFixture::scenarioPath(file));
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        // Byte for byte, so a file changed on disk fails here until the program has been built
        // with the new content.
        QCOMPARE(embedded.readAll(), onDisk.readAll());
    }

    void demo()
    {
        const SimScenario demo = SimScenario::demo();
        QCOMPARE(demo.devices.size(), 4);
        QVERIFY(demo.bus.pacing);
        // The name is optional in a configuration, so it is tested for being set before it is
        // looked into.
        for (const SimDeviceConfig &d : demo.devices)
            QVERIFY(d.name && !d.name->isEmpty());
    }

    void fullBusCoversEveryAddress()
    {
        SimScenario s;
        QString error;
        QVERIFY(SimScenario::fromFile(SimulatorFixture::scenarioPath("full-bus.json"), &s, &error));
        // The devices keep the order of their addresses. Together with the count of 254 above and
        // the refusal of double addresses, first 00 and last FD leave no gap.
        QCOMPARE(s.devices.first().address, QStringLiteral("00"));
        QCOMPARE(s.devices.last().address, QStringLiteral("FD"));
        QCOMPARE(*s.devices.last().obxInstalled, 4); // from the defaults
    }

    // Device 01 sets nothing and must get all the defaults. Device 02 sets five keys and must get
    // the defaults for the rest.
    void replyStyleKeysFromDefaults()
    {
        // Every key of the reply style (and the second readings and probe
        // latency) reaches each device from the defaults unless it sets it.
        SimScenario s;
        QString error;
        // The second argument is only the name to use in messages; no file s.json is opened.
        QVERIFY2(SimScenario::fromJson(R"({"defaults": {"statusHeader": "ABCDEF", "settingsHeader": "ghijkl",
                     "textHeader": "12345678", "settingsTail": "~~", "statusSpare": 1, "settingsSpare": 2,
                     "lowerCaseHex": true, "probeAnswer": "frame", "changeAnswer": "frame", "writeAckForm": "C10",
                     "probeLatencyMs": 130, "readings": {"primaryVoltageAux": 0, "secondaryVoltageAux": 7}},
                 "devices": [{"address": "01"}, {"address": "02", "statusHeader": "", "lowerCaseHex": false,
                     "changeAnswer": "ack", "writeAckForm": "E10", "probeLatencyMs": 0}]})",
                                       "s.json", &s, &error),
                 qPrintable(error));
        QCOMPARE(s.devices.size(), 2);
        const SimDeviceConfig &a = s.devices[0];
        QCOMPARE(*a.statusHeader, QByteArray("ABCDEF"));
        QCOMPARE(*a.settingsHeader, QByteArray("ghijkl"));
        QCOMPARE(*a.textHeader, QByteArray("12345678"));
        QCOMPARE(*a.settingsTail, QByteArray("~~"));
        QCOMPARE(int(*a.statusSpare), 1);
        QCOMPARE(int(*a.settingsSpare), 2);
        // The answer styles are stored as flags: "frame" becomes true and "ack" becomes false.
        QVERIFY(*a.lowerCaseHex && *a.framedProbeAnswer && *a.framedChangeAnswer);
        QCOMPARE(*a.writeAckForm, SimReplyStyle::WriteAckForm::C10);
        QCOMPARE(*a.probeLatencyMs, 130);
        QCOMPARE(*a.primaryVoltageAux, 0);
        QCOMPARE(*a.secondaryVoltageAux, 7);
        // An empty text, false and 0 are set values, not absent keys. If they were treated as
        // absent, this device would show ABCDEF, true and 130 from the defaults.
        const SimDeviceConfig &b = s.devices[1];
        QCOMPARE(*b.statusHeader, QByteArray());
        QCOMPARE(*b.settingsHeader, QByteArray("ghijkl"));
        QVERIFY(!*b.lowerCaseHex && *b.framedProbeAnswer && !*b.framedChangeAnswer);
        QCOMPARE(*b.writeAckForm, SimReplyStyle::WriteAckForm::E10);
        QCOMPARE(*b.probeLatencyMs, 0);
    }

    void scenarioByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "freedoms";
        QTest::newRow("file name") << "freedoms.json";
    }
    // The name works with and without its extension, and both spellings must lead to the same
    // resource.
    void scenarioByName()
    {
        // --simulate freedoms finds the compiled-in file from any directory.
        QFETCH(QString, name);
        QCOMPARE(BuiltInSimulator::scenarioFile(name), QStringLiteral(":/sim/scenarios/freedoms.json"));
    }

    void deviceList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("three") << "01,05,1A" << QStringList{"01", "05", "1A"};
        QTest::newRow("lower case and blanks") << "0a, fd" << QStringList{"0A", "FD"};
        // Both ends of a range belong to it and are read as hex, so 08-0B passes from 09 to 0A and
        // gives four devices.
        QTest::newRow("range") << "08-0B" << QStringList{"08", "09", "0A", "0B"};
    }
    void deviceList()
    {
        QFETCH(QString, list);
        SimScenario s;
        QString error;
        QVERIFY2(SimScenario::fromDeviceList(list, &s, &error), qPrintable(error));
        QStringList got;
        // qAsConst keeps the loop from detaching, and so copying, the shared list.
        for (const SimDeviceConfig &d : qAsConst(s.devices))
            got.append(d.address);
        QTEST(got, "addresses");
    }

    // Each message is the start of the expected error: file, path of the key with indexes from 0,
    // what was expected and the value as JSON spells it, so texts have quotes and numbers have
    // none.
    void badScenario_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // Only the beginning is given, as the rest of the line depends on the JSON parser.
        QTest::newRow("not json") << QByteArray("{\"devices\": [") << "bad.json: offset";
        QTest::newRow("no devices") << QByteArray("{}") << "bad.json: devices: expected a list of devices";
        // The empty device list is there so that the unknown key is the only complaint.
        QTest::newRow("unknown top key") << QByteArray(R"({"devices": [], "speed": 3})")
                                         << "bad.json: speed: unknown key";
        QTest::newRow("bad address")
            << QByteArray(R"({"devices": [{"address": "1G"}]})")
            << "bad.json: devices[0].address: expected a bus address from 00 to FD (value \"1G\")";
        // FF is no address for a device, although a timeline event may use it to reach the devices
        // on the bus.
        QTest::newRow("broadcast address")
            << QByteArray(R"({"devices": [{"address": "FF"}]})")
            << "bad.json: devices[0].address: expected a bus address from 00 to FD (value \"FF\")";
        // The range stands for 00, 01 and 02, and its 01 meets the first device. The message
        // blames the later entry and names the single address, but shows the whole range as the
        // value.
        QTest::newRow("twice") << QByteArray(R"({"devices": [{"address": "01"}, {"addresses": "00-02"}]})")
                               << "bad.json: devices[1].addresses: address 01 is used twice (value \"00-02\")";
        QTest::newRow("flags too big")
            << QByteArray(R"({"devices": [{"address": "01", "flags": 256}]})")
            << "bad.json: devices[0].flags: expected a whole number from 0 to 255 (value 256)";
        // The text has 17 characters, one more than the limit.
        QTest::newRow("name too long") << QByteArray(R"({"devices": [{"address": "01", "name": "Seventeen chars!!"}]})")
                                       << "bad.json: devices[0].name: expected a text of at most 16 Latin-1 characters "
                                          "(value \"Seventeen chars!!\")";
        QTest::newRow("typo in key") << QByteArray(R"({"devices": [{"address": "01", "nmae": "x"}]})")
                                     << "bad.json: devices[0].nmae: unknown key";
        QTest::newRow("fault kind") << QByteArray(
            R"({"devices": [{"address": "01", "loop": {"faults": [{"kind": "cut", "position": 1}]}}]})")
                                    << "bad.json: devices[0].loop.faults[0].kind: expected short, open, earthLeakage "
                                       "or dcLeakage (value \"cut\")";
        QTest::newRow("rate above one") << QByteArray(R"({"bus": {"dropRate": 1.5}, "devices": []})")
                                        << "bad.json: bus.dropRate: expected a number from 0 to 1 (value 1.5)";
        // The time and the key present are in order, so the address without a device is the only
        // thing to refuse.
        QTest::newRow("event for nobody") << QByteArray(
            R"({"devices": [{"address": "01"}], "timeline": [{"at": 1, "device": "02", "present": false}]})")
                                          << "bad.json: timeline[0].device: no device has this address (value \"02\")";
        // There is no value at the end of this message because the key is missing.
        QTest::newRow("event without time")
            << QByteArray(R"({"devices": [{"address": "01"}], "timeline": [{"device": "01"}]})")
            << "bad.json: timeline[0].at: expected a number from 0 to 1e+09";
        QTest::newRow("latency negative")
            << QByteArray(R"({"devices": [{"address": "01", "latencyRandomMs": -5}]})")
            << "bad.json: devices[0].latencyRandomMs: expected a whole number from 0 to 10000 (value -5)";
        // The x needs two digits and has one. The index in the path belongs to the entry of the
        // list, not to the device.
        QTest::newRow("unanswered key") << QByteArray(R"({"devices": [{"address": "01", "unanswered": ["x3"]}]})")
                                        << "bad.json: devices[0].unanswered[0]: expected \"p\" or r/c/x with two "
                                           "upper-case hex digits (value \"x3\")";
    }
    // The rows hold bare members for a device object. The messages are written for devices[0];
    // badReplyStyle() rewrites that part for the other places.
    void badReplyStyle_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QString>("message");
        // The key and the required length are filled in by arg(): 6 for the two reply headers, 8
        // for the text header and 2 for the tail.
        const QString printable =
            "bad.json: devices[0].%1: expected %2 printable ASCII characters, or \"\" for the default";
        QTest::newRow("header too short")
            << QByteArray(R"("statusHeader": "ABC")") << printable.arg("statusHeader").arg(6) + " (value \"ABC\")";
        QTest::newRow("header too long") << QByteArray(R"("settingsHeader": "ABCDEFG")")
                                         << printable.arg("settingsHeader").arg(6);
        // Eight characters with the control character counted, so the length is right and only the
        // character is refused. The tail below has its right length of two in the same way.
        QTest::newRow("header with a control character")
            << QByteArray(R"("textHeader": "ABC\u0001DEFG")") << printable.arg("textHeader").arg(8);
        QTest::newRow("tail beyond ASCII")
            << QByteArray(R"("settingsTail": "\u00e9!")") << printable.arg("settingsTail").arg(2);
        // Six digits, but a number and not a text, so it is refused although its spelling has the
        // right length.
        QTest::newRow("header not a text")
            << QByteArray(R"("statusHeader": 123456)") << printable.arg("statusHeader").arg(6) + " (value 123456)";
        QTest::newRow("spare 256")
            << QByteArray(R"("settingsSpare": 256)")
            << "bad.json: devices[0].settingsSpare: expected a whole number from 0 to 255 (value 256)";
        QTest::newRow("spare negative")
            << QByteArray(R"("statusSpare": -1)")
            << "bad.json: devices[0].statusSpare: expected a whole number from 0 to 255 (value -1)";
        QTest::newRow("lower case not a flag")
            << QByteArray(R"("lowerCaseHex": "yes")")
            << "bad.json: devices[0].lowerCaseHex: expected true or false (value \"yes\")";
        QTest::newRow("probe answer")
            << QByteArray(R"("probeAnswer": "nak")")
            << "bad.json: devices[0].probeAnswer: expected \"ack\" or \"frame\" (value \"nak\")";
        QTest::newRow("change answer") << QByteArray(R"("changeAnswer": 1)")
                                       << "bad.json: devices[0].changeAnswer: expected \"ack\" or \"frame\" (value 1)";
        QTest::newRow("acknowledgement form")
            << QByteArray(R"("writeAckForm": "C8")")
            << "bad.json: devices[0].writeAckForm: expected \"E8\", \"E10\", \"C10\" or \"X10\" (value \"C8\")";
        // One above the largest 16-bit value. The lower end is -1 and not 0, because -1 stands for
        // a second reading that follows the first.
        QTest::newRow("second reading too big") << QByteArray(R"("readings": {"secondaryVoltageAux": 65536})")
                                                << "bad.json: devices[0].readings.secondaryVoltageAux: expected a "
                                                   "whole number from -1 to 65535 (value 65536)";
        QTest::newRow("probe latency")
            << QByteArray(R"("probeLatencyMs": 10001)")
            << "bad.json: devices[0].probeLatencyMs: expected a whole number from 0 to 10000 (value 10001)";
        // The euro sign is a single character above 00FF, so it has no Latin-1 byte to be sent as.
        QTest::newRow("name beyond Latin-1")
            << QByteArray(R"("name": "\u20ac")")
            << "bad.json: devices[0].name: expected a text of at most 16 Latin-1 characters";
        // Three characters would fit; it is the NUL that is refused. The settings reply fills
        // short names with zero bytes, so one inside a name would look like the end of it.
        QTest::newRow("name with NUL") << QByteArray(R"("name": "A\u0000B")")
                                       << "bad.json: devices[0].name: expected a text of at most 16 Latin-1 characters";
        QTest::newRow("name of 17 bytes") << QByteArray(
            R"("name": "\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff")")
                                          << "bad.json: devices[0].name: expected a text of at most 16 Latin-1 "
                                             "characters";
        QTest::newRow("firmware beyond Latin-1")
            << QByteArray(R"("firmware": "FW \u20ac")")
            << "bad.json: devices[0].firmware: expected a text of 1 to 40 Latin-1 characters";
        QTest::newRow("firmware with NUL")
            << QByteArray(R"("firmware": "A\u0000B")")
            << "bad.json: devices[0].firmware: expected a text of 1 to 40 Latin-1 characters";
    }
    // Fifteen or so keys in three places would make a long table, so each row is spliced into
    // three scenarios here and its message adapted.
    void badReplyStyle()
    {
        // The same keys in a device, in the defaults and in a timeline event
        // are checked alike.
        QFETCH(QByteArray, device);
        QFETCH(QString, message);
        // Each pair is a complete scenario and the path its error must name. The row's members
        // follow a comma or an opening brace, so they may neither be empty nor begin with a comma.
        const QList<QPair<QByteArray, QString>> places{
            {R"({"devices": [{"address": "01", )" + device + "}]}", "devices[0]"},
            {R"({"defaults": {)" + device + R"(}, "devices": [{"address": "01"}]})", "defaults"},
            {R"({"devices": [{"address": "01"}], "timeline": [{"at": 1, "device": "01", )" + device + "}]}",
             "timeline[0]"}};
        for (const auto &place : places) {
            SimScenario s;
            QString error;
            QVERIFY(!SimScenario::fromJson(place.first, "bad.json", &s, &error));
            // replace() changes the string it is called on, so it gets a copy and message keeps
            // devices[0] for the next round. For the defaults the path becomes
            // defaults.statusHeader, for example.
            const QString expected = QString(message).replace("devices[0]", place.second);
            // Comparing the start lets a row leave out the value at the end, where escapes or long
            // texts would be hard to write down. On failure both texts are shown.
            QVERIFY2(error.startsWith(expected), qPrintable(error + " / " + expected));
            QVERIFY(!error.contains('\n'));
        }
    }

    // Goes through a real file, unlike badReplyStyle(). The load gets the full path, yet the
    // message must begin with the bare name bad.json.
    void badScenario()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        // Removes the directory with the file when the test ends, also after a failed check.
        QTemporaryDir dir;
        QFile f(dir.filePath("bad.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
        // Closing writes out what QFile still buffers; without it fromFile() could read an
        // incomplete file.
        f.close();
        SimScenario s;
        QString error;
        QVERIFY(!SimScenario::fromFile(f.fileName(), &s, &error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QVERIFY(!error.contains('\n'));
    }
};

// A main without a GUI is enough, since the tests need only files and the simulated bus.
QTEST_GUILESS_MAIN(tst_SimScenario)
#include "tst_SimScenario.moc"
