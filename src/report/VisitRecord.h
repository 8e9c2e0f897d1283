#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// What the program has seen of each PXU since it started (the visit): its
// latest data rows and those of its latest real answer, when they came,
// and whether it went Disconnected at some point. Fed with the engine's
// rows and disconnect notices; read by the site report.
//
// Lives in the GUI thread (pxu-cli: its main thread); feed it through
// queued connections from the engine.
class VisitRecord : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QList<QStringList> rows;
        QList<QStringList> answeredRows;
        qint64 receivedAtMs = -1; // on this record's clock; -1: no rows yet
        qint64 previousAtMs = -1; // the rows before those
        bool disconnectedDuringVisit = false;
    };

    explicit VisitRecord(QObject *parent = nullptr);

    void take(const QString &hexId, const QList<QStringList> &rows);
    void noteDisconnected(const QString &hexId);

    // Every PXU seen, ascending.
    QStringList pxus() const { return entries.keys(); }
    Entry entry(const QString &hexId) const { return entries.value(hexId); }

    // Milliseconds since the record was made, the clock of receivedAtMs.
    qint64 nowMs() const { return clock.elapsed(); }
    // The PXU's rows came at or after sinceMs, or are younger than the
    // time between its last two rows (one poll cycle): no need to wait
    // for newer ones.
    bool isFresh(const QString &hexId, qint64 sinceMs) const;
    // The longest time between two rows of one PXU seen lately; -1: none.
    qint64 longestCycleMs() const;

signals:
    void rowsTaken(const QString &hexId);

private:
    QElapsedTimer clock;
    QMap<QString, Entry> entries;
};
