/*
 * Draws the model's sheet at a zoom and turns mouse and keys into signals. toSheet() undoes the
 * shift and scale that paintEvent() applies, so the two must change together. Every zoom change
 * ends in setZoom(), which resizes the view, redraws it and reports the new value. Drags and arrow
 * keys emit gestureStarted, then nudged; whoever changes the model in answer must see to the
 * redraw.
 */
#include "window/TextView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "sheet/Model.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"

namespace {

// Must stay in ascending order: the zoom steps are found by binary search, and the first and last
// entries are the limits for setZoom().
constexpr double kZoomSteps[] = {0.125, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 12, 16};

}  // namespace

TextView::TextView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves would arrive only while a button is held, and pointerMoved would miss
  // plain hovering.
  setMouseTracking(true);
}

void TextView::setModel(const Model* model) {
  model_ = model;
  decorated = true;
  fitToSheet();
}

void TextView::setSpills(const QList<SpillCheck::Spill>& spills) {
  spills_ = spills;
  update();
}

void TextView::fitToSheet() {
  // One more pixel than the sheet, for the grid lines at its full width and
  // height.
  const auto extent = [this](int units) {
    if (units <= 0) return 0;
    // A sheet 100 wide at zoom 1 gives 100 + 1 + 6 = 107. The value is capped as a double, before
    // the cast to int could overflow.
    const double pixels = std::ceil(units * zoom_) + 1 + 2 * kMargin;
    return static_cast<int>(std::min<double>(pixels, QWIDGETSIZE_MAX));
  };
  const QSize size(extent(model_->imageWidth.value), extent(model_->imageHeight.value));
  if (size != this->size()) setFixedSize(size);
}

QPointF TextView::toSheet(QPointF p) const {
  // With a margin of 3 and zoom 2, view x 103 is sheet x 50.
  return (p - QPointF(kMargin, kMargin)) / zoom_;
}

void TextView::setZoom(double zoom) {
  zoom = std::clamp(zoom, kZoomSteps[0], std::end(kZoomSteps)[-1]);
  // Compared after clamping, so asking for more at either limit emits no signal.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  fitToSheet();
  update();
  emit zoomChanged(zoom_);
}

void TextView::zoomIn() {
  // The small factor counts a zoom within rounding of a step as on it. From 1 this finds 1.5, and
  // from 1.1 also 1.5.
  const double* next =
      std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom_ * 1.0001);
  if (next != std::end(kZoomSteps)) setZoom(*next);
}

void TextView::zoomOut() {
  // Finds the first step not below the zoom, then takes the one before it: 1 goes to 0.75, and 1.1
  // goes to 1.
  const double* next =
      std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom_ / 1.0001);
  if (next != std::begin(kZoomSteps)) setZoom(next[-1]);
}

void TextView::zoomToFit(QSize room) {
  const int width = model_->imageWidth.value;
  const int height = model_->imageHeight.value;
  if (width <= 0 || height <= 0) return;
  const double spare = 1 + 2 * kMargin;
  // A room 1031 wide holds a sheet of 512 at (1031 - 7) / 512 = 2. A room smaller than the margins
  // gives a negative value, which setZoom() raises to its lower limit.
  setZoom(std::min((room.width() - spare) / width, (room.height() - spare) / height));
}

void TextView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (hasFocus()) {
    // The mark says that the arrow keys will move the glyphs.
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  painter.translate(kMargin, kMargin);
  painter.scale(zoom_, zoom_);
  SheetPainter::paint(painter, *model_, decorated);
  if (decorated) outlineSpills(painter);
}

void TextView::outlineSpills(QPainter& painter) {
  if (model_->numberOfRows.value <= 0 || model_->numberOfColumns.value <= 0) return;
  // In device pixels, so the outline keeps its width at every zoom.
  const QTransform toDevice = painter.transform();
  painter.resetTransform();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kSpillColor, 2));
  for (const SpillCheck::Spill& spill : spills_) {
    const QRect cell = SheetGrid::cellRect(*model_, spill.row, spill.column);
    const QRectF shown = toDevice.mapRect(QRectF(cell.topLeft(), cell.size()));
    painter.drawRect(shown.adjusted(2, 2, -2, -2));
  }
  painter.setTransform(toDevice);
}

void TextView::mousePressEvent(QMouseEvent* event) {
  lastMouseLoc_ = toSheet(event->position());
  emit gestureStarted();
  update();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = toSheet(event->position());
  emit pointerMoved(p);
  if (!(event->buttons() & Qt::LeftButton)) return;
  const double dx = std::round(p.x() - lastMouseLoc_.x());
  const double dy = std::round(p.y() - lastMouseLoc_.y());
  // Moves on by the rounded step only, so the remainder counts towards the next one. At zoom 4 a
  // view pixel is 0.25: the first rounds to 0, the second makes 0.5 and nudges by 1.
  lastMouseLoc_ += QPointF(dx, dy);
  if (dx != 0 || dy != 0) emit nudged(dx, dy);
  update();
}

void TextView::mouseReleaseEvent(QMouseEvent*) {
  update();
}

void TextView::keyPressEvent(QKeyEvent* event) {
  struct Arrow {
    int key;
    double dx, dy;
  };
  static constexpr Arrow kArrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}};
  const double step = event->modifiers() & Qt::ControlModifier ? 10 : 1;
  for (const Arrow& arrow : kArrows) {
    if (event->key() == arrow.key) {
      // A held key repeats its press: all its steps are one gesture.
      if (!event->isAutoRepeat()) emit gestureStarted();
      emit nudged(arrow.dx * step, arrow.dy * step);
      return;
    }
  }
  // Other keys go to the base class, which ignores them so that the parent can have them.
  QWidget::keyPressEvent(event);
}

void TextView::leaveEvent(QEvent*) {
  emit pointerLeft();
}

void TextView::focusInEvent(QFocusEvent*) {
  update();
}

void TextView::focusOutEvent(QFocusEvent*) {
  update();
}

void TextView::exportSheet() {
  emit exportRequested();
}
