#pragma once

#include <QObject>

// The spill check: which glyphs' ink crosses their cell's edges, exactly at
// the edge, and how the window shows it.
class SpillTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultSheetFitsAndLargeFontSpills();
  void inkOnTheEdgeFitsOnePixelBeyondSpills_data();
  void inkOnTheEdgeFitsOnePixelBeyondSpills();
  void glyphsOffTheSheetSpillThere_data();
  void glyphsOffTheSheetSpillThere();
  void sheetsWithoutGlyphsHaveNoSpills_data();
  void sheetsWithoutGlyphsHaveNoSpills();
  void viewOutlinesSpillsAndExportDoesNot();
  void missingGlyphsAreMarkedLive();
  void exportSummaryStaysUntilDismissed();
  void checksThroughTheCacheAgreeAfterEveryEdit();
  void cachedInkMovesWithWholePixelsForOneFont();
};
