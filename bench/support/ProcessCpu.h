#pragma once

#include <QtGlobal>

// User and system CPU a process has used so far, in nanoseconds (from
// /proc, at the kernel's tick resolution); -1 when it cannot be read.
qint64 processCpuNanos(qint64 pid);
