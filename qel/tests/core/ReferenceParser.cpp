/*
 * Builds a tree by splitting a range at its top-level separators and parsing the parts again, each
 * from scratch. parseRange asks separators for the cuts; a range without cuts goes to single,
 * which recognises a literal or a bracket pair and calls parseRange on the inside. The finished
 * tree is printed in TreeText's form, so that it can be compared as a string.
 */
#include "ReferenceParser.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TreeText.h"

namespace {

// The kinds are plain numbers: 0 untyped, 1 int, 2 double, 3 string, 4 braces, 5 brackets, 6
// parentheses. They must agree with Node's kinds, or the printed trees differ.
struct RefNode {
  int start = 0;
  int end = 0;
  int kind = 0;
  int intValue = 0;
  double doubleValue = 0;
  std::string stringValue;
  std::unique_ptr<RefNode> value;
  std::vector<std::unique_ptr<RefNode>> children;
};

bool isSpace(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

std::unique_ptr<RefNode> parseRange(const std::string& s, int start, int end);

// Returns the cuts with a border on both sides, so that part k lies between entries k and k + 1.
// For "1,2" from 0 to 3 that is {-1, 1, 3}; two entries mean that there was no separator.
std::vector<int> separators(const std::string& s, int start, int end) {
  std::vector<int> result{start - 1};
  std::string stack;
  bool escape = false;
  const std::string pairs = "{}()[]''\"\"";
  for (int i = start; i < end; ++i) {
    const char c = s[i];
    if (stack.empty() && (c == ',' || c == ':')) result.push_back(i);
    // Inside a string just its own quote and the backslash count, so brackets and the other quote
    // pass unseen.
    if (!stack.empty() && (stack.back() == '"' || stack.back() == '\'')) {
      if (escape) {
        escape = false;
        continue;
      }
      if (c == stack.back()) stack.pop_back();
      escape = c == '\\';
      continue;
    }
    for (size_t p = 0; p < pairs.size(); p += 2) {
      if (c == pairs[p]) {
        stack.push_back(c);
        break;
      }
      // A closing bracket closes the innermost open one of whatever sort, and with nothing open it
      // is ignored.
      if (c == pairs[p + 1]) {
        if (!stack.empty()) stack.pop_back();
        break;
      }
    }
  }
  result.push_back(end);
  return result;
}

void single(const std::string& s, RefNode& node, int a, int b) {
  while (a < b && isSpace(s[a])) ++a;
  while (b > a && isSpace(s[b - 1])) --b;
  if (a == b) return;
  const char first = s[a];
  const char last = s[b - 1];
  // A lone quote is its own first and last character; the loop then has nothing to read and the
  // string stays empty.
  if (first == last && (first == '"' || first == '\'')) {
    node.kind = 3;
    bool escaped = false;
    for (int i = a + 1; i < b - 1; ++i) {
      const char c = s[i];
      if (escaped) {
        escaped = false;
        // An unknown escape stands for its character, so \q gives q.
        node.stringValue += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
      } else if (c == '\\') {
        escaped = true;
      } else {
        node.stringValue += c;
      }
    }
    return;
  }
  const std::string chars = s.substr(a, b - a);
  if (chars.find_first_not_of("-.0123456789") == std::string::npos) {
    if (chars.find('.') != std::string::npos) {
      node.kind = 2;
      // atof stops where the number ends: "1.2.3" gives 1.2, and "." gives 0.
      node.doubleValue = std::atof(chars.c_str());
      const double t = node.doubleValue;
      // Clamped first, because converting a double outside the int range is undefined.
      node.intValue = t >= INT_MAX ? INT_MAX : t <= INT_MIN ? INT_MIN : static_cast<int>(t);
    } else {
      node.kind = 1;
      const long long v = std::strtoll(chars.c_str(), nullptr, 10);
      node.intValue = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
      // The double keeps what the int cannot hold: 99999999999 has intValue 2147483647 but its
      // full doubleValue.
      node.doubleValue = node.intValue == v ? node.intValue : std::strtod(chars.c_str(), nullptr);
    }
    return;
  }
  const std::string brackets = "()[]{}";
  for (int k = 0; k < 3; ++k) {
    if (first == brackets[2 * k] && last == brackets[2 * k + 1]) node.kind = 6 - k;
  }
  if (node.kind == 0) return;
  int ia = a + 1;
  int ib = b - 1;
  while (ia < ib && isSpace(s[ia])) ++ia;
  while (ib > ia && isSpace(s[ib - 1])) --ib;
  if (ia == ib) return;
  std::unique_ptr<RefNode> inner = parseRange(s, ia, ib);
  // A single typed element becomes the one child. Otherwise the inner node is just a wrapper and
  // hands over its children.
  if (inner->kind != 0) {
    node.children.push_back(std::move(inner));
  } else {
    for (auto& child : inner->children) node.children.push_back(std::move(child));
  }
}

std::unique_ptr<RefNode> parseRange(const std::string& s, int start, int end) {
  auto node = std::make_unique<RefNode>();
  node->start = start;
  node->end = end;
  const std::vector<int> seps = separators(s, start, end);
  if (seps.size() == 2) {
    single(s, *node, start, end);
    return node;
  }
  RefNode* last = nullptr;
  for (size_t k = 0; k + 1 < seps.size(); ++k) {
    int a = seps[k] + 1;
    int b = seps[k + 1];
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    // Skipping an empty part leaves last alone, so in "1,:2" the 2 still becomes the value of the
    // 1.
    if (a == b) continue;
    std::unique_ptr<RefNode> element = parseRange(s, a, b);
    // Taken before the move; the node itself stays where it is when its owner changes.
    RefNode* built = element.get();
    // The first cut lies before the range and is no separator, so k > 0 must be tested before the
    // character is read.
    if (k > 0 && s[seps[k]] == ':' && last) {
      last->value = std::move(element);
    } else {
      node->children.push_back(std::move(element));
    }
    last = built;
  }
  return node;
}

std::string print(const RefNode& n) {
  std::string out =
      TreeText::node(n.kind, n.start, n.end, n.intValue, n.doubleValue, n.stringValue) + "(";
  for (const auto& child : n.children) out += print(*child) + ";";
  out += ")";
  if (n.value) out += "=>" + print(*n.value);
  return out;
}

}  // namespace

std::string ReferenceParser::tree(const std::string& text, int start, int end) {
  return print(*parseRange(text, start, end));
}
