#pragma once

#include <QPointF>
#include <QWidget>

class Document;
class Model;

// Shows the font sheet of a Document at its pixel size, decorated with a
// grey backdrop and the red grid, and moves all glyphs together by mouse
// drags and arrow keys (Ctrl: steps of 10) through Document::nudge. It reads
// the model at every drawing and keeps no copy of it.
class TextView : public QWidget {
  Q_OBJECT

 public:
  explicit TextView(QWidget* parent = nullptr);

  // Must be called once, before the view is shown. The document (and its
  // model) must outlive the view.
  void setDocument(Document* document);

  // Sizes the view to the sheet; call after imageWidth or imageHeight change.
  void fitToSheet();

  // Draws the backdrop and the grid; cleared only while an export is asked for.
  bool decorated = true;

 public slots:
  // Asks for a PNG file name (proposing "untitled.png", adding ".png" to a
  // name without extension) and writes the undecorated sheet there. A file
  // that cannot be written is reported; nothing else changes.
  void exportSheet();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  Document* document_ = nullptr;
  const Model* model_ = nullptr;
  QPointF lastMouseLoc_;
};
