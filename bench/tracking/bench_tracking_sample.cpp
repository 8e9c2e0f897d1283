// Cost of one device sample during a tracking run. First the counting rules
// alone (a full 20-sample mean on both sides each time), then the whole
// window: counter, both current plots with a 30 000-sample history and the
// paint the event loop then does. A PXU in polling focus delivers a few
// samples per second, so either figure is the budget per sample.
#include "ObxTracking.h"
#include "PxuSampleRows.h"
#include "TrackingCounter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QVector>

#include <cstdio>

namespace {

const QString DEVICE = QStringLiteral("1A");

QList<QStringList> rows(int state, double primaryRaw, double secondaryRaw, qint64 ms)
{
    return PxuSampleRows(DEVICE)
        .name(QStringLiteral("Bench"))
        .state(state)
        .loop(LoopOpen)
        .primary(23.5, primaryRaw / 100.0)
        .secondary(23.5, secondaryRaw / 100.0)
        .at(QDateTime::fromMSecsSinceEpoch(ms))
        .rows();
}

// Ready to count: factory reset done, then booting.
void makeReady(TrackingCounter &counter, qint64 &ms)
{
    counter.processData(DEVICE, rows(52, 1000, 1000, ms += 250));
    counter.processData(DEVICE, rows(0, 1000, 1000, ms += 250));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qint64 ms = QDateTime::currentMSecsSinceEpoch();

    TrackingCounter counter(DEVICE, 220, 11, 11, TrackingTimeScale());
    counter.setCommissioning(true);
    counter.setRunning(true);
    makeReady(counter, ms);
    // Rows are made beforehand: their making is the engine's cost, not ours.
    QVector<QList<QStringList>> prepared;
    for (int i = 0; i < 20000; ++i)
        prepared << rows(10, 1000 + (i % 7), 1000 + (i % 5), ms += 250);
    QElapsedTimer timer;
    timer.start();
    for (const QList<QStringList> &r : prepared)
        counter.processData(DEVICE, r);
    const double counterUs = timer.nsecsElapsed() / 1000.0 / prepared.size();

    // The window offers a run at once; answer it as a user would.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == "Yes" || b->text() == "Commissioning")
                b->click();
        }
    });
    answer.start(5);
    QWidget parent;
    parent.setGeometry(0, 0, 1200, 1000);
    ObxTracking window(DEVICE, nullptr, TrackingTimeScale(), &parent);
    while (!window.counter()->running())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    answer.stop();
    makeReady(*window.counter(), ms);
    const int history = 30000;
    for (int i = 0; i < history; ++i)
        window.counter()->processData(DEVICE, rows(10, 1000 + (i % 7), 1000 + (i % 5), ms += 250));
    const int painted = 500;
    prepared.clear();
    for (int i = 0; i < painted; ++i)
        prepared << rows(10, 1000 + (i % 7), 1000 + (i % 5), ms += 250);
    timer.restart();
    for (const QList<QStringList> &r : prepared) {
        window.counter()->processData(DEVICE, r);
        QCoreApplication::processEvents();
    }
    const double windowMs = timer.nsecsElapsed() / 1e6 / painted;

    std::printf("bench_tracking_sample: %.2f us per sample for the counting rules; %.2f ms per sample for the "
                "whole window with both plots at %d samples and their paint\n",
                counterUs, windowMs, history);
    return 0;
}
