#pragma once

#include <cstdint>
#include <string>

namespace qel {

// The code point of the UTF-8 sequence that starts at p (p < end), with the
// number of bytes it takes in *length; or -1 with *length 1 when the byte at
// p does not start a well-formed sequence (a stray continuation byte, a
// sequence cut short by end or by another character, an overlong form, a
// surrogate or a value past U+10FFFF), so that a reader skips one byte and
// goes on.
std::int32_t decodeUtf8(const char* p, const char* end, int* length);

// The UTF-8 bytes of codePoint (at most U+10FFFF, not a surrogate).
std::string encodeUtf8(char32_t codePoint);

}  // namespace qel
