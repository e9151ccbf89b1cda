// Laying strings out in lines: drawing and measuring.
#include <algorithm>

#include "qel/MatrixMath.h"
#include "qel/Stop.h"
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

double Font::lineWidth(const char* begin, const char* end) const {
  double sum = 0;
  for (const char* p = begin; p != end; ++p) sum += charWidth(*p);
  return sum;
}

void Font::drawString(const Mat4& matrix, const Color& color, const char* text,
                      const std::string& justification, double x, double y, double scale) {
  require(currentRenderer != nullptr, "Font::drawString without currentRenderer.\n");
  if (!hasFrames()) return;
  currentRenderer->beginDraws();
  forEachLine(text, [&](const char* begin, const char* end) {
    double penX = x + lineOffset(justification, scale * lineWidth(begin, end));
    for (const char* p = begin; p != end; ++p) {
      if (!hasGlyph(*p)) continue;
      const Mat4 placed = matrix * frameMatrix(penX - charLeft(*p) * scale, y, scale);
      currentRenderer->draw(nullptr, placed, frameTexMatrix(glyphNumber(*p)), color, this);
      penX += charWidth(*p) * scale;
    }
    y -= lineHeight * scale;
  });
  currentRenderer->endDraws();
}

std::unique_ptr<Polygon> Font::stringBounds(const char* text, const std::string& justification,
                                            double scale) const {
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
  bounds->drawType = 1;
  return bounds;
}

}  // namespace qel
