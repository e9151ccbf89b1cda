#pragma once

#include <QObject>

// The command line, run as a separate process without a display: the
// headless `fontsheet --export OUT.png [--font OUT] [--fnt OUT] [DOCUMENT]`,
// `fontsheet --check DOCUMENT`, the options that change the sheet first
// (--characters-from, --fit-grid), a font file beside the document, --help
// and --version.
class CommandTest : public QObject {
  Q_OBJECT

 private slots:
  void exportsWithoutDisplay();
  void exportsTheDefaultSheetWithoutADocument();
  void exportAddsPngToANameWithoutExtension();
  void helpAndVersionNeedNoDisplay_data();
  void helpAndVersionNeedNoDisplay();
  void failuresExitNonZero_data();
  void failuresExitNonZero();
  void descriptionsAreAllOrNone_data();
  void descriptionsAreAllOrNone();
  void checkListsSpillsAndFailsOnThem_data();
  void checkListsSpillsAndFailsOnThem();
  void exportWarnsOfSpills();
  void charactersFromFilesFitTheGrid();
  void charactersFromSkipsPipesAndDevices();
  void fontFileIsReadBesideTheDocument();
  void fieldSheetsOnTheCommandLine();
};
