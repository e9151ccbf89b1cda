/*
 * Keeps the file name of a two-dimensional texture and uploads pixels to OpenGL. Both ways to
 * upload meet in initWithData, which binds the texture, checks the size, fills its own copy of the
 * pixels and uploads from that copy. Reading a description only stores the name.
 */
#include "qel/image/Texture2D.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/image/Bitmap.h"
#include "qel/parse/Node.h"

namespace qel {

Texture2D::Texture2D() : Texture2D(0) {}

Texture2D::Texture2D(int unit) : Texture(GL_TEXTURE_2D, unit) {
  type = "Texture2D";
}

Texture2D::~Texture2D() = default;

void Texture2D::readEntry(const parse::Node& keyNode) {
  Texture::readEntry(keyNode);
  if (keyNode.stringValue() == "file") file = keyNode.valueNode()->stringValue();
}

std::string Texture2D::bodyText(const std::string& indent) const {
  return Texture::bodyText(indent) + entryLine(indent, "file", quoteString(file, '\''));
}

void Texture2D::initWithData(const void* source, int width, int height, int bitsPerPixel) {
  if (glName == 0) glGenTextures(1, &glName);
  // Binds on whichever unit is active; the texture's own unit is not selected here.
  glBindTexture(GL_TEXTURE_2D, glName);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  this->width = width;
  this->height = height;
  this->bitsPerPixel = bitsPerPixel;
  // Rules out zero and negative sides before byteCount is asked for a size.
  checkSize("texture", width, height);

  const std::size_t count = Bitmap::byteCount(width, height, bitsPerPixel);
  // Freed before the new block is allocated, so that both are not held at once; source must
  // therefore not point into the old copy.
  pixels.reset();
  pixels = Bitmap::tryAllocate(count * 4);
  if (!pixels) {
    stop("Out of memory for a texture of %d x %d pixels.\ntexture: %s\n", width, height,
         name.c_str());
  }
  if (source) {
    std::memcpy(pixels.get(), source, count);
  } else {
    std::memset(pixels.get(), 0, count);
  }
  uploadImage(GL_TEXTURE_2D, formatFor(bitsPerPixel), width, height, pixels.get());
  // The copy may take the freed one's address, so the address cannot tell
  // uploads apart.
  static std::uint64_t uploads = 0;
  // The counter is shared by all textures and raised before use, so the first upload gets 1 and 0
  // keeps meaning none.
  upload_ = ++uploads;
  // The mipmap filter is set only when the levels are generated, as without them the texture would
  // be incomplete.
  if (mipmaps) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
}

void Texture2D::initWithBitmap(const Bitmap& bitmap) {
  // A bitmap without an image has width 0, so checkSize stops the process.
  initWithData(bitmap.getPixels(), bitmap.getWidth(), bitmap.getHeight(), bitmap.getBitsPerPixel());
}

}  // namespace qel
