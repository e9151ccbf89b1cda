// The bridge between the two products: the editor's default sheet, exported
// by `fontsheet --export` at build time, read by the engine as a font and
// drawn. The reference for each glyph is the sheet's own cell for that
// character, found from the editor's layout, not from the font.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"

namespace qel {
namespace {

// The editor's default sheet: 1024 x 512, the characters ' ' to '~' and a
// space, 16 columns by 6 rows, filled from the top unless bottomUp.
constexpr int kColumns = 16, kRows = 6, kCellWidth = 1024 / 16;
constexpr int kFrameHeight = 512 / 6;  // as the sprite divides: 85 pixels
constexpr char kText[] = "Hello, World!";
constexpr int kWidth = 512, kHeight = 128, kX = 16, kY = 20;

struct Order {
  const char* sheet;
  bool bottomUp;
};

void PrintTo(const Order& order, std::ostream* out) {
  *out << order.sheet;
}

class SheetFontTest : public testing::TestWithParam<Order> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
    const std::string path = std::string(QEL_FONT_SHEETS "/") + GetParam().sheet;
    bank.initBitmapWithPath(&sheet, path.c_str());
    ASSERT_EQ(sheet.getWidth(), 1024) << path << " did not load";
    ASSERT_EQ(sheet.getHeight(), 512);
    // A top-down sheet has its first character in the top-left cell.
    font.deserialize(std::string("{ \"numberOfColumns\" : 16, \"numberOfRows\" : 6, ") +
                     "\"flipRows\" : " + (GetParam().bottomUp ? "0" : "1") +
                     ", 'baseChar' : ' ' }");
    font.initWithBitmap(sheet);
    font.generateWidths(sheet);

    renderer.init();
    renderer.projection = ortho(0, kWidth, 0, kHeight, -1, 1);
    currentRenderer = &renderer;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    font.drawString(Mat4(), Color(1, 1, 1, 1), kText, "left", kX, kY, 1);
    drawn = gl.readPixels();
    currentRenderer = nullptr;
  }

  int glyph(char ch) const { return ch - ' '; }

  // Where each character's ink should start: from kX on, each advanced by
  // its measured width and the spacing.
  std::vector<int> pens() const {
    std::vector<int> at;
    double pen = kX;
    for (const char* p = kText; *p; ++p) {
      at.push_back(static_cast<int>(pen));
      pen += font.widths[glyph(*p)] + font.spacing;
    }
    return at;
  }

  // The sheet's cell for ch sampled as the renderer samples it for a frame
  // pixel (fx, fy): whole texels across, linearly between rows upward (the
  // frame is 85 pixels high, the cell 85.33 texels).
  std::array<double, 4> cellTexel(char ch, int fx, int fy) const {
    const int k = glyph(ch);
    const int rowFromTop = GetParam().bottomUp ? kRows - 1 - k / kColumns : k / kColumns;
    const int rowFromBottom = kRows - 1 - rowFromTop;
    const double t = (rowFromBottom + (fy + 0.5) / kFrameHeight) / kRows * sheet.getHeight() - 0.5;
    const int t0 = static_cast<int>(std::floor(t));
    const double f = t - t0;
    const int x = k % kColumns * kCellWidth + fx;
    std::array<double, 4> texel{};
    for (int c = 0; c < 4; ++c) {
      const auto at = [&](int y) {
        y = (y + sheet.getHeight()) % sheet.getHeight();
        return double(sheet.getPixels()[(static_cast<size_t>(y) * sheet.getWidth() + x) * 4 + c]);
      };
      texel[c] = at(t0) * (1 - f) + at(t0 + 1) * f;
    }
    return texel;
  }

  // What the string should look like: every glyph's cell composited in
  // order, premultiplied, over transparency.
  std::vector<double> reference() const {
    std::vector<double> picture(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    const std::vector<int> at = pens();
    for (size_t i = 0; kText[i]; ++i) {
      const int left = at[i] - static_cast<int>(font.lefts[glyph(kText[i])]);
      for (int fy = 0; fy < kFrameHeight; ++fy)
        for (int fx = 0; fx < kCellWidth; ++fx) {
          const auto src = cellTexel(kText[i], fx, fy);
          double* dst = &picture[(static_cast<size_t>(kY + fy) * kWidth + left + fx) * 4];
          for (int c = 0; c < 4; ++c) dst[c] = src[c] + dst[c] * (1 - src[3] / 255);
        }
    }
    return picture;
  }

  // The alpha of drawn pixel column x summed over the string's rows.
  int inkAt(int x) const {
    int sum = 0;
    for (int y = kY; y < kY + kFrameHeight; ++y)
      sum += drawn[(static_cast<size_t>(y) * kWidth + x) * 4 + 3];
    return sum;
  }

  GLContext gl{kWidth, kHeight};
  RendererGL2 renderer;
  MacFileSystemBank bank;
  Bitmap sheet;
  Font font;
  std::vector<std::uint8_t> drawn;
};

TEST_P(SheetFontTest, WidthsAreMeasuredForEveryCell) {
  ASSERT_EQ(font.widths.size(), 96u);
  EXPECT_EQ(font.widths[glyph(' ')], 32);  // no ink: half a cell
  EXPECT_EQ(font.widths[95], 32);          // the sheet text's final space
  EXPECT_EQ(font.spacing, 3);
  // The glyphs of this font, narrow to wide.
  EXPECT_LT(font.widths[glyph('l')], font.widths[glyph('o')]);
  EXPECT_LT(font.widths[glyph('o')], font.widths[glyph('W')]);
  EXPECT_LT(font.widths[glyph('.')], font.widths[glyph('H')]);
}

TEST_P(SheetFontTest, EachGlyphIsItsCharacterFromTheSheet) {
  const std::vector<double> expected = reference();
  const std::vector<int> at = pens();
  for (size_t i = 0; kText[i]; ++i) {
    // Compared over the glyph's whole frame height and its ink columns.
    const int width = static_cast<int>(font.widths[glyph(kText[i])]);
    double worst = 0;
    for (int y = kY; y < kY + kFrameHeight; ++y)
      for (int x = at[i]; x <= at[i] + width; ++x)
        for (int c = 0; c < 4; ++c) {
          const size_t n = (static_cast<size_t>(y) * kWidth + x) * 4 + c;
          worst = std::max(worst, std::abs(drawn[n] - expected[n]));
        }
    EXPECT_LE(worst, 3) << "glyph " << i << " '" << kText[i] << "' at x = " << at[i];
  }
  double worst = 0;
  for (size_t n = 0; n < drawn.size(); ++n)
    worst = std::max(worst, std::abs(drawn[n] - expected[n]));
  EXPECT_LE(worst, 3) << "anywhere in the picture";
}

TEST_P(SheetFontTest, EachGlyphIsAdvancedByItsMeasuredWidth) {
  const std::vector<int> at = pens();
  for (size_t i = 0; kText[i]; ++i) {
    const int width = static_cast<int>(font.widths[glyph(kText[i])]);
    if (kText[i] == ' ') {
      for (int x = at[i] + 2; x < at[i + 1] - 2; ++x)
        EXPECT_LE(inkAt(x), 255) << "ink in the space at x = " << x;
      continue;
    }
    // Ink starts at the pen and ends its measured width later.
    std::vector<int> ink;
    for (int x = at[i] - 1; x <= at[i] + width + 1; ++x)
      if (inkAt(x) > 255) ink.push_back(x);
    ASSERT_FALSE(ink.empty()) << "no ink for '" << kText[i] << "'";
    EXPECT_EQ(ink.front(), at[i]) << "'" << kText[i] << "'";
    EXPECT_EQ(ink.back(), at[i] + width) << "'" << kText[i] << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFontTest,
                         testing::Values(Order{"top-down.png", false},
                                         Order{"bottom-up.png", true}),
                         [](const auto& info) {
                           return std::string(info.param.bottomUp ? "BottomUp" : "TopDown");
                         });

}  // namespace
}  // namespace qel
