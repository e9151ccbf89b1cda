#pragma once

#include <QObject>

// Zoom and pan as in image tools: the exported pixels when zoomed in, zoom
// in whole steps, about the pointer, pan with Space or the middle button,
// and the status bar following the pointer.
class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void zoomedSheetShowsTheExportedPixels();
  void fitTakesAWholeStep_data();
  void fitTakesAWholeStep();
  void ctrlWheelZoomsAboutThePointer();
  void panMovesTheViewNotTheGlyphs();
  void statusFollowsThePointerAfterAZoom();
};
