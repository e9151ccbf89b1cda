#pragma once

#include <QByteArray>

struct BmFontDescription;

// The BMFont JSON form: the object that the npm BMFont readers
// (load-bmfont, parse-bmfont-ascii, parse-bmfont-xml, parse-bmfont-binary)
// return and that three.js and A-Frame's text components load: "pages",
// "chars", "info", "common", "kernings" (and "distanceField" for a
// distance-field sheet), one char or pair a line. Unlike the other forms
// it keeps the exact advances and kerning amounts (whole pixels when the
// sheet asks for them) and every pair.
class BmFontJson {
 public:
  static QByteArray write(const BmFontDescription& description);
};
