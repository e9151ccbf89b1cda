#pragma once

#include <map>
#include <string>
#include <vector>

#include "qel/sprites/Actor.h"
#include "qel/sprites/EffectKeys.h"
#include "qel/sprites/Font.h"

namespace qel {

// An actor that shows the string `s` drawn with a font at `position`, scaled
// by `k`, instead of a sprite frame; `s` is UTF-8 when the font has
// characters, bytes of the font's baseChar rule when it has none. Its type is "Text" ("String" read from a
// file stays "String"). It reads and writes "fontName", "s" and
// "justification" itself, after the actor's keys; the values are written
// escaped, so that every value reads back unchanged.
//
// The font is not owned: a World links it by "fontName" after reading, and
// the text forgets it when the font is removed (removeSprite) or the world
// cleared. A text must have a font before it is drawn or asked for its
// outline (also through containsPoint and findNodeAt): without one, those
// stop.
class Text : public Actor {
 public:
  Text();
  explicit Text(Font* font);
  ~Text() override;

  // The actor's keys, then "fontName" (also recorded in fontNames for the
  // reading World), "s", "justification" and the effects (EffectKeys).
  void readEntry(const parse::Node& keyNode) override;
  // The table's lines, then 'fontName' (the linked font's own name) when a
  // font is linked, 's' when not empty, 'justification' when not "left"
  // and the effects that are set.
  std::string bodyText(const std::string& indent) const override;

  // Forgets the font too when it is the one going away.
  void removeSprite(Sprite* sprite) override;
  // s, with a "|" after it when showCursor is set; with drawOutlines, the
  // outline over it. The glyphs' quads are laid out again only when the
  // shown string, justification, position, k, world matrix, font or the
  // font's layoutKey changed since the last draw; otherwise the last ones
  // are drawn again (the colour and effects are always the current ones).
  void draw() override;
  // To the delegate when there is one; never to the children.
  void keyboard(unsigned char key) override;
  // The rectangle of s (without the cursor) in root coordinates, linesDrawType.
  Polygon outline() override;

  // "left", "center" or "right"; other values draw as "left".
  std::string justification = "left";
  std::string s;
  std::string fontName;
  Font* font = nullptr;
  bool showCursor = false;
  // Put over the font's own effects; they show only on a distance-field
  // font.
  EffectKeys effects;

 protected:
  // Stops, naming the string and the font name, when there is no font.
  void requireFont() const;

 private:
  // What the last layout was made from, and the quads it gave.
  struct Layout {
    std::string shown;
    std::string justification;
    const Font* font = nullptr;
    std::size_t fontKey = 0;
    Mat4 matrix;
    double x = 0, y = 0, k = 0;
    bool operator==(const Layout&) const;
  };
  Layout laidOutFrom_;
  std::vector<Font::GlyphQuad> quads_;
  Font::KeptDraws kept_;
};

// Text -> "fontName" of every text read since the reading World began; the
// World links them after reading. A text leaves it when destroyed.
extern std::map<Text*, std::string> fontNames;

}  // namespace qel
