#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QTime>

class QLabel;
class QToolButton;

// A non-modal notice inside the main window that collects the PXUs that
// stopped answering, with the time each was lost. A new disconnect updates
// the same notice in place instead of stacking another box, so the window
// stays usable on a bus that loses many PXUs at once. Dismiss hides it and
// forgets the list; the next disconnect shows it again.
//
// GUI thread only.
class DisconnectNotice : public QFrame
{
    Q_OBJECT

public:
    explicit DisconnectNotice(QWidget *parent = nullptr);

    // A PXU already listed keeps its first time.
    void addDisconnect(const QString &deviceId, const QTime &time);
    // Drops a PXU that answers again.
    void removeDevice(const QString &deviceId);
    void dismiss();
    // "ID hh:mm:ss" per listed PXU, in order of loss.
    QStringList entries() const;
    void retranslate();

signals:
    void dismissed();

private:
    struct Entry
    {
        QString deviceId;
        QTime time;
    };
    void refresh();

    QList<Entry> lost;
    QLabel *text = nullptr;
    QToolButton *dismissButton = nullptr;
};
