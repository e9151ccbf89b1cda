// Text drawn larger than its sheet: the editor's plain sheet and its
// distance-field sheet of the same 32-pixel DejaVu Sans, each at 1x and
// 4x, then the field with an outline and a shadow, headlessly into a PNG:
//
//   scaled_text PLAIN.font FIELD.font OUT.png
//
// The descriptions are what `fontsheet --export --font` wrote for
// plain.fontsheet and field.fontsheet ("distanceField" : 4, the spread in
// sheet pixels). RendererGL2 draws the plain sheet's glyphs as a picture,
// blurred when magnified, and the field's with its distance program, crisp
// at any scale.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdio>

#include "common/FontFile.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"
#include "support/PngFile.h"

namespace {

constexpr int kWidth = 720, kHeight = 450;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PLAIN.font FIELD.font OUT.png\n", argv[0]);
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

  qel::Font plain, field;
  loadFontFile(plain, argv[1]);
  loadFontFile(field, argv[2]);
  if (field.distanceField <= 0) {
    std::fprintf(stderr, "%s describes no distance field\n", argv[2]);
    return 1;
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0.16f, 0.22f, 0.32f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The sheets are white, so the colour given is the text's.
  const qel::Color gold(1, 0.84, 0.36, 1);

  // Left the plain sheet, right the field: at 1x they look alike...
  plain.drawString(Mat4(), gold, "Plain sheet", "left", 20, 358, 1);
  field.drawString(Mat4(), gold, "Distance field", "left", 380, 358, 1);
  // ...at 4x the plain sheet's pixels blur, the field's edge stays sharp.
  plain.drawString(Mat4(), gold, "Ag", "left", 20, 40, 4);
  field.drawString(Mat4(), gold, "Ag", "left", 380, 40, 4);

  // Outline and shadow drawn from the same field, as a Text's keys give them
  // over the font's: sizes in sheet pixels, so they grow with the text.
  qel::EffectKeys title;
  title.outlineWidth = 1.5;
  title.outlineColor = qel::Color(0.05, 0.05, 0.1, 1);
  title.shadowOffset = Vec2{2.5, 2.5};
  title.shadowBlur = 1.5;
  title.shadowColor = qel::Color(0, 0, 0, 0.6);
  field.drawString(Mat4(), qel::Color(1, 1, 1, 1), "Outline & shadow", "center", kWidth / 2, -28,
                   2, title);

  qel::currentRenderer = nullptr;
  if (!qel::writeFramePng(argv[3], gl)) {
    std::fprintf(stderr, "Could not write %s\n", argv[3]);
    return 1;
  }
  std::printf("%s: %dx%d\n", argv[3], gl.width(), gl.height());
  return 0;
}
