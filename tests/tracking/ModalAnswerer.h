#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal boxes a test provokes, the way a user would: it watches
// QApplication::activeModalWidget() from the event loop (also from inside a
// box's own nested loop) and clicks the button with the next queued text.
// Every box it saw is recorded as "title|text". With autoOk set it also
// clicks "Ok"/OK on boxes it has no queued answer for (alarms, leakage
// reports). A `hold` predicate keeps boxes open while it returns true.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QObject *parent = nullptr) : QObject(parent)
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] { tick(); });
        timer.start();
    }

    void answer(const QStringList &buttonTexts) { queued += buttonTexts; }
    void setAutoOk(bool on) { autoOk = on; }
    void setHold(std::function<bool()> predicate) { hold = std::move(predicate); }

    QStringList seen;          // "title|text" of every box, in order of appearance
    QStringList queued;        // answers not used yet
    QStringList dialogStyles;  // style sheets of the front-panel labels of plain dialogs

private:
    void tick()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == lastHandled || !w->isVisible())
            return;
        if (hold && hold())
            return;
        auto *box = qobject_cast<QMessageBox *>(w);
        auto *dialog = qobject_cast<QDialog *>(w);
        if (!dialog)
            return;
        const QString text = box ? box->text() : dialogMessage(dialog);
        if (!recorded.contains(w)) {
            recorded << w;
            seen << w->windowTitle() + "|" + text;
            if (!box) {
                if (auto *picture = dialog->findChild<QLabel *>("label"))
                    dialogStyles << picture->styleSheet();
            }
        }
        const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
        const QString wanted = !queued.isEmpty() ? queued.first() : (autoOk ? QStringLiteral("Ok") : QString());
        if (wanted.isEmpty())
            return;
        for (QAbstractButton *b : buttons) {
            const QString t = b->text().remove('&');
            if (t.compare(wanted, Qt::CaseInsensitive) == 0) {
                if (!queued.isEmpty())
                    queued.removeFirst();
                lastHandled = w;
                b->click();
                return;
            }
        }
    }

    static QString dialogMessage(QDialog *dialog)
    {
        if (auto *label = dialog->findChild<QLabel *>("messageLabel"))
            return label->text();
        return QString();
    }

    QTimer timer;
    QList<QPointer<QWidget>> recorded;
    QPointer<QWidget> lastHandled;
    bool autoOk = false;
    std::function<bool()> hold;
};
