#pragma once

#include <QObject>

// The preview strip: the engine's own drawing of a sample text over the
// current sheet, following the sheet, and what it shows for text or sheets
// it cannot draw.
class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void previewIsTheEnginesDrawing_data();
  void previewIsTheEnginesDrawing();
  void previewFollowsTheSheetAndTheText();
  void badInputGivesANote_data();
  void badInputGivesANote();
  void noteNamesWhatAGameDrawsAsNothing_data();
  void noteNamesWhatAGameDrawsAsNothing();
  void scaleDrawsAsAGameDrawsLarger_data();
  void scaleDrawsAsAGameDrawsLarger();
  void scaleControlChoosesTheScale();
};
