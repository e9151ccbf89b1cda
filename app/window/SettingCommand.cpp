/*
 * Undo and redo each hand a complete stored state to the restore function, so no kind of change
 * needs its own inverse.
 */
#include "window/SettingCommand.h"

#include <utility>

namespace {

// All gestures share one command id; the gesture number tells them apart.
constexpr int kGestureId = 1;

}  // namespace

SettingCommand::SettingCommand(Restore restore, const QString& text, SheetState before,
                               SheetState after, int gesture)
    : QUndoCommand(text),
      restore_(std::move(restore)),
      before_(std::move(before)),
      after_(std::move(after)),
      gesture_(gesture) {}

void SettingCommand::undo() {
  restore_(before_);
}

void SettingCommand::redo() {
  restore_(after_);
}

int SettingCommand::id() const {
  // An id of -1 tells QUndoStack not to try merging.
  return gesture_ == 0 ? -1 : kGestureId;
}

bool SettingCommand::mergeWith(const QUndoCommand* other) {
  // The stack calls this only for commands with equal ids, which the cast relies on.
  const auto* next = static_cast<const SettingCommand*>(other);
  if (next->gesture_ != gesture_) return false;
  after_ = next->after_;
  setObsolete(before_ == after_);
  return true;
}
