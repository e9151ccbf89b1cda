#pragma once

#include <string>

#include "qel/sprites/Text.h"

namespace qel {

// A text that shows the current value of an int the program owns, with its
// thousands grouped ("-1,234,567"). Its type is "Integer". The value is read
// at every draw and must outlive the draws; without one the integer draws its
// `s` as a Text does. Its outline is the text's: the rectangle of `s`, not of
// the number.
class Integer : public Text {
 public:
  Integer();
  Integer(Font* font, int* value);
  ~Integer() override;

  // The grouped value, never a cursor or an outline; as a Text without a value.
  void draw() override;

  int* value = nullptr;
};

// value in decimal with "," between groups of three digits from the right
// and "-" in front when negative; the smallest int included.
std::string formatGrouped(int value);

}  // namespace qel
