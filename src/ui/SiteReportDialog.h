#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The "Site report" dialog: site name, engineer, notes, page size and file
// kind. It starts with what was entered last (the per-user store) and
// stores it again when the user saves; Cancel stores nothing.
//
// GUI thread only.
class SiteReportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SiteReportDialog(QWidget *parent = nullptr);

    QString site() const;
    QString engineer() const;
    QString notes() const;
    bool letter() const;
    bool html() const;

    // Into the per-user store, for the next visit.
    void store() const;

private:
    QLineEdit *siteEdit;
    QLineEdit *engineerEdit;
    QPlainTextEdit *notesEdit;
    QComboBox *pageBox;
    QComboBox *formatBox;
};
