#pragma once

#include <QObject>

// The window never rewrites, cuts or overwrites the user's work: values
// left untouched stay byte for byte, fields show what the model holds, and
// nothing is replaced or thrown away without asking.
class KeepWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void untouchedFieldsAreNeverRewritten();
  void longTextIsNeverCut();
  void sheetOfNoSizeStillShowsItsSettings_data();
  void sheetOfNoSizeStillShowsItsSettings();
  void numberBoxesRefuseWhatIsNotANumber_data();
  void numberBoxesRefuseWhatIsNotANumber();
  void replacingAFileAsksFirst_data();
  void replacingAFileAsksFirst();
  void fileWithoutSettingsIsNotOpened_data();
  void fileWithoutSettingsIsNotOpened();
  void colorDialogWithoutChangeChangesNothing();
  void revertAsksFirst_data();
  void revertAsksFirst();
  void saveAsksWhenAnotherProgramChangedTheFile_data();
  void saveAsksWhenAnotherProgramChangedTheFile();
  void activationOffersToReadAChangedFile_data();
  void activationOffersToReadAChangedFile();
};
