#include "CsvFileChooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {
const QString CsvSuffix = QStringLiteral("csv");
} // namespace

QString CsvFileChooser::ask(QWidget *parent, const QString &caption)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QCoreApplication::translate("BusMonitorWindow", "CSV files (*.csv)"));
    // Added by the dialog itself, before its own overwrite question.
    dialog.setDefaultSuffix(CsvSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A platform dialog may ignore the default suffix.
    return withCsvExtension(dialog.selectedFiles().constFirst());
}

QString CsvFileChooser::withCsvExtension(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + CsvSuffix;
}
