#include "qel/sprites/Layer.h"

namespace qel {

Layer::Layer() {
  type = "Layer";
}

Layer::~Layer() = default;

}  // namespace qel
