#include "export/EnginePreview.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "export/PreviewContext.h"
#include "export/SheetFont.h"
#include "sheet/GlyphEffects.h"
#include "qel/image/Bitmap.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"

namespace {

// Room around the text for smoothed ink that the measured widths leave out.
constexpr int kPad = 4;
// A text drawn wider or higher than this is cut.
constexpr int kLargest = 4096;
// A larger sheet would take hundreds of megabytes at every change (image,
// engine bitmap, texture and its copy), and more than a driver's texture
// size would stop the engine.
constexpr int kLargestSheet = 4096;

QString tr(const char* text) {
  return QCoreApplication::translate("EnginePreview", text);
}

// The characters of `text` that a game draws as nothing with `font` over
// the sheet of `model`, each once, as "a", "b": those the font has no glyph
// for, and those whose glyph's cell is empty (past the end of the text, or
// a blank). Spaces are meant to show nothing. A font without a character
// list reads bytes, so it has no glyph for a character beyond ASCII.
QString lackedCharacters(const qel::Font& font, const Model& model, const QString& text) {
  const QList<uint> drawn = QString::fromStdString(model.text.value).toUcs4();
  const qint64 cells = std::min<qint64>(
      drawn.size(), qint64(model.numberOfRows.value) * model.numberOfColumns.value);
  const bool listed = !font.characters().empty();
  QStringList lacked;
  for (const char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c)) continue;
    // Cell k shows the text's k-th code point.
    const qint64 cell = listed ? drawn.indexOf(c) : qint64(c) - static_cast<signed char>(font.baseChar);
    const bool empty = (!listed && c > 127) || !font.hasGlyph(static_cast<int>(c)) || cell < 0 ||
                       cell >= cells || QChar::isSpace(drawn[cell]);
    const QString quoted = QStringLiteral("\"%1\"").arg(QString::fromUcs4(&c, 1));
    if (empty && !lacked.contains(quoted)) lacked << quoted;
  }
  return lacked.join(QStringLiteral(", "));
}

}  // namespace

const char* const EnginePreview::kJustifications[3] = {"left", "center", "right"};

EnginePreview::EnginePreview() = default;

EnginePreview::~EnginePreview() {
  // The font's texture lives in the context.
  if (font_ && context_->makeCurrent()) {
    font_.reset();
    context_->release();
  }
}

bool EnginePreview::prepareFont(const Model& model, QString* why) {
  const std::string sheet = model.serialize("");
  if (font_ && sheet == fontSheet_) return true;
  font_.reset();
  fontSheet_.clear();
  qel::Bitmap pixels;
  QString error;
  if (!SheetFont::sheetPixels(model, &pixels, &error)) {
    *why = tr("Nothing to draw with: %1.").arg(error);
    return false;
  }
  font_ = SheetFont(model).texturedFont(pixels);
  fontSheet_ = sheet;
  return true;
}

EnginePreview::Picture EnginePreview::draw(const Model& model, const QString& text,
                                           const std::string& justification, double scale) {
  Picture picture;
  if (text.isEmpty()) {
    picture.note = tr("Type a text above to see it drawn by the engine.");
    return picture;
  }
  if (const QString none = SheetFont::noGlyphs(model); !none.isEmpty()) {
    picture.note = tr("Nothing to draw with: %1.").arg(none);
    return picture;
  }
  if (!context_) context_ = PreviewContext::shared();
  if (!context_->ok()) {
    picture.note = tr("No preview: the engine needs OpenGL, which cannot be used here (%1).")
                       .arg(context_->error());
    return picture;
  }
  if (!context_->makeCurrent()) {
    picture.note = tr("No preview: the offscreen OpenGL context cannot be made current.");
    return picture;
  }
  GLint largestTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
  const int largestSheet = std::min<int>(kLargestSheet, largestTexture);
  if (std::max(model.imageWidth.value, model.imageHeight.value) > largestSheet) {
    context_->release();
    picture.note =
        tr("No preview for a sheet larger than %1 pixels a side.").arg(largestSheet);
    return picture;
  }
  QString why;
  if (!prepareFont(model, &why)) {
    context_->release();
    picture.note = why;
    return picture;
  }

  // The first line's cells stand on the anchor; further lines go down by
  // lineHeight, and each glyph's ink starts at its pen.
  const QByteArray bytes = text.toUtf8();
  const std::vector<Vec2> bounds =
      font_->stringBounds(bytes.constData(), justification, 1)->getVertices();
  const double left = bounds[0].x * scale, right = bounds[2].x * scale;
  const double bottom = bounds[0].y * scale;
  const double frameHeight = model.imageHeight.value / model.numberOfRows.value * scale;
  const int width = std::clamp(static_cast<int>(std::ceil(right - left)) + 2 * kPad, 1, kLargest);
  const int height =
      std::clamp(static_cast<int>(std::ceil(frameHeight - bottom)) + 2 * kPad, 1, kLargest);
  qel::GLContext& gl = context_->gl();
  if (!gl.resize(width, height)) {
    context_->release();
    picture.note = tr("No preview: OpenGL cannot draw %1 x %2 pixels.").arg(width).arg(height);
    return picture;
  }
  const double x = kPad - left, y = kPad - bottom;
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // The sheet's pixels are premultiplied, as the engine's textures are.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  qel::RendererGL2& renderer = context_->renderer();
  renderer.projection = ortho(0, width, 0, height, -1, 1);
  qel::Renderer* const previous = qel::currentRenderer;
  qel::currentRenderer = &renderer;
  font_->drawString(Mat4(), qel::Color(1, 1, 1, 1), bytes.constData(), justification, x, y,
                    scale);
  qel::currentRenderer = previous;
  const std::vector<std::uint8_t> pixels = gl.readPixels();
  context_->release();

  // OpenGL's rows come bottom first.
  picture.image = QImage(pixels.data(), width, height, width * 4,
                         QImage::Format_RGBA8888_Premultiplied)
                      .mirrored();
  picture.anchor = QPointF(x, height - y);
  QStringList notes;
  const QString lacked = lackedCharacters(*font_, model, text);
  if (!lacked.isEmpty()) notes << tr("The sheet has no glyph for %1: a game draws nothing there.")
                                      .arg(lacked);
  notes << GlyphEffects::notes(model);
  picture.note = notes.join(QLatin1Char(' '));
  return picture;
}
