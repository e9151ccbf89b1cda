// Fuzzes the PNG and JPEG decoders. The input is copied into a block of
// exactly its size so that AddressSanitizer catches any read past the end;
// both decoders see every input (each checks its own signature), and a
// decoded bitmap is read through, as an upload would.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "qel/image/Bitmap.h"
#include "qel/macbank/JpegDecoder.h"
#include "qel/macbank/PngDecoder.h"

namespace {

void readThrough(const qel::Bitmap& bitmap) {
  unsigned sum = 0;
  const std::size_t count = bitmap.getByteCount();
  for (std::size_t i = 0; i < count; ++i) sum += bitmap.getPixels()[i];
  volatile unsigned sink = sum;
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::make_unique<unsigned char[]>(size);
  std::memcpy(bytes.get(), data, size);
  for (auto decode : {&qel::PngDecoder::decode, &qel::JpegDecoder::decode}) {
    qel::Bitmap bitmap;
    if (decode(bytes.get(), size, &bitmap)) readThrough(bitmap);
  }
  return 0;
}
