#pragma once

#include <functional>
#include <string>

#include "qel/sprites/Text.h"

namespace qel {

// A text that edits itself from what the player types: typed text (the
// SDL2 binding's Listener::text) is added at its end, Backspace and Delete
// take the last character away, Return submits it. It shows a caret ("|")
// after its string. Its type is "TextInput"; it reads and writes the keys of
// a Text, then "maxLength" (when not 0) and "clearOnReturn" (when off).
//
// Printable bytes from keyboard are not taken, since the SDL2 binding sends
// each typed ASCII character both as text and as a byte: a program on the
// GLUT binding hands typed bytes to text itself. The string stays UTF-8;
// its font needs "characters" (or the baseChar rule) for what is typed.
class TextInput : public Text {
 public:
  TextInput();

  void readEntry(const parse::Node& keyNode) override;
  std::string bodyText(const std::string& indent) const override;

  // Appends utf8, as much of it as maxLength lets in, whole characters only.
  void text(const std::string& utf8) override;
  // Backspace (8) and Delete (127) take the last character away; Return
  // (13, or a line feed) sets submitted, calls onReturn and then, with
  // clearOnReturn, empties the string. Other bytes are ignored.
  void keyboard(unsigned char key) override;

  // The most characters (code points) the string takes; 0: no limit.
  int maxLength = 0;
  bool clearOnReturn = true;
  // The string as it was at the last Return.
  std::string submitted;
  // Called at Return, before the string is emptied; may be empty. It may
  // delete the node (as handlers may, see Node).
  std::function<void(TextInput&)> onReturn;
};

}  // namespace qel
