#pragma once

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>

// Cell colour rules of the two device tables, read from the [TableSettings]
// group of the tuning file: an array "column", one element per data field
// (element index 0 = Device Id, 1 = Name, ...), each holding up to 25 rules
// "valueK"/"colorK". Rule 0 matches numbers at or above its value, rule 1
// numbers at or below, rules 2 to 24 exactly equal numbers. A rule without
// a value never matches; one without a colour paints white. Rules are
// applied 0 to 24, so the last matching rule decides. GUI thread only.
class TableColorRules
{
public:
    static constexpr int RuleCount = 25;

    // Reads the tuning file (InstallLayout::tuningFile()); a missing file or
    // group leaves no rules.
    void readIniFile();

    // The brush of the last rule of `field` that matches `number`;
    // Qt::NoBrush when none matches.
    QBrush brushFor(int field, int number) const;

    bool isEmpty() const { return fieldRules.isEmpty(); }

private:
    struct Rule
    {
        int number;
        int value;
        QColor color;
    };
    void compile();

    // As read, keyed "<field><key name>", e.g. "2value0" for rule 0 of Mode.
    QHash<QString, int> valueRules;
    QHash<QString, QString> colorRules;
    // The same rules per field in rule order, so painting a cell builds no
    // key strings (the overview repaints every cell of every poll).
    QVector<QVector<Rule>> fieldRules;
};
