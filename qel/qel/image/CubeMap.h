#pragma once

#include <string>

#include "qel/image/Texture.h"

namespace qel {

class Bitmap;

// A cube-map texture whose six square faces come from six files, described
// as "unit", "mipmaps" and the six face keys; its type is "CubeMap". The
// engine only stores and writes back the face names; a caller that has the
// six images uploads them. No copy of the pixels is kept.
class CubeMap : public Texture {
 public:
  CubeMap();
  explicit CubeMap(int unit);

  // Texture's entries, then the six face keys.
  void readEntry(const parse::Node& keyNode) override;
  // Texture's lines, then all six face names in single quotes (a backslash,
  // a single quote and a line feed escaped), empty ones as ''.
  std::string bodyText(const std::string& indent) const override;
  ~CubeMap() override;

  // The faces in OpenGL's order: +X, -X, +Y, -Y, +Z, -Z. All must be
  // square, of one size and one depth, else the process stops.
  void initWithBitmaps(const Bitmap& positiveX, const Bitmap& negativeX, const Bitmap& positiveY,
                       const Bitmap& negativeY, const Bitmap& positiveZ, const Bitmap& negativeZ);
  // Selects this texture's unit, binds the cube map there and uploads six
  // faceSize x faceSize images straight from faces (same order). Needs a
  // current context. A face size that OpenGL does not take stops the process.
  void initWithData(const void* const faces[6], int faceSize, int bitsPerPixel);

  int faceSize = 0;
  std::string positiveXFile;
  std::string negativeXFile;
  std::string positiveYFile;
  std::string negativeYFile;
  std::string positiveZFile;
  std::string negativeZFile;

 private:
  struct Face {
    const char* key;
    std::string CubeMap::*file;
  };
  static const Face faceEntries[6];
};

}  // namespace qel
