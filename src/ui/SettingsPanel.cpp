/*
 * Moves a PXU's settings between the form's widgets and PxuSettingsFields. showSettings() fills
 * the form, fields() reads it back, and write() turns it into the commands to send. The two spin
 * boxes carry a Limited record each, so a held value outside the panel's limits can be shown and
 * marked; while marked, it is kept out of the write. The first edit to another value ends the
 * marking and brings the limits back.
 */
#include "SettingsPanel.h"
#include "ui_MainWindow.h"

#include "PxuProtocol.h"

#include <QSignalBlocker>

namespace {

const QString DelayKey = QStringLiteral("open-detection-delay");
const QString ObxCountKey = QStringLiteral("obx-count");
// A held value outside the limits: seen at a glance, named by the tooltip.
const QString MarkedStyle = QStringLiteral("QSpinBox { background: #ffd27f; color: #5a2d00; }");

// Drops one closing colon, so a form label such as "Name: " can be reused as "Name" in a message
// that adds its own colon.
QString withoutColon(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

SettingsPanel::SettingsPanel(Ui::MainWindow *form, QObject *parent)
    : QObject(parent)
    , ui(form)
{
    delay.spinBox = ui->settingsOpenDetectionDelaySpinBox;
    delay.minimum = PxuSettingsFields::MinOpenDetectionDelay;
    delay.maximum = PxuSettingsFields::MaxOpenDetectionDelay;
    obxCount.spinBox = ui->settingsObxCountSpinBox;
    obxCount.minimum = PxuSettingsFields::MinObxCount;
    obxCount.maximum = PxuSettingsFields::MaxObxCount;
    for (Limited *field : {&delay, &obxCount}) {
        // Set before the connection below, so a value moved by the new range does not count as a
        // user's edit.
        field->spinBox->setRange(field->minimum, field->maximum);
        connect(field->spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, field](int value) { userChanged(*field, value); });
    }
    ui->settingsNameInputField->setMaxLength(PxuSettingsWrite::MaxNameLength);
}

void SettingsPanel::clear()
{
    // The limits come back first, so that the minimum set below is again the lowest value of the
    // range, the only one at which a special text shows.
    unmark(delay);
    unmark(obxCount);
    // Keeps the values set here from reaching userChanged().
    const QSignalBlocker blockDelay(delay.spinBox);
    const QSignalBlocker blockCount(obxCount.spinBox);
    ui->settingsNameInputField->clear();
    for (QCheckBox *box :
         {ui->settingsGeneralFaultCheckBox, ui->settingsOpenDetectionDelayCheckBox, ui->settingsEarthLeakageCheckBox,
          ui->settingsEarthWireLoopCheckBox, ui->settingsServiceModeCheckbox, ui->settingsMuteCheckBox,
          ui->settingsAmplifierDetectionCheckBox})
        box->setChecked(false);
    delay.spinBox->setValue(delay.minimum);
    obxCount.spinBox->setValue(obxCount.minimum);
    // Empty fields, not numbers that could pass for the PXU's.
    delay.spinBox->setSpecialValueText(QStringLiteral(" "));
    // A space and not an empty string: an empty special text switches the feature off, and the
    // minimum would show as a number.
    obxCount.spinBox->setSpecialValueText(QStringLiteral(" "));
    ui->settingsFirmwareId->clear();
}

void SettingsPanel::showSettings(const PxuSettingsFields &held)
{
    // Takes back the blank set by clear(); openDetectionToggled() below does the same for the
    // delay.
    obxCount.spinBox->setSpecialValueText(QString());
    ui->settingsNameInputField->setText(held.name);
    ui->settingsGeneralFaultCheckBox->setChecked(held.generalFaultOutput);
    ui->settingsOpenDetectionDelayCheckBox->setChecked(held.openDetection);
    // Called directly because setChecked() emits nothing when the state stays the same, and the
    // blank text would then remain.
    openDetectionToggled(held.openDetection);
    showLimited(delay, held.openDetectionDelay);
    ui->settingsEarthLeakageCheckBox->setChecked(held.earthLeakageDetection);
    ui->settingsEarthWireLoopCheckBox->setChecked(held.earthWireOpenDetection);
    ui->settingsServiceModeCheckbox->setChecked(held.startInServiceMode);
    ui->settingsMuteCheckBox->setChecked(held.mute);
    ui->settingsAmplifierDetectionCheckBox->setChecked(held.amplifierDetection);
    showLimited(obxCount, held.obxCount);
}

void SettingsPanel::showFirmware(const QString &text)
{
    ui->settingsFirmwareId->setText(text);
}

void SettingsPanel::openDetectionToggled(bool checked)
{
    // Disabling only greys the field out: its value stays and fields() still reads it.
    delay.spinBox->setEnabled(checked);
    ui->settingsOpenDetectionDelayLabel->setEnabled(checked);
    // A switched-off delay at the minimum reads "0", which is what the PXU gets.
    delay.spinBox->setSpecialValueText(checked ? QString() : QStringLiteral("0"));
}

void SettingsPanel::showLimited(Limited &field, int value)
{
    // Without this, replacing one marked value by another would reach userChanged() as an edit and
    // remove the mark.
    const QSignalBlocker block(field.spinBox);
    const bool outside = value < field.minimum || value > field.maximum;
    if (!outside) {
        unmark(field);
        field.spinBox->setValue(value);
        return;
    }
    // Room for exactly the held value beside the limits, so it shows as it is.
    field.spinBox->setRange(qMin(field.minimum, value), qMax(field.maximum, value));
    // Must follow the wider range, or the spin box would cut the value to the limits. With limits
    // 1 to 10 and a held 14, the range becomes 1 to 14.
    field.spinBox->setValue(value);
    field.marked = true;
    // Kept for the tooltip and for userChanged(), which tells an edit by its difference from this
    // value.
    field.held = value;
    field.spinBox->setStyleSheet(MarkedStyle);
    markToolTip(field);
}

void SettingsPanel::markToolTip(Limited &field)
{
    field.spinBox->setToolTip(
        tr("The PXU holds %1, outside the panel's limits %2 to %3. Save leaves it as it is unless you change it.")
            .arg(field.held)
            .arg(field.minimum)
            .arg(field.maximum));
}

void SettingsPanel::unmark(Limited &field)
{
    if (!field.marked)
        return;
    // Cleared before the range shrinks: that can change the value and call userChanged() again,
    // which then finds nothing left to undo.
    field.marked = false;
    field.spinBox->setStyleSheet(QString());
    field.spinBox->setToolTip(QString());
    // Back within the limits; the spin box brings its value inside them.
    field.spinBox->setRange(field.minimum, field.maximum);
}

// With limits 1 to 10 and a held 14, a step down to 13 differs from the held value, so the limits
// return and the box shows 10.
void SettingsPanel::userChanged(Limited &field, int value)
{
    // An edit in either spin box ends the blank OBX count left by clear(), so its number becomes
    // visible.
    obxCount.spinBox->setSpecialValueText(QString());
    // An edit is the user's value, and the user's values keep the limits.
    if (field.marked && value != field.held)
        unmark(field);
}

bool SettingsPanel::showsHeldOutOfLimits(const QString &key) const
{
    // The delay counts only while open detection is checked; when it is off, write() leaves the
    // delay command in.
    if (key == DelayKey)
        return delay.marked && ui->settingsOpenDetectionDelayCheckBox->isChecked();
    if (key == ObxCountKey)
        return obxCount.marked;
    return false;
}

PxuSettingsFields SettingsPanel::fields() const
{
    PxuSettingsFields fields;
    fields.name = ui->settingsNameInputField->text();
    fields.generalFaultOutput = ui->settingsGeneralFaultCheckBox->isChecked();
    fields.openDetection = ui->settingsOpenDetectionDelayCheckBox->isChecked();
    // value() gives the number even where a special text or a blank is shown, so after clear()
    // this is the minimum.
    fields.openDetectionDelay = delay.spinBox->value();
    fields.earthLeakageDetection = ui->settingsEarthLeakageCheckBox->isChecked();
    fields.earthWireOpenDetection = ui->settingsEarthWireLoopCheckBox->isChecked();
    fields.startInServiceMode = ui->settingsServiceModeCheckbox->isChecked();
    fields.mute = ui->settingsMuteCheckBox->isChecked();
    fields.amplifierDetection = ui->settingsAmplifierDetectionCheckBox->isChecked();
    fields.obxCount = obxCount.spinBox->value();
    return fields;
}

PxuSettingsWrite SettingsPanel::write() const
{
    PxuSettingsWrite write = fields().toWrite();
    // Taking the command out of the list keeps the PXU's own value; otherwise a save would send
    // the marked number back.
    if (showsHeldOutOfLimits(DelayKey))
        write.changes.removeAll(PxuCommandNumber::WriteOpenDetectionDelay);
    if (showsHeldOutOfLimits(ObxCountKey))
        write.changes.removeAll(PxuCommandNumber::WriteObxCount);
    return write;
}

QString SettingsPanel::differences(const PxuSettingsFields &sent, const PxuSettingsFields &held) const
{
    // Labels in the order of PxuSettingsFields::keys().
    const QStringList labels = {
        withoutColon(ui->settingsInputFieldLabel->text()), ui->settingsGeneralFaultCheckBox->text(),
        ui->settingsOpenDetectionDelayCheckBox->text(),    withoutColon(ui->settingsOpenDetectionDelayLabel->text()),
        ui->settingsEarthLeakageCheckBox->text(),          ui->settingsEarthWireLoopCheckBox->text(),
        ui->settingsServiceModeCheckbox->text(),           ui->settingsMuteCheckBox->text(),
        ui->settingsAmplifierDetectionCheckBox->text(),    withoutColon(ui->settingsObxCountLabel->text())};
    const QStringList keys = PxuSettingsFields::keys();
    QStringList parts;
    // Labels and keys are matched by position, so a new key needs its label at the same place. The
    // shorter list ends the loop.
    for (int i = 0; i < keys.size() && i < labels.size(); ++i) {
        const QString was = sent.value(keys.at(i));
        const QString is = held.value(keys.at(i));
        // Values are compared as text, and only the held one is reported: mute sent as "off" but
        // held as "on" adds the check box's text followed by "on".
        if (was == is)
            continue;
        QString shown = is;
        if (is == QLatin1String("on"))
            shown = tr("on");
        else if (is == QLatin1String("off"))
            shown = tr("off");
        else if (keys.at(i) == QLatin1String("name"))
            shown = QStringLiteral("\"%1\"").arg(is);
        // Both texts go into one arg() call, so a "%1" inside a name is not replaced.
        parts << QStringLiteral("%1: %2").arg(labels.at(i), shown);
    }
    // Empty when no compared value differs.
    return parts.join(QStringLiteral("; "));
}

void SettingsPanel::retranslate()
{
    // The tooltip of a marked field is composed in code, so it is built again in the new language
    // from the stored value and limits. Unmarked fields have none to renew.
    for (Limited *field : {&delay, &obxCount}) {
        if (field->marked)
            markToolTip(*field);
    }
}
