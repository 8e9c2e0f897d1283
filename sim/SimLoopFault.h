#pragma once

#include <QList>
#include <QString>

// A fault placed on the loop of one PXU. `position` counts OBXs from the
// primary port: the fault sits in the cable behind OBX `position`, so 0 is
// right at the primary port and the number of OBXs is right at the secondary
// port.
struct SimLoopFault
{
    enum Kind { Short, Open, EarthLeakage, DcLeakage };

    Kind kind = Open;
    int position = 0;

    static QString kindName(Kind kind); // "short", "open", "earthLeakage", "dcLeakage"
    static bool kindFromName(const QString &name, Kind *kind);

    bool operator==(const SimLoopFault &o) const { return kind == o.kind && position == o.position; }
};
using SimLoopFaultList = QList<SimLoopFault>;
