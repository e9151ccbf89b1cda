/*
 * Writes images as 8-bit RGBA PNG to a QIODevice through libpng, row by row. begin must come
 * first, then writeRows with one or more bands from top to bottom, then finish; write runs all
 * three for a single image. A libpng error goes to onError, which stores its text in message_ and
 * jumps back into the small helper that made the call; the helper returns false and failed passes
 * the text on. If the caller wants a bitmap, a premultiplied copy of the rows grows alongside and
 * finish hands it over.
 */
#include "export/PngWriter.h"

#include <png.h>

#include <QIODevice>
#include <QImage>
#include <csetjmp>
#include <cstring>

#include "sheet/FileWrite.h"
#include "qel/image/Bitmap.h"
#include "qel/macbank/PngDecoder.h"

namespace {

// Keeps a text that is already there: onWrite lets FileWrite::all report into the same string
// before it raises its own general error. libpng does not allow this handler to return, hence the
// jump.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* text = static_cast<QString*>(png_get_error_ptr(png));
  if (text->isEmpty()) *text = QString::fromUtf8(message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, size_t size) {
  auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
  if (!FileWrite::all(*device, reinterpret_cast<const char*>(data), static_cast<qint64>(size),
                      static_cast<QString*>(png_get_error_ptr(png))))
    png_error(png, "write failed");
}

// Needed although empty: given no flush function, libpng would use its default one, which treats
// the device pointer as a C FILE.
void onFlush(png_structp) {}

// Most pixels of a sheet are fully transparent or fully opaque; only glyph
// edges need the division.
void straightRow(const QRgb* in, int width, png_bytep out) {
  // The division undoes premultiplying: at alpha 51 the factor is 255 / 51 = 5, so a stored red of
  // 10 goes out as 50. Fully transparent pixels become all zero.
  for (int x = 0; x < width; ++x, out += 4) {
    const QRgb pixel = in[x];
    const int alpha = qAlpha(pixel);
    const QRgb straight = alpha == 0 ? 0 : alpha == 255 ? pixel : qUnpremultiply(pixel);
    out[0] = static_cast<png_byte>(qRed(straight));
    out[1] = static_cast<png_byte>(qGreen(straight));
    out[2] = static_cast<png_byte>(qBlue(straight));
    out[3] = static_cast<png_byte>(alpha);
  }
}

// libpng leaves these functions by longjmp on any error, so no object with
// a destructor may live in their frames.
bool writeHeader(png_structp png, png_infop info, int width, int height) {
  // Each helper sets its own return point, because a jump into a function that has already
  // returned is undefined.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  return true;
}

bool writeRow(png_structp png, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_row(png, row);
  return true;
}

bool writeEnd(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

}  // namespace

PngWriter::PngWriter(QIODevice& device) : device_(device) {
  // libpng keeps the addresses of message_ and the device, so the writer must stay where it is and
  // the device must outlive its use.
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message_, onError, onWarning);
  if (png_) info_ = png_create_info_struct(png_);
  if (info_) png_set_write_fn(png_, &device_, onWrite, onFlush);
}

PngWriter::~PngWriter() {
  png_destroy_write_struct(&png_, &info_);
}

bool PngWriter::failed(QString* error) {
  *error = message_.isEmpty() ? QObject::tr("out of memory") : message_;
  return false;
}

bool PngWriter::begin(int width, int height, QString* error, qel::Bitmap* pixels) {
  if (!info_ || width <= 0 || height <= 0) {
    *error = QObject::tr("no image to write");
    return false;
  }
  row_.resize(static_cast<size_t>(width) * 4);
  width_ = width;
  height_ = height;
  pixels_ = pixels;
  if (pixels_) {
    // Allocated before the header goes out, so that running out of memory here leaves the device
    // unwritten.
    kept_ = qel::Bitmap::tryAllocate(row_.size() * static_cast<size_t>(height));
    if (!kept_) {
      *error = QObject::tr("out of memory for the sheet's pixels");
      return false;
    }
  }
  return writeHeader(png_, info_, width, height) || failed(error);
}

bool PngWriter::writeRows(const QImage& source, QString* error) {
  const QImage band = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A band must have the width given to begin and fit in the rows still due: with 70 of 100 rows
  // written, one of 40 is refused before any of it is written.
  if (band.isNull() || static_cast<size_t>(band.width()) * 4 != row_.size() ||
      band.height() > height_ - rowsWritten_) {
    *error = QObject::tr("no image to write");
    return false;
  }
  for (int y = 0; y < band.height(); ++y) {
    straightRow(reinterpret_cast<const QRgb*>(band.constScanLine(y)), band.width(), row_.data());
    if (!writeRow(png_, row_.data())) return failed(error);
    if (kept_) {
      // The decoder's colours, in the row's place; finish turns the rows
      // bottom first.
      unsigned char* kept = kept_.get() + row_.size() * static_cast<size_t>(rowsWritten_);
      // Taken from the straight bytes, not from band, so that the rounding is PngDecoder's and not
      // Qt's.
      std::memcpy(kept, row_.data(), row_.size());
      qel::PngDecoder::premultiply(kept, static_cast<size_t>(width_));
    }
    ++rowsWritten_;
  }
  return true;
}

bool PngWriter::finish(QString* error) {
  if (!writeEnd(png_, info_)) return failed(error);
  // Reached only once the PNG's end is written, so a failure before this leaves the caller's
  // bitmap as it was. kept_ is moved out and cannot be handed over twice.
  if (pixels_) {
    pixels_->initWithBlock(std::move(kept_), width_, height_, 32);
    pixels_->flipVertically();
  }
  return true;
}

bool PngWriter::write(const QImage& image, QIODevice& device, QString* error, qel::Bitmap* pixels) {
  PngWriter writer(device);
  return writer.begin(image.width(), image.height(), error, pixels) &&
         writer.writeRows(image, error) && writer.finish(error);
}
