#pragma once

#include "ExchangeLogFileWriter.h"
#include "ExchangeLogFilter.h"
#include "ExchangeLogModel.h"
#include "LinkStatistics.h"
#include "LinkStatisticsModel.h"
#include "TwoLineTitleSorter.h"

#include <QSortFilterProxyModel>
#include <QTimer>
#include <QWidget>

namespace Ui {
class BusMonitorWindow;
}

class ExchangeRecordQueue;
class QAbstractItemModel;

// The bus monitor: every exchange of the engine in a live table, decoded,
// with filters, pause, copy and CSV save; the link statistics per PXU and
// for the bus; and a field that decodes a pasted frame.
//
// A non-modal top-level window. It is the queue's reader only while shown:
// showing attaches it, closing (or destroying) detaches it, so with the
// window closed the engine builds no records. It drains the queue on its
// own timer and never waits for the engine.
//
// GUI thread only. The queue is shared with the engine thread, which it
// allows; it must outlive the window.
class BusMonitorWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DrainIntervalMs = 100;
    // Statistics and filter lists are redrawn every this many drains.
    static constexpr int DrainsPerStatisticsRefresh = 5;

    explicit BusMonitorWindow(ExchangeRecordQueue &queue, QWidget *parent = nullptr,
                              int logCapacity = ExchangeLogModel::DefaultCapacity);
    ~BusMonitorWindow() override;

    bool isReading() const { return attached; }
    const LinkStatistics &statistics() const { return linkStatistics; }
    ExchangeLogModel &logModel() { return log; }
    // Records the queue dropped because the monitor fell behind.
    quint64 lostRecordCount() const { return lostRecords; }

signals:
    // A save of the table has ended; ok is false when the file could not be written.
    void logSaved(const QString &path, bool ok);

public slots:
    // Takes what the queue holds now; also run by the drain timer.
    void drain();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pauseButton_toggled(bool paused);
    void on_clearButton_clicked();
    void on_saveLogButton_clicked();
    void on_resetStatisticsButton_clicked();
    void on_saveStatisticsButton_clicked();
    void on_frameLineEdit_textChanged(const QString &text);
    void applyPxuFilter();
    void applyOutcomeFilter();
    // Ctrl+C: the selected lines, in the form the frame field reads back.
    void copySelection();
    // Double click or the menu: the line's frame in the "Decode a frame" tab.
    void decodeRow(const QModelIndex &index);
    void showRowMenu(const QPoint &position);
    void processLogSaved(const QString &path, int lineCount, bool ok, const QString &error);

private:
    void attach();
    void detach();
    void refreshStatistics();
    void refreshPxuChoices();
    void fillOutcomeChoices();
    void updateStatusLine();
    void retranslate();
    QString hexOfRow(const QModelIndex &index) const;
    // The shown lines, as they are now, written by a thread of their own.
    void saveLogInBackground(const QString &path);
    void showError(const QString &text);
    void arrangeColumns();
    void fitStatisticsColumns();
    // The table shows the log itself while nothing is filtered: a proxy over
    // 100,000 lines costs the GUI thread on every drain for nothing.
    void showFilteredOrNot();

    Ui::BusMonitorWindow *ui;
    ExchangeRecordQueue &queue;
    bool attached = false;
    QTimer drainTimer;
    int drainsSinceRefresh = 0;
    quint64 lostRecords = 0;
    LinkStatistics linkStatistics;
    LinkStatisticsModel statisticsModel;
    TwoLineTitleSorter statisticsSorter; // sort by a column to find the worst PXU
    ExchangeLogModel log;
    ExchangeLogFilter filter;
    ExchangeLogFileWriter logWriter;
    QStringList offeredAddresses;
    QString saveNote; // where the last save went, for the status line
};
