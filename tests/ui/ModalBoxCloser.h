#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Closes the message boxes (and answers the file dialogs) the window opens
// modally, and remembers what they said. A timer looks for the active modal
// widget, so it works from inside the box's own event loop. The file name is
// typed into the dialog's name field as a user would: that holds even while
// the dialog is still loading the folder, which can undo a programmatic
// selection.
class ModalBoxCloser : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QString informativeText;
    };

    ModalBoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, this, [this]() { poll(); });
        timer.start(20);
    }

    // The next file dialog gets this name and is accepted; without one it
    // is cancelled.
    void answerFileDialogWith(const QString &path) { fileAnswer = path; }

    bool said(const QString &text) const
    {
        for (const Box &box : boxes) {
            if (box.text == text)
                return true;
        }
        return false;
    }

    QString texts() const
    {
        QStringList all;
        for (const Box &box : boxes)
            all << box.text;
        return all.join(QLatin1String(" | "));
    }

    QList<Box> boxes;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes.append({box->windowTitle(), box->text(), box->icon(), box->informativeText()});
            box->done(QMessageBox::Ok);
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (fileAnswer.isEmpty() || !nameField) {
                dialog->reject();
                return;
            }
            nameField->setText(fileAnswer);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
            if (!dialog->isVisible())
                fileAnswer.clear();
        }
    }

    QTimer timer;
    QString fileAnswer;
};
