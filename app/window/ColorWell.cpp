#include "window/ColorWell.h"

#include <QPainter>

#include "window/Dialogs.h"

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent) {
  setMinimumSize(48, 24);
  connect(this, &QPushButton::clicked, this, &ColorWell::choose);
}

void ColorWell::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ColorWell::choose() {
  const QColor chosen = Dialogs::current().color(window(), color_, toolTip());
  // The dialog works in 8 bits per component: handing back what it was
  // given, rounded, is no choice, and must not round the model's colour.
  if (!chosen.isValid() || chosen.rgba() == color_.rgba()) return;
  setColor(chosen);
  emit colorChanged(chosen);
}

void ColorWell::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  const QRect swatch = rect().adjusted(6, 5, -6, -5);
  // The checkerboard shows through a translucent colour, as it will in the sheet.
  constexpr int kSquare = 6;
  for (int y = swatch.top(); y <= swatch.bottom(); y += kSquare) {
    for (int x = swatch.left(); x <= swatch.right(); x += kSquare) {
      const bool dark = ((x - swatch.left()) / kSquare + (y - swatch.top()) / kSquare) % 2;
      painter.fillRect(QRect(x, y, kSquare, kSquare).intersected(swatch),
                       dark ? QColor(153, 153, 153) : QColor(230, 230, 230));
    }
  }
  painter.fillRect(swatch, color_);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
