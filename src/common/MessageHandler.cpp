#include "MessageHandler.h"

#include <QByteArray>
#include <QLatin1String>
#include <QTime>

#include <atomic>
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
    QString text = message;
    // The sound back end repeats this for every sound it cannot play (the
    // tracking alarm repeats): said once, in words a user can act on.
    if (message.contains(QLatin1String("pa_context_connect() failed"))) {
        static std::atomic_bool told{false};
        if (told.exchange(true))
            return;
        text = QStringLiteral("Sound is unavailable: no sound server answered, so the sound warnings stay silent.");
    }
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QByteArray line = composeConsoleLine(type, time, text).toUtf8();
    // One write per line; a missing console or a closed pipe is not our concern.
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
    if (type == QtFatalMsg)
        std::abort();
}
