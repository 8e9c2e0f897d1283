// The events the viewer finds in a log: state, loop, earth and amplifier
// changes, a PXU disconnected and back, a PXU silent while others go on,
// and a gap in the whole log, each at its time and with its PXU.
#include "DisconnectTracker.h"
#include "LogFileWriting.h"
#include "PxuState.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace LogFileWriting;

class tst_LogEvents : public QObject
{
    Q_OBJECT

private slots:
    void findsEventsAtTheirTimes();

private:
    QTemporaryDir dir;
};

void tst_LogEvents::findsEventsAtTheirTimes()
{
    const PxuSampleRows healthy(QStringLiteral("0A"));
    const PxuSampleRows other(QStringLiteral("0B"));
    const PxuSampleRows quiet(QStringLiteral("0C"));
    QByteArray content = header();
    for (int second = 0; second < 200; ++second) {
        if (second == 120)
            second = 190; // no row at all for 70 s
        PxuSampleRows a = healthy;
        if (second >= 10 && second < 20)
            a.loop(LoopOpen);
        else if (second >= 30 && second < 40)
            a.earth(EarthLeakage);
        else if (second >= 50 && second < 60)
            a.amplifier(AmplifierPolling);
        else if (second >= 70 && second < 80)
            a.status(DisconnectTracker::disconnectedStatus()).name(QStringLiteral("Disconnected"));
        content += line(a, second) + line(other, second);
        if (second < 90 || second >= 115)
            content += line(quiet, second); // 25 s without a row of 0C
    }
    const QString path = dir.filePath(QStringLiteral("events.csv"));
    QVERIFY(write(path, content));
    const auto index = LogFileWriting::index({path});
    QVERIFY(index);

    const qint64 start = index->firstMs;
    QStringList found;
    for (const LogIndex::Event &event : index->events) {
        const QString pxu = event.pxu >= 0 ? index->pxus.at(event.pxu).hexId : QStringLiteral("--");
        found << QStringLiteral("%1 %2 %3 %4")
                     .arg((event.ms - start) / 1000)
                     .arg(pxu)
                     .arg(int(event.kind))
                     .arg(event.durationMs / 1000);
    }
    using K = LogIndex::EventKind;
    auto expect = [](int second, const char *pxu, K kind, int seconds = 0) {
        return QStringLiteral("%1 %2 %3 %4").arg(second).arg(QLatin1String(pxu)).arg(int(kind)).arg(seconds);
    };
    const QStringList expected = {
        expect(10, "0A", K::StateChanged),     expect(10, "0A", K::LoopChanged),  expect(20, "0A", K::StateChanged),
        expect(20, "0A", K::LoopChanged),      expect(30, "0A", K::StateChanged), expect(30, "0A", K::EarthChanged),
        expect(40, "0A", K::StateChanged),     expect(40, "0A", K::EarthChanged), expect(50, "0A", K::StateChanged),
        expect(50, "0A", K::AmplifierChanged), expect(60, "0A", K::StateChanged), expect(60, "0A", K::AmplifierChanged),
        expect(70, "0A", K::Disconnected),     expect(80, "0A", K::Reconnected),  expect(89, "0C", K::PxuSilent, 26),
        expect(119, "--", K::LogGap, 71),
    };
    if (found != expected)
        qWarning() << found;
    QCOMPARE(found, expected);
    // A fault lays "Fault" over the reported state; back to "Quiescent" after.
    const LogIndex::Event &fault = index->events.first();
    QCOMPARE(index->text(fault.from), QStringLiteral("Quiescent"));
    QCOMPARE(index->text(fault.to), QStringLiteral("Fault"));
    QVERIFY(index->isDisconnectedText(index->events.at(12).to));
    // Only what is well is drawn green in the bands.
    QVERIFY(index->isHealthyText(fault.from));
    QVERIFY(!index->isHealthyText(fault.to));
    QVERIFY(!index->isHealthyText(index->events.at(12).to));
    // The bands read the states back at any time.
    LogIndex::StateChange states;
    QVERIFY(index->statesAt(index->pxuIndex(QStringLiteral("0A")), start + 75000, &states));
    QCOMPARE(index->text(states.text[LogIndex::ModeState]), QStringLiteral("Disconnected"));
}

QTEST_GUILESS_MAIN(tst_LogEvents)
#include "tst_LogEvents.moc"
