// A font described before fonts had "characters" and "kernings" must draw
// exactly as it always did. The reference is the list of draw calls such a
// font made before those keys existed, kept beside this test.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "helpers/RecordingRenderer.h"
#include "qel/sprites/Font.h"

namespace qel {
namespace {

// Every byte but the line breaks on a few lines, and the usual texts, each
// in a justification and at a scale of its own.
struct Drawn {
  std::string text;
  const char* justification;
  double x, y, scale;
};

std::vector<Drawn> drawnTexts() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    if (b != '\n' && b != '\r') bytes += static_cast<char>(b);
    if (b % 64 == 0) bytes += '\n';
  }
  return {
      {bytes, "left", 3, 200, 1},
      {"Hello, World!\r\nAVATAR", "center", 10.5, -3, 1.5},
      {"caf\xc3\xa9 \xe2\x82\xac 5\n\xff\xfe", "right", 400, 7.25, 0.5},
  };
}

std::string oldDescription() {
  std::string widths, lefts;
  for (int i = 0; i < 95; ++i) {
    widths += (i ? ", " : "") + std::to_string((i * 7 % 17) + 0.25 * (i % 4));
    lefts += (i ? ", " : "") + std::to_string(i % 5);
  }
  return "{ \"type\" : \"Font\", \"name\" : \"old\", \"numberOfColumns\" : 16, "
         "\"numberOfRows\" : 6, \"flipRows\" : 1, 'lineHeight' : 40, 'lineBottom' : 9, "
         "'widthScale' : 0.75, 'spacing' : 2, 'baseChar' : ' ', 'widths' : [ " +
         widths + " ], 'lefts' : [ " + lefts + " ] }";
}

// Each call's matrices, exactly (hexadecimal floating point).
std::string callsText(const std::vector<test::RecordingRenderer::Call>& calls) {
  std::string out;
  char number[64];
  for (const auto& call : calls) {
    for (int i = 0; i < 16; ++i) {
      std::snprintf(number, sizeof number, "%a ", call.matrix[i]);
      out += number;
    }
    for (int i = 0; i < 9; ++i) {
      std::snprintf(number, sizeof number, "%a ", call.texMatrix[i]);
      out += number;
    }
    out += "\n";
  }
  return out;
}

TEST(FontOldDescriptionTest, DrawsExactlyAsBefore) {
  Font font;
  font.deserialize(oldDescription());
  font.width = 1024;
  font.height = 512;
  test::RecordingRenderer renderer;
  currentRenderer = &renderer;
  testing::internal::CaptureStdout();  // the bytes without glyphs warn
  for (const Drawn& d : drawnTexts())
    font.drawString(Mat4(), Color(1, 1, 1, 1), d.text.c_str(), d.justification, d.x, d.y,
                    d.scale);
  testing::internal::GetCapturedStdout();
  currentRenderer = nullptr;
  const std::string drawn = callsText(renderer.calls);

  const std::string referencePath = QEL_SPRITES_TEST_DATA "/old-font-draws.txt";
  std::ifstream file(referencePath);
  std::stringstream reference;
  reference << file.rdbuf();
  if (drawn != reference.str()) std::ofstream("old-font-draws.txt") << drawn;
  EXPECT_EQ(drawn, reference.str())
      << "the draws differ from " << referencePath << "; this build's are in old-font-draws.txt";
}

}  // namespace
}  // namespace qel
