#pragma once

#include <QByteArray>

struct BmFontDescription;

// The BMFont binary form, version 3, as BMFont writes it: "BMF", the
// version byte, then the blocks 1 (info), 2 (common), 3 (pages), 4 (chars)
// and 5 (kerning pairs, left out when there are none), each a type byte
// and its size as a 4-byte little-endian number, all numbers little-endian,
// the face and page names UTF-8 and zero-terminated. The bit fields number
// their bits from the highest, as BMFont's files and their readers do
// (smooth is 0x80, unicode 0x40). Godot 4, cocos2d-x and MonoGame.Extended
// read it. The values must fit their fields (a font size of at most 32767,
// see BmFont::problem).
class BmFontBinary {
 public:
  static QByteArray write(const BmFontDescription& description);
};
