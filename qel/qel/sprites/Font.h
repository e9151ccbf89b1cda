#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qel/math/Color.h"
#include "qel/math/Mat3.h"
#include "qel/math/Mat4.h"
#include "qel/sprites/EffectKeys.h"
#include "qel/sprites/FieldStyle.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/Renderer.h"
#include "qel/sprites/Sprite.h"

namespace qel {

class Bitmap;

// A sprite whose frames are glyphs. Its type is "Font". Which glyph shows
// which character is told one of two ways:
// - Without "characters" (every font described before they existed): frame
//   k shows the character baseChar + k, strings are bytes, and codes are
//   taken as signed bytes, so codes above 127 have no glyph.
// - With "characters", the UTF-8 text of the glyphs: frame k shows its k-th
//   code point, and strings are UTF-8, each code point drawn with its glyph.
// On top of the sprite it keeps per-glyph advances (`widths`) and pen
// origins within the cells (`lefts`), both by glyph number, optional
// kerning pairs, and line metrics; it draws and measures strings of several
// lines with left, "center" or "right" justification.
//
// A sheet exported by the editor becomes a font over its grid (columns, rows
// and baseChar the sheet's first character), with flipRows set when the
// sheet was exported top-down (the editor's default) and clear when it was
// exported bottom-up; the editor's description of the sheet gives the
// typeface's own advances, origins, kerning and characters, and
// generateWidths measures metrics from the pixels of a bare sheet.
//
// A font with "distanceField" (the spread, in sheet pixels) has a sheet
// whose alpha is a signed distance field (see FieldStyle): its glyphs go to
// the renderer's drawField, which RendererGL2 draws crisp at any scale with
// the font's outline and shadow ("outlineWidth", "outlineColor",
// "shadowOffset", "shadowBlur", "shadowColor"; a Text may put its own over
// them). Without the key the font draws exactly as it always did, and a
// program that predates the key draws a field sheet as a plain picture.
// Nothing
// is cached but the lookups of characters and kernings, which their setters
// build: every draw and measure reads the current fields.
//
// In order: read the description; give the font its sheet with a context
// current (a bank's loadTexture, or initBitmapWithPath and initWithBitmap
// when the bitmap is kept to measure); generateWidths from that bitmap when
// the widths are not described; then draw with currentRenderer set and its
// context current. Measuring (charWidth, stringBounds) needs no context.
class Font : public Sprite {
 public:
  // One column and one row, 128 widths of 32, no lefts.
  Font();

  // Between the characters `first` and `second`, the pen moves by `amount`
  // pixels of the sheet more (negative: closer), scaled as advances are.
  struct Kerning {
    char32_t first;
    char32_t second;
    double amount;
    bool operator==(const Kerning&) const = default;
  };

  // The sprite's entries, then "widths", "lefts", "lineHeight",
  // "lineBottom", "widthScale", "spacing", "baseChar" (its first byte),
  // "characters" and "kernings" (a list of [first, second, amount], the
  // characters as strings of one character each; a malformed entry is
  // skipped with a warning that names the font), "distanceField" (a
  // negative or NaN spread warns and reads as 0) and the effects.
  void readEntry(const parse::Node& keyNode) override;
  // The sprite's lines, then 'lineHeight' and 'lineBottom', 'widthScale' and
  // 'spacing' when not 1 and 0, 'widths' and 'lefts' one grid row per line,
  // 'baseChar' (escaped) when it is not a space, 'characters' and
  // 'kernings' when there are any, 'distanceField' when not 0 and the
  // effects that are set.
  std::string bodyText(const std::string& indent) const override;
  ~Font() override;

  // Every function below takes a character as a code point; a font without
  // characters also takes the bytes of its strings, as signed or unsigned
  // chars alike (byte b then stands for U+00bb).

  // (widths[glyph] + spacing) * widthScale. A character without a width
  // warns once per font and character, naming its code point in decimal,
  // and advances by 0.
  double charWidth(int ch) const;
  // widthScale * lefts[glyph]: where the pen lies within the glyph's cell;
  // 0 for a character without a left offset.
  double charLeft(int ch) const;
  // Whether the character has a width, and so a glyph that is drawn.
  bool hasGlyph(int ch) const;
  // widthScale * the kerning amount between first and second; 0 when they
  // are no pair.
  double kerning(int first, int second) const;

  // The UTF-8 text of the glyphs, glyph k being its k-th code point (a code
  // point that appears twice is drawn with its first glyph); empty for the
  // baseChar rule. Characters past the grid have no glyph (the font warns
  // once when it draws or measures); a byte that is not UTF-8 holds its
  // place and matches nothing.
  void setCharacters(std::string utf8);
  const std::string& characters() const { return characters_; }
  // The pairs that drawString and stringBounds apply; charWidth does not.
  void setKernings(std::vector<Kerning> pairs);
  const std::vector<Kerning>& kernings() const { return kernings_; }

  // Draws text (zero-terminated; lines end at line feeds and carriage
  // returns; UTF-8 when the font has characters, where a byte that is not
  // UTF-8 draws nothing and warns once per font and byte) through
  // currentRenderer, which must be set: each line starts at (x, y), ends
  // there ("right") or is centred on it ("center"), each next line
  // lineHeight * scale lower; each glyph's cell is placed so that its pen
  // origin (charLeft) lies at the pen, tinted by color and transformed by
  // matrix; kerning pairs move the pen between their characters. A line
  // whose advances and kernings times scale are all whole numbers starts at
  // the nearest whole x and y and places each cell at the nearest whole x,
  // so that a pixel font drawn over whole pixels stays as crisp as its sheet.
  void drawString(const Mat4& matrix, const Color& color, const char* text,
                  const std::string& justification, double x, double y, double scale);
  // The same, with the effects that are set in overrides put over the
  // font's (they show only on a distance-field font).
  void drawString(const Mat4& matrix, const Color& color, const char* text,
                  const std::string& justification, double x, double y, double scale,
                  const EffectKeys& overrides);

  // drawString in two steps, for a caller that draws the same string again:
  // the glyphs' placed unit squares (matrix already applied) and frames, in
  // drawing order, then their draws through currentRenderer in one run.
  // The quads stay right while layoutKey() and the arguments are unchanged.
  // A blank triangle of a glyph's square (bit 0: 0 1 2, bit 1: 0 2 3, both:
  // the glyph) can show nothing: every texel its samples can reach in the
  // copy of the sheet's last upload is transparent black (never with
  // mipmaps). drawQuads leaves those of a plain font out where the renderer
  // says the picture stays the same (mayLeaveOutTransparent), the other
  // triangle drawn as it is in the whole square; a program that changes the
  // sheet's texels behind that copy uploads again.
  struct GlyphQuad {
    Mat4 matrix;
    Mat3 texMatrix;
    int blankTriangles = 0;
  };
  void layOutString(const Mat4& matrix, const char* text, const std::string& justification,
                    double x, double y, double scale, std::vector<GlyphQuad>* quads) const;
  // What drawQuads keeps for a caller that draws the same quads again (a
  // Text, frame after frame): the renderer's form of their draws
  // (Renderer::drawKept) and what they were drawn with. The caller sets
  // quadsChanged whenever the quads it hands over change.
  struct KeptDraws {
    std::unique_ptr<Renderer::Kept> drawn;
    bool quadsChanged = true;
    const Renderer* renderer = nullptr;
    Color color;
    FieldStyle style;
    std::uint64_t upload = 0;
    int unit = 0;
    bool leaveOut = false;
  };
  void drawQuads(std::span<const GlyphQuad> quads, const Color& color, const EffectKeys& overrides,
                 KeptDraws* kept = nullptr);
  // Changes whenever anything a layout reads changes: the metrics, the grid,
  // the sheet's size and upload, the characters and kernings (hashed, so a
  // change is missed only by a collision of 64-bit hashes).
  std::size_t layoutKey() const;
  // The rectangle that drawString at (0, 0) covers: from the lowest line's
  // anchor up to (lineHeight + lineBottom) * scale, always containing x = 0;
  // an outline (Polygon::linesDrawType) of four vertices, counter-clockwise from the
  // lower left. The caller owns it.
  std::unique_ptr<Polygon> stringBounds(const char* text, const std::string& justification,
                                        double scale) const;

  // Replaces widths and lefts by those measured from the alpha of sheet
  // (32 bits per pixel, bottom row first, of the font's grid) and sets the
  // spacing to 3. Entries are by glyph number: cell rows from the bottom, or
  // from the top with flipRows. A cell without ink gets half a cell's width.
  // A sheet of another depth, or a grid without frames, changes nothing.
  void generateWidths(const Bitmap& sheet);
  // Whether a description read so far gave "widths" and "lefts": a font
  // over an editor sheet that had neither still has a new font's widths,
  // which the program measures from the sheet (generateWidths).
  bool widthsDescribed() const { return widthsRead_; }
  bool leftsDescribed() const { return leftsRead_; }

  // What drawString hands the renderer's drawField: the spread, the sheet's
  // ink colour, and the font's effects with overrides put over them. The
  // spread is 0 for a plain font, and for a field whose uploaded sheet has
  // no alpha (24 bits, or every pixel opaque), which warns once, naming the
  // font and its file, and then draws as a plain font. Reads the texture's
  // copy of its pixels once per upload.
  FieldStyle fieldStyle(const EffectKeys* overrides = nullptr) const;

  std::vector<double> widths;
  std::vector<double> lefts;
  double lineHeight = 32;
  double lineBottom = 16;
  double widthScale = 1;
  double spacing = 0;
  char baseChar = ' ';
  // The spread of the sheet's distance field in sheet pixels; 0: a plain
  // sheet.
  double distanceField = 0;
  EffectKeys effects;

 private:
  // The glyph that shows ch by the font's rule (ch - baseChar with both as
  // signed bytes, or its place in the characters within the grid); -1 or
  // below when there is none.
  int characterGlyph(int ch) const;
  // The same, but -1 unless the glyph has a width.
  int glyphNumber(int ch) const;
  // (widths[glyph] + spacing) * widthScale, for a glyph that has a width.
  double glyphAdvance(int glyph) const;
  // widthScale * lefts[glyph], 0 past the lefts; glyph >= 0.
  double glyphLeft(int glyph) const;
  long long gridCells() const;
  void readKernings(const parse::Node& value);
  // The character at p, before end, in *ch and where the next one starts:
  // a code point of UTF-8 with characters, a byte (0 to 255) without. A
  // byte that is not UTF-8 warns once and gives -1.
  const char* readCharacter(const char* p, const char* end, int* ch) const;
  // The advances and kernings of a line before scaling, warning for
  // characters without a glyph; *whole (when given) tells whether each of
  // them times scale is a whole number.
  double lineWidth(const char* begin, const char* end, double scale, bool* whole = nullptr) const;
  // Warns once when the characters outnumber the grid's cells.
  void checkCharacters() const;

  std::string characters_;
  std::vector<Kerning> kernings_;
  bool widthsRead_ = false;
  bool leftsRead_ = false;
  // How often the characters or kernings were set, for layoutKey.
  std::uint64_t lookupChanges_ = 0;
  std::vector<GlyphQuad> scratchQuads_;
  // Glyph numbers of the characters: ASCII in a table, the rest hashed.
  std::array<int, 128> asciiGlyphs_;
  std::unordered_map<char32_t, int> glyphs_;
  std::size_t characterCount_ = 0;
  std::unordered_map<std::uint64_t, double> kerningAmounts_;
  std::bitset<128> asciiKernsFirst_;

  mutable std::unordered_set<int> warnedCharacters;
  mutable std::bitset<256> warnedBytes;
  mutable bool warnedLongCharacters = false;

  // What fieldStyle learnt from the upload it last looked at.
  struct SheetLook {
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    bool hasAlpha = false;
    Color ink{1, 1, 1, 1};
  };
  const SheetLook& lookAtSheet() const;
  mutable SheetLook sheetLook_;
  mutable bool warnedOpaqueField_ = false;

  // Which triangles of glyph's square are blank (GlyphQuad); learnt once
  // per upload and grid.
  int blankTriangles(int glyph) const;
  struct BlankLook {
    std::uint64_t upload = 0;
    int columns = 0, rows = 0;
    bool flipRows = false;
    // By glyph number: -1 not yet looked at, else the blank triangles.
    std::vector<signed char> blank;
  };
  mutable BlankLook blankLook_;
};

}  // namespace qel
