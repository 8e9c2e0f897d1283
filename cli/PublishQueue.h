#pragma once

#include <QByteArray>
#include <QString>

#include <deque>

// One message for the broker.
struct PublishMessage
{
    QString topic;
    QByteArray payload;
    bool retain = false;
};

// The bounded queue of pxu-cli publish: messages wait here, in the order
// they were made, until the broker has acknowledged them. The oldest are
// sent first; those handed to the link ("in flight", under the link's id)
// stay at the front until delivered, and go back to waiting, still in
// order, when the connection breaks. A full queue drops its oldest waiting
// message (the newest state matters most) and counts it.
// Plain value class; one thread.
class PublishQueue
{
public:
    explicit PublishQueue(int capacity);

    void push(const PublishMessage &message);

    bool hasWaiting() const { return int(entries.size()) > inFlight; }
    // The oldest waiting message; only while hasWaiting().
    const PublishMessage &nextWaiting() const { return entries.at(size_t(inFlight)).message; }
    // nextWaiting() was handed to the link under id.
    void markSent(int id);
    // The broker has the message sent under id; false for an id not in flight.
    bool acknowledge(int id);
    // The connection broke: every message in flight waits again.
    void requeueInFlight();

    int size() const { return int(entries.size()); }
    int inFlightCount() const { return inFlight; }
    int capacity() const { return limit; }
    quint64 droppedCount() const { return dropped; }
    quint64 deliveredCount() const { return delivered; }

private:
    struct Entry
    {
        PublishMessage message;
        int id = 0; // 0: waiting
    };

    std::deque<Entry> entries; // in flight first, then waiting
    int inFlight = 0;
    int limit;
    quint64 dropped = 0;
    quint64 delivered = 0;
};
