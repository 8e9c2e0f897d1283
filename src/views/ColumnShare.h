#pragma once

#include <QVector>

// How columns share the width of a table's view, so the table uses its
// width and shows every column without a horizontal scroll bar while that
// is possible.
//
// natural: the width each column asks for (its header and its texts);
// least: below this a column is not shortened (its header title);
// elastic: whether a column may grow past its natural width or shrink
// towards its least one (its long texts are elided).
// More room than asked for goes to the elastic columns in equal parts; less
// is taken from the widest of them first (all held to one common cap). When even the
// least widths do not fit, the elastic columns get their least and the rest
// is scrolled. The result depends on nothing else, so the widths stay put
// while the values change. Pure function, any thread.
QVector<int> shareColumnWidths(const QVector<int> &natural, const QVector<int> &least, const QVector<bool> &elastic,
                               int available);
