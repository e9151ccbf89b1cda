#include "qel/sprites/EffectKeys.h"

#include <array>

#include "qel/core/ComponentList.h"
#include "qel/core/Literals.h"
#include "qel/parse/Node.h"
#include "qel/sprites/FieldStyle.h"

namespace qel {

namespace {

// Components that the list does not give keep FieldStyle's, as a
// ColorProperty keeps its own.
Color readColor(const parse::Node& value, const Color& fallback) {
  std::array components{fallback.r, fallback.g, fallback.b, fallback.a};
  ComponentList::read(components, value);
  return Color(components[0], components[1], components[2], components[3]);
}

std::string colorText(const Color& c, const std::string& indent) {
  return ComponentList::write(std::array{c.r, c.g, c.b, c.a}, indent);
}

}  // namespace

bool EffectKeys::read(std::string_view key, const parse::Node& value) {
  const FieldStyle none;
  if (key == "outlineWidth") {
    outlineWidth = value.data.doubleValue;
  } else if (key == "outlineColor") {
    outlineColor = readColor(value, none.outlineColor);
  } else if (key == "shadowOffset") {
    std::array components{0.0, 0.0};
    ComponentList::read(components, value);
    shadowOffset = Vec2{components[0], components[1]};
  } else if (key == "shadowBlur") {
    shadowBlur = value.data.doubleValue;
  } else if (key == "shadowColor") {
    shadowColor = readColor(value, none.shadowColor);
  } else {
    return false;
  }
  return true;
}

std::string EffectKeys::lines(const std::string& indent) const {
  std::string out;
  if (outlineWidth) out += entryLine(indent, "outlineWidth", formatDouble(*outlineWidth));
  if (outlineColor) out += entryLine(indent, "outlineColor", colorText(*outlineColor, indent));
  if (shadowOffset)
    out += entryLine(indent, "shadowOffset",
                     ComponentList::write(std::array{shadowOffset->x, shadowOffset->y}, indent));
  if (shadowBlur) out += entryLine(indent, "shadowBlur", formatDouble(*shadowBlur));
  if (shadowColor) out += entryLine(indent, "shadowColor", colorText(*shadowColor, indent));
  return out;
}

void EffectKeys::applyTo(FieldStyle& style) const {
  if (outlineWidth) style.outlineWidth = *outlineWidth;
  if (outlineColor) style.outlineColor = *outlineColor;
  if (shadowOffset) style.shadowOffset = *shadowOffset;
  if (shadowBlur) style.shadowBlur = *shadowBlur;
  if (shadowColor) style.shadowColor = *shadowColor;
}

}  // namespace qel
