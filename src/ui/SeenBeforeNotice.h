#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QToolButton;

// A non-modal notice inside the main window, in the disconnect notice's
// style, that names the PXUs seen before on this port (SeenBeforePxus)
// that the last scan did not find. A PXU that joins later leaves it;
// Dismiss hides it until the next scan misses one again; missing() keeps
// them for the site report.
//
// GUI thread only.
class SeenBeforeNotice : public QFrame
{
    Q_OBJECT

public:
    explicit SeenBeforeNotice(QWidget *parent = nullptr);

    // The scan's result: shown while missing holds a PXU, hidden otherwise.
    void setMissing(const QStringList &missing);
    // The device list now: a PXU on it is no longer missing.
    void noteListed(const QStringList &listed);
    QStringList missing() const { return absent; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QStringList absent;
    QLabel *text = nullptr;
    QToolButton *dismissButton = nullptr;
};
