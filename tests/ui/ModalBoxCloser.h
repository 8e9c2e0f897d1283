#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Closes the message boxes (and answers the file dialogs) the window opens
// modally, and remembers what they said. A timer looks for the active modal
// widget, so it works from inside the box's own event loop.
class ModalBoxCloser : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    ModalBoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, this, [this]() { poll(); });
        timer.start(20);
    }

    // The next file dialog gets this name and is accepted.
    void answerFileDialogWith(const QString &path) { fileAnswer = path; }

    QList<Box> boxes;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes.append({box->windowTitle(), box->text(), box->icon()});
            box->done(QMessageBox::Ok);
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (fileAnswer.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(fileAnswer);
                static_cast<QDialog *>(dialog)->accept(); // the dialog's own accept takes the file
                fileAnswer.clear();
            }
        }
    }

    QTimer timer;
    QString fileAnswer;
};
