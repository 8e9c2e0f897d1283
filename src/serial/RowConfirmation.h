#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Decides which rows of a PXU's dataList stand unconfirmed (UnconfirmedRows).
// On a clean line every row is taken as it comes. While the line shows
// damage, a row that disagrees with the PXU's confirmed value is confirmed
// only when the next reply agrees with it; until then it is shown marked.
// Rows 1 (Name) to 9 (Amplifier) take part; the Device Id and the
// timestamp are the engine's own.
//
// What "agree" means depends on the row (agree()):
// - a state or code (name, mode, loop, earth, amplifier, and a port that
//   reads shorted) must be repeated exactly;
// - a reading carries measurement noise, so the next reply never repeats
//   it exactly. A port voltage (and its second reading) agrees within
//   VoltageToleranceMv, one step of the shown value; a port current within
//   CurrentToleranceRaw, under half the step one OBX makes when it starts
//   (the tracking tool's default threshold is 0.11 mA), so a real step is
//   still marked until repeated.
//
// Plain value; engine thread.
class RowConfirmation
{
public:
    static constexpr int VoltageToleranceMv = 100; // 0.1 V
    static constexpr int CurrentToleranceRaw = 5;  // 0.05 mA (hundredths of a mA)

    // Two values of dataList row `row` agree: a reading within its
    // tolerance, anything else exactly. Also the measure of a wrong row for
    // checks against a device's own value. Any thread.
    static bool agree(int row, const QStringList &a, const QStringList &b);

    // The mask for `rows` of hexId without remembering them. *stateChange
    // (when given): among the unconfirmed rows is a state or code, not
    // only readings.
    int peek(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged, bool *stateChange = nullptr) const;
    // The same, and `rows` become the PXU's latest reply.
    int take(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged, bool *stateChange = nullptr);
    void clear();
    // The PXU's name as last confirmed; empty when none is known.
    QString confirmedName(const QString &hexId) const;

private:
    int judge(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged, bool *stateChange,
              QList<QStringList> *confirmedAfter) const;

    QHash<QString, QList<QStringList>> confirmed; // per row; empty rows: none yet
    QHash<QString, QList<QStringList>> latest;
};
