/*
 * Stores the names of six face images and uploads six images as one OpenGL cube map. One table of
 * keys and member pointers drives both reading and writing the names. Bitmaps are first checked
 * for equal size and depth, then passed as bare pixel pointers to initWithData, which does the
 * OpenGL work.
 */
#include "qel/image/CubeMap.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/image/Bitmap.h"
#include "qel/parse/Node.h"

namespace qel {

// The table order is also the order in which bodyText writes the names.
const CubeMap::Face CubeMap::faceEntries[6] = {
    {"positiveXFile", &CubeMap::positiveXFile}, {"negativeXFile", &CubeMap::negativeXFile},
    {"positiveYFile", &CubeMap::positiveYFile}, {"negativeYFile", &CubeMap::negativeYFile},
    {"positiveZFile", &CubeMap::positiveZFile}, {"negativeZFile", &CubeMap::negativeZFile},
};

CubeMap::CubeMap() : CubeMap(0) {}

CubeMap::CubeMap(int unit) : Texture(GL_TEXTURE_CUBE_MAP, unit) {
  type = "CubeMap";
}

CubeMap::~CubeMap() = default;

void CubeMap::readEntry(const parse::Node& keyNode) {
  // The base class takes its own keys first; a key that matches no face changes nothing in the
  // loop below.
  Texture::readEntry(keyNode);
  for (const Face& face : faceEntries) {
    if (keyNode.stringValue() == face.key) this->*face.file = keyNode.valueNode()->stringValue();
  }
}

std::string CubeMap::bodyText(const std::string& indent) const {
  std::string text = Texture::bodyText(indent);
  for (const Face& face : faceEntries)
    text += entryLine(indent, face.key, quoteString(this->*face.file, '\''));
  return text;
}

void CubeMap::initWithBitmaps(const Bitmap& positiveX, const Bitmap& negativeX,
                              const Bitmap& positiveY, const Bitmap& negativeY,
                              const Bitmap& positiveZ, const Bitmap& negativeZ) {
  // The order must stay as it is, because initWithData turns the index into the OpenGL face.
  const Bitmap* bitmaps[6] = {&positiveX, &negativeX, &positiveY,
                              &negativeY, &positiveZ, &negativeZ};
  const int size = positiveX.getWidth();
  for (const Bitmap* bitmap : bitmaps) {
    // Comparing both sides with one width tests for squareness and equal size at once: a first
    // face of 64 x 32 fails on its own height.
    if (bitmap->getWidth() != size || bitmap->getHeight() != size) {
      stop("Attempt to make cube map from images which are not all the same square size.\n");
    }
  }
  for (const Bitmap* bitmap : bitmaps) {
    if (bitmap->getBitsPerPixel() != positiveX.getBitsPerPixel()) {
      stop("Attempt to make cube map from images which are not all the same bit-depth.\n");
    }
  }
  const void* pixels[6];
  for (int i = 0; i < 6; ++i) pixels[i] = bitmaps[i]->getPixels();
  initWithData(pixels, size, positiveX.getBitsPerPixel());
}

void CubeMap::initWithData(const void* const faces[6], int faceSize, int bitsPerPixel) {
  if (glName == 0) glGenTextures(1, &glName);
  // The unit must be selected before the bind, which acts on the active unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_CUBE_MAP, glName);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  this->faceSize = faceSize;
  this->bitsPerPixel = bitsPerPixel;
  // Comes before the first upload, but after the name is bound and the fields are set.
  checkSize("cubemap", faceSize, faceSize);

  for (int face = 0; face < 6; ++face) {
    // The face targets are consecutive values, so face 3 is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y.
    uploadImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, formatFor(bitsPerPixel), faceSize, faceSize,
                faces[face]);
  }
  // Mipmaps are generated from level 0, so all six faces must be uploaded first.
  if (mipmaps) {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  }
}

}  // namespace qel
