// Arbitrary bytes read as a described node tree: the root and every element
// of "children" are made by the type-name factory, the tree is drawn with a
// renderer that reads every vertex and index it is given, gets the events a
// world passes on, is cleared and destroyed. None of it may crash, leak or
// end the process. Texts and integers drawn without a font, and buttons drawn
// without a sprite, stop the process by design; only a world's linking gives
// them one, so they are hidden here. A world's "sprites" and "sounds" need a
// bank, and reading them without one stops by design: such inputs are skipped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qel/math/MatrixBuilders.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Renderer.h"
#include "qel/sprites/Text.h"

namespace {

// Reads through each mesh as OpenGL would, so that AddressSanitizer sees any
// index or vertex past the arrays.
class ReadingRenderer : public qel::Renderer {
 public:
  void init() override {}
  void draw(qel::Mesh* mesh, const Mat4&, const Mat3&, const qel::Color&,
            qel::Texture2D*) override {
    const qel::Mesh& drawn = mesh ? *mesh : unitSquare;
    float sum = 0;
    for (int i = 0; i < drawn.indexCount(); ++i) {
      const int vertex = drawn.indices[i];
      if (vertex >= drawn.vertexCount) __builtin_trap();
      sum += drawn.vertices[3 * vertex] + drawn.vertices[3 * vertex + 1];
    }
    volatile float sink = sum;
    (void)sink;
  }
};

void hideUnlinked(qel::Node& root) {
  std::vector<qel::Node*> pending{&root};
  while (!pending.empty()) {
    qel::Node* node = pending.back();
    pending.pop_back();
    if (auto* text = dynamic_cast<qel::Text*>(node); text && !text->font) text->visible = false;
    if (auto* button = dynamic_cast<qel::Button*>(node); button && !button->sprite)
      button->visible = false;
    pending.insert(pending.end(), node->children.begin(), node->children.end());
  }
}

// Whether any key of the tree is "sprites" or "sounds".
bool namesResources(const parse::Node& tree) {
  std::vector<const parse::Node*> pending{&tree};
  while (!pending.empty()) {
    const parse::Node* node = pending.back();
    pending.pop_back();
    if (node->valueNode()) {
      const std::string_view key = node->stringValue();
      if (key == "sprites" || key == "sounds") return true;
      pending.push_back(node->valueNode());
    }
    pending.insert(pending.end(), node->children().begin(), node->children().end());
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const parse::Node tree(text.c_str(), 0, static_cast<int>(text.size()));
  if (namesResources(tree)) return 0;
  std::unique_ptr<qel::Node> root(qel::Node::create(parse::findType(tree)));
  if (!root) root = std::make_unique<qel::Node>();
  root->readNode(tree);
  // Drawn from a plain holder, so that a root text or button can be hidden too.
  qel::Node* rootNode = root.get();
  qel::Node holder;
  holder.addChild(root.release());
  hideUnlinked(holder);

  ReadingRenderer renderer;
  renderer.projection = ortho(0, 100, 0, 100, -1, 1);
  qel::currentRenderer = &renderer;
  holder.draw();
  holder.keyboard('k');
  holder.mouseDown({10, 10});
  holder.mouseDrag({20, 20});
  holder.mouseUp({30, 30});
  holder.findNodeAt({10, 10});
  holder.removeSprite(nullptr);
  holder.clearTracking();
  rootNode->clear();
  holder.draw();
  qel::currentRenderer = nullptr;
  return 0;
}
