#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class LinkStatistics;
struct PxuSettingsFields;

// What the publisher says about itself in the link message.
struct PublisherFigures
{
    int queued = 0; // waiting or in flight
    int queueSize = 0;
    quint64 overflow = 0; // dropped because the queue was full
    quint64 delivered = 0;
    quint64 exchangeRecordsDropped = 0;
    int brokerConnections = 0;
    bool serialConnected = true;
};

// The JSON payloads of pxu-cli publish, compact, keys as PxuJson's: stable
// English words. Every payload names its "site" and carries a "time" or
// the poll's "timestamp" (ISO 8601).
namespace PublishPayloads {

// One poll: PxuJson::fromRows() plus "answered": true, "unconfirmed" (the
// fields of rows not yet confirmed; empty when all are), "site" and
// "sequence" (counts this PXU's polls from 1 in this run). For stand-in
// rows of a disconnected PXU: only "id", "address", the timestamp,
// "answered": false, "unconfirmed": [], "site" and "sequence".
QByteArray state(const QString &site, const QString &hexId, quint64 sequence, const QList<QStringList> &dataList,
                 bool answered, int unconfirmedMask);

// The settings under their keys (PxuJson::fromSettings), "id", "firmware",
// "site" and "time".
QByteArray settings(const QString &site, const QString &hexId, const PxuSettingsFields &fields, const QString &firmware,
                    const QDateTime &time);

// "event" (kind), "id", "site", "time", then the details given.
QByteArray event(const QString &site, const QString &hexId, const QString &kind, const QDateTime &time,
                 const QJsonObject &details = QJsonObject());

// Bus figures, the counters over all PXUs ("total") and per PXU ("pxus"),
// and "publisher" (PublisherFigures).
QByteArray link(const QString &site, const LinkStatistics &statistics, const PublisherFigures &figures,
                const QDateTime &time);

} // namespace PublishPayloads
