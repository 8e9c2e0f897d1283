/*
 * Builds the command text of a read request and passes it to ISerialCommand with an observer for
 * the reply, or with a null one. The constructors share text(), which is static because it runs
 * before the base class is constructed.
 */
#include "RequestCommand.h"

QByteArray RequestCommand::text(const QString &address, int commandNumber, const QByteArray &data)
{
    return composeText(address, "7372", commandNumber, data);
}

RequestCommand::RequestCommand(const QString &address, int commandNumber, const QByteArray &data)
    : ISerialCommand(text(address, commandNumber, data), nullptr)
{
}

RequestCommand::RequestCommand(const QString &address, int commandNumber, const QByteArray &data, Function function)
    : ISerialCommand(text(address, commandNumber, data), new ObserverFunc(function))
{
}

RequestCommand::RequestCommand(const QString &address, int commandNumber, Function function)
    : ISerialCommand(text(address, commandNumber, QByteArray()), new ObserverFunc(function))
{
}

RequestCommand::~RequestCommand() = default;

QByteArray RequestCommand::getCommand() const
{
    return command;
}
