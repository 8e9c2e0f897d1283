#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>

#include <functional>

class ISerialCommand;
class SerialProcessor;
class QTimer;

// What became of the commands pxu-cli queues, read from the engine's
// exchange records. The reply observer alone cannot tell a refusal from
// silence: the engine treats a NAK like no answer and hands the observer
// an empty reply after its repeats. The records keep the difference.
//
// Commands are known by their frame as the engine writes it (frameOf()).
// Only queued (external) exchanges are kept. A record is published when
// the next request goes out, so a command counts as settled once some
// other request has followed its last send, or once its reply has been
// delivered and its record is in.
//
// Attach with start() before the commands are queued. One reader per run:
// the records taken here are gone for any other reader.
// Main thread; the queue is drained on a timer.
class ExchangeWatch : public QObject
{
    Q_OBJECT

public:
    enum class Verdict {
        Accepted,   // a send got a reply that fits
        Refused,    // no send was accepted and at least one got NAK
        Unanswered, // every send is over without a fitting reply or a NAK
        Pending     // not sent yet, or its last send is not yet published
    };

    explicit ExchangeWatch(SerialProcessor *engine, QObject *parent = nullptr);
    ~ExchangeWatch() override;

    void start();

    static QByteArray frameOf(const ISerialCommand &command);

    Verdict verdictOf(const QByteArray &frame) const;
    // The reply bytes of the accepted send; empty otherwise.
    QByteArray acceptedReply(const QByteArray &frame) const;
    bool settled(const QByteArray &frame) const;
    // Its observer has the reply: the engine sends it no more, so its
    // record is the last one once it is in, whether or not a request
    // follows (a run of own exchanges may send nothing after it).
    void noteDelivered(const QByteArray &frame);
    // A NAK came for it and no send was accepted, whether settled or not.
    bool wasRefused(const QByteArray &frame) const;
    // Every queued request seen so far, in the order of its first send.
    QList<QByteArray> frames() const { return order; }
    // The queue dropped records: a verdict may miss a send.
    bool incomplete() const { return dropped; }

    // Calls then once every frame in frames has settled (at once if it has).
    void whenSettled(const QList<QByteArray> &frames, std::function<void()> then);

private:
    void drain();
    void checkWaiters();

    struct Sends
    {
        quint64 lastSequence = 0;
        int refusals = 0;
        bool accepted = false;
        QByteArray reply;
    };
    struct Waiter
    {
        QList<QByteArray> frames;
        std::function<void()> then;
    };

    static constexpr int DrainIntervalMs = 20;
    SerialProcessor *engine;
    QTimer *drainTimer;
    bool attached = false;
    bool dropped = false;
    quint64 lastSequence = 0;
    QMap<QByteArray, Sends> sends;
    QList<QByteArray> order;
    QSet<QByteArray> delivered;
    QList<Waiter> waiters;
};
