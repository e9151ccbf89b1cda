#pragma once

#include <QObject>

// The engine font over a sheet (SheetFont): the pixels and facts a game
// gets from the exported PNG, and the line metrics taken from the font.
class FontExportTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetIsWhatTheEngineReads_data();
  void sheetIsWhatTheEngineReads();
  void lineMetricsPlaceTheBaseline_data();
  void lineMetricsPlaceTheBaseline();
  void unsuitableTextsAreNamed_data();
  void unsuitableTextsAreNamed();
};
