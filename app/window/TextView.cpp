/*
 * Draws the sheet at the current zoom and turns mouse, wheel and keys into signals. One mapping
 * serves both ways: a sheet point times zoom_ plus the margin is a view point. Drawing uses an
 * image of the sheet, rendered at its first use after sheetChanged, or paints from the model when
 * the sheet is too large. Drags become whole-pixel nudges, with the remainder carried over in
 * lastMouseLoc_. model_ starts null and is read unchecked, so setModel must come before any sizing
 * or drawing.
 */
#include "window/TextView.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "sheet/Model.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"

namespace {

constexpr double kZoomSteps[] = {0.125, 0.25, 0.5, 1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32};

// Sheets up to this many pixels are kept as an image for the view (64 MiB);
// larger ones are drawn directly at every paint.
constexpr qint64 kMaxKeptPixels = 4096 * 4096;

}  // namespace

TextView::TextView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void TextView::setModel(const Model* model) {
  model_ = model;
  decorated = true;
  fitToSheet();
}

void TextView::setSpills(const QList<SpillCheck::Spill>& spills) {
  spills_.clear();
  for (const SpillCheck::Spill& spill : spills) spills_.append(QPoint(spill.column, spill.row));
  update();
}

void TextView::setMissing(const QList<MissingGlyphs::Cell>& missing) {
  missing_.clear();
  for (const MissingGlyphs::Cell& cell : missing) missing_.append(QPoint(cell.column, cell.row));
  update();
}

void TextView::sheetChanged() {
  // The old image must go as well as the flag: pixels() leaves pixels_ alone when the sheet is too
  // large, and only a null image makes paintEvent draw from the model.
  pixelsStale_ = true;
  pixels_ = QImage();
  update();
}

const QImage& TextView::pixels() {
  if (pixelsStale_) {
    // Cleared before the size test, so a sheet that is too large or empty is not tried again at
    // every paint.
    pixelsStale_ = false;
    // Multiplied in 64 bits, since a product such as 65536 x 65536 does not fit an int.
    const qint64 count = qint64(model_->imageWidth.value) * model_->imageHeight.value;
    if (model_->imageWidth.value > 0 && model_->imageHeight.value > 0 && count <= kMaxKeptPixels)
      pixels_ = SheetPainter::render(*model_);
  }
  return pixels_;
}

void TextView::fitToSheet() {
  // One more pixel than the sheet, for the grid lines at its full width and
  // height.
  const auto extent = [this](int units) {
    if (units <= 0) return 0;
    // 512 units at zoom 0.5 give 256 + 1 + 6 = 263 pixels. The cap below is applied while the
    // value is still a double, so the cast cannot overflow.
    const double pixels = std::ceil(units * zoom_) + 1 + 2 * kMargin;
    return static_cast<int>(std::min<double>(pixels, QWIDGETSIZE_MAX));
  };
  const QSize size(extent(model_->imageWidth.value), extent(model_->imageHeight.value));
  if (size != this->size()) setFixedSize(size);
}

QPointF TextView::toSheet(QPointF p) const {
  return (p - QPointF(kMargin, kMargin)) / zoom_;
}

QPointF TextView::fromSheet(QPointF p) const {
  return p * zoom_ + QPointF(kMargin, kMargin);
}

double TextView::nextZoom(double zoom, int direction) {
  if (direction > 0) {
    // The first step clearly above `zoom`: 2.5 gives 3, and 3 gives 4. The factor makes a zoom
    // that rounding left a hair below a step count as that step.
    const double* next =
        std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom * 1.0001);
    return next != std::end(kZoomSteps) ? *next : std::end(kZoomSteps)[-1];
  }
  // Finds the first step not below `zoom` and takes the one before it: both 3 and 2.5 find 3 and
  // give 2.
  const double* next = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom / 1.0001);
  return next != std::begin(kZoomSteps) ? next[-1] : kZoomSteps[0];
}

double TextView::fitZoom(QSize sheet, QSize room) {
  if (sheet.width() <= 0 || sheet.height() <= 0) return 1;
  const double spare = 1 + 2 * kMargin;
  const double exact =
      std::min((room.width() - spare) / sheet.width(), (room.height() - spare) / sheet.height());
  // A sheet of 512 x 512 in a room of 1100 x 800 could be zoomed by 2.13 across and 1.55 down; the
  // smaller counts, and the step below it is 1. A room smaller than the margins makes this
  // negative and ends at the smallest step.
  const double* step = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), exact);
  return step != std::begin(kZoomSteps) ? step[-1] : kZoomSteps[0];
}

void TextView::setZoom(double zoom) {
  zoom = std::clamp(zoom, kZoomSteps[0], std::end(kZoomSteps)[-1]);
  // An unchanged zoom emits nothing, so a slot that sets the zoom it was just told of does not
  // start a loop.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  fitToSheet();
  update();
  emit zoomChanged(zoom_);
}

void TextView::zoomIn() {
  setZoom(nextZoom(zoom_, 1));
}

void TextView::zoomOut() {
  setZoom(nextZoom(zoom_, -1));
}

void TextView::zoomToFit(QSize room) {
  const QSize sheet(model_->imageWidth.value, model_->imageHeight.value);
  if (sheet.width() <= 0 || sheet.height() <= 0) return;
  setZoom(fitZoom(sheet, room));
}

void TextView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (hasFocus()) {
    // The mark says that the arrow keys will move the glyphs.
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  // Moved before scaling, so the margin is not zoomed and the drawing agrees with fromSheet.
  painter.translate(kMargin, kMargin);
  painter.scale(zoom_, zoom_);
  // This call fills pixels_, which the next line reads. An undecorated view never asks for the
  // image.
  if (decorated && !pixels().isNull()) {
    const QImage& sheet = pixels_;
    // The exported pixels themselves, so that zooming in shows what a game
    // gets; smoothed only when shrunk.
    const QRectF whole(0, 0, sheet.width(), sheet.height());
    painter.fillRect(whole, QColor::fromRgbF(0.5, 0.5, 0.5, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
    painter.drawImage(whole, sheet);
    SheetPainter::paintGrid(painter, *model_);
  } else {
    SheetPainter::paint(painter, *model_, decorated);
  }
  if (decorated) {
    outlineCells(painter, spills_, kSpillColor, Qt::SolidLine);
    outlineCells(painter, missing_, kMissingColor, Qt::DashLine);
  }
}

void TextView::outlineCells(QPainter& painter, const QList<QPoint>& cells,
                            const QColor& color, Qt::PenStyle style) {
  if (model_->numberOfRows.value <= 0 || model_->numberOfColumns.value <= 0) return;
  // In device pixels, so the outline keeps its width at every zoom.
  const QTransform toDevice = painter.transform();
  painter.resetTransform();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, 2, style));
  for (const QPoint& at : cells) {
    const QRect cell = SheetGrid::cellRect(*model_, at.y(), at.x());
    // Mapped by the saved transform, then drawn without one. Moved in by 2, a pen 2 wide covers
    // the pixels from 1 to 3 inside the cell's edge.
    const QRectF shown = toDevice.mapRect(QRectF(cell.topLeft(), cell.size()));
    painter.drawRect(shown.adjusted(2, 2, -2, -2));
  }
  // The next call takes its mapping from the painter again, so it must be put back.
  painter.setTransform(toDevice);
}

void TextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_)) {
    panning_ = true;
    // Global, because the view itself moves under the pointer during a pan and its own coordinates
    // would move along.
    lastPan_ = event->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  lastMouseLoc_ = toSheet(event->position());
  emit gestureStarted();
  update();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = toSheet(event->position());
  emit pointerMoved(p);
  if (panning_) {
    const QPoint at = event->globalPosition().toPoint();
    emit panned(at - lastPan_);
    lastPan_ = at;
    return;
  }
  if (!(event->buttons() & Qt::LeftButton)) return;
  const double dx = std::round(p.x() - lastMouseLoc_.x());
  const double dy = std::round(p.y() - lastMouseLoc_.y());
  // Advances by what was sent, not to the pointer, so slow drags lose nothing. From 10.0, a move
  // to 10.4 sends 0; at 10.8 it sends 1 and leaves -0.2 for the next move.
  lastMouseLoc_ += QPointF(dx, dy);
  if (dx != 0 || dy != 0) emit nudged(dx, dy);
  update();
}

void TextView::mouseReleaseEvent(QMouseEvent*) {
  endPan();
  update();
}

void TextView::endPan() {
  panning_ = false;
  if (spaceHeld_) setCursor(Qt::OpenHandCursor);
  else unsetCursor();
}

void TextView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
    QWidget::wheelEvent(event);  // the scroll area scrolls
    return;
  }
  // Only the sign of the turn counts: one event is one step, however far the wheel went.
  emit zoomRequested(nextZoom(zoom_, event->angleDelta().y() > 0 ? 1 : -1), event->position());
  event->accept();
}

void TextView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    spaceHeld_ = false;
    // During a pan the closed hand stays; endPan chooses the cursor when the button is released.
    if (!panning_) unsetCursor();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TextView::keyPressEvent(QKeyEvent* event) {
  struct Arrow {
    int key;
    double dx, dy;
  };
  static constexpr Arrow kArrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}};
  if (event->key() == Qt::Key_Space) {
    // Held, it turns a drag into a pan, as in image editors.
    spaceHeld_ = true;
    if (!panning_) setCursor(Qt::OpenHandCursor);
    return;
  }
  const double step = event->modifiers() & Qt::ControlModifier ? 10 : 1;
  for (const Arrow& arrow : kArrows) {
    if (event->key() == arrow.key) {
      // A held key repeats its press: all its steps are one gesture.
      if (!event->isAutoRepeat()) emit gestureStarted();
      emit nudged(arrow.dx * step, arrow.dy * step);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void TextView::leaveEvent(QEvent*) {
  emit pointerLeft();
}

void TextView::focusInEvent(QFocusEvent*) {
  emit keyboardTaken(true);
  update();
}

void TextView::focusOutEvent(QFocusEvent*) {
  // Once the focus is gone, the release of Space goes elsewhere, so the hold ends here. It must be
  // cleared before endPan, which would otherwise show the open hand.
  spaceHeld_ = false;
  endPan();
  emit keyboardTaken(false);
  update();
}

void TextView::exportSheet() {
  emit exportRequested();
}
