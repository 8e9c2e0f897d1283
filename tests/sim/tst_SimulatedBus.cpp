// The simulated PXUs seen from the outside: a real QSerialPort on the pty,
// the application's frame codec and reply decoders on the client side.

#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "SerialTestClient.h"
#include "SimulatorFixture.h"

#include <QtTest>

#include <algorithm>

namespace {

// One-byte arrays, so a comparison with a reply checks its length as well: an ACK followed by
// other bytes does not equal ACK.
const QByteArray ACK(1, FrameCodec::ACK);
const QByteArray NAK(1, FrameCodec::NAK);

// Builds the payload only; the codec adds the framing and check digits. For "1A" the result is
// "FE1A737803": prefix, address, four digits for the command class, two for the command.
QByteArray status(const QByteArray &a)
{
    return "FE" + a + "737803";
}
QByteArray settings(const QByteArray &a)
{
    return "FE" + a + "737804";
}
// The two digits in what choose the action: in the rows below 00 resets the OBXs, 01 restarts the
// PXU, 02 starts a factory reset and 03 enters service mode.
QByteArray action(const QByteArray &a, const QByteArray &what)
{
    return "FE" + a + "737800" + what;
}

} // namespace

// Each test builds its own simulator on the stack and joins it to the shared client through
// startBus(), so device state never carries over from one row to the next. Commands go over the
// wire, while the expected values come from the test data or from the simulator's own snapshot and
// log. The class has Q_OBJECT inside a .cpp file, which is why the .moc include at the end is
// needed.
class tst_SimulatedBus : public QObject
{
    Q_OBJECT

private:
    // Starts the simulator first, because the client needs its slave path to open. Call it inside
    // QVERIFY: false means that either the configuration or the port failed, and only the first of
    // these prints a reason.
    bool startBus(SimulatorFixture &sim, const QByteArray &json)
    {
        if (!sim.startJson(json)) {
            qWarning("%s", qPrintable(sim.errorString()));
            return false;
        }
        return client.open(sim.slavePath());
    }
    // An absent or undecodable reply turns into a default-constructed PxuStatus, so the caller
    // cannot tell it from a real one. Where validity itself matters, decode the reply directly as
    // statusReply() does.
    PxuStatus pollStatus(const QByteArray &address)
    {
        const PxuStatusReply r = decodeStatusReply(client.request(status(address)));
        return r.valid ? r.status : PxuStatus();
    }
    // Every check sends a fresh status request, so the waiting itself adds entries to the request
    // and reply logs. A state has to last long enough for one of these polls to catch it, and an
    // invalid reply never counts as a match.
    bool waitForReportedState(const QByteArray &address, int state, int timeoutMs)
    {
        return SimulatorFixture::waitUntil(
            [&] {
                const PxuStatusReply r = decodeStatusReply(client.request(status(address)));
                return r.valid && int(r.status.state) == state;
            },
            timeoutMs);
    }

    // The bus leaves the frame just written unanswered: a probe of 05 sent
    // after it comes back, and its ACK is the only reply the bus has sent.
    void expectUnanswered(SimulatorFixture &sim)
    {
        // A failed check here leaves only this helper and not the calling test, so a caller should
        // have nothing left to do after it.
        QCOMPARE(client.transact("FE0570"), ACK);
        SimRequestRecord probe;
        QVERIFY(sim.waitForRequest("05", SimRequestKind::Poll, -1, 5000, &probe));
        const QList<SimReplyRecord> replies = sim.bus().replies();
        // Counts all replies since the start of the log, so the helper only works in a test that
        // has had no other answer before.
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().requestSequence, probe.sequence);
    }

    // Shared by all tests and longer-lived than their simulators: the local fixture is destroyed
    // when the test function returns, and cleanup() runs after that.
    SerialTestClient client;

private slots:
    // QtTest calls this after every data row, also after a failed one, so the next startBus()
    // begins with a closed port.
    void cleanup() { client.close(); }

    void statusReply()
    {
        SimulatorFixture sim;
        // Only the secondary current is given a fixed reading; the voltages and the primary
        // current are left to the simulator's model.
        QVERIFY(startBus(sim, R"({"animate": false, "devices": [
            {"address": "1A", "amplifier": 3, "loop": {"obx": 6}, "readings": {"secondaryCurrent": -150}}]})"));
        const QByteArray text = client.request(status("1A"));
        QCOMPARE(text.size(), 50);
        const PxuStatusReply r = decodeStatusReply(text);
        QVERIFY(r.valid);
        QCOMPARE(int(r.status.address), 0x1A);
        QCOMPARE(int(r.status.state), int(Quiescent));
        // 0 is the composed value of a healthy loop: not open, not shorted, no DC leakage.
        QCOMPARE(composeLoopState(r.status.loopOpen, r.status.loopShort, r.status.loopDcLeakage), 0);
        QVERIFY(earthStateOk(composeEarthState(r.status.earthOpen, r.status.earthLeakage)));
        QCOMPARE(int(r.status.amplifier), 3);
        // Voltages are in millivolts, so the window is 23.0 V to 24.5 V.
        QVERIFY2(r.status.primaryVoltage > 23000 && r.status.primaryVoltage < 24500, "port voltage near 24 V");
        QVERIFY(r.status.secondaryVoltage > 23000 && r.status.secondaryVoltage < 24500);
        QVERIFY(r.status.primaryVoltageAux < r.status.primaryVoltage);
        // Six OBXs on a closed loop, three per port, over the port's own draw.
        const SimDeviceSnapshot d = sim.device("1A");
        QCOMPARE(d.obxStartedPrimary + d.obxStartedSecondary, 6);
        // The snapshot is taken after the reply, so an exact match needs a reading that stands
        // still in between; the configuration sets animate to false.
        QCOMPARE(int(r.status.primaryCurrent), int(d.primaryCurrent));
        QVERIFY(r.status.primaryCurrent > 150 && r.status.primaryCurrent < 250);
        // A negative value shows that the sign survives the hex encoding and the decoder.
        QCOMPARE(int(r.status.secondaryCurrent), -150);
    }

    void statusReplyFieldByField()
    {
        // Every field of the reply is the device's own, at its own place:
        // distinct values per field, so two swapped fields cannot pass.
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"animate": false, "devices": [{"address": "1A", "amplifier": 3}]})"));
        // Only the fields assigned here are meant to change. The amplifier keeps the 3 from the
        // JSON, and the auxiliary voltages stay with the model.
        SimDeviceConfig patch;
        patch.address = "1A";
        patch.state = 20;
        patch.primaryVoltage = 21000;
        patch.secondaryVoltage = 23500;
        patch.primaryCurrent = 1234;
        patch.secondaryCurrent = -150;
        QVERIFY(sim.bus().applyPatch(patch));
        // The arguments are open, short and DC leakage, the same order as at positions 1 to 3 of
        // the lists below.
        QVERIFY(sim.bus().setLoopCondition("1A", 1, 2, 1));
        QVERIFY(sim.bus().setEarthCondition("1A", 3, 12));
        const PxuStatusReply r = decodeStatusReply(client.request(status("1A")));
        QVERIFY(r.valid);
        const SimDeviceSnapshot d = sim.device("1A");
        // Both lists must keep the same order, because the checks after them address fields by
        // position: 0 to 5 are state, loop and earth, 9 and 11 the port voltages, 13 and 14 the
        // currents.
        const QList<int> reported{r.status.state,
                                  r.status.loopOpen,
                                  r.status.loopShort,
                                  r.status.loopDcLeakage,
                                  r.status.earthOpen,
                                  r.status.earthLeakage,
                                  r.status.primaryShort,
                                  r.status.secondaryShort,
                                  r.status.amplifier,
                                  r.status.primaryVoltage,
                                  r.status.primaryVoltageAux,
                                  r.status.secondaryVoltage,
                                  r.status.secondaryVoltageAux,
                                  r.status.primaryCurrent,
                                  r.status.secondaryCurrent};
        const QList<int> own{d.state,
                             d.loopOpen,
                             d.loopShort,
                             d.loopDcLeakage,
                             d.earthOpen,
                             d.earthLeakage,
                             d.primaryShort,
                             d.secondaryShort,
                             d.amplifier,
                             d.primaryVoltage,
                             d.primaryVoltageAux,
                             d.secondaryVoltage,
                             d.secondaryVoltageAux,
                             d.primaryCurrent,
                             d.secondaryCurrent};
        QCOMPARE(reported, own);
        // The comparison above only proves that wire and device agree. These checks tie the device
        // to the values that were set, so a patch without effect cannot pass.
        QCOMPARE(own.mid(0, 6), (QList<int>{20, 1, 2, 1, 3, 12}));
        QCOMPARE(own.at(9), 21000);
        QCOMPARE(own.at(11), 23500);
        QCOMPARE(own.mid(13), (QList<int>{1234, -150}));
        // The auxiliary voltages were not set by the patch, so this makes sure they differ; with
        // equal values a swap of the two would go unnoticed.
        QVERIFY(d.primaryVoltageAux != d.secondaryVoltageAux);
    }

    void textAndSettingsReplies_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("obxCount");
        // With nothing but an address the name is derived from it, and flags 0x13, mute off and
        // delay 10 are the defaults that a factory reset must also restore.
        QTest::newRow("defaults") << QByteArray(R"({"devices": [{"address": "05"}]})") << "PXU 05"
                                  << "PXU-FW 3.12.4" << 0x13 << false << 10 << 0;
        // The name has exactly 16 characters, the longest a write accepts, and 300 does not fit in
        // one byte. The JSON has no obxCount, so the stored count follows the 12 OBXs on the loop.
        QTest::newRow("configured") << QByteArray(R"({"devices": [{"address": "05", "name": "Platform 16 East",
            "firmware": "X 1.0", "flags": 31, "mute": true, "openDetectionDelay": 300, "loop": {"obx": 12}}]})")
                                    << "Platform 16 East"
                                    << "X 1.0" << 31 << true << 300 << 12;
        // An explicit obxCount wins over the loop: 7 is reported although 9 are installed.
        QTest::newRow("stored count differs from installed") << QByteArray(R"({"devices": [{"address": "05",
            "obxCount": 7, "loop": {"obx": 9}}]})") << "PXU 05"
                                                             << "PXU-FW 3.12.4" << 0x13 << false << 10 << 7;
    }
    void textAndSettingsReplies()
    {
        QFETCH(QByteArray, json);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, json));

        // The name is read twice, here as a text reply and below as part of the settings, and both
        // must match the same column.
        const PxuTextReply name = decodeTextReply(client.request("FE05737202"));
        QVERIFY(name.valid);
        QTEST(name.text, "name");
        const PxuTextReply firmware = decodeTextReply(client.request("FE05737201"));
        QVERIFY(firmware.valid);
        QTEST(firmware.text, "firmware");

        const QByteArray text = client.request(settings("05"));
        // The settings reply has a fixed length: the short "PXU 05" and the 16-character name both
        // give 56 characters.
        QCOMPARE(text.size(), 56);
        const PxuSettingsReply s = decodeSettingsReply(text);
        QVERIFY(s.valid);
        QCOMPARE(int(s.settings.address), 5);
        QTEST(int(s.settings.flags), "flags");
        QTEST(s.settings.mute, "mute");
        QTEST(int(s.settings.openDetectionDelay), "delay");
        QTEST(int(s.settings.obxCount), "obxCount");
        QTEST(QString::fromLatin1(s.settings.name), "name");
    }

    // An empty answer stands for silence. The rows run from accepted commands through refused ones
    // to frames that get no reply at all.
    void shortAnswers_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("probe") << QByteArray("FE0570") << ACK;
        QTest::newRow("obx reset") << action("05", "00") << ACK;
        QTest::newRow("service mode") << action("05", "03") << ACK;
        QTest::newRow("write mute") << QByteArray("FE0573631601") << ACK;
        QTest::newRow("write name") << QByteArray("FE057363024142") << ACK;
        QTest::newRow("unknown action") << action("05", "07") << NAK;
        QTest::newRow("unknown execute") << QByteArray("FE05737809") << NAK;
        QTest::newRow("unknown request") << QByteArray("FE05737205") << NAK;
        QTest::newRow("unknown change") << QByteArray("FE0573630501") << NAK;
        QTest::newRow("unknown class") << QByteArray("FE05737A03") << NAK;
        // The same command as a valid status request, but with a surplus data byte; extra data is
        // refused and not ignored.
        QTest::newRow("status with data") << QByteArray("FE0573780300") << NAK;
        QTest::newRow("mute neither on nor off") << QByteArray("FE0573631602") << NAK;
        QTest::newRow("flags not hex") << QByteArray("FE057363147G") << NAK;
        // 17 characters, one more than the longest name that writesPersist() stores.
        QTest::newRow("name too long") << QByteArray("FE05736302" + QByteArray(17, 'A').toHex()) << NAK;
        // The delay is a two-byte value and needs four digits, as in 2c01 for 300; "a00" has
        // three.
        QTest::newRow("delay with three digits") << QByteArray("FE05736317a00") << NAK;
        // Well formed, but no device has address 06, so nobody is there to send even a NAK.
        QTest::newRow("probe to nobody") << QByteArray("FE0670") << QByteArray();
        QTest::newRow("not a command") << QByteArray("XX0570") << QByteArray();
    }
    void shortAnswers()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, answer);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"address": "05"}]})"));
        if (answer.isEmpty()) {
            // Only writes the frame and expects nothing back; the probe that follows proves the
            // silence without relying on a timeout.
            QVERIFY(client.writeRaw(FrameCodec::createCommand(payload)));
            expectUnanswered(sim);
            return;
        }
        QCOMPARE(client.transact(payload), answer);
    }

    void endOfWriteAcknowledgement_data()
    {
        QTest::addColumn<int>("code");
        // One row for each code from 0 to 3.
        for (int code = 0; code <= 3; ++code)
            QTest::addRow("code %d", code) << code;
    }
    void endOfWriteAcknowledgement()
    {
        QFETCH(int, code);
        SimulatorFixture sim;
        // The code goes into the JSON through %1, so the device is configured to give exactly the
        // answer the row expects.
        QVERIFY(startBus(sim,
                         QStringLiteral(R"({"devices": [{"address": "3C", "writeAckCode": %1}]})").arg(code).toUtf8()));
        const QByteArray text = client.request("FE3C737806");
        // Both reply lengths are accepted here; the decoder has to deliver the same address and
        // code from either.
        QVERIFY(text.size() == 8 || text.size() == 10);
        const PxuCommandReply r = decodeCommandReply(text);
        QVERIFY(r.valid);
        QCOMPARE(int(r.address), 0x3C);
        QCOMPARE(r.code, code);
    }

    void writesPersist_data()
    {
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        // Names travel as hex, two digits per character. For the name rows the value column is a
        // mere filler, since writesPersist() has no branch for that field.
        QTest::newRow("name") << QByteArray("FE05736302" + QByteArray("Stage Left").toHex()) << "name" << 0
                              << "Stage Left";
        QTest::newRow("name of 16") << QByteArray("FE05736302" + QByteArray("ABCDEFGHIJKLMNOP").toHex()) << "name" << 0
                                    << "ABCDEFGHIJKLMNOP";
        // The command ends right after 02: no data at all is a valid write and clears the name.
        QTest::newRow("empty name") << QByteArray("FE05736302") << "name" << 0 << "";
        QTest::newRow("flags") << QByteArray("FE057363141d") << "flags" << 0x1D << "PXU 05";
        QTest::newRow("mute on") << QByteArray("FE0573631601") << "mute" << 1 << "PXU 05";
        // The low byte comes first: 2c is 44 and 01 counts 256, together 300.
        QTest::newRow("delay 300") << QByteArray("FE057363172c01") << "delay" << 300 << "PXU 05";
        // The blank only sets the data apart for the reader and is removed before sending, leaving
        // 0000 as the two-byte zero.
        QTest::newRow("delay off") << QByteArray("FE0573631700 00").replace(" ", "") << "delay" << 0 << "PXU 05";
        // Low byte first again: 0a00 is 10, not 2560.
        QTest::newRow("obx count 10") << QByteArray("FE057363030a00") << "obxCount" << 10 << "PXU 05";
    }
    void writesPersist()
    {
        QFETCH(QByteArray, write);
        QFETCH(QString, field);
        QFETCH(int, value);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"address": "05"}]})"));
        QCOMPARE(client.request(write), ACK);
        const PxuSettingsReply s = decodeSettingsReply(client.request(settings("05")));
        QVERIFY(s.valid);
        // Checked in every row, so a write to another field that damaged the name would fail as
        // well.
        QTEST(QString::fromLatin1(s.settings.name), "name");
        if (field == "flags")
            QCOMPARE(int(s.settings.flags), value);
        else if (field == "mute")
            QCOMPARE(int(s.settings.mute), value);
        else if (field == "delay")
            QCOMPARE(int(s.settings.openDetectionDelay), value);
        else if (field == "obxCount")
            QCOMPARE(int(s.settings.obxCount), value);
        // The device keeps it: the inspection side agrees with the wire.
        QCOMPARE(QString::fromLatin1(sim.device("05").settings.name), QString::fromLatin1(s.settings.name));
        const PxuTextReply n = decodeTextReply(client.request("FE05737202"));
        if (!s.settings.name[0])
            QVERIFY(!n.valid); // ten characters and nothing behind them
        else
            QCOMPARE(n.text, QString::fromLatin1(s.settings.name));
    }

    void factoryResetThenRestart()
    {
        SimulatorFixture sim;
        // Each setting starts away from its factory value, so a reset that skipped one of them
        // would show below.
        QVERIFY(startBus(sim, R"({"timeScale": 20, "devices": [{"address": "01", "name": "Keep Me",
            "flags": 31, "mute": true, "openDetectionDelay": 50, "obxCount": 9, "loop": {"obx": 4}}]})"));
        QCOMPARE(client.request(action("01", "02")), ACK);
        // Must directly follow the ACK: the reset has to be seen running before it is done.
        QCOMPARE(int(pollStatus("01").state), int(FactoryResetExecuting));
        QVERIFY(waitForReportedState("01", FactoryResetDone, 5000));
        // Factory settings, name kept; the loop stays off until the restart.
        const PxuSettingsReply s = decodeSettingsReply(client.request(settings("01")));
        QVERIFY(s.valid);
        QCOMPARE(QString::fromLatin1(s.settings.name), QStringLiteral("Keep Me"));
        QCOMPARE(int(s.settings.flags), 0x13);
        QCOMPARE(s.settings.mute, false);
        QCOMPARE(int(s.settings.openDetectionDelay), 10);
        // The stored count falls to 0 although four OBXs are still configured on the loop.
        QCOMPARE(int(s.settings.obxCount), 0);
        QVERIFY(settingsCompliant(s.settings));
        QCOMPARE(int(pollStatus("01").primaryVoltage), 0);
        // Done stays until the PXU is restarted.
        QVERIFY(sim.waitForDeviceTime(sim.bus().deviceTime() + 20.0, 5000));
        QCOMPARE(int(pollStatus("01").state), int(FactoryResetDone));

        QCOMPARE(client.request(action("01", "01")), ACK);
        // Flags 31 would have included the bit 0x08 that leads to service mode after a restart;
        // the reset brought them back to 0x13, so the PXU boots and ends up Quiescent.
        QCOMPARE(int(pollStatus("01").state), int(Booting));
        QVERIFY(waitForReportedState("01", Quiescent, 5000));
    }

    void timedStateSequences_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QList<int>>("states"); // in the order they must show
        QTest::newRow("failing factory reset")
            << QByteArray(R"({"devices": [{"address": "01", "factoryResetFails": true}]})") << QByteArray("02")
            << QList<int>{50, 51};
        QTest::newRow("pxu reset") << QByteArray(R"({"devices": [{"address": "01"}]})") << QByteArray("01")
                                   << QList<int>{0, 10};
        // 27 is 0x1B, the default 0x13 plus the bit 0x08. With it the restart ends in state 30
        // instead of 10.
        QTest::newRow("pxu reset into service mode")
            << QByteArray(R"({"devices": [{"address": "01", "flags": 27}]})") << QByteArray("01") << QList<int>{0, 30};
        QTest::newRow("obx reset") << QByteArray(R"({"devices": [{"address": "01"}]})") << QByteArray("00")
                                   << QList<int>{40, 42, 10};
        // The device starts in state 30 and must return there: an OBX reset goes back to the state
        // it was started from, not always to 10.
        QTest::newRow("obx reset in service mode") << QByteArray(R"({"devices": [{"address": "01", "state": 30}]})")
                                                   << QByteArray("00") << QList<int>{40, 42, 30};
    }
    void timedStateSequences()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, action);
        QFETCH(QList<int>, states);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, json));
        // Speeds up the sequences, but not so far that a short state could slip through between
        // two polls.
        sim.bus().setTimeScale(10);
        // The fetched variable hides the helper function of the same name, hence the leading
        // colons.
        QCOMPARE(client.request(::action("01", action)), ACK);
        // Each wait begins only after the previous state was seen, which checks the order too.
        // qAsConst keeps the loop from detaching the list.
        for (int state : qAsConst(states))
            QVERIFY2(waitForReportedState("01", state, 5000), qPrintable(QString::number(state)));
    }

    void serviceModeUntilRestart()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"timeScale": 50, "devices": [{"address": "01"}]})"));
        QCOMPARE(client.request(action("01", "03")), ACK);
        QCOMPARE(int(pollStatus("01").state), int(ServiceMode));
        // Lets plenty of device time pass to show that service mode does not run out by itself;
        // only the restart below ends it.
        QVERIFY(sim.waitForDeviceTime(sim.bus().deviceTime() + 60.0, 5000));
        QCOMPARE(int(pollStatus("01").state), int(ServiceMode));
        QCOMPARE(client.request(action("01", "01")), ACK);
        QVERIFY(waitForReportedState("01", Quiescent, 5000));
    }

    void broadcastIsCarriedOutUnanswered_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("mute");
        QTest::newRow("service mode") << action("FF", "03") << int(ServiceMode) << false;
        QTest::newRow("obx reset") << action("FF", "00") << int(ObxResetExecuting) << false;
        QTest::newRow("pxu reset") << action("FF", "01") << int(Booting) << false;
        QTest::newRow("mute on") << QByteArray("FEFF73631601") << int(Quiescent) << true;
        // A broadcast that changes nothing: the devices stay Quiescent and must not answer either.
        QTest::newRow("status request") << status("FF") << int(Quiescent) << false;
    }
    void broadcastIsCarriedOutUnanswered()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, state);
        QFETCH(bool, mute);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"addresses": "01,05,1A"}]})"));
        sim.bus().setTimeScale(0.01); // keep the sequences in their first state
        QVERIFY(client.writeRaw(FrameCodec::createCommand(payload)));
        SimRequestRecord broadcast;
        // Waits until the bus has logged the broadcast before polling, so the devices have
        // received it when their state is read.
        QVERIFY(
            sim.waitForRequest([](const SimRequestRecord &r) { return r.request.address == "FF"; }, 5000, &broadcast));
        for (const char *a : {"01", "05", "1A"}) {
            QCOMPARE(int(pollStatus(a).state), state);
            QCOMPARE(decodeSettingsReply(client.request(settings(a))).settings.mute, mute);
        }
        // Answers to the polls after it are in; none answers the broadcast.
        QVERIFY(sim.bus().replies().size() >= 6);
        for (const SimReplyRecord &r : sim.bus().replies()) {
            QVERIFY(r.address != "FF");
            QVERIFY(r.requestSequence != broadcast.sequence);
        }
    }

    void silence_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("inject");
        // The literal is split because F, E and digits after \x01 would be read as part of the
        // escape.
        QTest::newRow("wrong check digits") << QByteArray("\x01"
                                                          "FE05737803"
                                                          "00\x04")
                                            << QString();
        // Differs from an accepted frame only in the case of the check digits; silence() later
        // sends the same payload in the normal way and gets its answer.
        QTest::newRow("lower-case check digits")
            << QByteArray("\x01"
                          "FE05737202"
                          + FrameCodec::checkDigits("FE05737202").toLower() + "\x04")
            << QString();
        QTest::newRow("device silent") << FrameCodec::createCommand(status("05")) << "silent";
        QTest::newRow("firmware request ignored") << FrameCodec::createCommand("FE05737201") << "firmware";
    }
    void silence()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, inject);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"address": "05"}]})"));
        if (inject == "silent")
            QVERIFY(sim.bus().setPresent("05", false));
        // The count of 1 is used up by the firmware request, so the name request below, which
        // belongs to the same class, is answered again.
        if (inject == "firmware")
            QVERIFY(sim.bus().setUnanswered("05", SimRequestKind::Request, 1));
        QVERIFY(client.writeRaw(frame));
        // Frames that get no answer are logged too. Without this wait the device could be switched
        // back on before the frame arrived, and would then answer it.
        QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &) { return true; }, 1, 5000));
        // Everything else still answers (and a silent device comes back);
        // once those answers are in, none came for the frame before them.
        if (inject == "silent")
            QVERIFY(sim.bus().setPresent("05", true));
        QVERIFY(decodeStatusReply(client.request(status("05"))).valid);
        QVERIFY(decodeTextReply(client.request("FE05737202")).valid);
        // Nothing was sent before the frame under test, so it is the first entry in the log.
        const quint64 first = sim.bus().requests().first().sequence;
        // One reply for the status request and one for the name; a third would belong to the frame
        // that must stay unanswered.
        QCOMPARE(sim.bus().replies().size(), 2);
        for (const SimReplyRecord &r : sim.bus().replies())
            QVERIFY(r.requestSequence != first);
    }

    void requestLogRecordsFields()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"address": "05"}]})"));
        QCOMPARE(client.request("FE0573631601"), ACK);
        SimRequestRecord r;
        // 0x16 is the command byte, the two digits after the class 7363; what follows it, here 01,
        // is logged as data.
        QVERIFY(sim.waitForRequest("05", SimRequestKind::Change, 0x16, 1000, &r));
        QCOMPARE(r.request.payload, QByteArray("FE0573631601"));
        QCOMPARE(r.request.data, QByteArray("01"));
        QVERIFY(r.request.checkValid);
        QCOMPARE(r.request.frame, FrameCodec::createCommand("FE0573631601"));
        const QList<SimReplyRecord> replies = sim.bus().replies();
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies[0].requestSequence, r.sequence);
        QCOMPARE(replies[0].sent, ACK);
        sim.clearLog();
        QVERIFY(sim.bus().requests().isEmpty());
        // Clearing empties the list but not the counter, so requestCount() is a running total and
        // not the size of the log.
        QCOMPARE(sim.bus().requestCount(), quint64(1));
    }

    void timelineEvents()
    {
        SimulatorFixture sim;
        // The checks wait until 60, 110 and 160, each ten past an event, so that the event has
        // taken effect. The last one is addressed to FF and reaches device 05 as a broadcast
        // would.
        QVERIFY(startBus(sim, R"({"timeScale": 100, "devices": [{"address": "05", "loop": {"obx": 4}}],
            "timeline": [{"at": 50, "device": "05", "present": false},
                         {"at": 100, "device": "05", "present": true, "loop": {"faults": [{"kind": "open", "position": 2}]}},
                         {"at": 150, "device": "FF", "state": 30}]})"));
        QVERIFY(sim.waitForDeviceTime(60, 5000));
        // An absent device gives an empty reply, not a NAK.
        QVERIFY(client.request(status("05")).isEmpty());
        QVERIFY(sim.waitForDeviceTime(110, 5000));
        const PxuStatus open = pollStatus("05");
        QCOMPARE(composeLoopState(open.loopOpen, open.loopShort, open.loopDcLeakage), 1);
        QVERIFY(sim.waitForDeviceTime(160, 5000));
        QCOMPARE(int(pollStatus("05").state), int(ServiceMode));
    }

    void injectedConditions_data()
    {
        // Holds the target and its arguments, separated by single spaces: three numbers for loop,
        // two each for earth and port.
        QTest::addColumn<QString>("inject");
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("earth");
        QTest::addColumn<int>("primaryShort");
        QTest::newRow("loop open") << "loop 1 0 0" << 1 << 3 << 0;
        // Open 2 is the latched form and short counts four times its value: 2 + 4 * 1 = 6. In the
        // next row DC leakage counts sixteen times: 16 * 2 = 32.
        QTest::newRow("short with open latched") << "loop 2 1 0" << 6 << 3 << 0;
        QTest::newRow("dc leakage latched") << "loop 0 0 2" << 32 << 3 << 0;
        // The 3 in the other rows is the earth state of a device whose earth was not touched.
        QTest::newRow("earth leakage and open") << "earth 1 1" << 0 << 5 << 0;
        QTest::newRow("primary port short") << "port 1 0" << 0 << 3 << 1;
    }
    void injectedConditions()
    {
        QFETCH(QString, inject);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"address": "05", "loop": {"obx": 4}}]})"));
        const QStringList v = inject.split(' ');
        if (v[0] == "loop")
            QVERIFY(sim.bus().setLoopCondition("05", v[1].toInt(), v[2].toInt(), v[3].toInt()));
        else if (v[0] == "earth")
            QVERIFY(sim.bus().setEarthCondition("05", v[1].toInt(), v[2].toInt()));
        else
            QVERIFY(sim.bus().setPortShort("05", v[1].toInt(), v[2].toInt()));
        // One reply serves all three checks, so a condition that spills over into another field is
        // noticed as well.
        const PxuStatus s = pollStatus("05");
        QTEST(composeLoopState(s.loopOpen, s.loopShort, s.loopDcLeakage), "loop");
        QTEST(composeEarthState(s.earthOpen, s.earthLeakage), "earth");
        QTEST(int(s.primaryShort), "primaryShort");
        // -1 hands the condition back to the model: a healthy loop again.
        sim.bus().setLoopCondition("05", -1, -1, -1);
        sim.bus().setEarthCondition("05", -1, -1);
        sim.bus().setPortShort("05", -1, -1);
        // Needs a new poll, since s still holds the reply from before the release.
        const PxuStatus back = pollStatus("05");
        QCOMPARE(composeLoopState(back.loopOpen, back.loopShort, back.loopDcLeakage), 0);
        QCOMPARE(int(back.primaryShort), 0);
    }

    void closedMasterFailsTheClient()
    {
        // The spy stores signal arguments as QVariant, so the enum type must be registered before
        // the spy is created.
        qRegisterMetaType<QSerialPort::SerialPortError>();
        SimulatorFixture sim;
        QVERIFY(startBus(sim, R"({"devices": [{"address": "05"}]})"));
        // Proves that the connection works, so the error awaited below can only come from closing
        // the master.
        QVERIFY(decodeStatusReply(client.request(status("05"))).valid);
        QSignalSpy errors(&client.port(), &QSerialPort::errorOccurred);
        // Connected after the spy, so on the same signal the spy records the error first and the
        // port is closed next. The port is also the context object, which ends the connection when
        // the port is destroyed.
        QObject::connect(&client.port(), &QSerialPort::errorOccurred, &client.port(),
                         [this](QSerialPort::SerialPortError e) {
                             if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError)
                                 client.port().close();
                         });
        sim.bus().closeMaster();
        // The macro runs the event loop while it waits, which the port needs to notice the loss.
        // The whole list is searched because other error codes may have been recorded too.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(errors.cbegin(), errors.cend(),
                                             [](const QList<QVariant> &e) {
                                                 const auto code = e.at(0).value<QSerialPort::SerialPortError>();
                                                 return code == QSerialPort::ReadError
                                                        || code == QSerialPort::ResourceError;
                                             }),
                                 5000);
        // No extra wait is needed: the handler ran during the same signal that gave the spy its
        // entry.
        QVERIFY(!client.port().isOpen());
    }
};

// Runs on a QCoreApplication, which gives the serial port its event loop without needing a
// display.
QTEST_GUILESS_MAIN(tst_SimulatedBus)
#include "tst_SimulatedBus.moc"
