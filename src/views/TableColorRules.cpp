/*
 * Turns the per-column threshold and colour entries of the tuning file into rule lists that cell
 * painting can walk quickly. Reading first collects the raw entries under string keys made of
 * column index and entry name, then compiles them into one vector per field, sorted by rule
 * number. The brush lookup uses just the compiled vectors, so a changed file has no effect until
 * it is read again.
 */
#include "TableColorRules.h"

#include "Constants.h"
#include "TuningValues.h"

#include <QColor>

#include <algorithm>

void TableColorRules::readIniFile()
{
    // Both hashes are emptied first, so a rule taken out of the file does not survive a second
    // read.
    valueRules.clear();
    colorRules.clear();
    const QList<QVariantMap> columns = TuningValues::read().tableColumns;
    for (int i = 0; i < columns.size(); ++i) {
        for (auto entry = columns.at(i).constBegin(); entry != columns.at(i).constEnd(); ++entry) {
            const QString &key = entry.key();
            // Column 3 with entry "color1" becomes "3color1", the same form compile() builds when
            // it looks up the colour of rule 1.
            const QString hashKey = QStringLiteral("%1%2").arg(i).arg(key);
            if (key.contains(QLatin1String("color")))
                colorRules.insert(hashKey, entry.value().toString());
            if (key.contains(QLatin1String("value"))) {
                bool isNumber = false;
                const int value = entry.value().toInt(&isNumber);
                // A threshold that is not a number is no rule at all rather
                // than a rule at 0, which would paint most cells.
                if (isNumber)
                    valueRules.insert(hashKey, value);
            }
        }
    }
    compile();
}

void TableColorRules::compile()
{
    fieldRules.clear();
    for (auto it = valueRules.constBegin(); it != valueRules.constEnd(); ++it) {
        // Only "<field>value<rule>" with rule 0..24 is a rule; other keys
        // that merely contain "value" are kept but never looked up.
        const QString &key = it.key();
        // "2value13" splits at 1: field 2, then rule 13 after the five letters of "value".
        const int split = key.indexOf(QLatin1String("value"));
        bool fieldOk = false;
        bool ruleOk = false;
        const int field = key.leftRef(split).toInt(&fieldOk);
        const QStringRef ruleText = key.midRef(split + 5);
        const int rule = ruleText.toInt(&ruleOk);
        // Printing the number back refuses spellings such as "2value01", so two keys cannot both
        // become rule 1 of a field.
        if (!fieldOk || !ruleOk || rule < 0 || rule >= RuleCount || ruleText != QString::number(rule))
            continue;
        // Fields skipped while growing get empty rule lists, which match nothing.
        if (fieldRules.size() <= field)
            fieldRules.resize(field + 1);
        QColor color;
        color.setNamedColor(
            colorRules.value(QStringLiteral("%1color%2").arg(field).arg(rule), DEFAULT_CELL_COLOR_NAME));
        // A misspelt colour would paint an unreadable black cell.
        if (!color.isValid())
            color.setNamedColor(DEFAULT_CELL_COLOR_NAME);
        fieldRules[field].append(Rule{rule, it.value(), color});
    }
    // A hash has no fixed order, and brushFor() lets the last match win, so the rules must be
    // sorted here.
    for (QVector<Rule> &rules : fieldRules)
        std::sort(rules.begin(), rules.end(), [](const Rule &a, const Rule &b) { return a.number < b.number; });
}

QBrush TableColorRules::brushFor(int field, int number) const
{
    QBrush brush(Qt::NoBrush);
    if (field < 0 || field >= fieldRules.size())
        return brush;
    // No early exit: with rule 0 at 50 and rule 2 at 60, the number 60 matches both and takes the
    // colour of rule 2, while 70 keeps that of rule 0.
    for (const Rule &rule : fieldRules.at(field)) {
        const bool matches = (rule.number == 0 && number >= rule.value) || (rule.number == 1 && number <= rule.value)
                             || number == rule.value;
        if (matches)
            brush = QBrush(rule.color);
    }
    return brush;
}
