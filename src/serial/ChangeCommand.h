#pragma once

#include "ISerialCommand.h"

#include <QString>

// Writes a value (selector "63", the letter c). Its reply content is not read.
// Command text: "FE", address, "7363", the number as two upper-case hex
// digits, then data unchanged.
class ChangeCommand : public ISerialCommand
{
public:
    ChangeCommand(const QString &address, int commandNumber, const QByteArray &data = QByteArray());
    ChangeCommand(const QString &address, int commandNumber, const QByteArray &data, Function function);
    ~ChangeCommand() override;

    QByteArray getCommand() const override;

private:
    static QByteArray text(const QString &address, int commandNumber, const QByteArray &data);
};
