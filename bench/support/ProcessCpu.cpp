#include "ProcessCpu.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

qint64 processCpuNanos(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces: 14 utime, 15 stime.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double tickNanos = 1e9 / double(sysconf(_SC_CLK_TCK));
    return qint64((fields.value(11).toLongLong() + fields.value(12).toLongLong()) * tickNanos);
}
