/*
 * Builds the BMFont text form as one byte string, line by line: info, common, the page and the
 * chars, then kernings and the distance field where there are any. infoLine and letterField handle
 * the two fields that need care, the face name and the character itself. Advances and kerning
 * amounts pass through the description's whole, and the pairs come from its wholeKernings, not
 * from a list kept here.
 */
#include "export/BmFontText.h"

#include <QString>

#include "export/BmFontDescription.h"

namespace {

using D = BmFontDescription;

// One wide integer type serves flags and character ids alike: true gives 1 and U'A' gives 65.
QByteArray number(long long n) {
  return QByteArray::number(n);
}

// The letter field of a char line, with its leading space; empty where
// the id alone serves.
QByteArray letterField(char32_t id) {
  // The space has to be caught before the blank test below, which would leave it without a letter.
  if (id == U' ') return " letter=\"space\"";
  if (id == U'"') return " letter='\"'";
  if (id == U'=') return " letter='='";
  const QString letter = QString::fromUcs4(&id, 1);
  // \s in the readers' patterns is JavaScript's white space: Unicode's
  // spaces and the byte-order mark; a line separator would end PixiJS's line.
  const bool blank = QChar::isSpace(id) || id == 0xFEFF || id == 0x2028 || id == 0x2029;
  if (blank || QChar::category(id) == QChar::Other_Control || id > 0x10FFFF) return {};
  return " letter=\"" + letter.toUtf8() + '"';
}

QByteArray infoLine(const D::Info& info) {
  const QByteArray rest = " size=" + number(info.size) + " bold=" + number(info.bold) +
                          " italic=" + number(info.italic) +
                          " charset=\"\" unicode=1 stretchH=100 smooth=" + number(info.smooth) +
                          " aa=" + number(info.smooth) +
                          " padding=0,0,0,0 spacing=0,0 outline=" + number(info.outline) + "\n";
  // What the fixed fields leave for the name, in bytes of UTF-8. sizeof also counts the literal's
  // closing zero, which the + 1 gives back: with size=32 and one digit for the outline, rest is
  // 111 bytes, and 255 - 111 - 13 + 1 leaves 132.
  const int room = BmFontText::kLongestLine - static_cast<int>(rest.size()) -
                   static_cast<int>(sizeof "info face=\"\"") + 1;
  // Cut at a character, not within one.
  QString face = QString::fromUtf8(info.face);
  while (face.toUtf8().size() > room) face.chop(face.back().isLowSurrogate() ? 2 : 1);
  return "info face=\"" + face.toUtf8() + '"' + rest;
}

}  // namespace

QByteArray BmFontText::write(const BmFontDescription& d) {
  QByteArray out = infoLine(d.info);
  out += "common lineHeight=" + number(d.common.lineHeight) + " base=" + number(d.common.base) +
         " scaleW=" + number(d.common.scaleW) + " scaleH=" + number(d.common.scaleH) +
         " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
  out += "page id=0 file=\"" + d.page + "\"\n";
  out += "chars count=" + number(static_cast<long long>(d.chars.size())) + '\n';
  for (const D::Char& c : d.chars) {
    out += "char id=" + number(c.id) + " x=" + number(c.x) + " y=" + number(c.y) +
           " width=" + number(c.width) + " height=" + number(c.height) +
           " xoffset=" + number(c.xoffset) + " yoffset=" + number(c.yoffset) +
           " xadvance=" + number(D::whole(c.xadvance)) + " page=0 chnl=15" + letterField(c.id) +
           '\n';
  }
  QByteArray kernings;
  const std::vector<D::Kerning> pairs = d.wholeKernings();
  for (const D::Kerning& k : pairs) {
    kernings += "kerning first=" + number(k.first) + " second=" + number(k.second) +
                " amount=" + number(D::whole(k.amount)) + '\n';
  }
  // The count is that of the lines just built; without pairs the count line goes too.
  if (!pairs.empty()) out += "kernings count=" + number(static_cast<long long>(pairs.size())) + '\n' + kernings;
  if (d.distanceRange > 0)
    out += "distanceField fieldType=sdf distanceRange=" + number(d.distanceRange) + '\n';
  return out;
}
