#include "qel/sprites/Sprite.h"

#include "qel/core/Stop.h"
#include "qel/macbank/AsynchronousBank.h"

namespace qel {

Sprite::Sprite() {
  type = "Sprite";
  addProperty("file", file);
  addProperty("numberOfRows", numberOfRows);
  addProperty("numberOfColumns", numberOfColumns);
  addProperty("center", center);
  addProperty("flipRows", flipRows);
  addProperty("polygon", polygon);
}

// A load still queued for the sprite must not reach it once it is gone.
Sprite::~Sprite() {
  AsynchronousBank::withdraw(this);
}

// Texture's "unit" and "mipmaps" and Texture2D's "file" are not a sprite's:
// the table alone describes it.
void Sprite::readEntry(const parse::Node& keyNode) {
  Serializable::readEntry(keyNode);
}

std::string Sprite::bodyText(const std::string& indent) const {
  return Serializable::bodyText(indent);
}

bool Sprite::hasFrames() const {
  if (numberOfColumns >= 1 && numberOfRows >= 1) return true;
  if (!warnedWithoutFrames) {
    warn(
        "Sprite '%s' has numberOfColumns %d and numberOfRows %d: it has no frames and draws "
        "nothing.\n",
        name.c_str(), numberOfColumns.value, numberOfRows.value);
    warnedWithoutFrames = true;
  }
  return false;
}

Mat4 Sprite::frameMatrix(double x, double y, double scale) const {
  const bool framed = hasFrames();
  const double w = framed ? width / numberOfColumns : 0;
  const double h = framed ? height / numberOfRows : 0;
  const double tx = center ? x - 0.5 * scale * w : x;
  const double ty = center ? y - 0.5 * scale * h : y;
  return {w * scale, 0, 0, 0, 0, h * scale, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
}

Mat3 Sprite::frameTexMatrix(int frame) const {
  if (!hasFrames()) return {0, 0, 0, 0, 0, 0, 0, 0, 1};
  // Wide, so that counts near the int limit cannot overflow.
  const long long c = numberOfColumns, r = numberOfRows;
  const long long q = frame / c, m = frame % c;
  long long row = (q % r + r) % r;
  const long long column = (m + c) % c;
  if (flipRows) row = r - row - 1;
  return {1.0 / double(c), 0, 0, 0, 1.0 / double(r), 0, double(column) / double(c),
          double(row) / double(r), 1};
}

}  // namespace qel
