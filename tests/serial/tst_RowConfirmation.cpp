#include "RowConfirmation.h"
#include "UnconfirmedRows.h"

#include <QtTest>

// Which rows stand unconfirmed: on a damaged line a changed state waits for
// the next reply to repeat it and a reading for one that agrees within its
// tolerance; on a clean line every value counts at once.
class tst_RowConfirmation : public QObject
{
    Q_OBJECT

private slots:
    void changeWaitsForItsRepeat_data();
    void changeWaitsForItsRepeat();
    void readingsAgreeWithinTheirTolerance_data();
    void readingsAgreeWithinTheirTolerance();
    void noiseIsConfirmedAtOnce();
    void peekRemembersNothing();
    void eachPxuOnItsOwn();

private:
    // Eleven rows as the engine builds them; `name` in row 1, `mode` in row 2.
    static QList<QStringList> rows(const QString &name, const QString &mode = "Quiescent",
                                   const QString &time = "09:30:00")
    {
        return {{"05", "5"},
                {name},
                {mode, "10"},
                {"Ok", "0"},
                {"23.5 V", "23.5", "23528", "77"},
                {"1.5 mA", "1.5", "150"},
                {"0.0 V", "0", "0", "0"},
                {"0.0 mA", "0", "0"},
                {"Ok", "0"},
                {"Ok", "0"},
                {"", time}};
    }
    static int bit(int row) { return UnconfirmedRows::with(0, row); }
    static QList<QStringList> withRow(QList<QStringList> rows, int row, const QStringList &cells)
    {
        rows[row] = cells;
        return rows;
    }
};

void tst_RowConfirmation::changeWaitsForItsRepeat_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QList<int>>("masks"); // of the four replies below
    QTest::addColumn<QString>("nameAfterTheChange");
    // Replies: Hall, Hall (confirmed), then Yard with a new mode, then Yard again.
    // The timestamp changes in every reply and is never judged.
    QTest::newRow("clean line") << false << QList<int>{0, 0, 0, 0} << "Yard";
    QTest::newRow("damaged line") << true
                                  << QList<int>{bit(1) | bit(2) | bit(3) | bit(4) | bit(5) | bit(6) | bit(7) | bit(8)
                                                    | bit(9),
                                                0, bit(1) | bit(2), 0}
                                  << "Hall";
}

void tst_RowConfirmation::changeWaitsForItsRepeat()
{
    QFETCH(bool, damaged);
    QFETCH(QList<int>, masks);
    QFETCH(QString, nameAfterTheChange);
    RowConfirmation confirmation;
    QCOMPARE(confirmation.take("05", rows("Hall", "Quiescent", "1"), damaged), masks.at(0));
    QCOMPARE(confirmation.take("05", rows("Hall", "Quiescent", "2"), damaged), masks.at(1));
    QCOMPARE(confirmation.confirmedName("05"), QStringLiteral("Hall"));
    QCOMPARE(confirmation.take("05", rows("Yard", "Fault", "3"), damaged), masks.at(2));
    QCOMPARE(confirmation.confirmedName("05"), nameAfterTheChange);
    QCOMPARE(confirmation.take("05", rows("Yard", "Fault", "4"), damaged), masks.at(3));
    QCOMPARE(confirmation.confirmedName("05"), QStringLiteral("Yard"));
    // Back to the confirmed value: nothing to wait for. Another value: wait again.
    QCOMPARE(confirmation.take("05", rows("Hall", "Fault", "5"), damaged), damaged ? bit(1) : 0);
    QCOMPARE(confirmation.take("05", rows("Yard", "Fault", "6"), damaged), 0);

    confirmation.clear();
    QCOMPARE(confirmation.confirmedName("05"), QString());
    // Nor does the reply before the clear count as a repeat.
    QCOMPARE(confirmation.take("05", rows("Yard", "Fault", "7"), damaged) & bit(1), damaged ? bit(1) : 0);
}

void tst_RowConfirmation::readingsAgreeWithinTheirTolerance_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before"); // confirmed on a clean line
    QTest::addColumn<QStringList>("after");  // the next reply, on a damaged line
    QTest::addColumn<bool>("unconfirmed");
    QTest::addColumn<bool>("stateChange"); // more than a reading waits

    const QStringList volts{"23.5 V", "23.528", "23528", "77"};
    const QStringList amps{"1.5 mA", "1.5", "150"};
    const QStringList shorted{"Short", "-40000", "-40000"};
    QTest::newRow("voltage 0.1 V up") << 4 << volts << QStringList{"23.6 V", "23.628", "23628", "177"} << false
                                      << false;
    QTest::newRow("voltage 0.1 V down") << 6 << volts << QStringList{"23.4 V", "23.428", "23428", "0"} << false
                                        << false;
    QTest::newRow("voltage past 0.1 V") << 4 << volts << QStringList{"23.6 V", "23.629", "23629", "77"} << true
                                        << false;
    QTest::newRow("second reading past 0.1 V")
        << 6 << volts << QStringList{"23.5 V", "23.528", "23528", "178"} << true << false;
    QTest::newRow("current 0.05 mA up") << 5 << amps << QStringList{"1.6 mA", "1.55", "155"} << false << false;
    QTest::newRow("current 0.05 mA down") << 7 << amps << QStringList{"1.4 mA", "1.45", "145"} << false << false;
    QTest::newRow("current past 0.05 mA") << 5 << amps << QStringList{"1.6 mA", "1.56", "156"} << true << false;
    QTest::newRow("current turned negative") << 7 << amps << QStringList{"-1.5 mA", "-1.5", "-150"} << true << false;
    // A short is a state of the port, not a reading, however near the numbers.
    QTest::newRow("port shorts") << 4 << volts << shorted << true << true;
    QTest::newRow("short ends") << 5 << shorted << amps << true << true;
    QTest::newRow("short to short(memory)")
        << 5 << shorted << QStringList{"Short(memory)", "-40000", "-40000"} << true << true;
    // States and codes must be repeated exactly, even one step away.
    QTest::newRow("mode") << 2 << QStringList{"Quiescent", "10"} << QStringList{"Fault", "254"} << true << true;
    QTest::newRow("loop code") << 3 << QStringList{"Ok", "0"} << QStringList{"Open", "1"} << true << true;
    QTest::newRow("amplifier code") << 9 << QStringList{"Ok", "0"} << QStringList{"Unknown (1)", "1"} << true << true;
}

void tst_RowConfirmation::readingsAgreeWithinTheirTolerance()
{
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, unconfirmed);
    QFETCH(bool, stateChange);

    RowConfirmation confirmation;
    confirmation.take("05", withRow(rows("Hall", "Quiescent", "1"), row, before), false);
    const QList<QStringList> next = withRow(rows("Hall", "Quiescent", "2"), row, after);
    bool state = !stateChange;
    QCOMPARE(confirmation.peek("05", next, true, &state), unconfirmed ? bit(row) : 0);
    QCOMPARE(state, stateChange);
    QCOMPARE(RowConfirmation::agree(row, before, after), !unconfirmed);
    QCOMPARE(confirmation.take("05", next, true), unconfirmed ? bit(row) : 0);
    // The next reply that agrees with it confirms it.
    QCOMPARE(confirmation.take("05", next, true), 0);
}

void tst_RowConfirmation::noiseIsConfirmedAtOnce()
{
    // Readings that wander on a damaged line, each reply within the
    // tolerance of the one before though far from the first: none waits.
    RowConfirmation confirmation;
    confirmation.take("05", rows("Hall"), false);
    const int steps[] = {40, 60, 55, -30, 70, 80};
    int mv = 23528;
    int raw = 150;
    for (int step : steps) {
        mv += step;
        raw += step / 20;
        QList<QStringList> next = rows("Hall");
        next[4] = QStringList{"", QString::number(mv / 1000.0), QString::number(mv), "77"};
        next[5] = QStringList{"", QString::number(raw / 100.0), QString::number(raw)};
        QCOMPARE(confirmation.take("05", next, true), 0);
    }
}

void tst_RowConfirmation::peekRemembersNothing()
{
    RowConfirmation confirmation;
    confirmation.take("05", rows("Hall"), false);
    QCOMPARE(confirmation.peek("05", rows("Yard"), true), bit(1));
    QCOMPARE(confirmation.peek("05", rows("Yard"), true), bit(1));
    QCOMPARE(confirmation.confirmedName("05"), QStringLiteral("Hall"));
    QCOMPARE(confirmation.take("05", rows("Yard"), true), bit(1));
    QCOMPARE(confirmation.peek("05", rows("Yard"), true), 0);
}

void tst_RowConfirmation::eachPxuOnItsOwn()
{
    RowConfirmation confirmation;
    confirmation.take("05", rows("Hall"), false);
    // 06's first reply on a damaged line: nothing of 05's counts for it.
    QCOMPARE(confirmation.take("06", rows("Hall"), true) & bit(1), bit(1));
    QCOMPARE(confirmation.take("05", rows("Hall"), true), 0);
    QCOMPARE(confirmation.confirmedName("06"), QString());
}

QTEST_GUILESS_MAIN(tst_RowConfirmation)
#include "tst_RowConfirmation.moc"
