/*
 * Checks how DamagedLine judges the replies to a settings read, using replies that the simulator's
 * encoder builds from a device snapshot. Each command opens with newCommand; then every reply goes
 * to judgeSettingsRead, with a flag for whether the line counts as damaged, and comes back as
 * Pass, Repeat or GiveUp. Every test makes its own DamagedLine and clears it, so the tests share
 * no state.
 */
#include "DamagedLine.h"

#include "SimDeviceSnapshot.h"
#include "SimReplyEncoder.h"

#include <QtTest>

// A settings read on a damaged line is believed only when two reads agree on
// every value a reader takes, and it gives up after a bounded number of sends.
class tst_DamagedLine : public QObject
{
    Q_OBJECT

private:
    static SimDeviceSnapshot pxu()
    {
        SimDeviceSnapshot d;
        d.exists = true;
        d.address = QStringLiteral("05");
        d.settings.name = "Hall east";
        d.settings.obxCount = 12;
        return d;
    }
    static QByteArray reply(const SimDeviceSnapshot &d, quint8 counter = 0)
    {
        return SimReplyEncoder::settingsReply(d, counter);
    }

private slots:
    void cleanLinePassesAtOnce()
    {
        DamagedLine line;
        line.clear();
        line.newCommand();
        QCOMPARE(line.judgeSettingsRead(reply(pxu()), false), DamagedLine::Verdict::Pass);
    }

    void secondReadMustAgree_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("agrees");

        const SimDeviceSnapshot base = pxu();
        QTest::newRow("the same values") << reply(base) << true;
        // Header and spare characters are the PXU's own; they may differ.
        QTest::newRow("another counter in the header") << reply(base, 9) << true;
        SimDeviceSnapshot renamed = base;
        renamed.settings.name = "Hall west";
        QTest::newRow("another name") << reply(renamed) << false;
        SimDeviceSnapshot recounted = base;
        recounted.settings.obxCount = 13;
        QTest::newRow("another OBX count") << reply(recounted) << false;
        SimDeviceSnapshot reflagged = base;
        // XOR turns the bit over whatever its default is, so the second read surely differs from
        // the first.
        reflagged.settings.flags ^= SimDeviceSettings::EarthLeakageDetection;
        QTest::newRow("another flag") << reply(reflagged) << false;
        SimDeviceSnapshot delayed = base;
        delayed.settings.openDetectionDelay = 30;
        QTest::newRow("another delay") << reply(delayed) << false;
        SimDeviceSnapshot muted = base;
        muted.settings.mute = true;
        QTest::newRow("another mute") << reply(muted) << false;
    }

    void secondReadMustAgree()
    {
        QFETCH(QByteArray, second);
        QFETCH(bool, agrees);
        DamagedLine line;
        line.clear();
        line.newCommand();
        // The first read on a damaged line has nothing to be compared with, so it is held and
        // asked for again. The second is judged against it.
        QCOMPARE(line.judgeSettingsRead(reply(pxu()), true), DamagedLine::Verdict::Repeat);
        QCOMPARE(line.judgeSettingsRead(second, true),
                 agrees ? DamagedLine::Verdict::Pass : DamagedLine::Verdict::Repeat);
    }

    void givesUpAfterTheLastSend()
    {
        DamagedLine line;
        line.clear();
        line.newCommand();
        SimDeviceSnapshot d = pxu();
        // Makes one read fewer than the limit, each with its own OBX count: with a limit of 4, the
        // reads 1 to 3 carry the counts 1 to 3. The 99 sent below is then the last read allowed,
        // and as it agrees with none before it, the verdict is GiveUp.
        for (int read = 1; read < DamagedLine::MaxSettingsReads; ++read) {
            d.settings.obxCount = quint16(read); // every read differs from the one before
            QCOMPARE(line.judgeSettingsRead(reply(d), true), DamagedLine::Verdict::Repeat);
        }
        d.settings.obxCount = 99;
        QCOMPARE(line.judgeSettingsRead(reply(d), true), DamagedLine::Verdict::GiveUp);
    }

    void lastSendMayStillAgree()
    {
        DamagedLine line;
        line.clear();
        line.newCommand();
        SimDeviceSnapshot d = pxu();
        // Stops two reads short of the limit. The first read with 50 is the last but one and is
        // held; the same reply again is the last one and passes. Agreement therefore has to be
        // looked at before the limit.
        for (int read = 1; read < DamagedLine::MaxSettingsReads - 1; ++read) {
            d.settings.obxCount = quint16(read);
            QCOMPARE(line.judgeSettingsRead(reply(d), true), DamagedLine::Verdict::Repeat);
        }
        d.settings.obxCount = 50;
        QCOMPARE(line.judgeSettingsRead(reply(d), true), DamagedLine::Verdict::Repeat);
        QCOMPARE(line.judgeSettingsRead(reply(d), true), DamagedLine::Verdict::Pass);
    }

    void newCommandForgetsTheHeldRead()
    {
        DamagedLine line;
        line.clear();
        line.newCommand();
        QCOMPARE(line.judgeSettingsRead(reply(pxu()), true), DamagedLine::Verdict::Repeat);
        line.newCommand();
        // A held read of the command before must not confirm this one.
        QCOMPARE(line.judgeSettingsRead(reply(pxu()), true), DamagedLine::Verdict::Repeat);
    }

    // The damage is asked about right after it was noted, well within MemoryMs, so the test needs
    // no waiting. clear forgets it at once, without the time running out.
    void damageIsRemembered()
    {
        DamagedLine line;
        line.clear();
        QVERIFY(!line.isDamaged(DamagedLine::MemoryMs));
        line.noteDamage();
        QVERIFY(line.isDamaged(DamagedLine::MemoryMs));
        line.clear();
        QVERIFY(!line.isDamaged(DamagedLine::MemoryMs));
    }
};

QTEST_GUILESS_MAIN(tst_DamagedLine)
#include "tst_DamagedLine.moc"
