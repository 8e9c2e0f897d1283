#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;
class QFileDialog;
class QWidget;

// Answers the modal dialogs a widget test expects, the way a user would, and
// fails the running test at once on any other, naming its title and text.
// It looks at QApplication::activeModalWidget() from a timer, so it also
// works from inside a dialog's own event loop. A dialog it fails on is
// closed, so a test never waits on a box that nobody answers.
//
//   ModalDialogGuard dialogs;                        // no box may appear
//   dialogs.expect("Error", "Cannot establish ...");  // one box, its only button
//   dialogs.expect("Attention", QRegularExpression("leakage"), "Ok", ModalDialogGuard::AnyNumber);
//   dialogs.answer({"Yes", "Commissioning"});         // the next boxes, by button text
//   dialogs.answerFileDialogWith(path);               // the next file dialog
//   QTRY_VERIFY(dialogs.allAnswered());
//
// Matching, for each dialog: the next queued answer if the dialog has that
// button; else the first expectation whose title, text and button fit; else
// the test fails.
// GUI thread only.
class ModalDialogGuard : public QObject
{
public:
    static constexpr int AnyNumber = -1;

    struct Seen
    {
        QString title;
        QString text;
        int icon = 0;            // QMessageBox::Icon, 0 for other dialogs
        QString informativeText; // message boxes: the line below the text
        QString pictureStyle;    // plain dialogs: style sheet of their picture label "label"
        QString defaultButton;   // the button Enter presses, without its '&'; empty for none
    };

    explicit ModalDialogGuard(QObject *parent = nullptr);
    ~ModalDialogGuard() override;

    // A dialog with this title whose text matches; answered by the button
    // with that text (empty: its only or default button). `times` dialogs, or
    // AnyNumber.
    void expect(const QString &title, const QRegularExpression &text, const QString &button = QString(), int times = 1);
    // Same, with the exact text.
    void expect(const QString &title, const QString &text, const QString &button = QString(), int times = 1);

    // Button texts for the next dialogs, in order, whatever their title.
    void answer(const QStringList &buttonTexts) { queuedButtons += buttonTexts; }

    // The next file dialog gets this path typed into its name field and is
    // accepted; an empty path cancels it.
    void answerFileDialogWith(const QString &path) { queuedFiles << path; }

    // Dialogs of this class are left alone: windows the test shows and
    // drives itself (a dialog opened with show() does not block the test).
    void leaveOpen(const char *className) { leftOpen << QString::fromLatin1(className); }

    // While the predicate returns true, dialogs stay open untouched.
    void setHold(std::function<bool()> predicate) { hold = std::move(predicate); }

    // Every counted expectation met, and every queued answer used.
    bool allAnswered() const;
    // What is still waiting, for a failure message.
    QString pending() const;

    const QList<Seen> &seen() const { return seenDialogs; }
    // "title|text" of every dialog, in order of appearance.
    QStringList seenTexts() const;
    bool said(const QString &text) const;
    QString texts() const { return seenTexts().join(QLatin1String(" | ")); }
    void clearSeen() { seenDialogs.clear(); }
    // Dialogs that were not expected (the test has already been failed).
    int unexpectedCount() const { return unexpected; }

private:
    struct Expectation
    {
        QString title;
        QRegularExpression text;
        QString button;
        int remaining;
    };

    void poll();
    void handleFileDialog(QFileDialog *dialog);
    void handleDialog(QDialog *dialog);
    bool press(QDialog *dialog, const QString &buttonText);
    void fail(QDialog *dialog, const QString &why);
    static QString dialogText(QDialog *dialog);

    QTimer timer;
    QList<Expectation> expectations;
    QStringList queuedButtons;
    QStringList queuedFiles;
    QStringList leftOpen;
    QList<Seen> seenDialogs;
    QList<QPointer<QWidget>> recorded;
    std::function<bool()> hold;
    int unexpected = 0;
};
