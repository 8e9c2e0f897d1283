/*
 * Builds each message body as one QJsonObject and turns it into bytes through compact() as the
 * last step. The functions hold no state of their own: state() keeps a PXU's last answered values
 * in an object the caller owns and passes in again on the next poll, so that a silent poll can
 * repeat them. Poll values, settings and ISO times come from PxuJson, while link() reads
 * LinkStatistics and adds the PublisherFigures it is given.
 */
#include "PublishPayloads.h"

#include "LinkStatistics.h"
#include "PxuJson.h"
#include "PxuSettingsFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// QJsonObject keeps its keys sorted, so the order of inserts does not show in the output. It
// matters only where a key is set twice: the last insert wins.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Serves the total and each single PXU, so both carry the same keys. As doubles the counts stay
// exact up to 2^53.
QJsonObject countersObject(const PxuLinkCounters &c)
{
    QJsonObject object;
    object.insert(QStringLiteral("requests"), double(c.requests));
    object.insert(QStringLiteral("answers"), double(c.answers));
    object.insert(QStringLiteral("timeOuts"), double(c.timeOuts));
    object.insert(QStringLiteral("badChecks"), double(c.badChecks));
    object.insert(QStringLiteral("refusals"), double(c.refusals));
    object.insert(QStringLiteral("retries"), double(c.retries));
    object.insert(QStringLiteral("implausible"), double(c.implausible));
    object.insert(QStringLiteral("wrongAddress"), double(c.wrongAddress));
    object.insert(QStringLiteral("wrongKind"), double(c.wrongKind));
    // -1 until a reply came: null then.
    const auto ms = [](double value) { return value < 0 ? QJsonValue() : QJsonValue(value); };
    // Only negative values become null: -1 gives null, while a measured 0 stays 0.
    object.insert(QStringLiteral("latencyMinMs"), ms(double(c.latencyMinMs)));
    object.insert(QStringLiteral("latencyMaxMs"), ms(double(c.latencyMaxMs)));
    object.insert(QStringLiteral("latencyMeanMs"), ms(c.latencyMeanMs));
    object.insert(QStringLiteral("latencyP95Ms"), ms(double(c.latencyP95Ms)));
    return object;
}

} // namespace

// lastValues must not be null and must belong to this hexId: an answered poll overwrites it, a
// silent one only reads it.
QByteArray PublishPayloads::state(const QString &site, const QString &hexId, quint64 sequence,
                                  const QList<QStringList> &dataList, bool answered, int unconfirmedMask,
                                  QJsonObject *lastValues)
{
    QJsonObject object;
    QStringList unconfirmed;
    if (answered) {
        // The values are saved before "answered", "site" and "sequence" are added, so *lastValues
        // holds the poll alone and a later silent poll sets its own.
        object = PxuJson::fromRows(dataList);
        unconfirmed = PxuJson::fieldsOfRows(object, unconfirmedMask);
        *lastValues = object;
    } else if (!lastValues->isEmpty()) {
        // Old values under their own time: a dashboard keeps showing them,
        // and the time says how old they are.
        object = *lastValues;
        // A scratch object, because addTimestamp() on object itself would replace the "timestamp"
        // and "timestampText" that belong to the old values.
        QJsonObject now;
        PxuJson::addTimestamp(now, dataList);
        object.insert(QStringLiteral("time"), now.value(QStringLiteral("timestamp")));
    } else {
        object.insert(QStringLiteral("id"), hexId);
        // The id is read as hexadecimal: "1A" gives 26. Text that is no hexadecimal number gives
        // 0.
        object.insert(QStringLiteral("address"), hexId.toInt(nullptr, 16));
        PxuJson::addTimestamp(object, dataList);
        object.insert(QStringLiteral("time"), object.value(QStringLiteral("timestamp")));
    }
    object.insert(QStringLiteral("answered"), answered);
    // For a silent poll the list is still empty here, whatever unconfirmedMask says.
    object.insert(QStringLiteral("unconfirmed"), QJsonArray::fromStringList(unconfirmed));
    object.insert(QStringLiteral("site"), site);
    object.insert(QStringLiteral("sequence"), double(sequence));
    return compact(object);
}

QByteArray PublishPayloads::settings(const QString &site, const QString &hexId, const PxuSettingsFields &fields,
                                     const QString &firmware, const QDateTime &time)
{
    QJsonObject object = PxuJson::fromSettings(fields);
    object.insert(QStringLiteral("id"), hexId);
    object.insert(QStringLiteral("firmware"), firmware);
    object.insert(QStringLiteral("site"), site);
    object.insert(QStringLiteral("time"), PxuJson::isoTime(time));
    return compact(object);
}

QByteArray PublishPayloads::event(const QString &site, const QString &hexId, const QString &kind, const QDateTime &time,
                                  const QJsonObject &details)
{
    // Starting from the details lets the four fixed keys win over a detail of the same name.
    QJsonObject object = details;
    object.insert(QStringLiteral("event"), kind);
    object.insert(QStringLiteral("id"), hexId);
    object.insert(QStringLiteral("site"), site);
    object.insert(QStringLiteral("time"), PxuJson::isoTime(time));
    return compact(object);
}

QByteArray PublishPayloads::link(const QString &site, const LinkStatistics &statistics, const PublisherFigures &figures,
                                 const QDateTime &time)
{
    const BusLinkFigures bus = statistics.bus();
    QJsonObject object;
    object.insert(QStringLiteral("site"), site);
    object.insert(QStringLiteral("time"), PxuJson::isoTime(time));
    object.insert(QStringLiteral("serialConnected"), figures.serialConnected);
    object.insert(QStringLiteral("exchanges"), double(bus.exchanges));
    object.insert(QStringLiteral("lastPollCycleMs"),
                  bus.lastPollCycleMs < 0 ? QJsonValue() : QJsonValue(double(bus.lastPollCycleMs)));
    object.insert(QStringLiteral("meanPollCycleMs"),
                  bus.meanPollCycleMs < 0 ? QJsonValue() : QJsonValue(bus.meanPollCycleMs));
    object.insert(QStringLiteral("busLoad"), bus.busLoad);
    object.insert(QStringLiteral("total"), countersObject(statistics.total()));
    QJsonObject pxus;
    // One object per address, keyed by it; with no addresses "pxus" is still there, as an empty
    // object.
    for (const QString &address : statistics.addresses())
        pxus.insert(address, countersObject(statistics.counters(address)));
    object.insert(QStringLiteral("pxus"), pxus);

    QJsonObject publisher;
    publisher.insert(QStringLiteral("queued"), figures.queued);
    publisher.insert(QStringLiteral("queueSize"), figures.queueSize);
    // QJsonValue has no quint64 constructor, hence the casts; the int figures go in as they are.
    publisher.insert(QStringLiteral("overflow"), double(figures.overflow));
    publisher.insert(QStringLiteral("delivered"), double(figures.delivered));
    publisher.insert(QStringLiteral("retainedTopics"), figures.retainedTopics);
    publisher.insert(QStringLiteral("exchangeRecordsDropped"), double(figures.exchangeRecordsDropped));
    publisher.insert(QStringLiteral("brokerConnections"), figures.brokerConnections);
    object.insert(QStringLiteral("publisher"), publisher);
    return compact(object);
}
