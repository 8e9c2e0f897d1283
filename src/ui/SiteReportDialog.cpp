/*
 * Builds the form in code, fills it from the per-user store and gives its values out through
 * getters. The dialog does not store by itself: accepting only closes it and emits accepted(), and
 * its user calls store() then, before the dialog is deleted. The two choices travel as booleans
 * taken from the combo boxes' indexes, both into the store and out of it.
 */
#include "SiteReportDialog.h"

#include "Constants.h"
#include "UserSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SiteReportDialog::SiteReportDialog(QWidget *parent)
    : QDialog(parent)
    , siteEdit(new QLineEdit(this))
    , engineerEdit(new QLineEdit(this))
    , notesEdit(new QPlainTextEdit(this))
    , pageBox(new QComboBox(this))
    , formatBox(new QComboBox(this))
{
    setWindowTitle(tr("Site report"));
    setObjectName(QStringLiteral("siteReportDialog"));
    siteEdit->setObjectName(QStringLiteral("siteEdit"));
    engineerEdit->setObjectName(QStringLiteral("engineerEdit"));
    notesEdit->setObjectName(QStringLiteral("notesEdit"));
    pageBox->setObjectName(QStringLiteral("pageBox"));
    formatBox->setObjectName(QStringLiteral("formatBox"));

    // The order is fixed: letter() and html() test for index 1, and the constructor sets it from
    // the stored booleans. Going by index keeps the choice independent of the translated texts.
    pageBox->addItems({tr("A4"), tr("Letter")});
    formatBox->addItems({tr("PDF"), tr("HTML")});
    // Tab leaves the notes for the next field instead of entering a tab character.
    notesEdit->setTabChangesFocus(true);
    notesEdit->setMinimumHeight(notesEdit->fontMetrics().lineSpacing() * 5);

    auto *form = new QFormLayout;
    form->addRow(tr("Site:"), siteEdit);
    form->addRow(tr("Engineer:"), engineerEdit);
    form->addRow(tr("Notes:"), notesEdit);
    form->addRow(tr("Page size:"), pageBox);
    form->addRow(tr("File:"), formatBox);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(tr("Save..."), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    // Enter in a line edit presses this button; in the notes it starts a new line.
    save->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    const UserSettings settings;
    siteEdit->setText(settings.value(KEY_REPORT_SITE).toString());
    engineerEdit->setText(settings.value(KEY_REPORT_ENGINEER).toString());
    notesEdit->setPlainText(settings.value(KEY_REPORT_NOTES).toString());
    // Without a stored value, false gives index 0, so a first run opens with A4 and PDF.
    pageBox->setCurrentIndex(settings.value(KEY_REPORT_LETTER, false).toBool() ? 1 : 0);
    formatBox->setCurrentIndex(settings.value(KEY_REPORT_HTML, false).toBool() ? 1 : 0);
}

QString SiteReportDialog::site() const
{
    // An entry of spaces only comes out empty.
    return siteEdit->text().trimmed();
}

QString SiteReportDialog::engineer() const
{
    return engineerEdit->text().trimmed();
}

QString SiteReportDialog::notes() const
{
    return notesEdit->toPlainText().trimmed();
}

bool SiteReportDialog::letter() const
{
    return pageBox->currentIndex() == 1;
}

bool SiteReportDialog::html() const
{
    return formatBox->currentIndex() == 1;
}

void SiteReportDialog::store() const
{
    UserSettings settings;
    settings.setValue(KEY_REPORT_SITE, site());
    settings.setValue(KEY_REPORT_ENGINEER, engineer());
    settings.setValue(KEY_REPORT_NOTES, notes());
    settings.setValue(KEY_REPORT_LETTER, letter());
    settings.setValue(KEY_REPORT_HTML, html());
}
