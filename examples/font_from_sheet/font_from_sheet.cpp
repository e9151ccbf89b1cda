// Draws "Hello, World!" with the fonts the editor exported, headlessly,
// into a PNG file:
//
//   font_from_sheet TOP_DOWN.font BOTTOM_UP.font OUT.png
//
// The two descriptions are what `fontsheet --export --font` wrote beside the
// sheets of the editor's default document with "bottomUp" off (its default)
// and on: the grid, the typeface's own advances, pen origins and kerning
// pairs, and the sheet's file. For each, the engine reads the description
// and decodes its sheet through a file-system bank, and draws the string
// with RendererGL2: the top-down sheet's line above, the bottom-up sheet's
// below.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "common/FontFile.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"
#include "support/PngFile.h"

namespace {

constexpr int kWidth = 416, kHeight = 176;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s TOP_DOWN.font BOTTOM_UP.font OUT.png\n", argv[0]);
    return 2;
  }
  qel::GLContext gl(kWidth, kHeight);
  if (!gl.ok()) {
    std::fprintf(stderr, "%s\n", gl.error().c_str());
    return 1;
  }
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = ortho(0, kWidth, 0, kHeight, -1, 1);
  qel::currentRenderer = &renderer;

  qel::Font topDown, bottomUp;
  loadFontFile(topDown, argv[1]);
  loadFontFile(bottomUp, argv[2]);

  // Images come premultiplied from the bank.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0.96f, 0.93f, 0.85f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const qel::Color ink(1, 1, 1, 1);
  topDown.drawString(Mat4(), ink, "Hello, World!", "center", kWidth / 2, 78, 1);
  bottomUp.drawString(Mat4(), ink, "Hello, World!", "center", kWidth / 2, 6, 1);

  qel::currentRenderer = nullptr;
  if (!qel::writeFramePng(argv[3], gl)) {
    std::fprintf(stderr, "Could not write %s\n", argv[3]);
    return 1;
  }
  std::printf("%s: %dx%d\n", argv[3], gl.width(), gl.height());
  return 0;
}
