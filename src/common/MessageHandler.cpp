#include "MessageHandler.h"

#include <QByteArray>
#include <QTime>

#include <cstdio>
#include <cstdlib>

QString composeConsoleLine(QtMsgType type, const QString &time, const QString &message)
{
    QString line = QStringLiteral("[%1] ").arg(time);
    switch (type) {
    case QtDebugMsg:
        line += QStringLiteral("{Debug} \t\t %1").arg(message);
        break;
    case QtInfoMsg:
        line += QStringLiteral("{Info} \t\t %1").arg(message);
        break;
    case QtWarningMsg:
        line += QStringLiteral("{Warning} \t %1").arg(message);
        break;
    case QtCriticalMsg:
        line += QStringLiteral("{Critical} \t %1").arg(message);
        break;
    case QtFatalMsg:
        line += QStringLiteral("{Fatal} \t\t %1").arg(message);
        break;
    }
    line += QLatin1Char('\n');
    return line;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context)
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QByteArray line = composeConsoleLine(type, time, message).toUtf8();
    // One write per line; a missing console or a closed pipe is not our concern.
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
    if (type == QtFatalMsg)
        std::abort();
}
