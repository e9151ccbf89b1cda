#pragma once

#include <QByteArray>

struct BmFontDescription;

// The BMFont text form (".fnt"), as its strictest readers want it: lines in
// BMFont's order and each line's fields in BMFont's order (raylib reads
// them with one fixed sscanf, libGDX by position), "info face=" first
// (PixiJS), strings quoted, unicode=1 (older Godot), padding and spacing
// present (libGDX), the channel fields in "common" as the binary form has
// them, one page from id 0 (cocos2d-x), no byte-order mark, lines of fewer
// than 256 bytes (raylib; a face name is cut to fit) and integers only.
//
// Each char line ends in a letter field with the character itself, which
// PixiJS takes instead of the id (that it reads through UTF-16, losing
// characters beyond U+FFFF) and parse-bmfont-ascii strips: the space is
// letter="space" (PixiJS's own word for it); the double quote and the
// equals sign, which PixiJS's field pattern would misread, are put in
// single quotes, which PixiJS skips (it then takes the id) and
// parse-bmfont-ascii strips; white space and control characters other than
// the space get no letter field, the id serving every reader.
class BmFontText {
 public:
  static QByteArray write(const BmFontDescription& description);
  // The longest line the strictest reader takes, line feed included.
  static constexpr int kLongestLine = 255;
};
