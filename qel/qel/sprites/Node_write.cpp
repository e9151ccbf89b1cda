// Writing a tree of any depth.
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qel/core/Literals.h"
#include "qel/sprites/Node.h"

namespace qel {

namespace {

// Writing keeps this many nested nodes on the stack; the text of a deeper
// node is left as a placeholder, written by the outermost write when it gets
// there, with a stack of its own.
constexpr int writeLevelsOnTheStack = 8;
// Deeper indentation adds only size: the text reads the same.
const std::size_t deepestIndent = 16 * indentUnit.size();

struct DeepWrite {
  // The nodes left as placeholders, with their indent.
  std::vector<std::pair<const Node*, std::string>> nodes{};
  // Begins every placeholder, followed by the node's index and ';'. Made
  // at random for each write, so that no written value can contain it.
  std::string mark{};
  int levels = 0;
};
DeepWrite* deepWrite = nullptr;

std::string randomMark() {
  static std::mt19937_64 random{std::random_device{}()};
  return "\x01qel-node-" + std::to_string(random()) + ":";
}

// Replaces the placeholders of text, and of the texts put in their place,
// with the nodes' texts, in order.
std::string expandPlaceholders(std::string text, DeepWrite& write,
                               const std::function<std::string(const Node&, const std::string&)>&
                                   writeNode) {
  std::string out;
  struct Piece {
    std::string text;
    std::size_t next;
  };
  std::vector<Piece> pieces;
  pieces.push_back({std::move(text), 0});
  while (!pieces.empty()) {
    Piece& piece = pieces.back();
    const std::size_t at = piece.text.find(write.mark, piece.next);
    if (at == std::string::npos) {
      out.append(piece.text, piece.next);
      pieces.pop_back();
      continue;
    }
    out.append(piece.text, piece.next, at - piece.next);
    const std::size_t digits = at + write.mark.size();
    const std::size_t end = piece.text.find(';', digits);
    const std::size_t index = std::stoull(piece.text.substr(digits, end - digits));
    piece.next = end + 1;
    // A copy: writing the node may leave placeholders of its own.
    const auto [node, indent] = write.nodes.at(index);
    std::string nodeText = writeNode(*node, indent);
    pieces.push_back({std::move(nodeText), 0});
  }
  return out;
}

}  // namespace

std::string Node::serialize(const std::string& indent) const {
  const std::string& held =
      indent.size() > deepestIndent ? indent.substr(0, deepestIndent) : indent;
  if (deepWrite && deepWrite->levels >= writeLevelsOnTheStack) {
    if (deepWrite->mark.empty()) deepWrite->mark = randomMark();
    deepWrite->nodes.emplace_back(this, held);
    return deepWrite->mark + std::to_string(deepWrite->nodes.size() - 1) + ";";
  }
  const auto writeLevels = [](const Node& node, const std::string& at) {
    ++deepWrite->levels;
    std::string text = node.Serializable::serialize(at);
    --deepWrite->levels;
    return text;
  };
  if (deepWrite) return writeLevels(*this, held);
  DeepWrite write;
  deepWrite = &write;
  std::string text = writeLevels(*this, held);
  if (!write.nodes.empty()) {
    text = expandPlaceholders(std::move(text), write, [&](const Node& node, const std::string& at) {
      write.levels = 0;
      return writeLevels(node, at);
    });
  }
  deepWrite = nullptr;
  return text;
}

}  // namespace qel
