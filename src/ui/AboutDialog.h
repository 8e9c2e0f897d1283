#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box of the settings dialog: acknowledgements of the libraries
// used, where their licences and sources are found, rights and disclaimer.
// Modal; the settings dialog runs it with exec(). GUI thread only.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(QWidget *parent, Qt::WindowFlags flags);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *qtLabel;
    QLabel *qwtLabel;
    QLabel *licenseLabel;
    QLabel *rightsLabel;
    QLabel *warrantyLabel;
    QPushButton *closeButton = nullptr;
};
