#pragma once

#include <QColor>
#include <algorithm>

#include "sheet/Model.h"

// The model's colours hold components from 0 to 1; a file may hold any
// number there, which Qt's colours do not accept, so they are clamped.
inline QColor toQColor(const qel::Color& c) {
  const auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return QColor::fromRgbF(unit(c.r), unit(c.g), unit(c.b), unit(c.a));
}

inline qel::Color toModelColor(const QColor& qcolor) {
  return qel::Color(qcolor.redF(), qcolor.greenF(), qcolor.blueF(), qcolor.alphaF());
}
