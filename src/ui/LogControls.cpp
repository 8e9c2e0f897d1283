#include "LogControls.h"
#include "ui_MainWindow.h"

#include "FileLogger.h"
#include "NonBlockingMessage.h"

#include <QFileDialog>

LogControls::LogControls(Ui::MainWindow *form, FileLogger *logger, QWidget *window)
    : ui(form)
    , logger(logger)
    , window(window)
{
    QObject::connect(logger, &FileLogger::fileOpenFailed, window, [window](const QString &path, const QString &reason) {
        NonBlockingMessage::fileOpenFailed(window, path, reason);
    });
}

void LogControls::logSelected()
{
    logger->setLogMode(FileLogger::LogSelected);
}

void LogControls::logAll()
{
    logger->setLogMode(FileLogger::LogAll);
}

void LogControls::browse()
{
    // Logging appends, so choosing an existing file asks no overwrite question.
    const QString fileName = QFileDialog::getSaveFileName(window, tr("Log File"), QString(), QStringLiteral("(*.csv)"),
                                                          nullptr, QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
        return;
    ui->logFilePathText->setText(fileName);
    ui->logStartStopButton->click();
}

void LogControls::startStopToggled(bool checked)
{
    if (checked) {
        logger->setFilePath(ui->logFilePathText->text());
        logger->setLogIntervalSeconds(ui->logSpeedSpinBox->value());
    }
    retranslate();
    // Path, interval and mode stay fixed during a run.
    ui->logAllRadioButton->setEnabled(!checked);
    ui->logSelectedRadioButton->setEnabled(!checked);
    ui->logSpeedSpinBox->setEnabled(!checked);
    ui->logFilePathText->setEnabled(!checked);
    ui->logFileBrowseButton->setEnabled(!checked);

    // A file that cannot be opened springs the button back (the logger has
    // already reported why), which restores the controls.
    if (!logger->setLoggingEnabled(checked) && checked)
        ui->logStartStopButton->click();
}

void LogControls::retranslate()
{
    ui->logStartStopButton->setText(ui->logStartStopButton->isChecked() ? tr("Stop") : tr("Start"));
}
