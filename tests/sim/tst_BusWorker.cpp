// The wire of the simulated bus: pacing at 9600 baud, latency and the
// injected faults, measured through a real QSerialPort on the pty.

#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "SerialTestClient.h"
#include "SimulatorFixture.h"

#include <QtTest>

#include <algorithm>

class tst_BusWorker : public QObject
{
    Q_OBJECT

private:
    SerialTestClient client;

    bool startBus(SimulatorFixture &sim, const QString &devices)
    {
        return sim.startDevices(devices) && client.open(sim.slavePath());
    }

private slots:
    void cleanup() { client.close(); }

    // How close pacing comes to the wire time is a figure of bench_sim_pacing;
    // here only that a paced answer is sent whole, byte for byte.
    void pacedAnswerArrivesWhole_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("replyBytes");
        QTest::newRow("status") << QByteArray("FE05737803") << 54;
        QTest::newRow("settings") << QByteArray("FE05737804") << 60;
        QTest::newRow("probe") << QByteArray("FE0570") << 1;
    }
    void pacedAnswerArrivesWhole()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, replyBytes);
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setPacing(true);
        for (int i = 0; i < 3; ++i) {
            const QByteArray answer = client.transact(payload);
            QCOMPARE(answer.size(), replyBytes);
        }
        QCOMPARE(sim.bus().replies().size(), 3);
        for (const SimReplyRecord &r : sim.bus().replies())
            QCOMPARE(r.sent.size(), replyBytes);
    }

    void replyLoggedBeforeItsFirstByte()
    {
        // A client that has seen any byte of an answer finds the answer in
        // the log already; at 9600 baud the rest of a status reply takes
        // some 50 ms more, so a log written after sending shows here.
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setPacing(true);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(client.writeRaw(FrameCodec::createCommand("FE05737803")));
            QVERIFY(client.port().bytesAvailable() > 0 || client.port().waitForReadyRead(5000));
            QCOMPARE(sim.bus().replies().size(), i + 1);
            const QByteArray sent = sim.bus().replies().last().sent;
            QByteArray got = client.port().readAll();
            got += client.readBytes(sent.size() - got.size());
            QCOMPARE(got, sent);
        }
    }

    void latencyDelaysEveryAnswer()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setLatencyMs(30);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!client.request("FE05737803").isEmpty());
        const QList<SimRequestRecord> requests = sim.bus().requests();
        const QList<SimReplyRecord> replies = sim.bus().replies();
        QCOMPARE(replies.size(), 5);
        for (int i = 0; i < replies.size(); ++i) {
            QCOMPARE(replies[i].requestSequence, requests[i].sequence);
            QVERIFY(replies[i].startUs - requests[i].arrivalUs >= 30000);
        }
    }

    void perDeviceLatency()
    {
        // 05 waits a fixed 40 ms, 06 from 0 to 60 ms at random, 07 not at all;
        // the bus adds its own 10 ms to every answer.
        SimulatorFixture sim;
        QVERIFY2(sim.startJson(R"({"bus": {"latencyMs": 10}, "devices": [
                     {"address": "05", "latencyMs": 40},
                     {"address": "06", "latencyRandomMs": 60},
                     {"address": "07"}]})"),
                 qPrintable(sim.errorString()));
        QVERIFY(client.open(sim.slavePath()));
        const int rounds = 20;
        for (int i = 0; i < rounds; ++i) {
            for (const QByteArray &address : {QByteArray("05"), QByteArray("06"), QByteArray("07")})
                QVERIFY(!client.request("FE" + address + "737803", 500).isEmpty());
        }
        QMap<quint64, SimRequestRecord> requests;
        for (const SimRequestRecord &r : sim.bus().requests())
            requests.insert(r.sequence, r);
        QMap<QString, QVector<double>> waits;
        for (const SimReplyRecord &r : sim.bus().replies())
            waits[r.address].append((r.startUs - requests.value(r.requestSequence).arrivalUs) / 1000.0);
        for (auto &w : waits)
            std::sort(w.begin(), w.end());
        QCOMPARE(waits.value("05").size(), rounds);
        QVERIFY2(waits["05"].first() >= 50.0, qPrintable(QString::number(waits["05"].first())));
        // 07 has no delay of its own: its quickest answer beats 05's.
        QVERIFY2(waits["07"].first() >= 10.0 && waits["07"].first() < waits["05"].first(),
                 qPrintable(QString::number(waits["07"].first())));
        // Random: spread over the range rather than one value.
        QVERIFY(waits["06"].first() >= 10.0);
        QVERIFY2(waits["06"].last() - waits["06"].first() >= 20.0,
                 qPrintable(QString("%1 to %2 ms").arg(waits["06"].first()).arg(waits["06"].last())));
    }

    void probeLatencyDelaysProbesOnly()
    {
        // Both answer their probes 130 ms late, later than a scan waits, in
        // either form of the answer; status requests stay prompt.
        SimulatorFixture sim;
        QVERIFY2(sim.startJson(R"({"devices": [{"address": "05", "probeLatencyMs": 130},
                     {"address": "06", "probeLatencyMs": 130, "probeAnswer": "frame"}]})"),
                 qPrintable(sim.errorString()));
        QVERIFY(client.open(sim.slavePath()));
        const int rounds = 3;
        for (int i = 0; i < rounds; ++i) {
            QCOMPARE(client.request("FE0570", 2000), QByteArray(1, FrameCodec::ACK));
            QCOMPARE(client.request("FE0670", 2000), QByteArray("0670"));
            QVERIFY(!client.request("FE05737803").isEmpty());
            QVERIFY(!client.request("FE06737803").isEmpty());
        }
        QMap<quint64, SimRequestRecord> requests;
        for (const SimRequestRecord &r : sim.bus().requests())
            requests.insert(r.sequence, r);
        QMap<bool, QVector<double>> waits; // by "is a probe"
        for (const SimReplyRecord &r : sim.bus().replies()) {
            const SimRequestRecord q = requests.value(r.requestSequence);
            waits[q.request.kind == SimRequestKind::Poll].append((r.startUs - q.arrivalUs) / 1000.0);
        }
        for (auto &w : waits)
            std::sort(w.begin(), w.end());
        QCOMPARE(waits.value(true).size(), 2 * rounds);
        QCOMPARE(waits.value(false).size(), 2 * rounds);
        QVERIFY2(waits[true].first() >= 130.0, qPrintable(QString::number(waits[true].first())));
        QVERIFY2(waits[false].first() < waits[true].first(), qPrintable(QString::number(waits[false].first())));
    }

    // Sends a status request to 05 and reads its answer by the size the bus
    // logged for it: an answer the bus dropped is not waited for, so no
    // time-out decides what counts as missing.
    QByteArray exchangeLogged(SimulatorFixture &sim, SimReplyRecord *reply)
    {
        const int before = sim.bus().replies().size();
        if (!client.writeRaw(FrameCodec::createCommand("FE05737803"))
            || !SimulatorFixture::waitUntil([&] { return sim.bus().replies().size() > before; }, 10000))
            return QByteArray();
        *reply = sim.bus().replies().at(before);
        return client.readBytes(reply->sent.size(), 10000);
    }

    void dropRate()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setDropRate(0.25);
        const int n = 300;
        int dropped = 0;
        for (int i = 0; i < n; ++i) {
            SimReplyRecord reply;
            const QByteArray answer = exchangeLogged(sim, &reply);
            // A dropped answer sends nothing: any byte of it would show at
            // the front of the next one.
            QCOMPARE(answer, reply.sent);
            if (reply.outcome == SimReplyRecord::Dropped) {
                QVERIFY(reply.sent.isEmpty());
                ++dropped;
            } else {
                QByteArray text = answer;
                QVERIFY(FrameCodec::responseValidation(text));
                QVERIFY(decodeStatusReply(text).valid);
            }
        }
        QCOMPARE(sim.bus().replies().size(), n);
        // 0.25 of 300 is 75; the binomial spread is about 7.5.
        QVERIFY2(qAbs(dropped - 75) <= 30, qPrintable(QString::number(dropped)));
    }

    void corruptionRate()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setCorruptionRate(0.01);
        const int n = 300;
        int accepted = 0;
        for (int i = 0; i < n; ++i) {
            SimReplyRecord reply;
            QByteArray answer = exchangeLogged(sim, &reply);
            QCOMPARE(answer, reply.sent);
            if (FrameCodec::responseValidation(answer) && decodeStatusReply(answer).valid)
                ++accepted;
        }
        int corruptedBytes = 0, totalBytes = 0, clean = 0;
        for (const SimReplyRecord &r : sim.bus().replies()) {
            QCOMPARE(r.sent.size(), r.intended.size());
            totalBytes += r.intended.size();
            for (int i = 0; i < r.sent.size(); ++i)
                corruptedBytes += r.sent[i] != r.intended[i];
            clean += !r.corrupted();
        }
        const double expected = totalBytes * 0.01;
        QVERIFY2(qAbs(corruptedBytes - expected) <= 4 * qSqrt(expected) + 5,
                 qPrintable(QString("%1 of %2 bytes").arg(corruptedBytes).arg(totalBytes)));
        // The check digits catch every damaged answer; the clean ones all pass.
        QVERIFY2(qAbs(accepted - clean) <= 1, qPrintable(QString("%1 accepted, %2 clean").arg(accepted).arg(clean)));
    }

    // Damage per answer: a one-byte ACK is hit as often as a status reply,
    // each damaged answer in exactly one bit.
    void damageRateCountsAnswersNotBytes()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setDamageRate(0.2);
        const int n = 300;
        for (int i = 0; i < n; ++i) {
            SimReplyRecord reply;
            exchangeLogged(sim, &reply);
            // A probe: its answer is the lone ACK.
            const int before = sim.bus().replies().size();
            QVERIFY(client.writeRaw(FrameCodec::createCommand("FE0570")));
            QVERIFY(SimulatorFixture::waitUntil([&] { return sim.bus().replies().size() > before; }, 10000));
            client.readBytes(sim.bus().replies().at(before).sent.size(), 10000);
        }
        QHash<int, int> damaged; // by answer length
        QHash<int, int> total;
        for (const SimReplyRecord &r : sim.bus().replies()) {
            QCOMPARE(r.sent.size(), r.intended.size());
            int bits = 0;
            for (int i = 0; i < r.sent.size(); ++i)
                bits += qPopulationCount(quint8(r.sent[i] ^ r.intended[i]));
            QVERIFY(bits <= 1);
            damaged[r.intended.size()] += bits;
            ++total[r.intended.size()];
        }
        QCOMPARE(total.value(1), n);
        for (auto it = total.constBegin(); it != total.constEnd(); ++it) {
            // 0.2 of 300 is 60; the binomial spread is about 7.
            QVERIFY2(qAbs(damaged.value(it.key()) - 60) <= 28, qPrintable(QString("%1 of %2 answers of %3 bytes")
                                                                              .arg(damaged.value(it.key()))
                                                                              .arg(it.value())
                                                                              .arg(it.key())));
        }
    }

    void noiseIsHarmless()
    {
        SimulatorFixture sim;
        QVERIFY(startBus(sim, "05"));
        sim.bus().setNoiseRate(0.5);
        const int n = 300;
        for (int i = 0; i < n; ++i)
            QVERIFY(decodeStatusReply(client.request("FE05737803")).valid);
        int noisy = 0;
        for (const SimReplyRecord &r : sim.bus().replies()) {
            if (r.sent.size() > r.intended.size()) {
                ++noisy;
                QVERIFY(r.sent.size() - r.intended.size() <= 4);
                QVERIFY(r.sent.endsWith(r.intended));
            }
        }
        QVERIFY2(qAbs(noisy - 150) <= 40, qPrintable(QString::number(noisy)));
    }
};

QTEST_GUILESS_MAIN(tst_BusWorker)
#include "tst_BusWorker.moc"
