/*
 * Feeds rows to PxuDataRows and compares its accessors with a table of expected answers. sample()
 * supplies one whole reading, and most table rows are copies of it with a few cells removed or
 * spoilt. The columns that keep their value show that a bad cell silences its own accessor and
 * leaves the others alone. Absent numbers are compared through of(), absent modes and loops as -1,
 * and absent times as an invalid QDateTime.
 */
#include "PxuDataRows.h"
#include "PxuSampleRows.h"

#include <QtTest>

#include <optional>

// Makes the list type known to Qt's meta-type system, through which addColumn and QFETCH pass it.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

using Rows = PxuDataRows;
using Port = PxuDataRows::Port;

// The 123 milliseconds are there so that the precise time and the one cut to seconds differ.
const QDateTime TIME(QDate(2026, 12, 18), QTime(9, 30, 0, 123));

// An empty optional becomes an invalid QVariant, which does not equal a reading of 0.0, so a
// missing number and a zero stay apart.
QVariant of(std::optional<double> value)
{
    return value ? QVariant(*value) : QVariant();
}

QList<QStringList> sample()
{
    // The chain sets no mode, yet the whole row expects Fault along with loop 1. The shorted
    // sample leaves out loop() and is expected to be Quiescent with loop 0.
    return PxuSampleRows(QStringLiteral("0A"))
        .loop(LoopOpen)
        .primary(23.5, -1.5)
        .secondary(12.25, 40.0)
        .at(TIME)
        .rows();
}

} // namespace

// The readers' view of a dataList: what each accessor answers for whole,
// shorted and damaged rows. A reader that trusts these never indexes past
// a row or takes a sentinel for a reading.
class tst_PxuDataRows : public QObject
{
    Q_OBJECT

private slots:
    void accessors_data();
    void accessors();
    void timestampTexts();
};

void tst_PxuDataRows::accessors_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QVariant>("primaryVolts");
    QTest::addColumn<QVariant>("primaryMilliamps");
    QTest::addColumn<QVariant>("secondaryVolts");
    QTest::addColumn<bool>("primaryShorted");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QDateTime>("preciseTime");

    const QDateTime none;
    // 09:30:00 exactly, which is what remains when only the seconds cell can be read.
    const QDateTime second = TIME.addMSecs(-123);
    QTest::newRow("whole") << sample() << true << int(Fault) << 1 << QVariant(23.5) << QVariant(-1.5) << QVariant(12.25)
                           << false << TIME << TIME;

    const QList<QStringList> shorted =
        PxuSampleRows(QStringLiteral("0A")).primaryShort(2).secondary(12.25, 40.0).at(TIME).rows();
    // Both numbers of the shorted port are absent, the current as well as the voltage. The rows
    // still count as complete, because a short is a valid state and not damage.
    QTest::newRow("shorted port reads no number, the other does")
        << shorted << true << int(Quiescent) << 0 << QVariant() << QVariant() << QVariant(12.25) << true << TIME
        << TIME;

    QTest::newRow("no rows") << QList<QStringList>() << false << -1 << -1 << QVariant() << QVariant() << QVariant()
                             << false << none << none;
    // Takes the rows in front of the timestamp row. The list is no longer complete, but the
    // readings in it are still answered.
    QTest::newRow("no timestamp row") << sample().mid(0, Rows::TimestampRow) << false << int(Fault) << 1
                                      << QVariant(23.5) << QVariant(-1.5) << QVariant(12.25) << false << none << none;

    QList<QStringList> cut = sample();
    // One cell is left, so the value column lies past the end of the row and loop() answers -1.
    // The voltage row below loses all its cells, while the current keeps its -1.5.
    cut[Rows::LoopRow] = QStringList{QStringLiteral("Open")};
    cut[Rows::PrimaryVoltageRow] = QStringList{};
    QTest::newRow("rows without their number")
        << cut << false << int(Fault) << -1 << QVariant() << QVariant(-1.5) << QVariant(12.25) << false << TIME << TIME;

    QList<QStringList> unreadable = sample();
    // Only cell texts change from here on. isComplete() stays true, as it looks at whether cells
    // are present and not at whether they parse.
    unreadable[Rows::ModeRow][Rows::ValueColumn] = QStringLiteral("n/a");
    // The loop is a whole number, so 1.5 is refused and not rounded. The current below fails for
    // its decimal comma; a point is expected.
    unreadable[Rows::LoopRow][Rows::ValueColumn] = QStringLiteral("1.5");
    unreadable[Rows::PrimaryCurrentRow][Rows::ValueColumn] = QStringLiteral("-1,5");
    QTest::newRow("numbers that do not parse")
        << unreadable << true << -1 << -1 << QVariant(23.5) << QVariant() << QVariant(12.25) << false << TIME << TIME;

    QList<QStringList> roughTime = sample();
    roughTime[Rows::TimestampRow][Rows::MillisecondsColumn] = QStringLiteral("not a time");
    // time() prefers the milliseconds cell and falls back to the seconds cell, losing the 123.
    // preciseTime() has no fallback and becomes invalid.
    QTest::newRow("milliseconds unreadable: the seconds cell")
        << roughTime << true << int(Fault) << 1 << QVariant(23.5) << QVariant(-1.5) << QVariant(12.25) << false
        << second << none;
    // Starts from the rows whose milliseconds are already spoilt, so both cells are unreadable and
    // time() has nothing left to use.
    QList<QStringList> noTime = roughTime;
    noTime[Rows::TimestampRow][Rows::SecondsColumn] = QStringLiteral("yesterday");
    QTest::newRow("neither time cell readable") << noTime << true << int(Fault) << 1 << QVariant(23.5) << QVariant(-1.5)
                                                << QVariant(12.25) << false << none << none;
}

void tst_PxuDataRows::accessors()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, complete);
    QFETCH(int, mode);
    QFETCH(int, loop);
    QFETCH(QVariant, primaryVolts);
    QFETCH(QVariant, primaryMilliamps);
    QFETCH(QVariant, secondaryVolts);
    QFETCH(bool, primaryShorted);
    QFETCH(QDateTime, time);
    QFETCH(QDateTime, preciseTime);

    const Rows data(rows);
    QCOMPARE(data.isComplete(), complete);
    QCOMPARE(data.mode(), mode);
    QCOMPARE(data.loop(), loop);
    QCOMPARE(of(data.volts(Port::Primary)), primaryVolts);
    QCOMPARE(of(data.milliamperes(Port::Primary)), primaryMilliamps);
    QCOMPARE(of(data.volts(Port::Secondary)), secondaryVolts);
    QCOMPARE(data.isShorted(Port::Primary), primaryShorted);
    // No column is needed for this, as none of the rows shorts the secondary port.
    QVERIFY(!data.isShorted(Port::Secondary));
    QCOMPARE(data.time(), time);
    QCOMPARE(data.preciseTime(), preciseTime);
    // Cells past the end of a row or of the list read empty.
    QCOMPARE(data.cell(Rows::NameRow, Rows::AuxColumn), QString());
    QCOMPARE(data.cell(Rows::RowCount, Rows::TextColumn), QString());
    // The damaged samples leave the identifier alone, so only the empty list has none to give.
    QCOMPARE(data.hexId(), rows.isEmpty() ? QString() : QStringLiteral("0A"));
}

void tst_PxuDataRows::timestampTexts()
{
    // The two texts the engine stamps every row with; the log files and
    // pxu-cli print them as they are.
    QCOMPARE(Rows::secondsText(TIME), QStringLiteral("2026-12-18: 09:30:00"));
    // The milliseconds follow after another colon, not a point, so a reader of this text has to
    // split it accordingly.
    QCOMPARE(Rows::millisecondsText(TIME), QStringLiteral("2026-12-18: 09:30:00:123"));
    QCOMPARE(Rows::shortSentinel(), QStringLiteral("-40000"));
}

QTEST_GUILESS_MAIN(tst_PxuDataRows)
#include "tst_PxuDataRows.moc"
