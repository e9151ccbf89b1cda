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
// justification to choose. It draws again, once the window is idle, after
// every change of the text, the justification or the sheet.
class PreviewStrip : public QWidget {
  Q_OBJECT

 public:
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

 private:
  void redraw();

  const Model* model_ = nullptr;
  QLineEdit* textField_;
  QComboBox* justificationBox_;
  QScrollArea* scroll_;
  QLabel* imageLabel_;
  QLabel* noteLabel_;
  IdleJob* job_;
  EnginePreview preview_;
  EnginePreview::Picture picture_;
};
