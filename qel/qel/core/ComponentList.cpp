/*
 * Writes doubles as a one-line list by squeezing the blanks out of the ordinary multi-line layout,
 * and reads them back by position.
 */
#include "qel/core/ComponentList.h"

#include <algorithm>

#include "qel/core/DoubleProperty.h"
#include "qel/core/VectorProperty.h"

namespace qel {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Every run of blanks becomes one space; a run at the very start is dropped.
std::string compact(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (const char c : text) {
    if (isBlank(c)) {
      blank = true;
      continue;
    }
    // A blank is held back until the next character, so a run gives one space: "[\n  1,\n  2\n]"
    // becomes "[ 1, 2 ]".
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  if (blank && !out.empty()) out += ' ';
  return out;
}

}  // namespace

std::string ComponentList::write(std::span<const double> components, const std::string& indent) {
  VectorProperty<DoubleProperty> list;
  list.assign(components.begin(), components.end());
  return compact(list.serialize(indent));
}

void ComponentList::read(std::span<double> components, const parse::Node& node) {
  // The smaller count bounds both sides: surplus children are ignored, and missing ones leave
  // their components alone.
  const size_t count = std::min(components.size(), node.children().size());
  for (size_t i = 0; i < count; ++i) components[i] = node.children()[i]->doubleValue();
}

}  // namespace qel
