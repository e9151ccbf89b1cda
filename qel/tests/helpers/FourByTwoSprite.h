#pragma once

#include "qel/sprites/Sprite.h"

namespace qel::test {

// A sprite over a 4-column, 2-row sheet of 256 x 128 pixels: frames of
// 64 x 64, numbered from the bottom-left. Nothing is uploaded, so it needs no
// context: enough for frames, outlines and hit tests.
class FourByTwoSprite : public Sprite {
 public:
  FourByTwoSprite() {
    width = 256;
    height = 128;
    numberOfColumns = 4;
    numberOfRows = 2;
  }
};

}  // namespace qel::test
