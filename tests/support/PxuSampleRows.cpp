/*
 * Fills a PxuStatus through chained setters and lets PxuRowBuilder turn it into rows when rows()
 * is called. The setters write straight into the same status, so the last call wins: status()
 * discards the fields set before it, and a later setter adjusts what it supplied. Name, time texts
 * and the settings flag are kept apart from the status and survive status().
 */
#include "PxuSampleRows.h"

#include "PxuDataRows.h"
#include "PxuRowBuilder.h"

#include <QtMath>

PxuSampleRows::PxuSampleRows(const QString &hexId)
    : m_hexId(hexId)
{
    // "1A" gives address 26; text that is not hexadecimal gives 0. The rows are built from the
    // original text.
    m_status.address = quint8(hexId.toInt(nullptr, 16));
    m_status.state = Quiescent;
    primary(23.528, -1.5, 120);
    secondary(23.4, 1.2, 118);
}

PxuSampleRows &PxuSampleRows::status(const PxuStatus &status)
{
    m_status = status;
    return *this;
}

PxuSampleRows &PxuSampleRows::name(const QString &name)
{
    m_name = name;
    return *this;
}

PxuSampleRows &PxuSampleRows::state(int reported)
{
    m_status.state = PxuState(reported);
    return *this;
}

PxuSampleRows &PxuSampleRows::loop(int loopState)
{
    // Unpacks bits 0-1 as open, 2-3 as short and 4-6 as DC leakage: 37 gives open 1, short 1 and
    // leakage 2.
    m_status.loopOpen = quint8(loopState & 3);
    m_status.loopShort = quint8((loopState >> 2) & 3);
    m_status.loopDcLeakage = quint8((loopState >> 4) & 7);
    return *this;
}

PxuSampleRows &PxuSampleRows::earth(int earthState)
{
    // Bits 0-1 are open and bits 2-4 leakage: 14 gives open 2 and leakage 3.
    m_status.earthOpen = quint8(earthState & 3);
    m_status.earthLeakage = quint8((earthState >> 2) & 7);
    return *this;
}

PxuSampleRows &PxuSampleRows::amplifier(int amplifierState)
{
    m_status.amplifier = quint8(amplifierState);
    return *this;
}

PxuSampleRows &PxuSampleRows::primary(double volts, double milliamperes, quint16 aux)
{
    // Live readings clear the short, so primaryShort() has to come after primary() in a chain.
    m_status.primaryShort = 0;
    // Stored in thousandths of a volt and hundredths of a milliampere: 23.528 becomes 23528, and
    // -1.5 becomes -150. The field types limit this to 65.535 V and about ±327 mA.
    m_status.primaryVoltage = quint16(qRound(volts * 1000));
    m_status.primaryVoltageAux = aux;
    m_status.primaryCurrent = qint16(qRound(milliamperes * 100));
    return *this;
}

PxuSampleRows &PxuSampleRows::secondary(double volts, double milliamperes, quint16 aux)
{
    // Same rule as for the primary port: call secondaryShort() after this.
    m_status.secondaryShort = 0;
    m_status.secondaryVoltage = quint16(qRound(volts * 1000));
    m_status.secondaryVoltageAux = aux;
    m_status.secondaryCurrent = qint16(qRound(milliamperes * 100));
    return *this;
}

PxuSampleRows &PxuSampleRows::primaryShort(int shortState)
{
    m_status.primaryShort = quint8(shortState);
    return *this;
}

PxuSampleRows &PxuSampleRows::secondaryShort(int shortState)
{
    m_status.secondaryShort = quint8(shortState);
    return *this;
}

PxuSampleRows &PxuSampleRows::settingsToCheck(bool toCheck)
{
    m_settingsToCheck = toCheck;
    return *this;
}

PxuSampleRows &PxuSampleRows::stamped(const QString &seconds, const QString &milliseconds)
{
    m_seconds = seconds;
    m_milliseconds = milliseconds.isEmpty() ? seconds + QStringLiteral(":000") : milliseconds;
    return *this;
}

PxuSampleRows &PxuSampleRows::at(const QDateTime &time)
{
    return stamped(PxuDataRows::secondsText(time), PxuDataRows::millisecondsText(time));
}

QList<QStringList> PxuSampleRows::rows() const
{
    return PxuRowBuilder::build(m_hexId, m_name, m_status, m_seconds, m_milliseconds, m_settingsToCheck);
}
