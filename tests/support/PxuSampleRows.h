#pragma once

#include "PxuStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Data rows of one PXU sample for tests and benchmarks that feed a reader
// without a bus. Describe the PXU as its status reply would (fluent
// setters over a PxuStatus), and the rows come from the engine's own
// PxuRowBuilder: no test re-implements a cell format or the effective-state
// rule. Starts as a healthy Quiescent PXU "Loop A" with both ports live.
//
//   PxuSampleRows("05").state(Quiescent).loop(LoopOpen).primaryShort().rows()
//
// Plain value; any thread.
class PxuSampleRows
{
public:
    explicit PxuSampleRows(const QString &hexId = QStringLiteral("01"));

    // Replaces every field of the reply (a simulated PXU's, say).
    PxuSampleRows &status(const PxuStatus &status);
    PxuSampleRows &name(const QString &name);
    // The state as the PXU reports it; the rows carry the effective one.
    PxuSampleRows &state(int reported);
    // The composed loop and earth values, split into the reply's fields.
    PxuSampleRows &loop(int loopState);
    PxuSampleRows &earth(int earthState);
    PxuSampleRows &amplifier(int amplifierState);
    PxuSampleRows &primary(double volts, double milliamperes, quint16 aux = 0);
    PxuSampleRows &secondary(double volts, double milliamperes, quint16 aux = 0);
    // 1 "Short", 2 "Short(memory)".
    PxuSampleRows &primaryShort(int shortState = 1);
    PxuSampleRows &secondaryShort(int shortState = 1);
    // The last settings reply was not compliant.
    PxuSampleRows &settingsToCheck(bool toCheck = true);
    // The poll cycle's two texts; milliseconds empty: the seconds text
    // followed by ":000".
    PxuSampleRows &stamped(const QString &seconds, const QString &milliseconds = QString());
    PxuSampleRows &at(const QDateTime &time);

    const PxuStatus &reply() const { return m_status; }
    QList<QStringList> rows() const;

private:
    QString m_hexId;
    QString m_name = QStringLiteral("Loop A");
    PxuStatus m_status;
    bool m_settingsToCheck = false;
    QString m_seconds = QStringLiteral("2026-12-18: 09:00:00");
    QString m_milliseconds = QStringLiteral("2026-12-18: 09:00:00:000");
};
