/*
 * Holds what the kinds of texture share: the ownership of the OpenGL name, the common description
 * entries, the size check and the upload of one image. A derived class creates and binds the name,
 * then calls checkSize before uploadImage, which writes to the texture bound at that moment.
 */
#include "qel/image/Texture.h"

#include <GL/gl.h>

#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/parse/Node.h"

namespace qel {

Texture::Texture(std::uint32_t target, int unit) : unit(unit), target(target) {}

Texture::~Texture() {
  // A texture that was only described has name 0 and makes no OpenGL call here.
  if (glName != 0) {
    glDeleteTextures(1, &glName);
    glName = 0;
  }
}

void Texture::readEntry(const parse::Node& keyNode) {
  Serializable::readEntry(keyNode);
  const std::string_view key = keyNode.stringValue();
  // keyNode must have a value node, since it is dereferenced for every key, even one not handled
  // here.
  const parse::Node& value = *keyNode.valueNode();
  if (key == "unit") {
    unit = value.intValue();
  } else if (key == "mipmaps") {
    mipmaps = value.intValue() != 0;
  }
}

std::string Texture::bodyText(const std::string& indent) const {
  return Serializable::bodyText(indent) + entryLine(indent, "unit", formatInt(unit)) +
         entryLine(indent, "mipmaps", mipmaps ? "1" : "0");
}

std::uint32_t Texture::formatFor(int bitsPerPixel) {
  return bitsPerPixel == 24 ? GL_RGB : GL_RGBA;
}

void Texture::checkSize(const char* kind, int width, int height) const {
  if (width == 0 || height == 0) {
    stop("Attempt to initialize %s with zero height or width.\n%s: %s\n", kind, kind,
         name.c_str());
  }
  if (width < 0 || height < 0) {
    stop("Attempt to initialize %s with a negative height or width (%d x %d).\n%s: %s\n", kind,
         width, height, kind, name.c_str());
  }
  // Starts at 0, so every size is refused if the query writes nothing.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (width > largest || height > largest) {
    stop("Attempt to initialize %s larger than OpenGL takes (%d x %d, at most %d on a side).\n"
         "%s: %s\n",
         kind, width, height, largest, kind, name.c_str());
  }
}

void Texture::uploadImage(std::uint32_t target, std::uint32_t format, int width, int height,
                          const void* pixels) {
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // With an alignment of 4, an RGB row of 3 pixels would be read as 12 bytes instead of 9, which
  // shifts the rows after it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(target, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace qel
