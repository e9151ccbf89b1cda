#pragma once

#include <QObject>

// The engine font over a sheet (SheetFont), and the export of the sheet
// with its descriptions: the engine font read back and drawn by a World,
// the BMFont text read by a reader of its own, bad input, and the set of
// files written together or not at all.
class FontExportTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetIsWhatTheEngineReads_data();
  void sheetIsWhatTheEngineReads();
  void lineMetricsPlaceTheBaseline_data();
  void lineMetricsPlaceTheBaseline();
  void charactersAreListedUnlessConsecutive_data();
  void charactersAreListedUnlessConsecutive();
  void descriptionReadBackGivesTheTypefaceLayout_data();
  void descriptionReadBackGivesTheTypefaceLayout();
  void worldDrawsHelloWithTheTypefacesAdvances();
  void bmFontDescribesEveryCharacter();
  void bmFontRectanglesAreEachGlyphsOwnInk();
  void bmFontPageNamesAreQuoted_data();
  void bmFontPageNamesAreQuoted();
  void enginePensFollowHarfBuzz_data();
  void enginePensFollowHarfBuzz();
  void kerningIsEachPairsOwnAmount_data();
  void kerningIsEachPairsOwnAmount();
  void badInputHasADefinedResult_data();
  void badInputHasADefinedResult();
  void failedMovePutsOldFilesBack();
  void exportWritesThroughSymbolicLinks();
  void cancelledExportWritesNothing();
  void windowExportWritesTheChosenSet();
};
