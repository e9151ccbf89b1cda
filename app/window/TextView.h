#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include "sheet/MissingGlyphs.h"
#include "sheet/SpillCheck.h"

class Model;
class QPainter;

// Shows a font sheet, zoomed, decorated with a grey backdrop, the red grid
// and outlines around the cells whose glyphs spill out of them (setSpills)
// or whose characters the font lacks (setMissing). Zoomed in, it shows the
// pixels of the exported sheet, each a square of whole device pixels, with
// the grid and outlines drawn over them at device resolution; call
// sheetChanged after every change of the model so that they are made
// again. Ctrl+wheel asks for a zoom about the pointer (zoomRequested), the
// middle button or Space with the left button drags the sheet in its
// scroll area (panned); the owner moves the scroll area.
// Mouse drags and arrow keys (Ctrl: steps of 10) ask to move all glyphs
// together, always by whole sheet pixels, through gestureStarted and
// nudged: the view changes no setting itself. It reads the model at every
// drawing and keeps no copy of it. A margin around the sheet shows the
// focus mark, so that the mark hides no pixel of the sheet.
class TextView : public QWidget {
  Q_OBJECT

 public:
  // Device pixels between the view's edge and the sheet.
  static constexpr int kMargin = 3;
  // The outline of a cell whose glyph spills out of it (setSpills), drawn
  // inside the cell, clear of the red grid.
  static inline const QColor kSpillColor{255, 0, 255};

  explicit TextView(QWidget* parent = nullptr);

  // Must be called once, before the view is shown. The model must outlive
  // the view.
  void setModel(const Model* model);
  // The cells to outline, as SpillCheck found them; redraws.
  void setSpills(const QList<SpillCheck::Spill>& spills);
  // The cells whose characters the font has no glyph for; redraws.
  void setMissing(const QList<MissingGlyphs::Cell>& missing);
  // The outline of a cell whose character the font lacks (setMissing).
  static inline const QColor kMissingColor{255, 140, 0};

  // The model changed: the sheet's pixels are made again at the next
  // drawing.
  void sheetChanged();

  // Sizes the view to the zoomed sheet; call after imageWidth or
  // imageHeight change.
  void fitToSheet();

  // Device pixels per sheet pixel.
  double zoom() const { return zoom_; }
  // The sheet point under the view point `p`, and back.
  QPointF toSheet(QPointF p) const;
  QPointF fromSheet(QPointF p) const;

  // The zoom steps: whole numbers from 1 up, so that every sheet pixel is
  // as wide as the next, and halves down to 1/8. `direction` > 0 is the
  // next step up from `zoom`, < 0 the next down; it stays at the ends.
  static double nextZoom(double zoom, int direction);
  // The largest step at which a sheet of `sheet` pixels fits into `room`
  // device pixels, margins included.
  static double fitZoom(QSize sheet, QSize room);

  // Draws the backdrop and the grid. The export draws its own undecorated
  // sheet, so the view stays decorated meanwhile.
  bool decorated = true;

 public slots:
  void setZoom(double zoom);
  void zoomIn();
  void zoomOut();
  // The largest zoom step at which the whole sheet fits into `room`.
  void zoomToFit(QSize room);

  // Asks whoever owns the sheet to export it (exportRequested).
  void exportSheet();

 signals:
  // A drag or a key press begins: the nudges until the next gesture are
  // one move.
  void gestureStarted();
  // Move every glyph by (dx, dy) whole sheet pixels.
  void nudged(double dx, double dy);
  void exportRequested();
  void zoomChanged(double zoom);
  // Ctrl+wheel: zoom to `zoom` keeping the sheet point under the view
  // point `at` where it is on the screen.
  void zoomRequested(double zoom, QPointF at);
  // A pan drag moved by `delta` device pixels: the sheet should follow.
  void panned(QPoint delta);
  // The mouse is over the sheet point `p`, or has left the view.
  void pointerMoved(QPointF p);
  void pointerLeft();
  // The view took the keyboard (the arrow keys nudge), or gave it up.
  void keyboardTaken(bool taken);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Cells as (column, row).
  void outlineCells(QPainter& painter, const QList<QPoint>& cells, const QColor& color,
                    Qt::PenStyle style);
  const QImage& pixels();
  void endPan();

  const Model* model_ = nullptr;
  QList<QPoint> spills_;
  QList<QPoint> missing_;
  // The exported sheet, made when first drawn after a change; null when
  // stale or too big to keep (then the view draws the sheet directly).
  QImage pixels_;
  bool pixelsStale_ = true;
  bool spaceHeld_ = false;
  bool panning_ = false;
  QPoint lastPan_;
  double zoom_ = 1;
  // The sheet point of the last press or drag step, moved by whole pixels
  // as the glyphs are.
  QPointF lastMouseLoc_;
};
