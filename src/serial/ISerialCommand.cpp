/*
 * Holds what the commands have in common: the payload, the owned observer and the way a reply gets
 * to it. composeText lays out the payload, notifyObserver forwards a response, and the destructor
 * frees the observer.
 */
#include "ISerialCommand.h"

#include "FrameCodec.h"

ISerialCommand::Observer::~Observer() = default;

ISerialCommand::ObserverFunc::ObserverFunc(Function function)
    : function(function)
{
}

ISerialCommand::ObserverFunc::~ObserverFunc() = default;

bool ISerialCommand::ObserverFunc::notify(QByteArray response)
{
    // A null function is allowed; the response is then dropped.
    if (function)
        function(response);
    return true;
}

ISerialCommand::ISerialCommand(QByteArray command, Observer *observer)
    : observer(observer)
    , command(std::move(command))
{
}

ISerialCommand::~ISerialCommand()
{
    delete observer;
}

void ISerialCommand::notifyObserver(QByteArray response)
{
    if (observer)
        observer->notify(response);
}

QByteArray ISerialCommand::composeText(const QString &address, const char *selector, int commandNumber,
                                       const QByteArray &data)
{
    // Address "01", selector "7378" and number 10 without data give "FE0173780A".
    QByteArray text("FE");
    text.append(address.toUtf8()).append(selector).append(FrameCodec::intToHex(commandNumber));
    if (!data.isEmpty())
        text.append(data);
    return text;
}
