#pragma once

// Hand-built data rows and tuning files for the view tests. The rows follow
// the engine's layout: 11 rows, column 0 the display text, column 1 the
// number readers compute with.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

struct RowSpec
{
    QString hexId = QStringLiteral("01");
    QString name = QStringLiteral("Hall");
    QString modeText = QStringLiteral("Quiescent");
    int mode = 10;
    QString loopText = QStringLiteral("Ok");
    int loop = 0;
    // Port readings as they appear in the rows; "Short" replaces a port.
    QString primaryVolts = QStringLiteral("23.528");
    QString primaryMilliamps = QStringLiteral("12.5");
    QString secondaryVolts = QStringLiteral("23.1");
    QString secondaryMilliamps = QStringLiteral("-1.5");
    bool primaryShort = false;
    bool secondaryShort = false;
    QString earthText = QStringLiteral("Ok");
    int earth = 0;
    QString amplifierText = QStringLiteral("Ok");
    int amplifier = 0;
};

inline QList<QStringList> buildRows(const RowSpec& fields)
{
    const auto volts = [](const QString& value) {
        return QStringList{QString::number(value.toDouble(), 'f', 1) + QStringLiteral(" V"), value,
                           QString::number(qRound(value.toDouble() * 1000)), QStringLiteral("0")};
    };
    const auto milliamps = [](const QString& value) {
        return QStringList{QString::number(value.toDouble(), 'f', 1) + QStringLiteral(" mA"), value,
                           QString::number(qRound(value.toDouble() * 100))};
    };
    const QStringList shorted{QStringLiteral("Short"), QStringLiteral("-40000"), QStringLiteral("-40000")};

    QList<QStringList> rows;
    rows << QStringList{fields.hexId, QString::number(fields.hexId.toInt(nullptr, 16))};
    rows << QStringList{fields.name, QStringLiteral("0")};
    rows << QStringList{fields.modeText, QString::number(fields.mode)};
    rows << QStringList{fields.loopText, QString::number(fields.loop)};
    rows << (fields.primaryShort ? shorted : volts(fields.primaryVolts));
    rows << (fields.primaryShort ? shorted : milliamps(fields.primaryMilliamps));
    rows << (fields.secondaryShort ? shorted : volts(fields.secondaryVolts));
    rows << (fields.secondaryShort ? shorted : milliamps(fields.secondaryMilliamps));
    rows << QStringList{fields.earthText, QString::number(fields.earth)};
    rows << QStringList{fields.amplifierText, QString::number(fields.amplifier)};
    rows << QStringList{QStringLiteral("2026-12-18: 09:00:00"), QStringLiteral("2026-12-18: 09:00:00:000")};
    return rows;
}

inline QList<QStringList> rowsFor(const QString& hexId, int mode = 10, const QString& modeText = QStringLiteral("Quiescent"))
{
    RowSpec fields;
    fields.hexId = hexId;
    fields.name = QStringLiteral("PXU ") + hexId;
    fields.mode = mode;
    fields.modeText = modeText;
    return buildRows(fields);
}

// Writes settings.ini with the given [TableSettings] lines into `dir` and
// makes it the working directory, where the views look for it.
inline bool useTuningFile(const QTemporaryDir& dir, const QStringList& tableSettingsLines)
{
    QFile file(dir.filePath(QStringLiteral("settings.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "[TableSettings]\n";
    for (const QString& line : tableSettingsLines)
        out << line << '\n';
    out.flush();
    file.close();
    return QDir::setCurrent(dir.path());
}
