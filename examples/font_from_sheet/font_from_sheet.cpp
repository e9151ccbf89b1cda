// Draws "Hello, World!" with the font sheets exported by the editor,
// headlessly, into a PNG file:
//
//   font_from_sheet TOP_DOWN.png BOTTOM_UP.png OUT.png
//
// The two sheets are what `fontsheet --export` wrote for the editor's default
// document with "bottomUp" off (its default) and on. For each, the engine
// decodes the sheet through a file-system bank, makes it a font over the
// editor's default grid, measures each glyph's width and ink from the
// sheet's pixels, and draws the string with RendererGL2: the top-down sheet's
// line above, the bottom-up sheet's below.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "qel/Bitmap.h"
#include "qel/MatrixBuilders.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"
#include "support/PngFile.h"

namespace {

constexpr int kWidth = 416, kHeight = 176;

// The editor's default sheet: 16 columns by 6 rows of the characters from a
// space on. Its first character is in the top-left cell unless the sheet was
// exported bottom-up, and frames count from the bottom unless flipRows says
// otherwise.
std::string fontDescription(bool bottomUp) {
  return std::string(
             "{\n"
             "  \"type\" : \"Font\",\n"
             "  \"name\" : \"editorDefault\",\n"
             "  \"numberOfRows\" : 6,\n"
             "  \"numberOfColumns\" : 16,\n"
             "  \"flipRows\" : ") +
         (bottomUp ? "0" : "1") +
         ",\n"
         "  'baseChar' : ' '\n"
         "}";
}

// The sheet is decoded once: uploaded as the font's texture, then measured.
void loadFont(qel::Font& font, const char* sheetPath, bool bottomUp) {
  qel::MacFileSystemBank bank;
  qel::Bitmap sheet;
  bank.initBitmapWithPath(&sheet, sheetPath);
  font.deserialize(fontDescription(bottomUp));
  font.initWithBitmap(sheet);
  font.generateWidths(sheet);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s TOP_DOWN.png BOTTOM_UP.png OUT.png\n", argv[0]);
    return 2;
  }
  qel::test::GLContext gl(kWidth, kHeight);
  if (!gl.ok()) {
    std::fprintf(stderr, "%s\n", gl.error().c_str());
    return 1;
  }
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = ortho(0, kWidth, 0, kHeight, -1, 1);
  qel::currentRenderer = &renderer;

  qel::Font topDown, bottomUp;
  loadFont(topDown, argv[1], false);
  loadFont(bottomUp, argv[2], true);

  // Images come premultiplied from the bank.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0.96f, 0.93f, 0.85f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const qel::Color ink(1, 1, 1, 1);
  topDown.drawString(Mat4(), ink, "Hello, World!", "center", kWidth / 2, 78, 1);
  bottomUp.drawString(Mat4(), ink, "Hello, World!", "center", kWidth / 2, 6, 1);

  qel::currentRenderer = nullptr;
  if (!qel::test::writeFramePng(argv[3], gl)) {
    std::fprintf(stderr, "Could not write %s\n", argv[3]);
    return 1;
  }
  std::printf("%s: %dx%d\n", argv[3], gl.width(), gl.height());
  return 0;
}
