#pragma once

#include <QString>

// Which rows of a dataList stand unconfirmed: on a line that has recently
// shown damage (bad check digits), a value that differs from the PXU's
// previous reply is shown, but marked, until the next reply repeats it. A
// damaged frame can pass the 8-bit check with every field still legal, so
// a single reply cannot tell a real change from damage; two can.
//
// The mask travels in SerialProcessor::unconfirmedRowsUpdated, bit r for
// dataList row r. Plain functions; any thread.
namespace UnconfirmedRows {

inline bool contains(int rowMask, int row)
{
    return row >= 0 && row < 31 && (rowMask & (1 << row)) != 0;
}

inline int with(int rowMask, int row)
{
    return rowMask | (1 << row);
}

} // namespace UnconfirmedRows
