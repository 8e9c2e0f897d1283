/*
 * Builds a scan probe's payload once, at construction: address "01" gives "FE0170". With the null
 * observer, no reply is reported.
 */
#include "PollCommand.h"

namespace {
QByteArray pollText(const QString &address)
{
    return QByteArray("FE") + address.toUtf8() + QByteArray("70");
}
} // namespace

PollCommand::PollCommand(const QString &address)
    : ISerialCommand(pollText(address), nullptr)
{
}

PollCommand::~PollCommand() = default;

QByteArray PollCommand::getCommand() const
{
    return command;
}
