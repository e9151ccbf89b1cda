#pragma once

#include <cstdint>
#include <string>

#include "qel/Element.h"

namespace qel {

// An OpenGL texture object with the description that names it: "unit" (the
// texture unit it is meant for) and "mipmaps" (generate mipmaps after each
// upload). Reading a description uploads nothing.
//
// The texture owns its OpenGL object: the first upload creates it, later
// uploads reuse it, and destruction deletes it, so uploads and the
// destruction of an uploaded texture need the OpenGL context that made it
// to be current. Textures are not copied.
class Texture : public Element {
 public:
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Serializable's entries, then "unit" and "mipmaps" (true when the
  // number is not 0).
  void readEntry(const parse::Node& keyNode) override;
  // Serializable's lines, then 'unit' and 'mipmaps', both always written.
  std::string bodyText(const std::string& indent) const override;
  ~Texture() override;

  std::uint32_t getGLName() const { return glName; }
  int getUnit() const { return unit; }
  std::uint32_t getTarget() const { return target; }

  bool mipmaps = false;
  // Of the last upload: 24 is red, green, blue; any other value is taken as
  // four bytes, red, green, blue, alpha.
  int bitsPerPixel = 0;
  std::uint32_t glName = 0;  // 0 until the first upload
  int unit = 0;
  const std::uint32_t target;  // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP

 protected:
  explicit Texture(std::uint32_t target, int unit = 0);

  // The pixel format for bitsPerPixel: GL_RGB for 24, GL_RGBA otherwise.
  static std::uint32_t formatFor(int bitsPerPixel);
};

}  // namespace qel
