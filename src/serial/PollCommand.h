#pragma once

#include "ISerialCommand.h"

#include <QString>

// Probe of one bus address during the scan: "FE", address, "70" (the
// letter p). Never carries a number, data or observer.
class PollCommand : public ISerialCommand
{
public:
    explicit PollCommand(const QString &address);
    ~PollCommand() override;

    QByteArray getCommand() const override;
};
