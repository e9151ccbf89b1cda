/*
 * Turns a string into glyph quads through a font and draws them, keeping the quads from one draw
 * to the next. Reading stores the font only by name, in the text and in the shared fontNames map;
 * the font pointer must be set before draw() or outline(), which stop without it. draw() builds a
 * fresh Layout and compares it with the last one to decide whether the quads still hold.
 */
#include "qel/sprites/Text.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Font.h"

namespace qel {

std::map<Text*, std::string> fontNames;

Text::Text() {
  type = "Text";
}

Text::Text(Font* font) : Text() {
  this->font = font;
}

Text::~Text() {
  // The map is keyed by raw pointer, so an entry left behind would point to a destroyed text.
  fontNames.erase(this);
}

void Text::readEntry(const parse::Node& keyNode) {
  Actor::readEntry(keyNode);
  const std::string_view key = keyNode.stringValue();
  if (effects.read(key, *keyNode.valueNode(), "Text", name)) return;
  const std::string_view value = keyNode.valueNode()->stringValue();
  if (key == "fontName") {
    fontName = value;
    fontNames[this] = value;
  } else if (key == "s") {
    s = value;
  } else if (key == "justification") {
    justification = value;
  }
}

std::string Text::bodyText(const std::string& indent) const {
  std::string lines;
  // Taken from the linked font, so a name that was read but never linked is not written back.
  if (font) lines += entryLine(indent, "fontName", quoteString(font->name, '\''));
  if (!s.empty()) lines += entryLine(indent, "s", quoteString(s, '\''));
  if (justification != "left")
    lines += entryLine(indent, "justification", quoteString(justification, '\''));
  lines += effects.lines(indent);
  return appendEntries(Actor::bodyText(indent), lines);
}

void Text::removeSprite(Sprite* gone) {
  if (font == gone) font = nullptr;
  Actor::removeSprite(gone);
}

void Text::requireFont() const {
  if (!font)
    stop("Attempt to draw string with no font.\nstring = %s fontName = %s\n", s.c_str(),
         fontName.c_str());
}

bool Text::Layout::operator==(const Layout& other) const {
  return shown == other.shown && justification == other.justification && font == other.font &&
         fontKey == other.fontKey && x == other.x && y == other.y && k == other.k &&
         std::equal(std::begin(matrix.m), std::end(matrix.m), std::begin(other.matrix.m));
}

void Text::draw() {
  requireFont();
  Layout now{showCursor ? s + "|" : s, justification, font, font->layoutKey(), worldMatrix,
             x, y, k};
  // The empty check also makes a string that gives no quads go through layout on every draw.
  if (!(now == laidOutFrom_) || quads_.empty()) {
    font->layOutString(worldMatrix, now.shown.c_str(), justification, x, y, k, &quads_);
    // Moved only after the layout call, which still reads now.shown.
    laidOutFrom_ = std::move(now);
    kept_.quadsChanged = true;
  }
  font->drawQuads(quads_, worldColor, effects, &kept_);
  if (drawOutlines) outline().draw();
}

void Text::keyboard(unsigned char key) {
  if (delegate) delegate->keyboard(key);
}

Polygon Text::outline() {
  if (!font) stop("Attempt to compute string rectangle with no font.\n");
  const std::unique_ptr<Polygon> bounds = font->stringBounds(s.c_str(), justification, k);
  *bounds += position;
  bounds->drawType = Polygon::linesDrawType;
  // The world matrix comes last, so position is added in the text's local space.
  return worldMatrix * *bounds;
}

}  // namespace qel
