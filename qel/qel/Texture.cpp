/*
 * Handles what texture types have in common: reading and writing the description's two keys, and
 * deleting the OpenGL object at the end.
 */
#include "qel/Texture.h"

#include <GL/gl.h>

#include "qel/Literals.h"
#include "qel/parse/Node.h"

namespace qel {

Texture::Texture(std::uint32_t target, int unit) : unit(unit), target(target) {}

Texture::~Texture() {
  // A texture that was never uploaded still has name 0 and makes no OpenGL call, so destroying it
  // needs no context.
  if (glName != 0) {
    glDeleteTextures(1, &glName);
    glName = 0;
  }
}

void Texture::readEntry(const parse::Node& keyNode) {
  Serializable::readEntry(keyNode);
  const std::string& key = keyNode.data.stringValue;
  const parse::Data& value = keyNode.valueNode->data;
  if (key == "unit") {
    unit = value.intValue;
  } else if (key == "mipmaps") {
    mipmaps = value.intValue != 0;
  }
}

std::string Texture::bodyText(const std::string& indent) const {
  return Serializable::bodyText(indent) + entryLine(indent, "unit", formatInt(unit)) +
         entryLine(indent, "mipmaps", mipmaps ? "1" : "0");
}

std::uint32_t Texture::formatFor(int bitsPerPixel) {
  return bitsPerPixel == 24 ? GL_RGB : GL_RGBA;
}

}  // namespace qel
