/*
 * Lays out one status reply as indexed rows, each holding a display text followed by its raw
 * values. effectiveState() first merges the reported state with the loop, earth and amplifier
 * conditions and the settings flag, and build() puts that merged state in the mode row. A shorted
 * port replaces its own voltage and current rows with the short text.
 */
#include "PxuRowBuilder.h"

#include "PortReadingText.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"

namespace {

using Rows = PxuDataRows;

// These are the two values PortReadingText::shortCircuit() has a text for. Any other value keeps
// the port's readings on display; accepting more here without a text there would leave the row's
// first column empty.
bool isShortState(quint8 shortState)
{
    return shortState == 1 || shortState == 2;
}

// The sentinels fill the columns where a reading would have its numbers.
QStringList shortRow(quint8 shortState)
{
    return QStringList{PortReadingText::shortCircuit(shortState), Rows::shortSentinel(), Rows::shortSentinel()};
}

// 23456 gives "23.5 V", "23.456" and "23456", then aux. Six significant digits are enough for any
// 16-bit millivolt value.
QStringList voltageRow(quint16 millivolts, quint16 aux)
{
    return QStringList{PortReadingText::voltage(millivolts), QString::number(millivolts / 1000.0, 'g', 6),
                       QString::number(millivolts), QString::number(aux)};
}

QStringList currentRow(qint16 raw)
{
    return QStringList{PortReadingText::current(raw), QString::number(raw / 100.0, 'g', 6), QString::number(raw)};
}

int loopOf(const PxuStatus &status)
{
    return composeLoopState(status.loopOpen, status.loopShort, status.loopDcLeakage);
}

int earthOf(const PxuStatus &status)
{
    return composeEarthState(status.earthOpen, status.earthLeakage);
}

} // namespace

// The order sets the priority: a state other than Quiescent passes through untouched, a fault
// hides the settings flag, and Check Settings appears only on an otherwise healthy PXU.
PxuState PxuRowBuilder::effectiveState(const PxuStatus &status, bool settingsToCheck)
{
    if (status.state != Quiescent)
        return status.state;
    const bool healthy =
        loopStateOk(loopOf(status)) && earthStateOk(earthOf(status)) && status.amplifier == AmplifierOk;
    if (!healthy)
        return Fault;
    return settingsToCheck ? CheckSettings : Quiescent;
}

QList<QStringList> PxuRowBuilder::build(const QString &hexId, const QString &deviceName, const PxuStatus &status,
                                        const QString &timestampSeconds, const QString &timestampMilliseconds,
                                        bool settingsToCheck)
{
    const PxuState effective = effectiveState(status, settingsToCheck);
    const int loop = loopOf(status);
    const int earth = earthOf(status);

    const bool primaryShorted = isShortState(status.primaryShort);
    const bool secondaryShorted = isShortState(status.secondaryShort);

    // Each index must exist before it is assigned below, and reserve() only sets memory aside, so
    // empty rows are appended first.
    QList<QStringList> rows;
    rows.reserve(Rows::RowCount);
    for (int row = 0; row < Rows::RowCount; ++row)
        rows.append(QStringList());
    // The address appears in hex and in decimal, "1F" with "31".
    rows[Rows::DeviceIdRow] = QStringList{hexId, QString::number(hexId.toInt(nullptr, 16), 10)};
    rows[Rows::NameRow] = QStringList{deviceName, QStringLiteral("0")};
    rows[Rows::ModeRow] = QStringList{pxuStateText(effective), QString::number(int(effective))};
    rows[Rows::LoopRow] = QStringList{loopStateText(loop), QString::number(loop)};
    rows[Rows::PrimaryVoltageRow] =
        primaryShorted ? shortRow(status.primaryShort) : voltageRow(status.primaryVoltage, status.primaryVoltageAux);
    rows[Rows::PrimaryCurrentRow] = primaryShorted ? shortRow(status.primaryShort) : currentRow(status.primaryCurrent);
    rows[Rows::SecondaryVoltageRow] = secondaryShorted
                                          ? shortRow(status.secondaryShort)
                                          : voltageRow(status.secondaryVoltage, status.secondaryVoltageAux);
    rows[Rows::SecondaryCurrentRow] =
        secondaryShorted ? shortRow(status.secondaryShort) : currentRow(status.secondaryCurrent);
    rows[Rows::EarthRow] = QStringList{earthStateText(earth), QString::number(earth)};
    rows[Rows::AmplifierRow] = QStringList{amplifierStateText(status.amplifier), QString::number(status.amplifier)};
    rows[Rows::TimestampRow] = QStringList{timestampSeconds, timestampMilliseconds};
    return rows;
}
