#pragma once

#include "ISerialCommand.h"

#include <QString>

// Reads a value (selector "72", the letter r).
// Command text: "FE", address, "7372", the number as two upper-case hex
// digits, then data unchanged.
class RequestCommand : public ISerialCommand
{
public:
    RequestCommand(const QString &address, int commandNumber, const QByteArray &data = QByteArray());
    RequestCommand(const QString &address, int commandNumber, const QByteArray &data, Function function);
    RequestCommand(const QString &address, int commandNumber, Function function);

    // The reply reaches object->method in the object's thread (see ObserverMember).
    template <class T>
    RequestCommand(const QString &address, int commandNumber, const QByteArray &data, T *object,
                   void (T::*method)(QByteArray))
        : ISerialCommand(text(address, commandNumber, data), new ObserverMember<T>(object, method))
    {
    }
    ~RequestCommand() override;

    QByteArray getCommand() const override;

private:
    static QByteArray text(const QString &address, int commandNumber, const QByteArray &data);
};
