#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// The questions before a tracking run: confirm the factory reset of the
// named PXU, choose Commissioning or Fault Finding, and for Fault Finding
// the reminder to disconnect the secondary port.
//
// Every box is opened, not run: ask() may follow a reply from the bus (the
// PXU's name), and nothing the bus does may start a nested event loop. The
// boxes are modal to `window` and delete themselves; the answer comes as a
// signal, once per ask().
// GUI thread only.
class TrackingStartQuestions : public QObject
{
    Q_OBJECT

public:
    explicit TrackingStartQuestions(QWidget *window);

    // pxu names the device for the user: "1A (Hall North)" or "1A".
    void ask(const QString &pxu);
    // Closes an open question without an answer.
    void cancel();
    bool isAsking() const { return !openBox.isNull(); }

signals:
    void accepted(bool commissioning);
    void declined();

private:
    void askMode();
    void showDisconnectSecondaryPortDialog();

    QWidget *const window;
    QPointer<QWidget> openBox;
};
