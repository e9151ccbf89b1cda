#pragma once

#include <QObject>

// Undo and redo: every kind of setting change is one step that takes the
// model and every control back and forth, nudges of one gesture are one
// step, and the modified marker follows the stack's clean state.
class UndoTest : public QObject {
  Q_OBJECT

 private slots:
  void everySettingUndoesAndRedoes();
  void gestureIsOneStep();
  void markerFollowsCleanState();
  void fieldBeingEditedKeepsUndoForItself();
};
