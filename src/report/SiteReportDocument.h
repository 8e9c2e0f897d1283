#pragma once

#include "SiteReportData.h"
#include "TableColorRules.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class PxuDataRows;
struct PxuSettingsFields;

// The text of a site report as HTML that both QTextDocument (for the PDF)
// and a browser read: the visit's facts, the summary, the tracking runs,
// one compact block per PXU, notes and the signature box. States are
// coloured by the overview table's rules (TableColorRules, read from the
// tuning file) with the same readable text colour.
//
// Texts are translated with the translator installed when html() runs.
// Any thread that may use QtGui (the colour rules are read by the caller).
class SiteReportDocument
{
    Q_DECLARE_TR_FUNCTIONS(SiteReportDocument)

public:
    // rules: the overview table's colours; empty rules colour nothing.
    explicit SiteReportDocument(const TableColorRules &rules);

    QString html(const SiteReportData &data) const;

    // The counts of the summary.
    struct Summary
    {
        int found = 0;
        int inFault = 0;
        int disconnected = 0; // during the visit
        int notCompliant = 0;
        int settingsUnread = 0;
        int notFound = 0; // expected or seen here before, not found
    };
    static Summary summarize(const SiteReportData &data);
    // An answering PXU with a loop, earth or amplifier fault, or a failed reset.
    static bool inFault(const PxuDataRows &rows);

private:
    QString facts(const SiteReportData &data) const;
    QString summary(const SiteReportData &data) const;
    QString overview(const SiteReportData &data) const;
    QString notFoundBlock(const SiteReportData &data) const;
    QString trackingRuns(const QList<TrackingRun> &runs, bool withId) const;
    QString pxuBlock(const SiteReportPxu &pxu, const SiteReportData &data) const;
    QString stateTable(const SiteReportPxu &pxu) const;
    QString portTable(const SiteReportPxu &pxu) const;
    QString settingsTable(const SiteReportPxu &pxu) const;
    QString linkTable(const SiteReportPxu &pxu) const;
    QString notesAndSignature(const SiteReportData &data) const;

    // A cell of a data row, coloured as in the overview table.
    QString stateCell(const PxuDataRows &rows, int row, bool disconnected) const;
    static QString settingLabel(const QString &key);
    static QString settingValue(const PxuSettingsFields &fields, const QString &key);
    static QString modeText(bool commissioning);

    const TableColorRules &rules;
};
