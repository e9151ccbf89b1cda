#pragma once

#include <QObject>

// Drives real document windows: their controls, the model behind them, the
// file commands and the questions asked before work is lost.
class DocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void newDocumentShowsDefaults();
  void sizeAndGridFollowDefaultSpacing();
  void startAndDeltaNeverApplyDefaultSpacing();
  void defaultSpacingToggle();
  void fontSizeFieldAndSliderAgree();
  void colorsFontAndFlags();
  void openDecidesDefaultSpacing_data();
  void openDecidesDefaultSpacing();
  void nudgesByDragAndKeys();
  void saveWritesModelTextAndReopenRestoresIt();
  void closingAsksBeforeLosingChanges_data();
  void closingAsksBeforeLosingChanges();
  void unreadableOrVanishedFilesAreReported();
};
