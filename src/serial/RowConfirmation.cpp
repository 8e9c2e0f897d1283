#include "RowConfirmation.h"

#include "PxuDataRows.h"
#include "UnconfirmedRows.h"

namespace {

// The device id is the address asked and the timestamp the engine's own:
// only the rows between come from the reply.
constexpr int FirstJudgedRow = PxuDataRows::NameRow;
constexpr int LastJudgedRow = PxuDataRows::AmplifierRow;

QStringList rowAt(const QList<QStringList> &rows, int row)
{
    return row < rows.size() ? rows.at(row) : QStringList();
}

bool isReadingRow(int row)
{
    return row >= PxuDataRows::PrimaryVoltageRow && row <= PxuDataRows::SecondaryCurrentRow;
}

// A raw reading cell as a whole number; false for a shorted port's
// sentinel, an empty or a non-numeric cell.
bool rawReading(const QStringList &cells, int column, int *value)
{
    bool ok = false;
    *value = cells.value(column).toInt(&ok);
    return ok && *value != PxuDataRows::ShortSentinelValue;
}

// A port row that reads shorted: its state, not a reading.
bool isShortRow(const QStringList &cells)
{
    return cells.value(PxuDataRows::ValueColumn) == PxuDataRows::shortSentinel();
}

bool within(const QStringList &a, const QStringList &b, int column, int tolerance)
{
    int x = 0;
    int y = 0;
    return rawReading(a, column, &x) && rawReading(b, column, &y) && qAbs(x - y) <= tolerance;
}

} // namespace

bool RowConfirmation::agree(int row, const QStringList &a, const QStringList &b)
{
    if (a == b)
        return true;
    if (!isReadingRow(row) || a.size() != b.size())
        return false;
    // The shown text and the volts or milliamperes follow from the raw cells.
    if (row == PxuDataRows::PrimaryVoltageRow || row == PxuDataRows::SecondaryVoltageRow)
        return within(a, b, PxuDataRows::RawColumn, VoltageToleranceMv)
               && within(a, b, PxuDataRows::AuxColumn, VoltageToleranceMv);
    return within(a, b, PxuDataRows::RawColumn, CurrentToleranceRaw);
}

int RowConfirmation::judge(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged, bool *stateChange,
                           QList<QStringList> *confirmedAfter) const
{
    bool state = false;
    QList<QStringList> known = confirmed.value(hexId);
    while (known.size() < rows.size())
        known.append(QStringList());
    const QList<QStringList> previous = latest.value(hexId);
    int mask = 0;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList value = rows.at(row);
        if (!lineDamaged || row < FirstJudgedRow || row > LastJudgedRow || agree(row, value, known.at(row))) {
            known[row] = value;
        } else if (agree(row, value, rowAt(previous, row))) {
            known[row] = value; // two replies in a row agree
        } else {
            mask = UnconfirmedRows::with(mask, row);
            state = state || !isReadingRow(row) || isShortRow(value) || isShortRow(known.at(row));
        }
    }
    if (stateChange)
        *stateChange = state;
    if (confirmedAfter)
        *confirmedAfter = known;
    return mask;
}

int RowConfirmation::peek(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged,
                          bool *stateChange) const
{
    return judge(hexId, rows, lineDamaged, stateChange, nullptr);
}

int RowConfirmation::take(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged, bool *stateChange)
{
    QList<QStringList> known;
    const int mask = judge(hexId, rows, lineDamaged, stateChange, &known);
    confirmed.insert(hexId, known);
    latest.insert(hexId, rows);
    return mask;
}

void RowConfirmation::clear()
{
    confirmed.clear();
    latest.clear();
}

QString RowConfirmation::confirmedName(const QString &hexId) const
{
    return PxuDataRows(confirmed.value(hexId)).name();
}
