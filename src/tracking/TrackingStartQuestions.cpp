/*
 * Leads the user through a chain of boxes: ask() confirms the reset, Yes leads to askMode(), and
 * Fault Finding leads on to the reminder about the secondary port. The functions return while a
 * box is still open; its finished handler then opens the next box or emits accepted or declined.
 * openBox refers to the box now open and is what cancel() closes. Each handler clears it first, so
 * that the next step can set it again and receivers of the signals see isAsking() false.
 */
#include "TrackingStartQuestions.h"

#include "DisconnectSecondaryPortDialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The questions keep the tracking window's translation context: they are its own.
QString tracking(const char *source)
{
    // Translates at each call, so a box takes the language in force when it is built. The callers
    // mark their literals with QT_TRANSLATE_NOOP because lupdate can't follow this wrapper.
    return QCoreApplication::translate("ObxTracking", source);
}

const Qt::WindowFlags BOX_FLAGS = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;

QMessageBox *warningBox(QWidget *parent, const QString &message)
{
    auto *box = new QMessageBox(QMessageBox::Warning, tracking(QT_TRANSLATE_NOOP("ObxTracking", "Attention")), message,
                                QMessageBox::NoButton, parent, BOX_FLAGS);
    // Qt defers this deletion to the event loop, so the finished handlers can still ask the box
    // for its clicked button.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

TrackingStartQuestions::TrackingStartQuestions(QWidget *window)
    : QObject(window)
    , window(window)
{
}

void TrackingStartQuestions::ask(const QString &pxu)
{
    // A second ask() replaces a question still open; the replaced one emits neither accepted nor
    // declined.
    cancel();
    QMessageBox *box =
        warningBox(window, tracking(QT_TRANSLATE_NOOP("ObxTracking", "This action will start a factory reset of PXU "
                                                                     "%1. \nAre you sure you want to do this?"))
                               .arg(pxu));
    box->setInformativeText(tracking(QT_TRANSLATE_NOOP(
        "ObxTracking", "The PXU's settings return to their factory values: the fault and detection flags, the open "
                       "detection delay, the audio mute and the number of OBX's (0).")));
    QPushButton *yes = box->addButton(tracking(QT_TRANSLATE_NOOP("ObxTracking", "Yes")), QMessageBox::AcceptRole);
    QPushButton *no = box->addButton(tracking(QT_TRANSLATE_NOOP("ObxTracking", "No")), QMessageBox::RejectRole);
    // Enter must not reset a PXU: the reset takes a deliberate click.
    box->setDefaultButton(no);
    // Compares the button, not the result code, which is opaque for custom buttons. Escape or the
    // title bar's close counts as No. The context object `this` is what lets cancel() find and cut
    // this connection.
    connect(box, &QDialog::finished, this, [this, box, yes] {
        openBox.clear();
        if (box->clickedButton() == yes)
            askMode();
        else
            emit declined();
    });
    openBox = box;
    box->open();
}

void TrackingStartQuestions::askMode()
{
    QMessageBox *box = warningBox(
        window, tracking(QT_TRANSLATE_NOOP("ObxTracking", "Select the type of action you want to execute.\n ")));
    QPushButton *commissioning =
        box->addButton(tracking(QT_TRANSLATE_NOOP("ObxTracking", "Commissioning")), QMessageBox::ActionRole);
    QPushButton *faultFinding =
        box->addButton(tracking(QT_TRANSLATE_NOOP("ObxTracking", "Fault Finding")), QMessageBox::ActionRole);
    QPushButton *cancel = box->addButton(tracking(QT_TRANSLATE_NOOP("ObxTracking", "Cancel")), QMessageBox::RejectRole);
    box->setInformativeText(tracking(QT_TRANSLATE_NOOP(
        "ObxTracking", "Commissioning: both ports feed the loop; the OBX's are counted from both sides.\n"
                       "Fault Finding: the secondary port is disconnected; the OBX's are counted from the primary "
                       "port up to a short, an open or a leakage.")));
    // Either mode starts the run on the reset PXU: that takes a choice, not Enter.
    box->setDefaultButton(cancel);
    // Fault Finding emits nothing yet: its accepted(false) waits until the reminder is closed.
    connect(box, &QDialog::finished, this, [this, box, commissioning, faultFinding] {
        openBox.clear();
        if (box->clickedButton() == commissioning)
            emit accepted(true);
        else if (box->clickedButton() == faultFinding)
            showDisconnectSecondaryPortDialog();
        else
            emit declined();
    });
    openBox = box;
    box->open();
}

void TrackingStartQuestions::showDisconnectSecondaryPortDialog()
{
    auto *dialog = new DisconnectSecondaryPortDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMessage(tracking(QT_TRANSLATE_NOOP("ObxTracking", "Disconnect the secondary port")));
    // Read and acknowledged either way: the run goes on in Fault Finding.
    connect(dialog, &QDialog::finished, this, [this] {
        openBox.clear();
        emit accepted(false);
    });
    openBox = dialog;
    dialog->open();
}

void TrackingStartQuestions::cancel()
{
    if (!openBox)
        return;
    // Kept locally because openBox is emptied before the box closes.
    QWidget *box = openBox;
    openBox.clear();
    // Without an answer: its finished handler must not run.
    disconnect(box, nullptr, this, nullptr);
    // Closing emits finished, so the disconnect has to come first: the reminder's handler takes
    // any closing as consent and would emit accepted(false).
    box->close();
}
