#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

class Document;
class Model;
class QPainter;

// Shows the font sheet of a Document, zoomed, decorated with a grey
// backdrop, the red grid and outlines around the cells whose glyphs spill
// out of them (Document::spills), and moves all glyphs together by mouse drags
// and arrow keys (Ctrl: steps of 10) through Document::nudge, always in
// whole sheet pixels; one drag or one held key is one nudge gesture. It
// reads the model at every drawing and keeps no copy of it. A margin
// around the sheet shows the focus mark, so that the mark hides no pixel
// of the sheet.
class TextView : public QWidget {
  Q_OBJECT

 public:
  // Device pixels between the view's edge and the sheet.
  static constexpr int kMargin = 3;
  // The outline of a cell whose glyph spills out of it (Document::spills),
  // drawn inside the cell, clear of the red grid.
  static inline const QColor kSpillColor{255, 0, 255};

  explicit TextView(QWidget* parent = nullptr);

  // Must be called once, before the view is shown. The document (and its
  // model) must outlive the view.
  void setDocument(Document* document);

  // Sizes the view to the zoomed sheet; call after imageWidth or
  // imageHeight change.
  void fitToSheet();

  // Device pixels per sheet pixel.
  double zoom() const { return zoom_; }
  // The sheet point under the view point `p`.
  QPointF toSheet(QPointF p) const;
  bool isExporting() const { return exporting_; }

  // Draws the backdrop and the grid. The export draws its own undecorated
  // sheet, so the view stays decorated meanwhile.
  bool decorated = true;

 public slots:
  void setZoom(double zoom);
  void zoomIn();
  void zoomOut();
  // The largest zoom at which the whole sheet fits into `room`.
  void zoomToFit(QSize room);

  // Asks for a PNG file name (proposing "untitled.png", adding ".png" to a
  // name without extension) and which descriptions to write beside it (the
  // choice is remembered in the settings), asks once before replacing any
  // of those files, and writes them all or none, showing progress with a
  // Cancel button. A failure is reported; nothing else changes.
  void exportSheet();

 signals:
  void zoomChanged(double zoom);
  // The mouse is over the sheet point `p`, or has left the view.
  void pointerMoved(QPointF p);
  void pointerLeft();
  // An export with descriptions was written; `notes` says what they leave
  // out (SheetExport::notes).
  void exported(const QStringList& notes);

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

  Document* document_ = nullptr;
  const Model* model_ = nullptr;
  double zoom_ = 1;
  // The sheet point of the last press or drag step, moved by whole pixels
  // as the glyphs are.
  QPointF lastMouseLoc_;
  int gesture_ = 0;
  bool exporting_ = false;
};
