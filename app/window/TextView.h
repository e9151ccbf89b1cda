#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include "sheet/SpillCheck.h"

class Model;
class QPainter;

// Shows a font sheet, zoomed, decorated with a grey backdrop, the red grid
// and outlines around the cells whose glyphs spill out of them (setSpills).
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

  // Sizes the view to the zoomed sheet; call after imageWidth or
  // imageHeight change.
  void fitToSheet();

  // Device pixels per sheet pixel.
  double zoom() const { return zoom_; }
  // The sheet point under the view point `p`.
  QPointF toSheet(QPointF p) const;

  // Draws the backdrop and the grid. The export draws its own undecorated
  // sheet, so the view stays decorated meanwhile.
  bool decorated = true;

 public slots:
  void setZoom(double zoom);
  void zoomIn();
  void zoomOut();
  // The largest zoom at which the whole sheet fits into `room`.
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
  // The mouse is over the sheet point `p`, or has left the view.
  void pointerMoved(QPointF p);
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void outlineSpills(QPainter& painter);

  const Model* model_ = nullptr;
  QList<SpillCheck::Spill> spills_;
  double zoom_ = 1;
  // The sheet point of the last press or drag step, moved by whole pixels
  // as the glyphs are.
  QPointF lastMouseLoc_;
};
