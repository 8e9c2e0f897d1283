#pragma once

#include "LogIndex.h"

#include <QVector>
#include <QWidget>

#include <memory>

class LogEventModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The events beside the plot, for a month of them: a filter by PXU (by
// default the PXUs ticked in the window), one box per group of events
// with its count, a search field, columns sorted by a click on their
// header, and Previous / Next (Ctrl+Left / Ctrl+Right) to step through
// the events of one PXU: the one of the selected event, else the current
// PXU of the window. Says so when no event is shown.
//
// GUI thread.
class LogEventPane : public QWidget
{
    Q_OBJECT

public:
    LogEventPane(LogEventModel *model, QWidget *parent = nullptr);

    void setIndex(std::shared_ptr<const LogIndex> index);
    // Followed while the filter is on "Ticked PXUs".
    void setTickedPxus(const QVector<int> &pxus);
    void setCurrentPxu(int pxu);
    // Selects the next or previous event of the PXU; false when there is none.
    bool step(bool forward);
    void retranslate();

    QTableView *view() const { return table; }
    QComboBox *pxuFilter() const { return pxuBox; }
    QLineEdit *searchField() const { return search; }
    QCheckBox *groupBox(LogIndex::EventGroup group) const { return groupBoxes.value(int(group)); }
    QLabel *placeholder() const { return emptyText; }

signals:
    // Clicked or stepped to: the number of the event in the index's list.
    void eventChosen(int eventNumber);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyPxuFilter();
    void refreshCounts();
    void choose(int eventNumber);
    void keepChosenSelected();
    int selectedEvent() const;
    void placePlaceholder();

    LogEventModel *model;
    std::shared_ptr<const LogIndex> index;
    QComboBox *pxuBox = nullptr;
    QLineEdit *search = nullptr;
    QVector<QCheckBox *> groupBoxes;
    QTableView *table = nullptr;
    QLabel *emptyText = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QVector<int> ticked;
    int currentPxu = -1;
    int chosenEvent = -1; // stays selected across filter changes
};
