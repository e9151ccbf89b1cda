/*
 * Edits the text's string directly, one byte for each key; control codes other than those named
 * here change nothing.
 */
#include "TypingListener.h"

#include "qel/sprites/Text.h"

void TypingListener::keyboard(unsigned char key) {
  if (!text) return;
  std::string& s = text->s;
  if (key == '\b' || key == 127) {
    if (!s.empty()) s.pop_back();
  } else if (key == '\r' || key == '\n') {
    s.clear();
  } else if (key >= ' ' && key < 127) {
    s += static_cast<char>(key);
  }
}
