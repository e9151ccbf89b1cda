/*
 * Builds the binary file in one growing buffer. Bytes appends little-endian numbers and
 * zero-terminated strings, and beginBlock and endBlock frame each block: the size is written as 0
 * first and patched once the content is known. Blocks can't nest, since one remembered position
 * serves them all.
 */
#include "export/BmFontBinary.h"

#include <cstdint>

#include "export/BmFontDescription.h"

namespace {

using D = BmFontDescription;

class Bytes {
 public:
  void u8(unsigned v) { out_ += static_cast<char>(v & 0xFF); }
  // Keeps the low 16 bits, so a negative offset or kerning comes out in two's complement: -2 gives
  // FE FF. A value too large is cut without notice.
  void u16(long long v) {
    u8(static_cast<unsigned>(v));
    u8(static_cast<unsigned>(v >> 8));
  }
  void u32(long long v) {
    u16(v);
    u16(v >> 16);
  }
  void text(const QByteArray& utf8) { out_ += utf8 + '\0'; }
  // Opens a block of `type`, its size filled in by endBlock.
  void beginBlock(unsigned type) {
    u8(type);
    sizeAt_ = out_.size();
    u32(0);
  }
  void endBlock() {
    // The size leaves out its own four bytes and the type byte before them. Two kerning pairs of
    // 10 bytes each give 20.
    const qsizetype size = out_.size() - sizeAt_ - 4;
    for (int i = 0; i < 4; ++i) out_[sizeAt_ + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
  QByteArray& bytes() { return out_; }

 private:
  QByteArray out_;
  qsizetype sizeAt_ = 0;
};

}  // namespace

QByteArray BmFontBinary::write(const BmFontDescription& d) {
  Bytes b;
  b.bytes() = QByteArray("BMF\3", 4);
  b.beginBlock(1);
  b.u16(d.info.size);
  // Unicode is set for every sheet because the ids are code points. Smooth and bold together give
  // 0xD0.
  b.u8((d.info.smooth ? 0x80u : 0u) | 0x40u | (d.info.italic ? 0x20u : 0u) |
       (d.info.bold ? 0x10u : 0u));
  b.u8(0);    // charSet: none, as unicode is set
  b.u16(100);  // stretchH
  b.u8(d.info.smooth ? 1 : 0);
  for (int i = 0; i < 6; ++i) b.u8(0);  // padding up, right, down, left; spacing
  b.u8(static_cast<unsigned>(d.info.outline));
  b.text(d.info.face);
  b.endBlock();

  b.beginBlock(2);
  b.u16(d.common.lineHeight);
  b.u16(d.common.base);
  b.u16(d.common.scaleW);
  b.u16(d.common.scaleH);
  b.u16(1);  // pages
  b.u8(0);   // not packed
  b.u8(0);   // alpha: the glyph
  for (int i = 0; i < 3; ++i) b.u8(4);  // red, green and blue: one
  b.endBlock();

  b.beginBlock(3);
  b.text(d.page);
  b.endBlock();

  b.beginBlock(4);
  // Each record must stay exactly 20 bytes: the block holds no count, so readers divide its size
  // by 20.
  for (const D::Char& c : d.chars) {
    b.u32(c.id);
    b.u16(c.x);
    b.u16(c.y);
    b.u16(c.width);
    b.u16(c.height);
    b.u16(c.xoffset);
    b.u16(c.yoffset);
    b.u16(D::whole(c.xadvance));
    b.u8(0);   // page
    b.u8(15);  // all four channels
  }
  b.endBlock();

  // Tested after rounding: a sheet whose sole pair is 0.3 gets no block at all.
  const std::vector<D::Kerning> pairs = d.wholeKernings();
  if (!pairs.empty()) {
    b.beginBlock(5);
    for (const D::Kerning& k : pairs) {
      b.u32(k.first);
      b.u32(k.second);
      b.u16(D::whole(k.amount));
    }
    b.endBlock();
  }
  return b.bytes();
}
