#pragma once

#include <QObject>
#include <QTemporaryDir>

class ModalDialogGuard;

// The set-up every main-window test shares (target opd_test_window): the
// per-user store in a temporary folder for the whole test binary, the
// application's resources, a fresh ModalDialogGuard for each test function
// (no box may appear unless the test says so) and the stored settings
// emptied after each, so no test sees what another stored.
//
// A test class derives from it instead of QObject. One that needs more in
// initTestCase(), init() or cleanup() declares its own private slot and
// calls the one here first.
// GUI thread only.
class MainWindowTestCase : public QObject
{
    Q_OBJECT

protected:
    // Valid from init() to cleanup(): the guard of the running test function.
    ModalDialogGuard *dialogs = nullptr;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    QTemporaryDir settingsDir;
};
