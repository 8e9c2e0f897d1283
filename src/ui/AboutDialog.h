#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box of the settings dialog: the program's version,
// acknowledgements of the libraries used, where their licences and sources
// are found (clickable), rights and disclaimer.
// Modal; the settings dialog runs it with exec(). GUI thread only.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(QWidget *parent, Qt::WindowFlags flags);

    // The folder "licenses" that holds the licence texts: beside the
    // executable (a build tree), else in the data folder of an installed
    // tree (packaging/CMakeLists.txt puts them there). Empty when neither
    // exists.
    static QString licensesFolder(const QString &executableFolder);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *versionLabel;
    QLabel *qtLabel;
    QLabel *qwtLabel;
    QLabel *licenseLabel;
    QLabel *rightsLabel;
    QLabel *warrantyLabel;
    QPushButton *closeButton = nullptr;
};
