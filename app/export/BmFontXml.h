#pragma once

#include <QByteArray>

struct BmFontDescription;

// The BMFont XML form as BMFont writes it: <font> holding <info>, <common>,
// <pages> with one <page>, <chars count> and <kernings count> (left out
// when there are none), the attributes in the text form's order, UTF-8
// without a byte-order mark. Phaser and PixiJS read it. A char beyond
// U+FFFF carries a letter attribute, the character itself, which PixiJS
// takes instead of the id it would read through UTF-16; the others need
// none, so that readers that turn every attribute into a number, as
// parse-bmfont-xml does, get nothing more.
class BmFontXml {
 public:
  static QByteArray write(const BmFontDescription& description);
};
