/*
 * Scales raw port readings to volts or milliamperes with one decimal and a translated unit, and
 * names the two short states.
 */
#include "PortReadingText.h"

#include <QCoreApplication>

QString PortReadingText::voltage(quint16 millivolts)
{
    return QString::number(millivolts / 1000.0, 'f', 1) + QCoreApplication::translate("SerialProcessor", " V");
}

QString PortReadingText::current(qint16 hundredthsMilliampere)
{
    // The signed parameter keeps the minus: -1234 gives "-12.3 mA".
    return QString::number(hundredthsMilliampere / 100.0, 'f', 1)
           + QCoreApplication::translate("SerialProcessor", " mA");
}

QString PortReadingText::shortCircuit(quint8 shortState)
{
    if (shortState == 1)
        return QCoreApplication::translate("SerialProcessor", "Short");
    if (shortState == 2)
        return QCoreApplication::translate("SerialProcessor", "Short(memory)");
    return QString();
}
