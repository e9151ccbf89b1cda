#pragma once

#include <QObject>

// Character sets for a sheet's text (presets, ranges, the characters of a
// game's files) and the grid fitted to hold them, alone and in the window.
class CharactersTest : public QObject {
  Q_OBJECT

 private slots:
  void presetsHoldTheirScripts_data();
  void presetsHoldTheirScripts();
  void rangesReadOrSayWhyNot_data();
  void rangesReadOrSayWhyNot();
  void addedSetsKeepTheTextsCells();
  void duplicatesAreNamedOnce();
  void scanTakesEachCharacterOfTheFilesOnce();
  void scanTakesNothingFromAFileThatIsNotUtf8_data();
  void scanTakesNothingFromAFileThatIsNotUtf8();
  void scanCancelsAndCaps();
  void fitHoldsTheSetWithoutSpills_data();
  void fitHoldsTheSetWithoutSpills();
  void fitSaysHowLargeASheetWouldHaveToBe_data();
  void fitSaysHowLargeASheetWouldHaveToBe();
  void windowAddsSetsAsUndoableSteps();
  void windowAddsTheCharactersOfFilesAndNamesBadOnes();
  void windowFitsTheGridInOneStep();
  void windowNamesRepeatedCharacters();
};
