// Laying strings out in lines: drawing and measuring.
#include <algorithm>

#include "qel/core/Stop.h"
#include "qel/core/Utf8.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Renderer.h"

namespace qel {

namespace {

// Calls visit(begin, end) for each line of text: every line feed and every
// carriage return ends one (so "\r\n" leaves an empty line between them),
// and a last line counts only when it is not empty.
template <class Visit>
void forEachLine(const char* text, Visit visit) {
  const char* begin = text;
  for (const char* p = text;; ++p) {
    if (*p == '\n' || *p == '\r') {
      visit(begin, p);
      begin = p + 1;
    } else if (*p == '\0') {
      if (p != begin) visit(begin, p);
      return;
    }
  }
}

// Where a line of width w starts, relative to its anchor.
double lineOffset(const std::string& justification, double w) {
  if (justification == "right") return -w;
  if (justification == "center") return -0.5 * w;
  return 0;
}

}  // namespace

const char* Font::readCharacter(const char* p, const char* end, int* ch) const {
  if (characters_.empty() || static_cast<unsigned char>(*p) < 0x80) {
    *ch = static_cast<unsigned char>(*p);
    return p + 1;
  }
  int length;
  *ch = decodeUtf8(p, end, &length);
  const auto byte = static_cast<unsigned char>(*p);
  if (*ch < 0 && !warnedBytes[byte]) {
    warn("Font '%s': byte 0x%02X of a string is not UTF-8; it draws nothing.\n", name.c_str(),
         byte);
    warnedBytes[byte] = true;
  }
  return p + length;
}

double Font::lineWidth(const char* begin, const char* end) const {
  double sum = 0;
  int previous = -1;
  for (const char* p = begin; p != end;) {
    int ch;
    p = readCharacter(p, end, &ch);
    // A byte that is not UTF-8 takes no room and parts a pair around it.
    if (ch >= 0) sum += kerning(previous, ch) + charWidth(ch);
    previous = ch;
  }
  return sum;
}

void Font::drawString(const Mat4& matrix, const Color& color, const char* text,
                      const std::string& justification, double x, double y, double scale) {
  static const EffectKeys none;
  drawString(matrix, color, text, justification, x, y, scale, none);
}

void Font::drawString(const Mat4& matrix, const Color& color, const char* text,
                      const std::string& justification, double x, double y, double scale,
                      const EffectKeys& overrides) {
  require(currentRenderer != nullptr, "Font::drawString without currentRenderer.\n");
  if (!hasFrames()) return;
  checkCharacters();
  const FieldStyle style = fieldStyle(&overrides);
  const Renderer::Run run(*currentRenderer);
  forEachLine(text, [&](const char* begin, const char* end) {
    double penX = x + lineOffset(justification, scale * lineWidth(begin, end));
    int previous = -1;
    for (const char* p = begin; p != end;) {
      int ch;
      p = readCharacter(p, end, &ch);
      if (ch >= 0) penX += kerning(previous, ch) * scale;
      previous = ch;
      const int glyph = glyphNumber(ch);
      if (glyph < 0) continue;
      const Mat4 placed = matrix * frameMatrix(penX - glyphLeft(glyph) * scale, y, scale);
      if (style.spread > 0)
        currentRenderer->drawField(placed, frameTexMatrix(glyph), color, this, style);
      else
        currentRenderer->draw(nullptr, placed, frameTexMatrix(glyph), color, this);
      penX += glyphAdvance(glyph) * scale;
    }
    y -= lineHeight * scale;
  });
}

std::unique_ptr<Polygon> Font::stringBounds(const char* text, const std::string& justification,
                                            double scale) const {
  checkCharacters();
  const double top = (lineHeight + lineBottom) * scale;
  double minX = 0, maxX = 0, bottom = 0;
  bool first = true;
  forEachLine(text, [&](const char* begin, const char* end) {
    const double w = scale * lineWidth(begin, end);
    const double offset = lineOffset(justification, w);
    minX = std::min(minX, offset);
    maxX = std::max(maxX, offset + w);
    if (!first) bottom -= lineHeight * scale;
    first = false;
  });
  auto bounds = std::make_unique<Polygon>();
  bounds->setVertices({{minX, bottom}, {maxX, bottom}, {maxX, top}, {minX, top}});
  bounds->drawType = Polygon::linesDrawType;
  return bounds;
}

}  // namespace qel
