/*
 * Writes the description as JSON text put together by hand. Fields builds an object, string and
 * number encode the values, lines lays out the arrays, and write joins the parts, placing each
 * comma itself. Unlike the integer forms, advances and kernings keep their fractions here.
 */
#include "export/BmFontJson.h"

#include <QLocale>

#include "export/BmFontDescription.h"

namespace {

using D = BmFontDescription;

// The shortest digits that read back as the same double, so 7.5 stays "7.5" with no rounding
// noise.
QByteArray number(double n) {
  return QByteArray::number(n, 'g', QLocale::FloatingPointShortest);
}

QByteArray string(const QByteArray& utf8) {
  QByteArray out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
    } else {
      out += c;
    }
  }
  return out + '"';
}

// Fields of one object, in the order given.
class Fields {
 public:
  // The value is inserted as it stands, so it must already be JSON: text goes through string
  // first, while a literal such as "[0, 0]" is taken as an array.
  Fields& add(const char* key, const QByteArray& json) {
    out_ += (out_.isEmpty() ? "{" : ", ") + string(key) + ": " + json;
    return *this;
  }
  // Integers, code points and bools all land here by conversion to double, so a bool is written as
  // 1 or 0, not true or false.
  Fields& add(const char* key, double value) { return add(key, number(value)); }
  // The opening brace comes from the first add, so at least one field is needed for a valid
  // object.
  QByteArray done() const { return out_ + '}'; }

 private:
  QByteArray out_;
};

QByteArray lines(const QList<QByteArray>& items) {
  if (items.isEmpty()) return "[]";
  return "[\n    " + items.join(",\n    ") + "\n  ]";
}

}  // namespace

QByteArray BmFontJson::write(const BmFontDescription& d) {
  QList<QByteArray> chars;
  for (const D::Char& c : d.chars) {
    chars << Fields()
                 .add("id", c.id)
                 .add("x", c.x)
                 .add("y", c.y)
                 .add("width", c.width)
                 .add("height", c.height)
                 .add("xoffset", c.xoffset)
                 .add("yoffset", c.yoffset)
                 .add("xadvance", c.xadvance)
                 .add("page", 0)
                 .add("chnl", 15)
                 .done();
  }
  QList<QByteArray> kernings;
  // Takes the exact pairs and not wholeKernings, so a pair of -0.3 is kept here though the integer
  // forms drop it.
  for (const D::Kerning& k : d.kernings) {
    kernings << Fields().add("first", k.first).add("second", k.second).add("amount", k.amount).done();
  }
  const QByteArray info = Fields()
                              .add("face", string(d.info.face))
                              .add("size", d.info.size)
                              .add("bold", d.info.bold)
                              .add("italic", d.info.italic)
                              .add("charset", string(""))
                              .add("unicode", 1)
                              .add("stretchH", 100)
                              .add("smooth", d.info.smooth)
                              .add("aa", d.info.smooth)
                              .add("padding", "[0, 0, 0, 0]")
                              .add("spacing", "[0, 0]")
                              .add("outline", d.info.outline)
                              .done();
  const QByteArray common = Fields()
                                .add("lineHeight", d.common.lineHeight)
                                .add("base", d.common.base)
                                .add("scaleW", d.common.scaleW)
                                .add("scaleH", d.common.scaleH)
                                .add("pages", 1)
                                .add("packed", 0)
                                .add("alphaChnl", 0)
                                .add("redChnl", 4)
                                .add("greenChnl", 4)
                                .add("blueChnl", 4)
                                .done();
  QByteArray out = "{\n  \"pages\": [" + string(d.page) + "],\n  \"chars\": " + lines(chars) +
                   ",\n  \"info\": " + info + ",\n  \"common\": " + common +
                   ",\n  \"kernings\": " + lines(kernings);
  // The comma leads this optional part, so a plain sheet ends after the kernings without a
  // trailing one, which JSON forbids. A field reaching 4 pixels to each side has a distanceRange
  // of 8.
  if (d.distanceRange > 0) {
    out += ",\n  \"distanceField\": " +
           Fields().add("fieldType", string("sdf")).add("distanceRange", d.distanceRange).done();
  }
  return out + "\n}\n";
}
