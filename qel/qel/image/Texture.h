#pragma once

#include <cstdint>
#include <string>

#include "qel/core/Element.h"

namespace qel {

// An OpenGL texture object with the description that names it: "unit" (the
// texture unit it is meant for) and "mipmaps" (generate mipmaps after each
// upload). Reading a description uploads nothing.
//
// The texture owns its OpenGL object: the first upload creates it, later
// uploads reuse it, and destruction deletes it, so uploads and the
// destruction of an uploaded texture need the OpenGL context that made it
// to be current. Textures are not copied.
//
// OpenGL state: a 2D upload binds the texture on the active unit and leaves
// it bound there; a cube-map upload makes the cube map's own unit active and
// leaves the cube map bound on it. Uploads read rows packed without padding
// and leave the program's GL_UNPACK_ALIGNMENT as it was. A texture that was
// never uploaded (GL name 0) draws as the plain colour (see Renderer.h).
//
// Pixels are premultiplied by alpha (images decoded by a bank are), so the
// engine expects the program that owns the context to blend with
// glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA) when it enables GL_BLEND.
//
// Sizes: a zero, negative or larger-than-GL_MAX_TEXTURE_SIZE width or height
// stops the process with a message naming the texture, and so does a pixel
// copy that cannot be allocated.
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

  // Stops the process, naming this texture as kind ("texture" or "cubemap"),
  // unless OpenGL takes width x height.
  void checkSize(const char* kind, int width, int height) const;

  // glTexImage2D of level 0 with format as internal and pixel format, rows
  // packed without padding; the unpack alignment is restored afterwards.
  static void uploadImage(std::uint32_t target, std::uint32_t format, int width, int height,
                          const void* pixels);
};

}  // namespace qel
