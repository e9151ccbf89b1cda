#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "Model.h"

class QColor;
class QLineEdit;
class TextView;

namespace Ui {
class Document;
}

// One font-sheet document and its window. The document owns its Model, the
// only copy of its settings: every control action replaces one setting and
// redraws; syncView refills every control from the model (the view calls it
// at its next drawing once a file was read). Closing the window, and so
// quitting, passes through maybeSave. The window deletes itself when closed,
// so documents are made with new.
class Document : public QMainWindow {
  Q_OBJECT

 public:
  // A document with the default settings, untitled or named after the file
  // it is about to read (see open).
  explicit Document(const QString& filePath = QString());
  ~Document() override;

  // Opens `path` in a new window, or raises the window that has it open.
  // Returns nullptr, after reporting why, when the file cannot be read.
  static Document* open(const QString& path);

  Model& model() { return model_; }
  TextView* textView() const;
  // The file the document is saved in; empty while untitled.
  QString filePath() const { return filePath_; }
  bool defaultSpacingOn() const { return defaultSpacingOn_; }
  bool mustSyncView() const { return mustSyncView_; }

  // Reads the document's file into the model and marks the controls for
  // refilling. False, after reporting why, when the file cannot be read.
  bool syncToFile();
  void syncView();
  void redraw();
  void applyDefaultSpacing();
  // Moves every glyph by (dx, dy) sheet pixels.
  void nudge(double dx, double dy);

  // Applies a value typed into the focused field but not yet confirmed with
  // Return, so that saving, exporting or closing sees what the user sees.
  void commitTypedValue();

  // Asks whether to save unsaved changes. False when the user cancels or
  // the save fails; the caller must then not discard the document.
  bool maybeSave();

 public slots:
  void newDocument();
  void openDocument();
  bool save();
  bool saveAs();
  void revert();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void fontNameChanged();
  void fontSizeChanged(int size);
  void backgroundColorChanged(const QColor& color);
  void textColorChanged(const QColor& color);
  void imageWidthChanged();
  void imageHeightChanged();
  void numberOfColumnsChanged();
  void numberOfRowsChanged();
  void startXChanged();
  void startYChanged();
  void deltaXChanged();
  void deltaYChanged();
  void bottomUp(bool on);
  void stringChanged();
  void useDefaultSpacing(bool on);

 private:
  void connectControls();
  void createActions();
  void fillFontList();
  void selectFont();
  void sizeOrGridChanged(qel::IntProperty& property, const QLineEdit* field);
  void singlePrecisionChanged(qel::DoubleProperty& property, const QLineEdit* field);
  void setDistanceFieldsEditable(bool editable);
  void edited();
  bool writeTo(const QString& path);
  void setFilePath(const QString& path);
  QString shownName() const;

  std::unique_ptr<Ui::Document> ui_;
  Model model_;
  // The platform's font families, taken once when the document is made.
  QStringList fontNameArray_;
  QString filePath_;
  int untitledNumber_ = 0;
  bool defaultSpacingOn_ = true;
  bool mustSyncView_ = true;
  QAction* revertAction_ = nullptr;
};
