#pragma once

#include "LinkStatistics.h"
#include "PxuSettings.h"
#include "TrackingRun.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What one PXU's block of a site report shows: its rows as the engine last
// built them, the rows of its last real answer (they differ while it shows
// Disconnected), firmware and settings as read for the report, and its
// link counters when the Bus monitor gathered any.
struct SiteReportPxu
{
    QString hexId;
    QList<QStringList> rows;         // the latest data rows; empty: none came
    QList<QStringList> answeredRows; // the latest rows of a real reply; empty: it never answered
    bool disconnectedDuringVisit = false;
    // The rows came within one poll cycle before the report was made; false:
    // the PXU missed its latest polls and the rows are older.
    bool current = true;
    bool firmwareValid = false;
    QString firmware;
    bool settingsValid = false;
    PxuSettings settings;
    bool hasLink = false;
    PxuLinkCounters link;
};

// Everything a site report holds. A plain value; any thread.
struct SiteReportData
{
    QString site;
    QString engineer;
    QString notes;
    QString port;
    QString version;
    QDateTime created;
    QList<SiteReportPxu> pxus; // ascending by ID
    // PXUs expected on this bus that no scan of the visit found, ascending;
    // expectedGiven: named by the user (pxu-cli --expect), else seen here before.
    QStringList notFound;
    bool expectedGiven = false;
    QList<TrackingRun> trackingRuns;
    // False: nothing gathered the link statistics (the Bus monitor was never open).
    bool linkStatisticsRecorded = false;
};
