/*
 * Turns lists of port names into display orders, given as positions in the caller's list. One path
 * filters names by prefix and sorts them by their parsed number; the other keeps each name and
 * stable-sorts with naturalLess(), which walks two names run by run.
 */
#include "SerialPortOrder.h"

#include <QMap>

#include <algorithm>

QList<int> SerialPortOrder::comPortOrder(const QStringList &names)
{
    // QMap orders by number; inserting again replaces the earlier port.
    QMap<int, int> byNumber;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
            byNumber.insert(comPortNumber(names.at(i)), i);
    }
    // Values come out in ascending key order: "COM10", "ttyS0", "COM3", "com3" leave 3 -> 3 and 10
    // -> 0, so the result is 3, 0.
    return byNumber.values();
}

int SerialPortOrder::comPortNumber(const QString &name)
{
    bool ok = false;
    // Drops three characters unchecked, so callers test the prefix first. An empty rest or an
    // overflowing number fails to parse and shares key 0.
    const int number = name.mid(3).toInt(&ok, 10);
    return ok ? number : 0;
}

QList<int> SerialPortOrder::naturalOrder(const QStringList &names)
{
    QList<int> order;
    order.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&names](int a, int b) { return naturalLess(names.at(a), names.at(b)); });
    return order;
}

namespace {

// Compares two digit runs by value without converting them, so runs of any
// length work; leading zeros do not count.
int compareDigitRuns(QStringView left, QStringView right)
{
    auto stripZeros = [](QStringView run) {
        int i = 0;
        // Stops before the last character, so "000" becomes "0" and not an empty run.
        while (i < run.size() - 1 && run.at(i) == QLatin1Char('0'))
            ++i;
        return run.mid(i);
    };
    const QStringView a = stripZeros(left);
    const QStringView b = stripZeros(right);
    // Without leading zeros the longer run is the larger number: "0012" beats "9".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

bool SerialPortOrder::naturalLess(const QString &left, const QString &right)
{
    int i = 0;
    int j = 0;
    // Both names advance by whole runs, each with its own index, since equal runs may differ in
    // length ("01" and "1").
    while (i < left.size() && j < right.size()) {
        const bool leftDigit = left.at(i).isDigit();
        const bool rightDigit = right.at(j).isDigit();
        int endI = i;
        while (endI < left.size() && left.at(endI).isDigit() == leftDigit)
            ++endI;
        int endJ = j;
        while (endJ < right.size() && right.at(endJ).isDigit() == rightDigit)
            ++endJ;
        const QStringView runA = QStringView(left).mid(i, endI - i);
        const QStringView runB = QStringView(right).mid(j, endJ - j);
        int result = 0;
        if (leftDigit && rightDigit)
            result = compareDigitRuns(runA, runB);
        else if (leftDigit != rightDigit)
            result = leftDigit ? -1 : 1; // numbers before letters, as in a listing
        else
            result = runA.compare(runB, Qt::CaseInsensitive);
        if (result != 0)
            return result < 0;
        i = endI;
        j = endJ;
    }
    if ((i < left.size()) != (j < right.size()))
        return i >= left.size(); // the shorter one is a prefix of the other
    // Reached by names such as "COM1" and "com1"; the case-sensitive comparison gives them a fixed
    // order.
    return left < right;
}
