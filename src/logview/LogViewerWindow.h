#pragma once

#include "LogIndex.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class LogCursorReadout;
class LogEventModel;
class LogEventPane;
class LogIndexer;
class LogPlotView;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

// The log viewer's window: open one or more data logs of a site, watch the
// progress (Cancel stops it), pick PXUs and readings, see them plotted with
// the events beside (LogEventPane); a click on an event moves the plot there. The lines
// that could not be read are counted and can be listed. Exports the visible
// curves as PNG and the visible range as CSV.
//
// GUI thread. The reading runs on LogIndexer's thread.
class LogViewerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LogViewerWindow(QWidget *parent = nullptr);
    ~LogViewerWindow() override;

    // Starts reading the files as one time line (the dialog's Open does the same).
    void openFiles(const QStringList &files);
    std::shared_ptr<const LogIndex> index() const { return current; }
    bool isReading() const;

    LogPlotView *plotView() const { return plot; }
    QTableView *eventsView() const;
    LogEventPane *eventsPane() const { return eventPane; }
    QListWidget *pxuList() const { return pxus; }
    QListWidget *valueList() const { return values; }
    LogCursorReadout *readout() const { return cursorReadout; }

    // The PNG under a title: the files, the range with dates, the PXUs shown.
    bool exportPng(const QString &path);
    QStringList exportTitle() const;
    bool exportCsv(const QString &path);

signals:
    // The whole index is there (after openFiles), or reading failed or stopped.
    void readingEnded();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildLayout();
    void retranslate();
    void showIndex(std::shared_ptr<const LogIndex> index, bool partial);
    void fillPxuList();
    void selectionChanged();
    void eventClicked(int eventNumber);
    void tickAllPxus(bool on);
    void cursorMoved(qint64 ms);
    void rangeChanged(qint64 fromMs, qint64 toMs);
    void showBadLines();
    void askFiles();
    void askPng();
    void askCsv();
    void setReading(bool reading);
    QVector<int> checkedPxus() const;
    void updateStatus();

    LogIndexer *indexer = nullptr;
    std::shared_ptr<const LogIndex> current;
    LogEventModel *eventModel = nullptr;
    LogPlotView *plot = nullptr;
    LogCursorReadout *cursorReadout = nullptr;
    QListWidget *pxus = nullptr;
    QListWidget *values = nullptr;
    LogEventPane *eventPane = nullptr;
    QPushButton *allButton = nullptr;
    QPushButton *noneButton = nullptr;
    QLabel *pxuTitle = nullptr;
    QLabel *valueTitle = nullptr;
    QLabel *eventTitle = nullptr;
    QLabel *rangeLabel = nullptr;
    QLabel *status = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *wholeButton = nullptr;
    QPushButton *zoomInButton = nullptr;
    QPushButton *zoomOutButton = nullptr;
    QPushButton *pngButton = nullptr;
    QPushButton *csvButton = nullptr;
    QPushButton *badLinesButton = nullptr;
    QString failure;
    qint64 partialFrom = 0, partialTo = 0; // the range shown for the part read first
    bool fillingLists = false;
};
