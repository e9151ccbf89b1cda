/*
 * Encodes an image as PNG through libpng's callbacks. write prepares the pixels, a row buffer and
 * a Context, and encode drives libpng row by row; the bytes come out in onWrite, which passes them
 * to the device. Errors travel by longjmp from onError back to encode, with the reason left in the
 * Context.
 */
#include "PngWriter.h"

#include <png.h>

#include <QIODevice>
#include <QImage>
#include <csetjmp>
#include <vector>

namespace {

struct Context {
  QIODevice* device;
  QString message;
};

// libpng requires that this does not return. The first message wins, so the device's reason stored
// by onWrite is not replaced by "write failed".
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* context = static_cast<Context*>(png_get_error_ptr(png));
  if (context->message.isEmpty()) context->message = QString::fromUtf8(message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, size_t size) {
  auto* context = static_cast<Context*>(png_get_error_ptr(png));
  if (context->device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
      static_cast<qint64>(size)) {
    context->message = context->device->errorString();
    png_error(png, "write failed");
  }
}

void onFlush(png_structp) {}

// Most pixels of a sheet are fully transparent or fully opaque; only glyph
// edges need the division.
void straightRow(const QRgb* in, int width, png_bytep out) {
  for (int x = 0; x < width; ++x, out += 4) {
    const QRgb pixel = in[x];
    const int alpha = qAlpha(pixel);
    // Premultiplied channels are divided by alpha: red 64 at alpha 128 becomes about 128. Zero
    // alpha has no colour to recover and gives 0.
    const QRgb straight = alpha == 0 ? 0 : alpha == 255 ? pixel : qUnpremultiply(pixel);
    out[0] = static_cast<png_byte>(qRed(straight));
    out[1] = static_cast<png_byte>(qGreen(straight));
    out[2] = static_cast<png_byte>(qBlue(straight));
    out[3] = static_cast<png_byte>(alpha);
  }
}

// libpng leaves this function by longjmp on any error, so no object with a
// destructor may live in its frame.
bool encode(png_structp png, png_infop info, const QImage& image, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  // No separate I/O pointer is passed, because onWrite finds the device through the error pointer.
  png_set_write_fn(png, nullptr, onWrite, onFlush);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    straightRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool PngWriter::write(const QImage& source, QIODevice& device, QString* error) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    *error = QObject::tr("no image to write");
    return false;
  }
  // The buffer belongs to this frame, which the longjmp does not skip, so it is freed after an
  // error too.
  std::vector<png_byte> row(static_cast<size_t>(image.width()) * 4);
  Context context{&device, QString()};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && encode(png, info, image, row.data());
  // Runs on success and failure alike; libpng accepts null pointers here.
  png_destroy_write_struct(&png, &info);
  if (!written) *error = context.message.isEmpty() ? QObject::tr("out of memory") : context.message;
  return written;
}
