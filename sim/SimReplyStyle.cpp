/*
 * Lists and spells the acknowledgement forms; the scenario reader builds its accepted names from
 * both functions, so a new form belongs in each of them.
 */
#include "SimReplyStyle.h"

QList<SimReplyStyle::WriteAckForm> SimReplyStyle::writeAckForms()
{
    return {WriteAckForm::E8, WriteAckForm::E10, WriteAckForm::C10, WriteAckForm::X10};
}

QString SimReplyStyle::writeAckFormName(WriteAckForm form)
{
    switch (form) {
    case WriteAckForm::E8:
        return QStringLiteral("E8");
    case WriteAckForm::E10:
        return QStringLiteral("E10");
    case WriteAckForm::C10:
        return QStringLiteral("C10");
    case WriteAckForm::X10:
        return QStringLiteral("X10");
    }
    return QString();
}
