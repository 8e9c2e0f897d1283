/*
 * Translates loop fault kinds to names and back, with kindName() as the single list of spellings
 * that kindFromName() searches.
 */
#include "SimLoopFault.h"

QString SimLoopFault::kindName(Kind kind)
{
    switch (kind) {
    case Short:
        return QStringLiteral("short");
    case Open:
        return QStringLiteral("open");
    case EarthLeakage:
        return QStringLiteral("earthLeakage");
    case DcLeakage:
        return QStringLiteral("dcLeakage");
    }
    return QString();
}

// Upper and lower case are equal; an unmatched name leaves *kind untouched.
bool SimLoopFault::kindFromName(const QString &name, Kind *kind)
{
    for (Kind k : {Short, Open, EarthLeakage, DcLeakage}) {
        if (kindName(k).compare(name, Qt::CaseInsensitive) == 0) {
            *kind = k;
            return true;
        }
    }
    return false;
}
