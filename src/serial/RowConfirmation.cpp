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

} // namespace

int RowConfirmation::judge(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged,
                           QList<QStringList> *confirmedAfter) const
{
    QList<QStringList> known = confirmed.value(hexId);
    while (known.size() < rows.size())
        known.append(QStringList());
    const QList<QStringList> previous = latest.value(hexId);
    int mask = 0;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList value = rows.at(row);
        if (!lineDamaged || row < FirstJudgedRow || row > LastJudgedRow || value == known.at(row)) {
            known[row] = value;
        } else if (value == rowAt(previous, row)) {
            known[row] = value; // two replies in a row agree
        } else {
            mask = UnconfirmedRows::with(mask, row);
        }
    }
    if (confirmedAfter)
        *confirmedAfter = known;
    return mask;
}

int RowConfirmation::peek(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged) const
{
    return judge(hexId, rows, lineDamaged, nullptr);
}

int RowConfirmation::take(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged)
{
    QList<QStringList> known;
    const int mask = judge(hexId, rows, lineDamaged, &known);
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
