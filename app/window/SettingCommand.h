#pragma once

#include <QUndoCommand>
#include <functional>

#include "sheet/SheetState.h"

// One undoable change of a sheet's settings, from the state before to the
// state after. Commands of one gesture (one drag of the sheet or of the
// size slider, one held arrow key) merge into one; a gesture that ends
// where it began leaves no step.
class SettingCommand : public QUndoCommand {
 public:
  // Puts the sheet's settings to the state given, and shows them.
  using Restore = std::function<void(const SheetState&)>;

  // `restore` is called by undo and redo, so whatever it reaches must
  // outlive the command (its undo stack owns it). `gesture` 0 never
  // merges; other commands merge with the command below them on the stack
  // when they carry the same gesture.
  SettingCommand(Restore restore, const QString& text, SheetState before, SheetState after,
                 int gesture);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  Restore restore_;
  SheetState before_;
  SheetState after_;
  int gesture_;
};
