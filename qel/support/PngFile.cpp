/*
 * Writes pictures as PNG files through libpng's simplified interface, flipping a copy because PNG
 * stores the top row first.
 */
#include "support/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "qel/image/Bitmap.h"
#include "support/GLContext.h"

namespace qel {

bool writePng(const char* path, const Bitmap& picture) {
  Bitmap rows(picture);
  rows.flipVertically();
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rows.getWidth());
  image.height = static_cast<png_uint_32>(rows.getHeight());
  image.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_stdio(&image, file, 0, rows.getPixels(), 0, nullptr);
  // fclose stands first so that the file is closed even after a failed write; it also reports
  // errors in flushing the last buffered bytes.
  return std::fclose(file) == 0 && written;
}

bool writeFramePng(const char* path, const GLContext& gl) {
  Bitmap frame;
  frame.initWithData(gl.readPixels().data(), gl.width(), gl.height(), 32);
  return writePng(path, frame);
}

}  // namespace qel
