#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The order in which the settings dialog lists serial ports. Pure functions
// over port names, so the rules can be checked without the ports existing.
class SerialPortOrder
{
public:
    // Windows naming: only names starting with "COM" (any case) are kept,
    // ordered by the number behind the prefix (not a number: 0); of two names
    // with the same number the later one wins. Returns indices into names.
    static QList<int> comPortOrder(const QStringList &names);

    // The number behind a "COM" prefix, 0 when the rest is not a number.
    static int comPortNumber(const QString &name);

    // Every name, ordered so that embedded numbers compare as numbers
    // (ttyS2 before ttyS10, ttyUSB0 before ttyUSB1). Returns indices into names.
    static QList<int> naturalOrder(const QStringList &names);

    // Strict weak order behind naturalOrder: text runs compare without case,
    // digit runs by value; ties fall back to a plain comparison.
    static bool naturalLess(const QString &left, const QString &right);
};
