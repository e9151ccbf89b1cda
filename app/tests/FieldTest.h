#pragma once

#include <QObject>

// Distance-field sheets and the outline and shadow baked into plain ones:
// the distances measured, the sheet's pixels, the room a glyph needs, the
// refused values, the descriptions and the kept pictures.
class FieldTest : public QObject {
  Q_OBJECT

 private slots:
  void distancesFromAStraightEdgeAndACircle_data();
  void distancesFromAStraightEdgeAndACircle();
  void fieldSheetAlphaIsTheDistanceFromTheGlyphsEdge();
  void bakedOutlineIsItsWidthInPixels_data();
  void bakedOutlineIsItsWidthInPixels();
  void bakedShadowLiesUnderTheGlyphAtItsOffset();
  void fieldAndEffectsNeedTheirRoomInTheCell_data();
  void fieldAndEffectsNeedTheirRoomInTheCell();
  void badValuesAreRefusedNamingTheSetting_data();
  void badValuesAreRefusedNamingTheSetting();
  void antialiasingOffLosesToTheField();
  void descriptionsCarryTheFieldOrTheBakedOutline();
  void picturesAreKeptAcrossWholePixelMoves();
  void pictureHoldsTheInkAndItsReach_data();
  void pictureHoldsTheInkAndItsReach();
  void absurdLooksFromAFileStillDrawAndCheck();
  void windowMakesAndRefusesFields();
};
