#include "WheelNeedsFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

void WheelNeedsFocus::install(QWidget *root)
{
    auto *filter = new WheelNeedsFocus(root);
    QList<QWidget *> fields;
    for (QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>())
        fields << box;
    for (QComboBox *box : root->findChildren<QComboBox *>())
        fields << box;
    for (QWidget *field : qAsConst(fields)) {
        // Wheel focus would hand the focus, and so the value, to the wheel.
        if (field->focusPolicy() == Qt::WheelFocus)
            field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(filter);
    }
}

bool WheelNeedsFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *field = static_cast<QWidget *>(watched);
        if (!field->hasFocus()) {
            // Ignored, so the application hands it on to the scroll area around.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
