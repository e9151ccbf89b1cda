#pragma once

#include "qel/sprites/Node.h"

namespace qel {

// A plain node that groups others; it reads, writes, draws and passes
// events exactly as a Node, under the type "Layer".
class Layer : public Node {
 public:
  Layer();
  ~Layer() override;

  // Draws its tree as a Node does, inside one run of currentRenderer when one
  // is set (see Renderer::beginDraws).
  void draw() override;
};

}  // namespace qel
