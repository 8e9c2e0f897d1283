#pragma once

#include "ISerialCommand.h"

#include <QString>

// Runs an action or reports status/settings (selector "78", the letter x).
// Command text: "FE", address, "7378", the number as two upper-case hex
// digits, then data unchanged.
class ExecuteCommand : public ISerialCommand
{
public:
    ExecuteCommand(const QString &address, int commandNumber, const QByteArray &data = QByteArray());
    ExecuteCommand(const QString &address, int commandNumber, const QByteArray &data, Function function);
    ExecuteCommand(const QString &address, int commandNumber, Function function);

    // The reply reaches object->method in the object's thread (see ObserverMember).
    template <class T>
    ExecuteCommand(const QString &address, int commandNumber, const QByteArray &data, T *object,
                   void (T::*method)(QByteArray))
        : ISerialCommand(text(address, commandNumber, data), new ObserverMember<T>(object, method))
    {
    }
    ~ExecuteCommand() override;

    QByteArray getCommand() const override;

private:
    static QByteArray text(const QString &address, int commandNumber, const QByteArray &data);
};
