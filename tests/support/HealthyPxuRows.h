#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The eleven data rows the engine builds for a healthy PXU, for tests and
// benchmarks that feed a reader without a bus. Header only: it needs
// nothing beyond QtCore.
inline QList<QStringList> healthyPxuRows(const QString &hexId, const QString &timestamp,
                                         const QString &name = QStringLiteral("Loop A"))
{
    return {
        {hexId, QString::number(hexId.toInt(nullptr, 16))},
        {name, QStringLiteral("0")},
        {QStringLiteral("Quiescent"), QStringLiteral("10")},
        {QStringLiteral("Ok"), QStringLiteral("0")},
        {QStringLiteral("23.5 V"), QStringLiteral("23.528"), QStringLiteral("23528"), QStringLiteral("120")},
        {QStringLiteral("-1.5 mA"), QStringLiteral("-1.5"), QStringLiteral("-150")},
        {QStringLiteral("23.4 V"), QStringLiteral("23.4"), QStringLiteral("23400"), QStringLiteral("118")},
        {QStringLiteral("1.2 mA"), QStringLiteral("1.2"), QStringLiteral("120")},
        {QStringLiteral("Ok"), QStringLiteral("0")},
        {QStringLiteral("Ok"), QStringLiteral("0")},
        {timestamp, timestamp + QStringLiteral(":000")},
    };
}
