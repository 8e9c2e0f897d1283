#pragma once

#include "PxuSettingsFields.h"
#include "PxuSettingsWrite.h"

#include <QObject>
#include <QString>

namespace Ui {
class MainWindow;
}
class QSpinBox;

// The fields of the "PXU Settings" box: fills them with what a PXU holds,
// reads them back, and builds the write that Save sends. A value the
// fields cannot show within their limits (a delay outside 10 to 99, more
// than 1000 OBXs) is shown as the PXU holds it, marked, and left out of
// the write until the user changes it: Save never rewrites a value nobody
// saw and edited. Drives the form's widgets but owns none.
//
// GUI thread only.
class SettingsPanel : public QObject
{
    Q_OBJECT

public:
    SettingsPanel(Ui::MainWindow *form, QObject *parent = nullptr);

    // Every field and the firmware identification empty: nothing shown
    // belongs to any PXU.
    void clear();
    void showSettings(const PxuSettingsFields &held);
    void showFirmware(const QString &text);
    // The delay field follows the open detection check box: usable only
    // while it is checked, and reading "0" (what the PXU gets) when not.
    void openDetectionToggled(bool checked);
    PxuSettingsFields fields() const;
    // The changes Save sends: the panel's order, without a marked value.
    PxuSettingsWrite write() const;
    // Whether the field (a PxuSettingsFields key) shows a value outside
    // the limits that the user has not changed.
    bool showsHeldOutOfLimits(const QString &key) const;
    // The fields where held differs from sent, as "Label: value" joined by
    // "; ", in the panel's words; empty when they agree.
    QString differences(const PxuSettingsFields &sent, const PxuSettingsFields &held) const;
    void retranslate();

private:
    struct Limited
    {
        QSpinBox *spinBox = nullptr;
        int minimum = 0;
        int maximum = 0;
        bool marked = false;
        int held = 0;
    };
    void showLimited(Limited &field, int value);
    void unmark(Limited &field);
    void userChanged(Limited &field, int value);
    void markToolTip(Limited &field);

    Ui::MainWindow *ui;
    Limited delay;
    Limited obxCount;
};
