#include "export/TypefaceMetrics.h"

#include <hb.h>

#include <QString>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPixel = HarfBuzzFont::kUnitsPerPixel;
// Pairs below this many pixels are left out: the engine would draw them on
// the same pixel anyway.
constexpr double kSmallestKerning = 0.5;

// Features that could join glyphs and so hide pairs; kerning is the one
// told apart by shaping with and without it.
hb_feature_t feature(const char* name, bool on) {
  hb_feature_t f{};
  hb_feature_from_string(name, -1, &f);
  f.value = on ? 1 : 0;
  return f;
}

// The advances of `codePoints` shaped as one run, or none when shaping
// does not give one glyph per character in order.
std::vector<hb_position_t> shapedAdvances(hb_font_t* font, const std::vector<char32_t>& codePoints,
                                          bool kern) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codePoints.data()),
                      static_cast<int>(codePoints.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  const hb_feature_t features[] = {feature("kern", kern), feature("liga", false),
                                   feature("clig", false), feature("calt", false),
                                   feature("dlig", false)};
  hb_shape(font, buffer, features, sizeof features / sizeof features[0]);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<hb_position_t> advances;
  if (count == codePoints.size()) {
    for (unsigned i = 0; i < count && info[i].cluster == i; ++i)
      advances.push_back(positions[i].x_advance);
  }
  hb_buffer_destroy(buffer);
  if (advances.size() != codePoints.size()) advances.clear();
  return advances;
}

// How much the face kerns each (first, second[i]): shaped as first,
// second[0], first, second[1], ... so that one run gives a whole row of
// pairs; pair by pair where a run does not keep one glyph per character.
std::vector<double> kerningRow(hb_font_t* font, char32_t first,
                               const std::vector<char32_t>& seconds) {
  std::vector<char32_t> run;
  for (char32_t second : seconds) run.insert(run.end(), {first, second});
  const std::vector<hb_position_t> kerned = shapedAdvances(font, run, true);
  const std::vector<hb_position_t> plain = shapedAdvances(font, run, false);
  std::vector<double> amounts;
  if (!kerned.empty() && !plain.empty()) {
    for (std::size_t i = 0; i < seconds.size(); ++i)
      amounts.push_back((kerned[2 * i] - plain[2 * i]) / kPixel);
    return amounts;
  }
  for (char32_t second : seconds) {
    const std::vector<hb_position_t> k = shapedAdvances(font, {first, second}, true);
    const std::vector<hb_position_t> p = shapedAdvances(font, {first, second}, false);
    amounts.push_back(k.empty() || p.empty() ? 0 : (k[0] - p[0]) / kPixel);
  }
  return amounts;
}

}  // namespace

TypefaceMetrics::TypefaceMetrics(const QFont& font)
    : metrics_(font), harfBuzz_(QRawFont::fromFont(font)) {}

double TypefaceMetrics::advance(char32_t c) const {
  hb_codepoint_t glyph = 0;
  if (harfBuzz_.font() && hb_font_get_nominal_glyph(harfBuzz_.font(), c, &glyph))
    return hb_font_get_glyph_h_advance(harfBuzz_.font(), glyph) / kPixel;
  return metrics_.horizontalAdvance(QString::fromUcs4(&c, 1));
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
  for (char32_t first : inFace) {
    const std::vector<double> amounts = kerningRow(font, first, inFace);
    for (std::size_t i = 0; i < inFace.size(); ++i) {
      if (std::abs(amounts[i]) >= kSmallestKerning) pairs.push_back({first, inFace[i], amounts[i]});
    }
  }
  return pairs;
}
