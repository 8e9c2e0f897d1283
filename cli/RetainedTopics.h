#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The retained configuration of pxu-cli publish (discovery configs,
// settings, availability): the latest payload per topic, kept outside the
// bounded state queue so that no flood of states can push it out. A topic
// waits until the broker has its latest payload; a newer payload while the
// older is in flight is sent once that one is delivered. After a broken
// connection every topic waits again: a broker that restarted without its
// store has lost them, and they do not come again by themselves.
// Topics are sent in the order they were first set.
// Plain value class; one thread.
class RetainedTopics
{
public:
    // A payload equal to the one the broker has (or is being given) changes
    // nothing.
    void set(const QString &topic, const QByteArray &payload);

    bool hasWaiting() const { return !waiting.isEmpty(); }
    // The oldest waiting topic and its payload; only while hasWaiting().
    QString nextWaiting() const { return waiting.first(); }
    QByteArray payload(const QString &topic) const { return entries.value(topic).payload; }
    // nextWaiting() was handed to the link under id.
    void markSent(int id);
    // False for an id this store did not send.
    bool acknowledge(int id);
    // The connection broke: every topic waits again.
    void resendAll();

    int size() const { return int(entries.size()); }
    int inFlightCount() const { return int(inFlight.size()); }

private:
    struct Entry
    {
        QByteArray payload;
        bool again = false; // changed while in flight
    };

    QHash<QString, Entry> entries;
    QStringList order;   // first set first
    QStringList waiting; // in order
    QHash<int, QString> inFlight;
};
