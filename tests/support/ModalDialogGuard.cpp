/*
 * Answers modal dialogs on behalf of a test, so that a blocking exec() does not hang it. A timer
 * looks for the active modal dialog, and poll() sends file dialogs to the queued paths and other
 * dialogs to the queued buttons, then to the expectations. A dialog that nothing answers is closed
 * and fails the test. Seen dialogs stay recorded for later checks, while allAnswered() tells
 * whether answers are left over.
 */
#include "ModalDialogGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Drops the mnemonic marker, so "&Yes" compares as "Yes".
QString plainText(const QAbstractButton *button)
{
    return button->text().remove(QLatin1Char('&'));
}

} // namespace

ModalDialogGuard::ModalDialogGuard(QObject *parent)
    : QObject(parent)
{
    // The timer keeps firing inside the nested event loop of exec(), which is what lets the guard
    // act while the test function is blocked.
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [this] { poll(); });
    timer.start();
}

ModalDialogGuard::~ModalDialogGuard() = default;

void ModalDialogGuard::expect(const QString &title, const QRegularExpression &text, const QString &button, int times)
{
    expectations.append({title, text, button, times});
}

void ModalDialogGuard::expect(const QString &title, const QString &text, const QString &button, int times)
{
    // Escaping and anchoring make this an exact match: "Save?" matches neither "Save" nor "Save?
    // Now".
    const QRegularExpression exact(QRegularExpression::anchoredPattern(QRegularExpression::escape(text)));
    expect(title, exact, button, times);
}

bool ModalDialogGuard::allAnswered() const
{
    // Only positive counts are outstanding. A negative count never runs down and is not waited
    // for, so it suits a dialog that may or may not appear.
    for (const Expectation &e : expectations) {
        if (e.remaining > 0)
            return false;
    }
    return queuedButtons.isEmpty() && queuedFiles.isEmpty();
}

QString ModalDialogGuard::pending() const
{
    QStringList waiting;
    for (const Expectation &e : expectations) {
        if (e.remaining > 0)
            waiting << QStringLiteral("%1 x \"%2|%3\"").arg(e.remaining).arg(e.title, e.text.pattern());
    }
    if (!queuedButtons.isEmpty())
        waiting << QStringLiteral("buttons %1").arg(queuedButtons.join(QLatin1Char(',')));
    if (!queuedFiles.isEmpty())
        waiting << QStringLiteral("file dialogs %1").arg(queuedFiles.join(QLatin1Char(',')));
    return QStringLiteral("waiting for: %1; seen: %2").arg(waiting.join(QLatin1String("; ")), texts());
}

QStringList ModalDialogGuard::seenTexts() const
{
    QStringList all;
    for (const Seen &s : seenDialogs)
        all << s.title + QLatin1Char('|') + s.text;
    return all;
}

bool ModalDialogGuard::said(const QString &text) const
{
    for (const Seen &s : seenDialogs) {
        if (s.text == text)
            return true;
    }
    return false;
}

void ModalDialogGuard::poll()
{
    // Only the active modal dialog is looked at; dialogs beneath it wait for a later tick. Class
    // names in leftOpen are left to the test.
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || leftOpen.contains(QString::fromLatin1(dialog->metaObject()->className())))
        return;
    if (auto *fileDialog = qobject_cast<QFileDialog *>(dialog)) {
        handleFileDialog(fileDialog);
        return;
    }
    if (recorded.contains(dialog))
        return; // answered already, still closing
    // Asked before the dialog is recorded, so a held dialog is looked at afresh on the next tick.
    if (hold && hold())
        return;
    handleDialog(dialog);
}

void ModalDialogGuard::handleFileDialog(QFileDialog *dialog)
{
    if (queuedFiles.isEmpty()) {
        fail(dialog, QStringLiteral("unexpected file dialog"));
        return;
    }
    const QString path = queuedFiles.first();
    // An empty path stands for the user cancelling.
    if (path.isEmpty()) {
        dialog->reject();
        queuedFiles.removeFirst();
        return;
    }
    // Typed as a user would: a programmatic selection can be undone while
    // the dialog is still loading the folder, the name field cannot.
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // Nothing has been taken from the queue yet, so the next tick tries again.
    if (!nameField)
        return;
    nameField->setText(path);
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
    // accept() may leave the dialog open, for example when the name is not acceptable yet. The
    // path is used up only once the dialog has closed; until then each tick enters it again.
    if (!dialog->isVisible())
        queuedFiles.removeFirst();
}

void ModalDialogGuard::handleDialog(QDialog *dialog)
{
    Seen seen;
    seen.title = dialog->windowTitle();
    seen.text = dialogText(dialog);
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.icon = box->icon();
        seen.informativeText = box->informativeText();
    } else if (auto *picture = dialog->findChild<QLabel *>(QStringLiteral("label")))
        seen.pictureStyle = picture->styleSheet();
    for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->isDefault())
            seen.defaultButton = button->text().remove(QLatin1Char('&'));
    }
    seenDialogs.append(seen);
    recorded.append(dialog);
    // Connected before a button is pressed, because the click can finish the dialog at once.
    // Removing the pointer lets the same dialog object be answered again when it is reopened.
    connect(dialog, &QDialog::finished, this, [this, dialog] { recorded.removeAll(dialog); });

    // A queued button goes before the expectations. If this dialog has no such button, it stays
    // queued and the expectations get their turn.
    if (!queuedButtons.isEmpty() && press(dialog, queuedButtons.first())) {
        queuedButtons.removeFirst();
        return;
    }
    // The first expectation that fits and whose button can be pressed wins, so order matters when
    // several match. With times 2 the count goes 2, 1, 0, and at 0 the entry is skipped.
    for (Expectation &e : expectations) {
        if (e.remaining == 0 || e.title != seen.title || !e.text.match(seen.text).hasMatch())
            continue;
        if (!press(dialog, e.button))
            continue;
        if (e.remaining > 0)
            --e.remaining;
        return;
    }
    fail(dialog, queuedButtons.isEmpty()
                     ? QStringLiteral("unexpected dialog")
                     : QStringLiteral("unexpected dialog (next answer \"%1\" is not one of its buttons)")
                           .arg(queuedButtons.first()));
}

bool ModalDialogGuard::press(QDialog *dialog, const QString &buttonText)
{
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    QAbstractButton *target = nullptr;
    // Without a button text, a message box with a single button gets that one and a box with
    // several gets its default. Other dialogs have no such fallback, so the press fails.
    if (buttonText.isEmpty()) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (box && box->buttons().size() == 1)
            target = box->buttons().first();
        else if (box)
            target = box->defaultButton();
    } else {
        for (QAbstractButton *b : buttons) {
            if (b->isVisible() && plainText(b).compare(buttonText, Qt::CaseInsensitive) == 0) {
                target = b;
                break;
            }
        }
    }
    if (!target)
        return false;
    target->click();
    return true;
}

void ModalDialogGuard::fail(QDialog *dialog, const QString &why)
{
    ++unexpected;
    // Put together while the dialog is still open, since closing it may change or release what is
    // read here.
    const QString message = QStringLiteral("%1: \"%2\" \"%3\"").arg(why, dialog->windowTitle(), dialogText(dialog));
    // Closed first, so the test goes on to its end instead of waiting here.
    dialog->reject();
    // qFail() records the failure without leaving the test function, which continues after the
    // closed dialog.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Reads a message box directly and other dialogs through a label named messageLabel. With neither,
// the text is empty, and an expectation has to match that.
QString ModalDialogGuard::dialogText(QDialog *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->text();
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("messageLabel")))
        return label->text();
    return QString();
}
