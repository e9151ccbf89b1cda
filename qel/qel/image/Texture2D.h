#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qel/image/Texture.h"

namespace qel {

class Bitmap;

// A two-dimensional texture whose image comes from one file, described as
// "unit", "mipmaps" and "file"; its type is "Texture2D". The texture keeps
// its own copy of the bytes of its last upload.
class Texture2D : public Texture {
 public:
  Texture2D();
  explicit Texture2D(int unit);

  // Texture's entries, then "file".
  void readEntry(const parse::Node& keyNode) override;
  // Texture's lines, then 'file' with the name in single quotes (a
  // backslash, a single quote and a line feed escaped).
  std::string bodyText(const std::string& indent) const override;
  ~Texture2D() override;

  // Uploads width x height pixels (rows in the order source holds them; the
  // first becomes t = 0) to the texture bound on the active unit and keeps a
  // copy; a null source uploads zeros. Needs a current context. A size that
  // OpenGL does not take, or a copy that cannot be allocated, stops the
  // process (after the name was created and bound).
  void initWithData(const void* source, int width, int height, int bitsPerPixel);
  void initWithBitmap(const Bitmap& bitmap);

  const unsigned char* getPixels() const { return pixels.get(); }
  // Names the last upload: a number no other upload of any texture in the
  // process had, 0 before the first. What is learnt from the copy of the
  // pixels stays right while it is the same.
  std::uint64_t getUpload() const { return upload_; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }

  // Room for four times the bytes of the last upload, of which those bytes
  // are set.
  std::unique_ptr<unsigned char[]> pixels;
  int width = 0;
  int height = 0;
  std::string file;

 private:
  std::uint64_t upload_ = 0;
};

}  // namespace qel
