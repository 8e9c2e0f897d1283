#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTime>
#include <QWidget>

namespace Ui {
class MainWindow;
}
class DeviceDetailTable;
class SerialProcessor;

// Whether the values in the main window's views are old (polling stopped,
// the port lost) and why. Old values stay in view as what was last heard:
// the tables, the lamps and the plot turn grey and say so in a tooltip.
// Drives the form's widgets but owns none.
//
// GUI thread only. Its texts belong to the main window's translations.
class OldDataMarker
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Notes the time of each sample the engine sends; window is the context
    // of that connection.
    OldDataMarker(Ui::MainWindow *form, DeviceDetailTable *detailTable, SerialProcessor *engine, QWidget *window);

    void markOld(const QString &why);
    // False when the values were live already.
    bool markLive();
    bool isOld() const { return dataOld; }
    // Why the values are old and how old they are; empty while they are live.
    QString statusText() const;

private:
    // The views whose values come from the bus and turn grey when they are old.
    QList<QWidget *> views() const;
    // "last known at hh:mm:ss" of the latest sample; empty before any.
    QString lastKnownText() const;

    Ui::MainWindow *ui;
    DeviceDetailTable *detailTable;
    bool dataOld = false;
    QString reason;
    QTime lastDataTime; // the latest sample from the bus
};
