/*
 * Table-driven checks of PxuRowBuilder. Each table row starts from one fault-free status, some
 * with a field or two changed, and Qt Test feeds it to the test method that shares the table's
 * name. The status goes into build(), and PxuDataRows reads the resulting rows back, which holds
 * builder and reader to one layout. One table settles which state wins, the other what a live or a
 * shorted port looks like.
 */
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuRowBuilder.h"

#include <QtTest>

namespace {

using Rows = PxuDataRows;

// Raw values are thousandths of a volt and hundredths of a milliampere: readBack() expects 24100
// as 24.1 V and -250 as -2.5 mA. Fields not set here keep the defaults of PxuStatus, which the
// first table row expects to count as no fault.
PxuStatus healthy()
{
    PxuStatus s;
    s.state = Quiescent;
    s.primaryVoltage = 24100;
    s.primaryVoltageAux = 5;
    s.primaryCurrent = -250;
    s.secondaryVoltage = 23900;
    s.secondaryCurrent = 1999;
    return s;
}

} // namespace

// The builder on its own: the effective state it lays over a reported
// one, and rows that the readers' header reads back as built. The cell
// texts are checked through the engine in tst_SerialProcessorRows.
class tst_PxuRowBuilder : public QObject
{
    Q_OBJECT

private slots:
    void effectiveState_data();
    void effectiveState();
    void readBack_data();
    void readBack();
};

void tst_PxuRowBuilder::effectiveState_data()
{
    QTest::addColumn<PxuStatus>("status");
    QTest::addColumn<bool>("settingsToCheck");
    QTest::addColumn<int>("expected");

    QTest::newRow("quiescent, all ok") << healthy() << false << int(Quiescent);
    QTest::newRow("settings to check") << healthy() << true << int(CheckSettings);
    PxuStatus s = healthy();
    s.loopShort = 1;
    QTest::newRow("a loop fault outranks the settings") << s << true << int(Fault);
    s = healthy();
    // Both fields at 3 do not count as a fault, while earthOpen at 1 does in the next row.
    s.earthOpen = 3;
    s.earthLeakage = 3;
    QTest::newRow("earth 15, both fields absent, is ok") << s << false << int(Quiescent);
    s = healthy();
    s.earthOpen = 1;
    QTest::newRow("earth open") << s << false << int(Fault);
    s = healthy();
    s.amplifier = 3;
    QTest::newRow("amplifier reconnected") << s << true << int(Fault);
    s = healthy();
    s.primaryShort = 1;
    s.secondaryShort = 2;
    QTest::newRow("shorted ports alone are no fault") << s << false << int(Quiescent);
    s = healthy();
    s.state = ServiceMode;
    // An open loop and settings to check are both present here, and the state still has to stay
    // ServiceMode.
    s.loopOpen = 1;
    QTest::newRow("other states pass unchanged") << s << true << int(ServiceMode);
}

void tst_PxuRowBuilder::effectiveState()
{
    QFETCH(PxuStatus, status);
    QFETCH(bool, settingsToCheck);
    QFETCH(int, expected);

    QCOMPARE(int(PxuRowBuilder::effectiveState(status, settingsToCheck)), expected);
    // The mode row has to carry the effective state, not the reported one: a quiescent status with
    // loopShort 1 must read back as Fault, in code and in text.
    const Rows rows(
        PxuRowBuilder::build(QStringLiteral("01"), QStringLiteral("n"), status, QString(), QString(), settingsToCheck));
    QCOMPARE(rows.mode(), expected);
    QCOMPARE(rows.text(Rows::ModeRow), pxuStateText(PxuState(expected)));
}

void tst_PxuRowBuilder::readBack_data()
{
    QTest::addColumn<PxuStatus>("status");
    QTest::addColumn<bool>("primaryShorted");
    QTest::addColumn<bool>("secondaryShorted");

    QTest::newRow("both ports live") << healthy() << false << false;
    PxuStatus s = healthy();
    s.primaryShort = 2;
    QTest::newRow("primary shorted") << s << true << false;
    s = healthy();
    s.secondaryShort = 1;
    QTest::newRow("secondary shorted") << s << false << true;
}

void tst_PxuRowBuilder::readBack()
{
    QFETCH(PxuStatus, status);
    QFETCH(bool, primaryShorted);
    QFETCH(bool, secondaryShorted);

    // The 7 ms show whether leading zeros survive: .7 instead of .007 would read back as 700 ms.
    const QDateTime time(QDate(2026, 12, 18), QTime(23, 59, 59, 7));
    const QList<QStringList> built = PxuRowBuilder::build(QStringLiteral("FD"), QStringLiteral("Hall"), status,
                                                          Rows::secondsText(time), Rows::millisecondsText(time), false);
    const Rows rows(built);
    QVERIFY(rows.isComplete());
    // QCOMPARE leaves the function when it fails, so at(row) below cannot run past the end of a
    // short list.
    QCOMPARE(built.size(), int(Rows::RowCount));
    for (int row = 0; row < Rows::RowCount; ++row) {
        // A shorted port has 3 cells in each row from its voltage row to its current row, whatever
        // columnCount() gives for them.
        const bool shortRow = (primaryShorted && Rows::voltageRow(Rows::Port::Primary) <= row
                               && row <= Rows::currentRow(Rows::Port::Primary))
                              || (secondaryShorted && Rows::voltageRow(Rows::Port::Secondary) <= row
                                  && row <= Rows::currentRow(Rows::Port::Secondary));
        QCOMPARE(built.at(row).size(), shortRow ? 3 : Rows::columnCount(Rows::Row(row)));
    }
    QCOMPARE(rows.hexId(), QStringLiteral("FD"));
    QCOMPARE(rows.code(Rows::DeviceIdRow), std::optional<int>(253));
    QCOMPARE(rows.name(), QStringLiteral("Hall"));
    QCOMPARE(rows.isShorted(Rows::Port::Primary), primaryShorted);
    QCOMPARE(rows.isShorted(Rows::Port::Secondary), secondaryShorted);
    if (!primaryShorted) {
        // Inside an optional the doubles are compared with plain equality, not QCOMPARE's fuzzy
        // one, so the scaling has to hit the nearest double exactly.
        QCOMPARE(rows.volts(Rows::Port::Primary), std::optional<double>(24.1));
        QCOMPARE(rows.milliamperes(Rows::Port::Primary), std::optional<double>(-2.5));
        QCOMPARE(rows.cell(Rows::PrimaryVoltageRow, Rows::AuxColumn), QStringLiteral("5"));
    } else {
        QCOMPARE(rows.cell(Rows::PrimaryCurrentRow, Rows::ValueColumn), Rows::shortSentinel());
    }
    if (!secondaryShorted) {
        QCOMPARE(rows.volts(Rows::Port::Secondary), std::optional<double>(23.9));
        QCOMPARE(rows.milliamperes(Rows::Port::Secondary), std::optional<double>(19.99));
        QCOMPARE(rows.cell(Rows::SecondaryCurrentRow, Rows::RawColumn), QStringLiteral("1999"));
    }
    QCOMPARE(rows.time(), time);
    QCOMPARE(rows.preciseTime(), time);
}

QTEST_GUILESS_MAIN(tst_PxuRowBuilder)
#include "tst_PxuRowBuilder.moc"
