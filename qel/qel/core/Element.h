#pragma once

#include "qel/core/Serializable.h"

namespace qel {

// The common base of the described things a renderer draws with (the
// textures). Adds nothing to Serializable; only subclasses are built.
class Element : public Serializable {
 protected:
  Element() = default;
};

}  // namespace qel
