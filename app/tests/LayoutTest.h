#pragma once

#include <QObject>

// How the window arranges the settings: groups in the order a designer
// works, a tooltip and a mnemonic for every setting, notes with fixed
// places, a 1280 x 800 screen, the optional look settings, and the comforts
// around them (shortcuts from every field, Help, new windows apart, the
// sheet taking the arrow keys).
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void settingsLieInTheirGroups();
  void foldedGroupKeepsItsSettings();
  void everySettingHasATooltipAndAMnemonic();
  void mnemonicTakesTheFocusToItsSetting();
  void windowFitsA1280By800Screen();
  void notesHaveFixedPlaces();
  void shortcutsWorkFromEveryField();
  void helpListsTheShortcutsFromTheMenus();
  void newWindowsOpenApart();
  void sheetTakingTheKeysIsShown();
  void lookSettingsShowTheDocumentAndKeepIt();
  void textShowsEveryCharacterOverSeveralLines();
};
