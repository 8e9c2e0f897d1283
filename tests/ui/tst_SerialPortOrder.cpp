/*
 * Runs two orderings of serial port names against tables of input and expected result. Both
 * orderings answer with indices into the list they were given, so the natural order test turns
 * them back into names before comparing, while the COM port test compares the indices themselves.
 * The natural order test also tries its comparison function on pairs of names from each row.
 */
#include "SerialPortOrder.h"

#include <QTest>

class tst_SerialPortOrder : public QObject
{
    Q_OBJECT

private slots:
    void naturalOrder_data();
    void naturalOrder();
    void comPortOrder_data();
    void comPortOrder();

private:
    static QStringList pick(const QStringList &names, const QList<int> &order);
};

QStringList tst_SerialPortOrder::pick(const QStringList &names, const QList<int> &order)
{
    QStringList result;
    // Indices must lie within names, since at() does not accept others.
    for (int index : order)
        result.append(names.at(index));
    return result;
}

void tst_SerialPortOrder::naturalOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("numbers by value") << QStringList{"ttyS10", "ttyS2", "ttyS1"}
                                      << QStringList{"ttyS1", "ttyS2", "ttyS10"};
    QTest::newRow("families apart") << QStringList{"ttyUSB1", "ttyS10", "ttyUSB0", "ttyS2", "ttyACM0"}
                                    << QStringList{"ttyACM0", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1"};
    QTest::newRow("windows names") << QStringList{"COM10", "COM2", "COM1"} << QStringList{"COM1", "COM2", "COM10"};
    // 010 and 0010 are both ten, so both follow 9. The tie still has a fixed result, port0010
    // first, although the input has them the other way round.
    QTest::newRow("leading zeros") << QStringList{"port010", "port9", "port0010"}
                                   << QStringList{"port9", "port0010", "port010"};
    QTest::newRow("letter case") << QStringList{"ttyb1", "ttyA1", "TTYa0"} << QStringList{"TTYa0", "ttyA1", "ttyb1"};
    QTest::newRow("prefix first") << QStringList{"ttyS1x", "ttyS1", "tty"} << QStringList{"tty", "ttyS1", "ttyS1x"};
    // The longer number has 21 digits, more than a 64-bit integer holds, so converting digit runs
    // to integers would fail here. Plain text order would fail too, as "1" sorts before "9".
    QTest::newRow("numbers beyond int") << QStringList{"a123456789012345678901", "a99"}
                                        << QStringList{"a99", "a123456789012345678901"};
    QTest::newRow("several numbers") << QStringList{"usb1-10", "usb1-9", "usb0-20"}
                                     << QStringList{"usb0-20", "usb1-9", "usb1-10"};
    QTest::newRow("empty list") << QStringList{} << QStringList{};
}

void tst_SerialPortOrder::naturalOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QCOMPARE(pick(names, SerialPortOrder::naturalOrder(names)), expected);
    // A strict weak order: never both ways, never an element before itself.
    for (const QString &a : names) {
        QVERIFY(!SerialPortOrder::naturalLess(a, a));
        for (const QString &b : names)
            QVERIFY(!(SerialPortOrder::naturalLess(a, b) && SerialPortOrder::naturalLess(b, a)));
    }
}

void tst_SerialPortOrder::comPortOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("by number") << QStringList{"COM10", "COM2", "COM1"} << QList<int>{2, 1, 0};
    QTest::newRow("prefix in any case") << QStringList{"com3", "Com1"} << QList<int>{1, 0};
    // Results count positions in the full input: COM4 is 1 although it is the sole name kept.
    // XCOM1 shows that the prefix must stand at the start.
    QTest::newRow("other names dropped") << QStringList{"ttyS0", "COM4", "CO5", "XCOM1"} << QList<int>{1};
    QTest::newRow("not a number reads 0") << QStringList{"COM7", "COMx"} << QList<int>{1, 0};
    // All three read as 3, and one index survives, that of COM03 at position 2.
    QTest::newRow("same number: last seen") << QStringList{"COM3", "com3", "COM03"} << QList<int>{2};
    QTest::newRow("none") << QStringList{"ttyUSB0"} << QList<int>{};
}

void tst_SerialPortOrder::comPortOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, expected);
    QCOMPARE(SerialPortOrder::comPortOrder(names), expected);
}

QTEST_APPLESS_MAIN(tst_SerialPortOrder)
#include "tst_SerialPortOrder.moc"
