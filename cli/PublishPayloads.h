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
    int retainedTopics = 0; // configuration kept outside the queue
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
// "sequence" (counts this PXU's polls from 1 in this run); the values are
// kept in *lastValues. For the stand-in rows of a disconnected PXU: the
// values of *lastValues with their own "timestamp", "answered": false,
// "unconfirmed": [], "time" (the stand-in's), "site" and "sequence"; a PXU
// that never answered has only "id" and "address" of them.
QByteArray state(const QString &site, const QString &hexId, quint64 sequence, const QList<QStringList> &dataList,
                 bool answered, int unconfirmedMask, QJsonObject *lastValues);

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
