/*
 * Shows a fixed, translated request in an application-modal dialog. One function sets its texts,
 * both at construction and after each language change.
 */
#include "DisconnectSecondaryPortDialog.h"

#include "ui_DisconnectSecondaryPortDialog.h"

#include <QEvent>

DisconnectSecondaryPortDialog::DisconnectSecondaryPortDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DisconnectSecondaryPortDialog>())
{
    ui->setupUi(this);
    QPalette pal = palette();
    pal.setBrush(backgroundRole(), QBrush(Qt::gray));
    setPalette(pal);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    retranslate();
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
DisconnectSecondaryPortDialog::~DisconnectSecondaryPortDialog() = default;

void DisconnectSecondaryPortDialog::setMessage(QString message)
{
    ui->messageLabel->setText(message);
}

QString DisconnectSecondaryPortDialog::message() const
{
    return ui->messageLabel->text();
}

void DisconnectSecondaryPortDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The texts come from tr() once, when set, so a new language shows only after they are set
    // again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void DisconnectSecondaryPortDialog::retranslate()
{
    setWindowTitle(tr("Attention"));
    ui->messageLabel->setText(tr("Disconnect the secondary port when locating earth leakage."));
}
