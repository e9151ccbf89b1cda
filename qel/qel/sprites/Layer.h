#pragma once

#include "qel/sprites/Node.h"

namespace qel {

// A plain node that groups others; it reads, writes, draws and passes
// events exactly as a Node, under the type "Layer".
class Layer : public Node {
 public:
  Layer();
  ~Layer() override;
};

}  // namespace qel
