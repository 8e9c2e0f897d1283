#include "OldDataMarker.h"
#include "ui_MainWindow.h"

#include "DeviceDetailTable.h"
#include "SerialProcessor.h"
#include "ViewMarks.h"

#include <QAbstractItemView>
#include <QGraphicsColorizeEffect>

OldDataMarker::OldDataMarker(Ui::MainWindow *form, DeviceDetailTable *detailTable, SerialProcessor *engine,
                             QWidget *window)
    : ui(form)
    , detailTable(detailTable)
{
    // Values are known from answers only; a stand-in for a silent PXU is none.
    QObject::connect(engine, &SerialProcessor::generalInformationUpdated, window,
                     [this](const QString &, const QList<QStringList> &, bool answered) {
                         if (answered)
                             lastDataTime = QTime::currentTime();
                     });
}

QList<QWidget *> OldDataMarker::views() const
{
    return {ui->deviceOverviewTableView, ui->deviceDetailTableView, ui->plotWidget,
            ui->serviceModeLed,          ui->openShortLed,          ui->earthFaultLed,
            ui->maintenanceLed};
}

QString OldDataMarker::lastKnownText() const
{
    return lastDataTime.isValid() ? tr("last known at %1").arg(lastDataTime.toString(QStringLiteral("hh:mm:ss")))
                                  : QString();
}

QString OldDataMarker::statusText() const
{
    if (!dataOld)
        return QString();
    return lastKnownText().isEmpty() ? reason : reason + QLatin1String(", ") + tr("values %1").arg(lastKnownText());
}

void OldDataMarker::markOld(const QString &why)
{
    dataOld = true;
    reason = why;
    // The values stay in view as what was last heard, said so in words and
    // in the look of the tables, never as the present state.
    const QString toolTip = lastKnownText().isEmpty() ? why : why + QLatin1String(": ") + lastKnownText();
    for (QWidget *view : views()) {
        view->setProperty("dataOld", true);
        // A colour effect greys what paints itself (lamps, plot); the
        // tables get grey cells from the style sheet, as the effect does
        // not reach a scroll area's viewport.
        view->setGraphicsEffect(nullptr);
        if (auto *itemView = qobject_cast<QAbstractItemView *>(view)) {
            // The item rule outranks a cell's own colours (a fault's orange):
            // no cell of old values may look current.
            view->setStyleSheet(ViewMarks::oldViewStyleSheet());
            itemView->viewport()->setToolTip(toolTip);
        } else {
            auto *grey = new QGraphicsColorizeEffect(view);
            grey->setColor(Qt::gray);
            grey->setStrength(0.8);
            view->setGraphicsEffect(grey);
            view->setToolTip(toolTip);
        }
    }
    detailTable->setDataOld(true, toolTip);
}

bool OldDataMarker::markLive()
{
    if (!dataOld)
        return false;
    dataOld = false;
    detailTable->setDataOld(false);
    reason.clear();
    for (QWidget *view : views()) {
        view->setProperty("dataOld", false);
        view->setGraphicsEffect(nullptr);
        if (auto *itemView = qobject_cast<QAbstractItemView *>(view)) {
            view->setStyleSheet(QString());
            itemView->viewport()->setToolTip(QString());
        } else {
            view->setToolTip(QString());
        }
    }
    return true;
}
