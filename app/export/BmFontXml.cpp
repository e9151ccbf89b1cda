/*
 * Builds the BMFont XML form as one byte string, element by element, in document order. The
 * attribute overloads make every name and value pair, and escaped prepares the two free texts, the
 * face name and the page's file name. Advances and kerning amounts are made whole by the
 * description, as are the pairs; kernings and the distance field appear only when there is
 * something to say.
 */
#include "export/BmFontXml.h"

#include <QString>

#include "export/BmFontDescription.h"

namespace {

using D = BmFontDescription;

QByteArray number(long long n) {
  return QByteArray::number(n);
}

// An attribute's value: the quote and the markup characters as entities.
QByteArray escaped(const QByteArray& utf8) {
  // An ampersand, for one, grows from one byte to five, so the result can be longer than the
  // input.
  return QString::fromUtf8(utf8).toHtmlEscaped().toUtf8();
}

// Puts the value in as it stands: free text must come through escaped first.
QByteArray attribute(const char* key, const QByteArray& value) {
  return QByteArray(" ") + key + "=\"" + value + '"';
}

// A literal 0 lands here and not in the overload above, since an integer conversion is preferred
// to building a QByteArray from a null pointer. number returns a QByteArray, so the call goes to
// that overload and does not recurse.
QByteArray attribute(const char* key, long long value) {
  return attribute(key, number(value));
}

}  // namespace

QByteArray BmFontXml::write(const BmFontDescription& d) {
  QByteArray out = "<?xml version=\"1.0\"?>\n<font>\n";
  out += "  <info" + attribute("face", escaped(d.info.face)) + attribute("size", d.info.size) +
         attribute("bold", d.info.bold) + attribute("italic", d.info.italic) +
         attribute("charset", "") + attribute("unicode", 1) + attribute("stretchH", 100) +
         attribute("smooth", d.info.smooth) + attribute("aa", d.info.smooth) +
         attribute("padding", "0,0,0,0") + attribute("spacing", "0,0") +
         attribute("outline", d.info.outline) + "/>\n";
  out += "  <common" + attribute("lineHeight", d.common.lineHeight) +
         attribute("base", d.common.base) + attribute("scaleW", d.common.scaleW) +
         attribute("scaleH", d.common.scaleH) + attribute("pages", 1) + attribute("packed", 0) +
         attribute("alphaChnl", 0) + attribute("redChnl", 4) + attribute("greenChnl", 4) +
         attribute("blueChnl", 4) + "/>\n";
  out += "  <pages>\n    <page" + attribute("id", 0) + attribute("file", escaped(d.page)) +
         "/>\n  </pages>\n";
  out += "  <chars" + attribute("count", static_cast<long long>(d.chars.size())) + ">\n";
  for (const D::Char& c : d.chars) {
    out += "    <char" + attribute("id", c.id) + attribute("x", c.x) + attribute("y", c.y) +
           attribute("width", c.width) + attribute("height", c.height) +
           attribute("xoffset", c.xoffset) + attribute("yoffset", c.yoffset) +
           attribute("xadvance", D::whole(c.xadvance)) + attribute("page", 0) +
           attribute("chnl", 15);
    // U+FFFF gets no letter and U+10000 is the first that does. The quote and the markup
    // characters all lie far below that, so the letter needs no escaping.
    if (c.id > 0xFFFF) out += attribute("letter", QString::fromUcs4(&c.id, 1).toUtf8());
    out += "/>\n";
  }
  out += "  </chars>\n";
  QByteArray kernings;
  const std::vector<D::Kerning> pairs = d.wholeKernings();
  for (const D::Kerning& k : pairs) {
    kernings += "    <kerning" + attribute("first", k.first) + attribute("second", k.second) +
                attribute("amount", D::whole(k.amount)) + "/>\n";
  }
  // The pairs are gathered first, so that the element is opened only if it will hold something.
  if (!pairs.empty())
    out += "  <kernings" + attribute("count", static_cast<long long>(pairs.size())) + ">\n" + kernings + "  </kernings>\n";
  if (d.distanceRange > 0) {
    out += "  <distanceField" + attribute("fieldType", "sdf") +
           attribute("distanceRange", d.distanceRange) + "/>\n";
  }
  return out + "</font>\n";
}
