#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes that do not block: they are opened, not run, so the window
// keeps polling and drawing while the user reads them, and each deletes
// itself when closed. Their texts belong to the main window's translations.
//
// GUI thread only.
namespace NonBlockingMessage {

void open(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
// A log, export or import file could not be opened: tells the user which and why.
void fileOpenFailed(QWidget *parent, const QString &filePath, const QString &reason);

} // namespace NonBlockingMessage
