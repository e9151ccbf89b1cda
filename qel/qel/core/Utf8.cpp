/*
 * Converts between code points and UTF-8 bytes, one character at a time. Decoding checks its
 * input; encoding relies on the caller for a valid code point.
 */
#include "qel/core/Utf8.h"

namespace qel {

std::int32_t decodeUtf8(const char* p, const char* end, int* length) {
  *length = 1;
  const auto lead = static_cast<unsigned char>(*p);
  if (lead < 0x80) return lead;
  int count;
  std::int32_t codePoint, least;
  // C0 and C1 could only start overlong forms, so they are not accepted as leads.
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, codePoint = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, codePoint = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, codePoint = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  // Tested before the loop, so p[i] is not read at or past end.
  if (end - p < count) return -1;
  for (int i = 1; i < count; ++i) {
    const auto next = static_cast<unsigned char>(p[i]);
    if ((next & 0xC0) != 0x80) return -1;
    // E2 82 AC: 2, then 2 << 6 | 2 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC.
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  // The lead alone does not rule out overlong forms: E0 80 80 gives 0, below 0x800.
  if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return -1;
  *length = count;
  return codePoint;
}

std::string encodeUtf8(char32_t codePoint) {
  std::string out;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | codePoint >> 6);
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | codePoint >> 12);
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | codePoint >> 18);
    out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

}  // namespace qel
