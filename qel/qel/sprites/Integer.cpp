/*
 * Draws an int owned by the program as grouped decimal text, formatting it afresh in each draw and
 * falling back to Text's drawing without one.
 */
#include "qel/sprites/Integer.h"

#include "qel/sprites/Font.h"

namespace qel {

Integer::Integer() {
  type = "Integer";
}

Integer::Integer(Font* font, int* value) : Integer() {
  this->font = font;
  this->value = value;
}

Integer::~Integer() = default;

void Integer::draw() {
  if (!value) return Text::draw();
  requireFont();
  font->drawString(worldMatrix, worldColor, formatGrouped(*value).c_str(), justification, x, y, k,
                     effects);
}

std::string formatGrouped(int value) {
  // In unsigned arithmetic the magnitude of the smallest int exists.
  const unsigned magnitude =
      value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  const std::string digits = std::to_string(magnitude);
  std::string grouped = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: for 1234567 at i = 1 and i = 4,
    // with 6 and 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace qel
