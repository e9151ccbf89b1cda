#pragma once

#include <QObject>

// The BMFont description in its four forms as the npm readers
// (parse-bmfont-ascii, parse-bmfont-xml, parse-bmfont-binary, load-bmfont)
// read them, whole pixels in every description, white glyphs, what a form
// cannot hold, and the export settings of the window.
class BmFontTest : public QObject {
  Q_OBJECT

 private slots:
  void everyFormReadsAlikeInTheNpmReaders_data();
  void everyFormReadsAlikeInTheNpmReaders();
  void charactersBeyondU_FFFFKeepTheirIds();
  void wholePixelsAgreeInEveryDescription_data();
  void wholePixelsAgreeInEveryDescription();
  void formsRefuseWhatTheyCannotHold_data();
  void formsRefuseWhatTheyCannotHold();
  void amountsThatRoundTo0AreNamed();
  void whiteGlyphsKeepTheirOpacity();
  void commandLineTakesTheForm();
  void exportSettingsAreRememberedAndSavingExportsAgain();
};
