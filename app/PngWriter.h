#pragma once

#include <QString>

class QImage;
class QIODevice;

// Writes images as 8-bit RGBA PNG, tuned for the editor's exports: deflate
// level 1 and no row filters, a few times faster than libpng's defaults for a
// sheet of mostly transparent pixels, in a file about a third bigger.
class PngWriter {
 public:
  // Writes `image` (any format; converted to straight, unpremultiplied
  // alpha) to `device`, which must be open for writing. On failure returns
  // false and sets `error`; the device may then hold part of a file.
  static bool write(const QImage& image, QIODevice& device, QString* error);
};
