#include "export/TypefaceMetrics.h"

#include <hb.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "sheet/ColorGlyph.h"

namespace {

constexpr double kPixel = HarfBuzzFont::kUnitsPerPixel;
// Pairs below this many pixels are left out: the engine would draw them on
// the same pixel anyway.
constexpr double kSmallestKerning = 0.5;

// Features that could join glyphs and so hide pairs are off; kerning is on.
hb_feature_t feature(const char* name, bool on) {
  hb_feature_t f{};
  hb_feature_from_string(name, -1, &f);
  f.value = on ? 1 : 0;
  return f;
}

// The glyph positions of `codePoints` shaped as one run, or none when
// shaping does not give one glyph per character in order.
std::vector<hb_glyph_position_t> shapedPositions(hb_font_t* font,
                                                 const std::vector<char32_t>& codePoints) {
  hb_buffer_t* buffer = hb_buffer_create();
  // The kerning run is thousands of glyphs long: grown step by step, the
  // buffer would be copied each time.
  hb_buffer_pre_allocate(buffer, static_cast<unsigned>(codePoints.size()));
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codePoints.data()),
                      static_cast<int>(codePoints.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  const hb_feature_t features[] = {feature("kern", true), feature("liga", false),
                                   feature("clig", false), feature("calt", false),
                                   feature("dlig", false)};
  hb_shape(font, buffer, features, sizeof features / sizeof features[0]);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<hb_glyph_position_t> shaped;
  if (count == codePoints.size()) {
    for (unsigned i = 0; i < count && info[i].cluster == i; ++i) shaped.push_back(positions[i]);
  }
  hb_buffer_destroy(buffer);
  if (shaped.size() != codePoints.size()) shaped.clear();
  return shaped;
}

// How much kerning moves glyph i + 1 of a shaped run against glyph i: its
// pen less glyph i's pen, less glyph i's own advance. GPOS moves the first
// glyph's advance; HarfBuzz applies a legacy kern table pair half to the
// first glyph's advance and half to the second's advance and offset, so
// that neither advance alone is the pair's amount.
hb_position_t pairKerning(const hb_glyph_position_t* pair, hb_position_t ownAdvance) {
  return pair[0].x_advance + pair[1].x_offset - pair[0].x_offset - ownAdvance;
}

// A sequence of the numbers 0 to n - 1 in which every ordered pair of them,
// a number with itself included, stands side by side exactly once: an
// Eulerian circuit of the complete directed graph with loops (Hierholzer's
// walk), n * n + 1 long.
std::vector<int> everyPairOnce(int n) {
  std::vector<int> nextOut(static_cast<std::size_t>(n), 0);
  std::vector<int> stack{0}, circuit;
  stack.reserve(static_cast<std::size_t>(n) * n + 1);
  circuit.reserve(static_cast<std::size_t>(n) * n + 1);
  while (!stack.empty()) {
    const int v = stack.back();
    if (nextOut[static_cast<std::size_t>(v)] < n) {
      stack.push_back(nextOut[static_cast<std::size_t>(v)]++);
    } else {
      circuit.push_back(v);
      stack.pop_back();
    }
  }
  return {circuit.rbegin(), circuit.rend()};
}

// The amount of every pair (first, second) of characters, by first * n +
// second: one run in which every pair stands side by side once, so that the
// face is shaped once. Pair by pair where the run does not keep one glyph
// per character.
std::vector<double> pairAmounts(hb_font_t* font, const std::vector<char32_t>& characters) {
  const int n = static_cast<int>(characters.size());
  std::vector<double> amounts(static_cast<std::size_t>(n) * n, 0);
  if (n == 0) return amounts;
  const std::vector<int> order = everyPairOnce(n);
  std::vector<char32_t> run;
  for (int k : order) run.push_back(characters[static_cast<std::size_t>(k)]);
  const std::vector<hb_glyph_position_t> kerned = shapedPositions(font, run);
  const auto own = [font](char32_t c) {
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(font, c, &glyph);
    return hb_font_get_glyph_h_advance(font, glyph);
  };
  if (!kerned.empty()) {
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      amounts[static_cast<std::size_t>(order[i]) * n + order[i + 1]] =
          pairKerning(&kerned[i], own(run[i])) / kPixel;
    return amounts;
  }
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      const std::vector<hb_glyph_position_t> pair =
          shapedPositions(font, {characters[std::size_t(a)], characters[std::size_t(b)]});
      if (!pair.empty())
        amounts[std::size_t(a) * n + b] =
            pairKerning(pair.data(), own(characters[std::size_t(a)])) / kPixel;
    }
  }
  return amounts;
}

}  // namespace

TypefaceMetrics::TypefaceMetrics(const QFont& font, const QRawFont& face)
    : font_(font), metrics_(font), harfBuzz_(face) {}

double TypefaceMetrics::advance(char32_t c) const {
  hb_codepoint_t glyph = 0;
  if (harfBuzz_.font() && hb_font_get_nominal_glyph(harfBuzz_.font(), c, &glyph))
    return hb_font_get_glyph_h_advance(harfBuzz_.font(), glyph) / kPixel;
  const QString character = QString::fromUcs4(&c, 1);
  if (const std::optional<ColorGlyph> color = ColorGlyph::find(font_, character))
    return color->advance;
  return metrics_.horizontalAdvance(character);
}

std::vector<qel::Font::Kerning> TypefaceMetrics::kernings(
    const QList<char32_t>& characters) const {
  std::vector<qel::Font::Kerning> pairs;
  hb_font_t* font = harfBuzz_.font();
  if (!font) return pairs;
  std::vector<char32_t> inFace;
  for (char32_t c : characters.first(std::min<qsizetype>(characters.size(), kKerningCharacters))) {
    hb_codepoint_t glyph;
    if (hb_font_get_nominal_glyph(font, c, &glyph)) inFace.push_back(c);
  }
  const std::vector<double> amounts = pairAmounts(font, inFace);
  for (std::size_t a = 0; a < inFace.size(); ++a) {
    for (std::size_t b = 0; b < inFace.size(); ++b) {
      const double amount = amounts[a * inFace.size() + b];
      if (std::abs(amount) >= kSmallestKerning) pairs.push_back({inFace[a], inFace[b], amount});
    }
  }
  return pairs;
}
