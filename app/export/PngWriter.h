#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;
namespace qel {
class Bitmap;
}
struct png_struct_def;
struct png_info_def;

// Writes images as 8-bit RGBA PNG, tuned for the editor's exports: deflate
// level 1 and no row filters, a few times faster than libpng's defaults for a
// sheet of mostly transparent pixels, in a file about a third bigger.
//
// An image can be written in bands of rows: begin, then writeRows until
// every row is written, then finish. After any failure (false, with `error`
// set) the writer takes no more calls; the device may then hold part of a
// file.
class PngWriter {
 public:
  // `device` must be open for writing and outlive the writer.
  explicit PngWriter(QIODevice& device);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // With `pixels`, the rows written are also kept and, at finish, handed to
  // `pixels` exactly as PngDecoder reads the file back, so that what is
  // measured on them is what a game sees without decoding it again.
  bool begin(int width, int height, QString* error, qel::Bitmap* pixels = nullptr);
  // The next rows, top first: an image of the width given to begin, in any
  // format (converted to straight, unpremultiplied alpha).
  bool writeRows(const QImage& band, QString* error);
  bool finish(QString* error);

  // The whole image in one go.
  static bool write(const QImage& image, QIODevice& device, QString* error,
                    qel::Bitmap* pixels = nullptr);

 private:
  bool failed(QString* error);

  QIODevice& device_;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  QString message_;
  std::vector<unsigned char> row_;
  qel::Bitmap* pixels_ = nullptr;
  std::unique_ptr<unsigned char[]> kept_;
  int width_ = 0;
  int height_ = 0;
  int rowsWritten_ = 0;
};
