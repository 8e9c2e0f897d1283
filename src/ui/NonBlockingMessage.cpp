/*
 * Opens message boxes on the heap that outlive the call, which returns before the user answers.
 */
#include "NonBlockingMessage.h"

#include <QCoreApplication>
#include <QDir>

namespace NonBlockingMessage {

void open(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void fileOpenFailed(QWidget *parent, const QString &filePath, const QString &reason)
{
    // Both values go into one arg call, so a "%2" inside a file path is not replaced by the
    // reason.
    open(parent, QMessageBox::Critical, QCoreApplication::translate("MainWindow", "Error"),
         QCoreApplication::translate("MainWindow", "The file \"%1\" cannot be opened: %2")
             .arg(QDir::toNativeSeparators(filePath), reason));
}

} // namespace NonBlockingMessage
