#pragma once

#include "qel/sprites/Listener.h"

namespace qel {
class Text;
}

// Makes a text follow the keys typed: printable characters are added at its
// end, Backspace and Delete take the last one away, Return empties it. Set
// it as the text's delegate. The text is not owned.
class TypingListener : public qel::Listener {
 public:
  explicit TypingListener(qel::Text* text = nullptr) : text(text) {}

  void keyboard(unsigned char key) override;

  qel::Text* text;
};
