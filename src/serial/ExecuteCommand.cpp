/*
 * Puts together the payload of an execute request and passes it to ISerialCommand, which keeps it
 * for getCommand. All constructors build it through text(), so they differ only in the data and
 * the observer they pass on.
 */
#include "ExecuteCommand.h"

QByteArray ExecuteCommand::text(const QString &address, int commandNumber, const QByteArray &data)
{
    return composeText(address, "7378", commandNumber, data);
}

// With no observer, a reply to this command is reported to nobody.
ExecuteCommand::ExecuteCommand(const QString &address, int commandNumber, const QByteArray &data)
    : ISerialCommand(text(address, commandNumber, data), nullptr)
{
}

ExecuteCommand::ExecuteCommand(const QString &address, int commandNumber, const QByteArray &data, Function function)
    : ISerialCommand(text(address, commandNumber, data), new ObserverFunc(function))
{
}

ExecuteCommand::ExecuteCommand(const QString &address, int commandNumber, Function function)
    : ISerialCommand(text(address, commandNumber, QByteArray()), new ObserverFunc(function))
{
}

ExecuteCommand::~ExecuteCommand() = default;

QByteArray ExecuteCommand::getCommand() const
{
    return command;
}
