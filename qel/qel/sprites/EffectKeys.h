#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qel/math/Color.h"
#include "qel/math/Vec2.h"

namespace parse {
class Node;
}

namespace qel {

struct FieldStyle;

// The described effects of a distance-field font or of a text drawn with
// one: "outlineWidth" (sheet pixels), "outlineColor" ([r, g, b, a]),
// "shadowOffset" ([x, y], sheet pixels, y down), "shadowBlur" (sheet
// pixels) and "shadowColor". Each is optional: one that is absent leaves
// what lies under it (a text's falls back to its font's, a font's to none
// or FieldStyle's colours), and only those that are set are written.
class EffectKeys {
 public:
  // Takes value when key is one of the five and says whether it was. A
  // value no renderer can draw (a width below 0, a number past what a
  // float holds, not a number) is named in a warning that begins with the
  // owner's kind and name ("Font 'title'") and left out.
  bool read(std::string_view key, const parse::Node& value, const char* ownerKind,
            const std::string& ownerName);
  // One entry line for each key that is set, in the order above.
  std::string lines(const std::string& indent) const;
  // Puts every key that is set into style.
  void applyTo(FieldStyle& style) const;

  std::optional<double> outlineWidth;
  std::optional<Color> outlineColor;
  std::optional<Vec2> shadowOffset;
  std::optional<double> shadowBlur;
  std::optional<Color> shadowColor;
};

}  // namespace qel
