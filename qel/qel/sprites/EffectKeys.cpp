/*
 * Reads, writes and applies optional outline and shadow settings. A described value is stored only
 * after its kind or range is checked; stored values are later written back as entry lines or
 * copied over a FieldStyle. Keys that are not set are skipped in both, so applying one EffectKeys
 * after another layers them, the later one winning where both set a key.
 */
#include "qel/sprites/EffectKeys.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "qel/core/ComponentList.h"
#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/parse/Node.h"
#include "qel/sprites/FieldStyle.h"

namespace qel {

namespace {

// Components that the list does not give keep FieldStyle's, as a
// ColorProperty keeps its own.
Color readColor(const parse::Node& value, const Color& fallback) {
  // With the shadow's fallback of 0, 0, 0, 0.5, the list [1, 0] gives 1, 0, 0, 0.5.
  std::array components{fallback.r, fallback.g, fallback.b, fallback.a};
  ComponentList::read(components, value);
  return Color(components[0], components[1], components[2], components[3]);
}

// What a renderer hands the GPU as a float without overflowing it.
bool drawable(double value) {
  // NaN fails this comparison as infinity does, so neither gets through.
  return std::abs(value) <= std::numeric_limits<float>::max();
}

bool allDrawable(std::span<const double> components) {
  for (const double c : components)
    if (!drawable(c)) return false;
  return true;
}

std::string colorText(const Color& c, const std::string& indent) {
  return ComponentList::write(std::array{c.r, c.g, c.b, c.a}, indent);
}

}  // namespace

bool EffectKeys::read(std::string_view key, const parse::Node& value, const char* ownerKind,
                      const std::string& ownerName) {
  // Supplies the fallback colours. A key read twice starts from these again, not from the colour
  // stored before.
  const FieldStyle none;
  const auto refuse = [&](const char* what) {
    // The key is a view that need not end in a zero, so its length is passed along.
    warn("%s '%s': %.*s is not %s; it is left out.\n", ownerKind, ownerName.c_str(),
         static_cast<int>(key.size()), key.data(), what);
  };
  // A refused width leaves into as it was. 0 is accepted and counts as set, so a text can switch
  // off its font's outline.
  const auto width = [&](std::optional<double>& into) {
    const double w = value.doubleValue();
    if (value.kind() != parse::Node::IntLiteral && value.kind() != parse::Node::DoubleLiteral)
      refuse("a number");
    else if (!(w >= 0 && drawable(w)))
      refuse("a width of 0 or more sheet pixels");
    else
      into = w;
  };
  const auto color = [&](std::optional<Color>& into, const Color& fallback) {
    const Color c = readColor(value, fallback);
    if (allDrawable(std::array{c.r, c.g, c.b, c.a}))
      into = c;
    else
      refuse("a colour");
  };
  if (key == "outlineWidth") {
    width(outlineWidth);
  } else if (key == "outlineColor") {
    color(outlineColor, none.outlineColor);
  } else if (key == "shadowOffset") {
    // A component that is not given stays 0: [3] moves the shadow by 3, 0.
    std::array components{0.0, 0.0};
    ComponentList::read(components, value);
    if (allDrawable(components))
      shadowOffset = Vec2{components[0], components[1]};
    else
      refuse("an offset in sheet pixels");
  } else if (key == "shadowBlur") {
    width(shadowBlur);
  } else if (key == "shadowColor") {
    color(shadowColor, none.shadowColor);
  } else {
    // Only an unknown key gives false; a refused value was still one of the five and gives true.
    return false;
  }
  return true;
}

std::string EffectKeys::lines(const std::string& indent) const {
  std::string out;
  // This asks whether the key is set, not whether it is nonzero: a width of 0 is written too.
  if (outlineWidth) out += entryLine(indent, "outlineWidth", formatDouble(*outlineWidth));
  if (outlineColor) out += entryLine(indent, "outlineColor", colorText(*outlineColor, indent));
  if (shadowOffset)
    out += entryLine(indent, "shadowOffset",
                     ComponentList::write(std::array{shadowOffset->x, shadowOffset->y}, indent));
  if (shadowBlur) out += entryLine(indent, "shadowBlur", formatDouble(*shadowBlur));
  if (shadowColor) out += entryLine(indent, "shadowColor", colorText(*shadowColor, indent));
  return out;
}

// Spread and ink are left alone, as no key describes them.
void EffectKeys::applyTo(FieldStyle& style) const {
  if (outlineWidth) style.outlineWidth = *outlineWidth;
  if (outlineColor) style.outlineColor = *outlineColor;
  if (shadowOffset) style.shadowOffset = *shadowOffset;
  if (shadowBlur) style.shadowBlur = *shadowBlur;
  if (shadowColor) style.shadowColor = *shadowColor;
}

}  // namespace qel
