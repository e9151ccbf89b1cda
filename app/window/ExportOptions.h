#pragma once

#include <QWidget>

#include "window/Dialogs.h"

class QCheckBox;
class QComboBox;

// The export's options as controls, shown in the export dialog and in the
// Export Settings dialog alike: the engine font description, the BMFont
// description and its form, white glyphs, whole pixels and "Export on
// save". Holds no state of its own beyond its controls.
class ExportOptions : public QWidget {
  Q_OBJECT

 public:
  explicit ExportOptions(const Dialogs::ExportChoice& choice, QWidget* parent = nullptr);

  // What the controls show now.
  Dialogs::ExportChoice choice() const;

 private:
  QCheckBox* font_;
  QCheckBox* fnt_;
  QComboBox* fntForm_;
  QCheckBox* whiteGlyphs_;
  QCheckBox* wholePixels_;
  QCheckBox* onSave_;
  Dialogs::ExportChoice initial_;
};
