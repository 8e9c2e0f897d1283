/*
 * Builds the text of a value-writing command once, in the constructor, and returns that stored
 * text from getCommand().
 */
#include "ChangeCommand.h"

QByteArray ChangeCommand::text(const QString &address, int commandNumber, const QByteArray &data)
{
    return composeText(address, "7363", commandNumber, data);
}

ChangeCommand::ChangeCommand(const QString &address, int commandNumber, const QByteArray &data)
    : ISerialCommand(text(address, commandNumber, data), nullptr)
{
}

// The function is wrapped in an ObserverFunc allocated here and passed to the base; the other
// constructor passes a null observer.
ChangeCommand::ChangeCommand(const QString &address, int commandNumber, const QByteArray &data, Function function)
    : ISerialCommand(text(address, commandNumber, data), new ObserverFunc(function))
{
}

ChangeCommand::~ChangeCommand() = default;

QByteArray ChangeCommand::getCommand() const
{
    return command;
}
