#pragma once

#include <QObject>

// Where a sheet's glyphs come from: a font file beside the document (drawn
// as a Qt application font, laid out from the same file), with the
// installed family as the fallback, and colour emoji drawn at the size
// HarfBuzz lays them out at.
class TypefaceTest : public QObject {
  Q_OBJECT

 private slots:
  void fontFileBesideTheDocumentDrawsTheSheet();
  void unusableFontFileFallsBackToTheFamily_data();
  void unusableFontFileFallsBackToTheFamily();
  void fontFileIsNamedRelativeToTheDocument();
  void colourGlyphsTakeHarfBuzzsSize_data();
  void colourGlyphsTakeHarfBuzzsSize();
  void windowChoosesTheFontFileAndNotesAMissingOne();
};
