#pragma once

#include <QUndoCommand>

#include "sheet/SheetState.h"

class Document;

// One undoable change of a document's settings, from the state before to
// the state after. Commands of one gesture (one drag of the sheet or of the
// size slider, one held arrow key) merge into one; a gesture that ends
// where it began leaves no step. The document must outlive the command
// (its undo stack owns it).
class SettingCommand : public QUndoCommand {
 public:
  // `gesture` 0 never merges; other commands merge with the command below
  // them on the stack when they carry the same gesture.
  SettingCommand(Document* document, const QString& text, SheetState before, SheetState after,
                 int gesture);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  Document* document_;
  SheetState before_;
  SheetState after_;
  int gesture_;
};
