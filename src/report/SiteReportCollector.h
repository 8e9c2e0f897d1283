#pragma once

#include "SiteReportData.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QTimer;
class SerialProcessor;
class SettingsReader;
class VisitRecord;

// Gathers the PXU blocks of a site report from what the program holds now,
// reading fresh what it does not hold: every PXU's firmware and settings
// through the engine's queue (one PXU after the other, SettingsReader), and
// for a PXU whose rows are older than one poll cycle the engine's next rows
// of it, waited for up to rowWaitMs. Nothing blocks: the replies and rows
// arrive as events.
//
// Lives in the GUI thread (pxu-cli: its main thread). The engine and the
// record are not owned and must outlive the collector.
class SiteReportCollector : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinimumRowWaitMs = 10000;

    SiteReportCollector(SerialProcessor *engine, const VisitRecord *visit, QObject *parent = nullptr);

    // Starts with these PXUs (ascending order is kept in the result). A
    // collection under way is abandoned.
    void collect(const QStringList &hexIds);
    bool isBusy() const { return busy; }
    // Gives the collection up (the engine stopped): no finished() follows.
    void abandon();
    // Rows older than one poll cycle are waited for at most this long;
    // 0 (default): three of the longest poll cycles seen, at least
    // MinimumRowWaitMs.
    void setRowWaitMs(int ms) { rowWaitMs = ms; }

signals:
    // done of total PXUs read.
    void progress(int done, int total);
    void finished(const QList<SiteReportPxu> &pxus);

private:
    void readNext();
    void processRead(const QString &hexId, bool settingsValid, const PxuSettings &settings, bool firmwareValid,
                     const QString &firmware);
    void waitForRows();
    void checkRows();
    void finish();

    const VisitRecord *visit;
    SettingsReader *reader;
    QTimer *rowWait;
    int rowWaitMs = 0;
    bool busy = false;
    bool waitingForRows = false;
    qint64 startedAtMs = 0;
    QStringList order;
    int next = 0;
    QList<SiteReportPxu> blocks;
};
