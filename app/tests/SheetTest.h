#pragma once

#include <QObject>

// The drawing of a sheet: which glyph lands in which cell, the decorations
// of the live view, and the pixels of the exported PNG.
class SheetTest : public QObject {
  Q_OBJECT

 private slots:
  void glyphLandsInItsCell_data();
  void glyphLandsInItsCell();
  void defaultSheetRows();
  void antialiasOffDrawsCrispGlyphs();
  void viewShowsBackdropAndGrid();
  void exportIsUndecorated();
  void exportFromWindowNamesTheFile_data();
  void exportFromWindowNamesTheFile();
  void oddSettingsDrawWithoutFailing_data();
  void oddSettingsDrawWithoutFailing();
  void pngKeepsEveryPixelAndReportsWriteErrors();
};
