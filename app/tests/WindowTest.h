#pragma once

#include <QObject>

// What the window offers around the settings: shortcuts, the decorations
// of the live sheet, its size on the screen, the font actually drawn, an
// export that can be followed and cancelled, Open Recent, zoom and the
// status bar.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void fileShortcutsWorkFromAField();
  void mnemonicsReachOneControlEach();
  void focusedSheetShowsAMark();
  void sizeSliderAndFieldAgree_data();
  void sizeSliderAndFieldAgree();
  void windowFitsTheScreenAndStaysReadable();
  void fontActuallyUsedIsShown();
  void exportCanBeCancelled();
  void exportProposesTheDocumentsName();
  void openRecentListsTheLastTen();
  void windowGeometryIsRemembered();
  void zoomDrawsAndNudgesInSheetPixels();
  void statusBarShowsCellAndCharacter();
};
