#pragma once

#include <QString>
#include <QtGlobal>

// Writes every framework message to standard output as one line:
// "[hh:mm:ss] {Type} <tabs> text". Called from any thread; takes no lock,
// so lines of two threads reporting at the same moment may interleave.
// A fatal message aborts the process after its line is written. The sound
// back end's complaint of a missing sound server is told once, as such.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// The line messageHandler writes, without writing it (used by the handler and its test).
QString composeConsoleLine(QtMsgType type, const QString &time, const QString &message);
