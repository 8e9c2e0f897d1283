#include "RowConfirmation.h"
#include "UnconfirmedRows.h"

#include <QtTest>

// Which rows stand unconfirmed: on a damaged line a changed value waits for
// the next reply to repeat it; on a clean line every value counts at once.
class tst_RowConfirmation : public QObject
{
    Q_OBJECT

private slots:
    void changeWaitsForItsRepeat_data();
    void changeWaitsForItsRepeat();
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
