#pragma once

// Data rows and tuning files for the view tests. The rows come from the
// engine's own row builder (PxuSampleRows).

#include "DisconnectTracker.h"
#include "PxuSampleRows.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

// A healthy PXU as the view tests show it; adjust with PxuSampleRows'
// setters before taking rows().
inline PxuSampleRows viewSample(const QString &hexId = QStringLiteral("01"),
                                const QString &name = QStringLiteral("Hall"))
{
    PxuSampleRows sample(hexId);
    sample.name(name).primary(23.528, 12.5).secondary(23.1, -1.5);
    return sample;
}

inline QList<QStringList> rowsFor(const QString &hexId, int state = Quiescent)
{
    return viewSample(hexId, QStringLiteral("PXU ") + hexId).state(state).rows();
}

// The engine's stand-in for a PXU that did not answer, as it sends it
// (with answered false): its fixed record under the name "Disconnected".
inline QList<QStringList> standIn(const QString &hexId, const QDateTime &time)
{
    return PxuSampleRows(hexId).status(DisconnectTracker::disconnectedStatus()).name("Disconnected").at(time).rows();
}

// Writes settings.ini with the given [TableSettings] lines into `dir` and
// makes it the working directory, where the views look for it.
inline bool useTuningFile(const QTemporaryDir &dir, const QStringList &tableSettingsLines)
{
    QFile file(dir.filePath(QStringLiteral("settings.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "[TableSettings]\n";
    for (const QString &line : tableSettingsLines)
        out << line << '\n';
    out.flush();
    file.close();
    return QDir::setCurrent(dir.path());
}
