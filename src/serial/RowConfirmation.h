#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Decides which rows of a PXU's dataList stand unconfirmed (UnconfirmedRows).
// On a clean line every row is taken as it comes. While the line shows
// damage, a row that differs from the PXU's confirmed value is confirmed
// only when the next reply repeats it exactly; until then it is shown
// marked. Rows 1 (Name) to 9 (Amplifier) take part; the Device Id and the
// timestamp are the engine's own.
//
// Plain value; engine thread.
class RowConfirmation
{
public:
    // The mask for `rows` of hexId without remembering them.
    int peek(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged) const;
    // The same, and `rows` become the PXU's latest reply.
    int take(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged);
    void clear();
    // The PXU's name as last confirmed; empty when none is known.
    QString confirmedName(const QString &hexId) const;

private:
    int judge(const QString &hexId, const QList<QStringList> &rows, bool lineDamaged,
              QList<QStringList> *confirmedAfter) const;

    QHash<QString, QList<QStringList>> confirmed; // per row; empty rows: none yet
    QHash<QString, QList<QStringList>> latest;
};
