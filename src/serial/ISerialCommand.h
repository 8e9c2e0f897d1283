#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>

// A request to one PXU (or to all, address "FF"): the command text, built
// once by the constructor, and at most one reply observer, owned by the
// command. Commands are built in the issuer's thread, handed to
// SerialProcessor::addExternalCommand and from then on used and deleted in
// the engine thread only.
class ISerialCommand
{
public:
    using Function = void (*)(QByteArray);

    // Receives the reply of a command: the reply text, the single byte ACK,
    // or an empty array when the engine gave up. Called in the engine thread.
    class Observer
    {
    public:
        virtual ~Observer();
        virtual bool notify(QByteArray response) = 0;
    };

    // Calls a free function directly, in the engine thread.
    class ObserverFunc : public Observer
    {
    public:
        explicit ObserverFunc(Function function);
        ~ObserverFunc() override;
        bool notify(QByteArray response) override;

    private:
        Function function;
    };

    // Calls a member function of a QObject receiver in the receiver's own
    // thread, never after the receiver is gone.
    //
    // Why this is race-free: notify() and the destructor run in the engine
    // thread while the receiver may be destroyed in its own thread at the
    // same moment, so a QPointer test followed by a call would leave a window
    // between test and use. Instead a shared guard holds the receiver pointer
    // under a mutex; the receiver's destroyed() signal (emitted in ~QObject,
    // before Qt drops the object's pending events) clears it under the same
    // mutex. From the engine thread the receiver is only ever posted to, and
    // only while that mutex is held: the post lands either before destruction
    // reaches destroyed() -- and Qt then discards it with the object -- or
    // not at all. Posting touches no virtual function and no member of the
    // receiver's own class. The posted call runs in the receiver's event
    // loop, re-checks the guard and then calls the method.
    //
    // The destructor does not disconnect from destroyed() itself (that would
    // call into the receiver from the engine thread); it posts the disconnect
    // to the receiver's thread the same guarded way.
    //
    // Construct it (that is, the command) while the receiver is alive, in
    // any thread. The receiver's thread must run an event loop.
    template <class T>
    class ObserverMember : public Observer
    {
    public:
        using Method = void (T::*)(QByteArray);

        ObserverMember(T *object, Method method)
            : guard(std::make_shared<Guard>())
            , method(method)
        {
            guard->object = object;
            if (object) {
                const std::shared_ptr<Guard> g = guard;
                guard->connection = QObject::connect(object, &QObject::destroyed, [g]() {
                    std::lock_guard<std::mutex> locker(g->mutex);
                    g->object = nullptr;
                });
            }
        }

        ~ObserverMember() override
        {
            std::lock_guard<std::mutex> locker(guard->mutex);
            if (!guard->object)
                return; // ~QObject removes the connection itself
            const std::shared_ptr<Guard> g = guard;
            QMetaObject::invokeMethod(
                guard->object,
                [g]() {
                    std::lock_guard<std::mutex> innerLocker(g->mutex);
                    QObject::disconnect(g->connection);
                },
                Qt::QueuedConnection);
        }

        bool notify(QByteArray response) override
        {
            std::lock_guard<std::mutex> locker(guard->mutex);
            if (!guard->object)
                return true;
            const std::shared_ptr<Guard> g = guard;
            const Method m = method;
            QMetaObject::invokeMethod(
                guard->object,
                [g, m, response]() {
                    T *receiver = nullptr;
                    {
                        std::lock_guard<std::mutex> innerLocker(g->mutex);
                        receiver = g->object;
                    }
                    if (receiver)
                        (receiver->*m)(response);
                },
                Qt::QueuedConnection);
            return true;
        }

    private:
        // std::mutex rather than QMutex so ThreadSanitizer can see the lock.
        struct Guard
        {
            std::mutex mutex;
            T *object = nullptr;
            QMetaObject::Connection connection;
        };
        std::shared_ptr<Guard> guard;
        Method method;
    };

    virtual ~ISerialCommand() = 0;

    // A copy of the command text (unframed payload).
    virtual QByteArray getCommand() const = 0;

    // Hands the response to the observer, if any. Engine thread.
    void notifyObserver(QByteArray response);

    ISerialCommand(const ISerialCommand &) = delete;
    ISerialCommand &operator=(const ISerialCommand &) = delete;

protected:
    // Takes ownership of observer (may be null).
    ISerialCommand(QByteArray command, Observer *observer);

    // "FE" + address + selector + number + data: the layout shared by the
    // request, change and execute commands.
    static QByteArray composeText(const QString &address, const char *selector, int commandNumber,
                                  const QByteArray &data);

    Observer *observer;
    QByteArray command;
};
