// Laying strings out in lines: drawing and measuring.
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>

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
      // "a\n\n" gives "a" and an empty line, while "a\n" gives just "a", since nothing follows its
      // line feed.
      if (p != begin) visit(begin, p);
      return;
    }
  }
}

// Where a line of width w starts, relative to its anchor.
double lineOffset(const std::string& justification, double w) {
  // The anchor is the line's right end, its middle or, for every other justification string, its
  // left end.
  if (justification == "right") return -w;
  if (justification == "center") return -0.5 * w;
  return 0;
}

}  // namespace

// Reads the character at p, which must lie before end, into *ch and returns the position after it.
// Without a character table a byte is its own code, whatever its value; with one, bytes from 0x80
// up are decoded as UTF-8, and a negative *ch marks a byte that is not. lineWidth and layOutString
// both step through text with this, so that they agree on where characters begin.
const char* Font::readCharacter(const char* p, const char* end, int* ch) const {
  if (characters_.empty() || static_cast<unsigned char>(*p) < 0x80) {
    *ch = static_cast<unsigned char>(*p);
    return p + 1;
  }
  int length;
  *ch = decodeUtf8(p, end, &length);
  const auto byte = static_cast<unsigned char>(*p);
  // One warning for each byte value, so that a string drawn every frame does not repeat it.
  if (*ch < 0 && !warnedBytes[byte]) {
    warn("Font '%s': byte 0x%02X of a string is not UTF-8; it draws nothing.\n", name.c_str(),
         byte);
    warnedBytes[byte] = true;
  }
  return p + length;
}

// Adds up kerning and advances in the font's own units: the caller multiplies the sum by scale,
// which serves here just to fill in *whole, if asked for.
double Font::lineWidth(const char* begin, const char* end, double scale, bool* whole) const {
  double sum = 0;
  int previous = -1;
  bool allWhole = true;
  // A step of 7.5 is whole at scale 2 (15) but not at scale 1.
  const auto isWhole = [scale](double step) { return step * scale == std::floor(step * scale); };
  for (const char* p = begin; p != end;) {
    int ch;
    p = readCharacter(p, end, &ch);
    // A byte that is not UTF-8 takes no room and parts a pair around it.
    if (ch >= 0) {
      const double kern = kerning(previous, ch), advance = charWidth(ch);
      sum += kern + advance;
      // Each step is tested, not the sum: a kern of 0.5 and an advance of 6.5 add up to 7, yet the
      // glyph between them would start on a half unit.
      allWhole = allWhole && isWhole(kern) && isWhole(advance);
    }
    previous = ch;
  }
  if (whole) *whole = allWhole;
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
  // The scratch vector keeps its capacity from one string to the next; its contents last until the
  // next drawString on this font.
  layOutString(matrix, text, justification, x, y, scale, &scratchQuads_);
  drawQuads(scratchQuads_, color, overrides);
}

// Replaces *quads with one entry for each character that has a glyph, holding its placement, its
// texture cell and its blank triangles. It draws nothing and needs no renderer, so the result can
// be kept and passed to drawQuads later.
void Font::layOutString(const Mat4& matrix, const char* text, const std::string& justification,
                        double x, double y, double scale, std::vector<GlyphQuad>* quads) const {
  quads->clear();
  if (!hasFrames()) return;
  checkCharacters();
  // A line of whole-pixel steps (a sheet drawn without anti-aliasing, at
  // whole multiples of its size) puts its cells on whole units, where the
  // renderer can show each texel as one pixel instead of blending it across
  // two.
  const auto onGrid = [](double v) { return std::floor(v + 0.5); };
  forEachLine(text, [&](const char* begin, const char* end) {
    bool whole = false;
    // The whole line is measured before its first glyph is placed, because both the justified
    // start and the choice of rounding depend on it.
    double penX = x + lineOffset(justification, scale * lineWidth(begin, end, scale, &whole));
    const double lineY = whole ? onGrid(y) : y;
    if (whole) penX = onGrid(penX);
    int previous = -1;
    for (const char* p = begin; p != end;) {
      int ch;
      p = readCharacter(p, end, &ch);
      if (ch >= 0) penX += kerning(previous, ch) * scale;
      previous = ch;
      const int glyph = glyphNumber(ch);
      if (glyph < 0) continue;
      // The cell starts left of the pen by its empty margin, so that the ink begins at the pen:
      // with the pen at 10, a margin of 2 and scale 3 the cell starts at 4.
      const double cellX = penX - glyphLeft(glyph) * scale;
      // The margin may be fractional even where the steps are whole, so the cell is rounded by
      // itself and the pen is left alone.
      quads->push_back({matrix * frameMatrix(whole ? onGrid(cellX) : cellX, lineY, scale),
                        frameTexMatrix(glyph), blankTriangles(glyph)});
      penX += glyphAdvance(glyph) * scale;
    }
    // y points up, so later lines go down. The unrounded y is lowered, for empty lines too, so
    // rounding does not build up from line to line.
    y -= lineHeight * scale;
  });
}

// Draws laid-out quads, directly or, with kept, through the renderer's drawKept. Whoever changes
// the quads behind a kept must set its quadsChanged, as the quads themselves are not compared
// here.
void Font::drawQuads(std::span<const GlyphQuad> quads, const Color& color,
                     const EffectKeys& overrides, KeptDraws* kept) {
  require(currentRenderer != nullptr, "Font::drawString without currentRenderer.\n");
  // Returns before kept is touched, so a pending quadsChanged stays set.
  if (quads.empty()) return;
  const FieldStyle style = fieldStyle(&overrides);
  const Renderer::Run run(*currentRenderer);
  // A field's coverage is not its texels, and a colour that is no number
  // does not make zero of them.
  const auto finite = [](double c) { return std::isfinite(static_cast<float>(c)); };
  // Finiteness is tested as float: 1e300 is a finite double but becomes infinite there, and
  // infinity times a zero texel is not zero.
  const bool leaveOutBlank = style.spread <= 0 && finite(color.r) && finite(color.g) &&
                             finite(color.b) && finite(color.a) &&
                             currentRenderer->mayLeaveOutTransparent();
  // By the blank triangles: the square, the one with ink.
  Mesh* const showing[] = {nullptr, &currentRenderer->squareTriangles[1],
                           &currentRenderer->squareTriangles[0]};
  const auto draws = [&] {
    for (const GlyphQuad& quad : quads) {
      const int blank = leaveOutBlank ? quad.blankTriangles : 0;
      // Bit 1 marks the first triangle blank and bit 2 the second. 3 must be skipped before
      // showing is indexed, as that has entries for 0 to 2 only.
      if (blank == 3) continue;
      if (style.spread > 0)
        currentRenderer->drawField(quad.matrix, quad.texMatrix, color, this, style);
      else
        currentRenderer->draw(showing[blank], quad.matrix, quad.texMatrix, color, this);
    }
  };
  if (!kept) return draws();
  // Everything besides the quads that the draws depend on is compared. A NaN colour component
  // differs even from itself, so such a colour never counts as the same.
  const bool same = !kept->quadsChanged && kept->renderer == currentRenderer &&
                    kept->color.r == color.r && kept->color.g == color.g &&
                    kept->color.b == color.b && kept->color.a == color.a && kept->style == style &&
                    kept->upload == getUpload() && kept->unit == getUnit() &&
                    kept->leaveOut == leaveOutBlank;
  // Recorded only after the comparison above, which needs the previous call's values.
  kept->quadsChanged = false;
  kept->renderer = currentRenderer;
  kept->color = color;
  kept->style = style;
  kept->upload = getUpload();
  kept->unit = getUnit();
  kept->leaveOut = leaveOutBlank;
  currentRenderer->drawKept(kept->drawn, same, draws);
}

std::size_t Font::layoutKey() const {
  const auto bytes = [](const auto& values) {
    return std::hash<std::string_view>()(std::string_view(
        reinterpret_cast<const char*>(values.data()), values.size() * sizeof(values[0])));
  };
  // All are widened to double so that the array has no padding, whose stray bytes would enter the
  // hash.
  const double scalars[] = {lineHeight,
                            widthScale,
                            spacing,
                            double(baseChar),
                            double(width),
                            double(height),
                            double(numberOfColumns.value),
                            double(numberOfRows.value),
                            double(center.value),
                            double(flipRows.value),
                            double(lookupChanges_),
                            double(getUpload()),
                            double(mipmaps)};
  std::size_t key = bytes(std::span(scalars));
  // Multiplying before each xor makes the order count, so swapping widths and lefts changes the
  // key.
  for (std::size_t part : {bytes(widths), bytes(lefts)}) key = key * 1000003 ^ part;
  return key;
}

// The box around the text with its anchor at the origin. The extents start at 0, so the anchor's x
// is always inside and empty text gives a box of no width.
std::unique_ptr<Polygon> Font::stringBounds(const char* text, const std::string& justification,
                                            double scale) const {
  checkCharacters();
  const double top = (lineHeight + lineBottom) * scale;
  double minX = 0, maxX = 0, bottom = 0;
  bool first = true;
  forEachLine(text, [&](const char* begin, const char* end) {
    const double w = scale * lineWidth(begin, end, scale);
    const double offset = lineOffset(justification, w);
    minX = std::min(minX, offset);
    maxX = std::max(maxX, offset + w);
    // Only lines after the first lower the bottom: three lines of height 10 at scale 1 reach down
    // to -20.
    if (!first) bottom -= lineHeight * scale;
    first = false;
  });
  auto bounds = std::make_unique<Polygon>();
  bounds->setVertices({{minX, bottom}, {maxX, bottom}, {maxX, top}, {minX, top}});
  bounds->drawType = Polygon::linesDrawType;
  return bounds;
}

}  // namespace qel
