#pragma once

#include <QObject>

class QWidget;

// Spin boxes and combo boxes take the mouse wheel only while they have the
// keyboard focus: a wheel turned over a pane scrolls the pane, as in any
// desktop program, and never changes a value under the pointer by accident.
// Clicking or tabbing into the field gives it the wheel.
//
// GUI thread only.
class WheelNeedsFocus : public QObject
{
    Q_OBJECT

public:
    // Applies to every spin box and combo box below root now; the filter
    // is a child of root.
    static void install(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
