// Scenario files: the shipped ones load, the demo is compiled in, and a bad
// file is refused with one line that names the file, the key and the value.

#include "SimScenario.h"
#include "SimulatorFixture.h"

#include <QtTest>

class tst_SimScenario : public QObject
{
    Q_OBJECT

private slots:
    void shippedScenarios_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("devices");
        QTest::newRow("demo") << "demo.json" << 4;
        QTest::newRow("faults") << "faults.json" << 16;
        QTest::newRow("full bus") << "full-bus.json" << 254;
        QTest::newRow("tracking") << "tracking.json" << 3;
    }
    void shippedScenarios()
    {
        QFETCH(QString, file);
        SimScenario s;
        QString error;
        QVERIFY2(SimScenario::fromFile(SimulatorFixture::scenarioPath(file), &s, &error), qPrintable(error));
        QTEST(int(s.devices.size()), "devices");
        SimulatorFixture sim;
        QVERIFY(sim.startFile(SimulatorFixture::scenarioPath(file)));
        QCOMPARE(sim.bus().addresses().size(), s.devices.size());
    }

    void scenariosAreCompiledIn_data() { shippedScenarios_data(); }
    void scenariosAreCompiledIn()
    {
        QFETCH(QString, file);
        SimulatedBus owner;  // registers the built-in scenarios
        QFile embedded(QFileInfo(SimScenario::demoResourcePath()).path() + "/" + file);
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QFile onDisk(SimulatorFixture::scenarioPath(file));
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        QCOMPARE(embedded.readAll(), onDisk.readAll());
    }

    void demo()
    {
        const SimScenario demo = SimScenario::demo();
        QCOMPARE(demo.devices.size(), 4);
        QVERIFY(demo.bus.pacing);
        for (const SimDeviceConfig &d : demo.devices)
            QVERIFY(d.name && !d.name->isEmpty());
    }

    void fullBusCoversEveryAddress()
    {
        SimScenario s;
        QString error;
        QVERIFY(SimScenario::fromFile(SimulatorFixture::scenarioPath("full-bus.json"), &s, &error));
        QCOMPARE(s.devices.first().address, QStringLiteral("00"));
        QCOMPARE(s.devices.last().address, QStringLiteral("FD"));
        QCOMPARE(*s.devices.last().obxInstalled, 4);  // from the defaults
    }

    void deviceList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("three") << "01,05,1A" << QStringList{"01", "05", "1A"};
        QTest::newRow("lower case and blanks") << "0a, fd" << QStringList{"0A", "FD"};
        QTest::newRow("range") << "08-0B" << QStringList{"08", "09", "0A", "0B"};
    }
    void deviceList()
    {
        QFETCH(QString, list);
        SimScenario s;
        QString error;
        QVERIFY2(SimScenario::fromDeviceList(list, &s, &error), qPrintable(error));
        QStringList got;
        for (const SimDeviceConfig &d : qAsConst(s.devices))
            got.append(d.address);
        QTEST(got, "addresses");
    }

    void badScenario_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not json") << QByteArray("{\"devices\": [") << "bad.json: offset";
        QTest::newRow("no devices") << QByteArray("{}") << "bad.json: devices: expected a list of devices";
        QTest::newRow("unknown top key") << QByteArray(R"({"devices": [], "speed": 3})") << "bad.json: speed: unknown key";
        QTest::newRow("bad address") << QByteArray(R"({"devices": [{"address": "1G"}]})")
                                     << "bad.json: devices[0].address: expected a bus address from 00 to FD (value \"1G\")";
        QTest::newRow("broadcast address") << QByteArray(R"({"devices": [{"address": "FF"}]})")
                                           << "bad.json: devices[0].address: expected a bus address from 00 to FD (value \"FF\")";
        QTest::newRow("twice") << QByteArray(R"({"devices": [{"address": "01"}, {"addresses": "00-02"}]})")
                               << "bad.json: devices[1].addresses: address 01 is used twice (value \"00-02\")";
        QTest::newRow("flags too big") << QByteArray(R"({"devices": [{"address": "01", "flags": 256}]})")
                                       << "bad.json: devices[0].flags: expected a whole number from 0 to 255 (value 256)";
        QTest::newRow("name too long") << QByteArray(R"({"devices": [{"address": "01", "name": "Seventeen chars!!"}]})")
                                       << "bad.json: devices[0].name: expected a text of at most 16 Latin-1 characters (value \"Seventeen chars!!\")";
        QTest::newRow("typo in key") << QByteArray(R"({"devices": [{"address": "01", "nmae": "x"}]})")
                                     << "bad.json: devices[0].nmae: unknown key";
        QTest::newRow("fault kind") << QByteArray(R"({"devices": [{"address": "01", "loop": {"faults": [{"kind": "cut", "position": 1}]}}]})")
                                    << "bad.json: devices[0].loop.faults[0].kind: expected short, open, earthLeakage or dcLeakage (value \"cut\")";
        QTest::newRow("rate above one") << QByteArray(R"({"bus": {"dropRate": 1.5}, "devices": []})")
                                        << "bad.json: bus.dropRate: expected a number from 0 to 1 (value 1.5)";
        QTest::newRow("event for nobody") << QByteArray(R"({"devices": [{"address": "01"}], "timeline": [{"at": 1, "device": "02", "present": false}]})")
                                          << "bad.json: timeline[0].device: no device has this address (value \"02\")";
        QTest::newRow("event without time") << QByteArray(R"({"devices": [{"address": "01"}], "timeline": [{"device": "01"}]})")
                                            << "bad.json: timeline[0].at: expected a number from 0 to 1e+09";
        QTest::newRow("latency negative") << QByteArray(R"({"devices": [{"address": "01", "latencyRandomMs": -5}]})")
                                          << "bad.json: devices[0].latencyRandomMs: expected a whole number from 0 to 10000 (value -5)";
        QTest::newRow("unanswered key") << QByteArray(R"({"devices": [{"address": "01", "unanswered": ["x3"]}]})")
                                        << "bad.json: devices[0].unanswered[0]: expected \"p\" or r/c/x with two upper-case hex digits (value \"x3\")";
    }
    void badScenario()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile f(dir.filePath("bad.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
        f.close();
        SimScenario s;
        QString error;
        QVERIFY(!SimScenario::fromFile(f.fileName(), &s, &error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QVERIFY(!error.contains('\n'));
    }
};

QTEST_GUILESS_MAIN(tst_SimScenario)
#include "tst_SimScenario.moc"
