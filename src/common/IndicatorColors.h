#pragma once

// Lamp colours of the front-panel indicators. Kept apart from Constants.h
// because they need QtGui, which the serial library must not pull in.

#include <QColor>

inline const QColor INDICATOR_GREY = QColor(240, 240, 240, 255);
inline const QColor INDICATOR_BLUE = QColor(66, 181, 225, 255);
inline const QColor INDICATOR_AMBER = QColor(251, 191, 0, 255);
inline const QColor INDICATOR_RED = QColor(QStringLiteral("orangered"));
