#pragma once

#include <QString>
#include <QStringList>

// The clipboard form of lines of the exchange table, and how the "Decode a
// frame" field reads it back. A line is its hex bytes first, then the other
// columns as the table shows them, tab-separated: pasted into a spreadsheet
// it keeps its columns, pasted into the frame field it decodes, whatever
// order the user dragged the columns into.
// Stateless, QtCore only; any thread.
class CopiedExchangeRows
{
public:
    // One line: the hex text, then the other columns' texts in view order.
    static QString line(const QString &hex, const QStringList &otherColumns);
    // Lines as the clipboard gets them: one per row, each ended by a newline.
    static QString text(const QStringList &lines);
    // The hex to decode from pasted text: the first field of a copied line
    // (of the first one, when several were copied); any other text as it is.
    static QString frameHex(const QString &pasted);
};
