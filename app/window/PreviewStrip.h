#pragma once

#include <QWidget>

#include "export/EnginePreview.h"

class IdleJob;
class Model;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

// The strip under the sheet where the user types a sample text and sees it
// drawn by the engine over the current sheet (EnginePreview), with the
// justification and the scale to choose: 1x, 2x, 4x, 8x, as a game draws
// text larger, or the largest of those that fits the strip's width. It
// draws again, once the window is idle, after every change of the text,
// the justification, the scale or the sheet.
class PreviewStrip : public QWidget {
  Q_OBJECT

 public:
  // The scales to choose besides fitting.
  static constexpr int kScales[] = {1, 2, 4, 8};

  explicit PreviewStrip(QWidget* parent = nullptr);

  // Must be called once, before the strip is shown; the model must outlive
  // the strip.
  void setModel(const Model* model);
  // Call after every change of the sheet.
  void sheetChanged();

  // The last drawing, as the engine made it.
  const EnginePreview::Picture& picture() const { return picture_; }
  // Whether a drawing has been asked for and not made yet.
  bool isPending() const;
  // The scale of the last drawing: screen pixels per sheet pixel.
  double scale() const { return scale_; }

 private:
  void redraw();

  const Model* model_ = nullptr;
  QLineEdit* textField_;
  QComboBox* justificationBox_;
  QComboBox* scaleBox_;
  QScrollArea* scroll_;
  QLabel* imageLabel_;
  QLabel* noteLabel_;
  IdleJob* job_;
  EnginePreview preview_;
  EnginePreview::Picture picture_;
  double scale_ = 1;
};
