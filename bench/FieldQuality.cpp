// How closely the engine's text follows the typeface drawn at the size it
// is shown: a 32-pixel DejaVu Sans sheet, plain and as a distance field of
// spread 4, made by the editor's export code, draws "Hamburgefonstiv"
// through RendererGL2 at 1x, 2x, 4x and 8x; Qt draws the same glyphs
// directly at 32, 64, 128 and 256 pixels, each at the pen position the
// engine gave it. The figure is the mean absolute difference of coverage
// (alpha, 0 to 1) over the string's box, from the pen to the last advance
// and from the ascent to the descent.
//
//   bench_field_quality
//
// Prints a table and exits with 1 when the field misses a target: at 4x and
// 8x at most a third of the plain sheet's difference, at 1x at most 1.25
// times it.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "export/SheetFont.h"
#include "qel/image/Bitmap.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "sheet/Model.h"
#include "sheet/SheetPainter.h"
#include "support/GLContext.h"

namespace {

const char* const kText = "Hamburgefonstiv";
constexpr int kSize = 32;
constexpr double kSpread = 4;
constexpr int kScales[] = {1, 2, 4, 8};
constexpr int kWidth = 2400, kHeight = 360;
// Where the string's pen starts, from the left, and its baseline, from the
// top, in screen pixels.
constexpr double kPenX = 16, kBaseline = 280;

Model sheetModel(double spread) {
  Model model;
  model.fontName = "DejaVu Sans";
  model.fontSize = kSize;
  model.distanceField = spread;
  return model;
}

// The string's box at scale, in image pixels (y down).
struct Box {
  int left, top, right, bottom;
};

class Comparison {
 public:
  Comparison(const Model& model, qel::GLContext& gl) : model_(model), gl_(gl) {
    qel::Bitmap sheet;
    QString error;
    if (!SheetFont::sheetPixels(model, &sheet, &error)) {
      std::fprintf(stderr, "no sheet: %s\n", qPrintable(error));
      std::exit(1);
    }
    facts_ = std::make_unique<SheetFont>(model);
    // The font the export describes, spread and all, over the sheet's pixels.
    font_ = facts_->texturedFont(sheet);
  }

  // The mean absolute difference of coverage at scale.
  double difference(int scale) {
    const QImage engine = engineDrawing(scale);
    const QImage direct = directDrawing(scale);
    const QFontMetricsF metrics(SheetPainter::font(model_));
    const Box box{static_cast<int>(std::floor(kPenX)),
                  static_cast<int>(std::floor(kBaseline - scale * metrics.ascent())),
                  static_cast<int>(std::ceil(kPenX + scale * lineWidth())),
                  static_cast<int>(std::ceil(kBaseline + scale * metrics.descent()))};
    double sum = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        sum += std::abs(qAlpha(engine.pixel(x, y)) - qAlpha(direct.pixel(x, y))) / 255.0;
    return sum / ((box.right - box.left) * (box.bottom - box.top));
  }

 private:
  double lineWidth() const {
    double width = 0;
    int previous = -1;
    for (const char* p = kText; *p; previous = *p++) width += font_->kerning(previous, *p) + font_->charWidth(*p);
    return width;
  }

  // The engine's anchor lies lineBottom plus the descent below the baseline.
  QImage engineDrawing(int scale) {
    const QFontMetricsF metrics(SheetPainter::font(model_));
    const double anchor = kHeight - kBaseline - scale * (facts_->lineBottom + metrics.descent());
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    font_->drawString(Mat4(), qel::Color(1, 1, 1, 1), kText, "left", kPenX, anchor, scale);
    const std::vector<std::uint8_t> pixels = gl_.readPixels();
    QImage image(kWidth, kHeight, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(image.scanLine(kHeight - 1 - y), &pixels[static_cast<std::size_t>(y) * kWidth * 4],
                  kWidth * 4);
    return image;
  }

  // Each glyph where the engine put its pen, drawn by Qt at the shown size.
  QImage directDrawing(int scale) const {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Model large = model_;
    large.fontSize = kSize * scale;
    painter.setFont(SheetPainter::font(large));
    painter.setPen(Qt::black);
    double pen = kPenX;
    int previous = -1;
    for (const char* p = kText; *p; previous = *p++) {
      pen += scale * font_->kerning(previous, *p);
      painter.drawText(QPointF(pen, kBaseline), QString(QChar(*p)));
      pen += scale * font_->charWidth(*p);
    }
    return image;
  }

  const Model& model_;
  qel::GLContext& gl_;
  std::unique_ptr<SheetFont> facts_;
  std::unique_ptr<qel::Font> font_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qel::GLContext gl(kWidth, kHeight);
  if (!gl.ok()) {
    std::fprintf(stderr, "no headless OpenGL context: %s\n", gl.error().c_str());
    return 1;
  }
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = ortho(0, kWidth, 0, kHeight, -1, 1);
  qel::currentRenderer = &renderer;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const Model plainModel = sheetModel(0), fieldModel = sheetModel(kSpread);
  bool met = true;
  {
    Comparison plain(plainModel, gl), field(fieldModel, gl);
    std::printf("scale  plain   field   field/plain  target\n");
    for (int scale : kScales) {
      const double p = plain.difference(scale), f = field.difference(scale);
      const double target = scale == 1 ? 1.25 : scale >= 4 ? 1.0 / 3 : 0;
      const bool ok = target == 0 || f <= target * p;
      met = met && ok;
      std::printf("%dx     %.4f  %.4f  %.3f        %s\n", scale, p, f, f / p,
                  target == 0 ? "-" : ok ? "met" : "MISSED");
    }
  }
  qel::currentRenderer = nullptr;
  return met ? 0 : 1;
}
