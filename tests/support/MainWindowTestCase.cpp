/*
 * Redirects per-user settings once per test class, then wraps each test function in its own dialog
 * guard and clears the settings afterwards.
 */
#include "MainWindowTestCase.h"

#include "Constants.h"
#include "ModalDialogGuard.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

void MainWindowTestCase::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QVERIFY(settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // Has to come before any QSettings object is created, because existing ones keep their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void MainWindowTestCase::init()
{
    dialogs = new ModalDialogGuard(this);
}

void MainWindowTestCase::cleanup()
{
    delete dialogs;
    dialogs = nullptr;
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).clear();
}
