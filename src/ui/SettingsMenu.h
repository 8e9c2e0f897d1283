#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "SerialPortCatalog.h"

namespace Ui {
class SettingsMenu;
}

// The application settings dialog: serial port, interface language, sound
// warnings, and the About box. Owns the application's translator; creating
// it loads the stored language. Persists its choices in the per-user store.
// GUI thread only.
class SettingsMenu : public QDialog
{
    Q_OBJECT

public:
    // translationsFolder: where the translation files are; empty: beside the
    // executable, else the installed tree's share folder (InstallLayout).
    // catalog: where the port list comes from; tests hand in one that looks
    // at their own by-id folder.
    explicit SettingsMenu(QWidget *parent = nullptr, const QString &translationsFolder = QString(),
                          const SerialPortCatalog &catalog = SerialPortCatalog());
    ~SettingsMenu() override;

signals:
    // The user confirmed a port other than the stored one.
    void comPortUpdated(QString comPort);

public slots:
    // The stored port name; "Unknown COM port" (translated) when none is stored.
    QString getComPort();
    // The port the window runs on now, as the list names it (the simulated
    // bus by its own name, a --port name as given). The list shows it
    // selected, and OK changes the port only when another one is picked.
    // Empty: the stored port counts as the one in use.
    void setActivePort(const QString &port) { activePort = port; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_aboutButton_clicked();
    void showPortInfo(int index);

private:
    void loadStoredChoices();
    void fillPortList();
    void fillLanguageList();
    void loadLanguage(const QString &language);
    void applyOwnTexts();
    // Minimum widths that hold the longest translation of each text.
    void reserveRoomForEveryLanguage();
    void addPortEntry(const QString &text, const QStringList &info, const QStringList &knownNames,
                      const QString &storedPort);

    Ui::SettingsMenu *ui;
    SerialPortCatalog portCatalog;
    QTranslator translator;
    QString activePort;
    QString currentLanguage;
    QString translationsPath;
    bool sizeFixed = false;
};
