#pragma once

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>

class QStandardItem;

// How the tables mark a value that is not a plain current reading, and the
// one rule for text that stays readable on a coloured cell. Plain
// functions; GUI thread (they touch items of a view's model).
namespace ViewMarks {

// Italic with a tooltip: the line shows damage and the next reply decides,
// or, when rowMask names the Device Id row (UnconfirmedRows), the PXU was
// seen here before and the scan under way has not confirmed it yet.
void markUnconfirmed(QStandardItem *item, QFont font, int rowMask = 0);
QString unconfirmedToolTip(int rowMask = 0);

// The text a cell shows for a data row: its display text, and for a code
// outside its table ("Unknown") the number the PXU sent beside it. A
// Disconnected PXU's rows are the engine's own record: no number there.
QString cellText(const QStringList &row, bool disconnected);

// The look of values that are not live: grey italic on grey, with a
// tooltip that says why and since when. One look for a lost port, stopped
// polling and a PXU that stopped answering.
QColor mutedText();
QColor oldBackground();
void markOld(QStandardItem *item, QFont font, const QString &toolTip);
// The same look for a whole view (its cells without a look of their own).
QString oldViewStyleSheet();

// A PXU that stopped answering (the engine's stand-in sample): the Mode
// cell's text and the tooltip of its cells. since: its last answered
// sample, else the first stand-in; valuesShown: the cells hold the last
// values it sent.
QString silentModeText(const QDateTime &since);
QString silentToolTip(const QDateTime &since, bool valuesShown);
// A sample shown on a new selection that is older than one poll cycle.
QString ageText(const QDateTime &sampleTime);
QString agedToolTip(const QDateTime &sampleTime);
// preferred when it reads well on background (contrast at least 4.5:1),
// else black or white, whichever reads better.
QBrush readableOn(const QBrush &background, const QColor &preferred);
// The contrast ratio of two colours, 1 to 21 (relative luminance, sRGB).
double contrast(const QColor &a, const QColor &b);

} // namespace ViewMarks
