#pragma once

namespace qel {

class Button;

// What a program implements to hear from its buttons. A release inside a
// pressed button reports buttonClicked before buttonReleased; a handler that
// deletes the button in buttonClicked gets no buttonReleased for it. Each call
// may change the scene as Node allows during a walk (delete, clear, add).
class ButtonHandler {
 public:
  virtual ~ButtonHandler() = default;
  virtual void buttonPressed(Button*) {}
  virtual void buttonReleased(Button*) {}
  virtual void buttonClicked(Button* button) = 0;
};

}  // namespace qel
