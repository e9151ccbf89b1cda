#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <memory>
#include <string>

#include "sheet/Model.h"

class PreviewContext;
namespace qel {
class Font;
}

// Draws a sample text as a game would: with the engine's Font over the
// sheet the editor exports (see SheetFont) and RendererGL2, at a scale
// (screen pixels per sheet pixel) as a game draws it larger, into the shared offscreen context (PreviewContext), and
// reads the picture back. The font is made again only when the sheet has
// changed since the last drawing.
class EnginePreview {
 public:
  struct Picture {
    // RGBA premultiplied as the engine drew it, over transparency; null
    // when nothing could be drawn.
    QImage image;
    // Where drawString's anchor lies in the image, from its top left.
    QPointF anchor;
    // What the user should know: why nothing is drawn, characters the sheet
    // has no glyph for, settings used otherwise than expected
    // (GlyphEffects::notes).
    QString note;
  };

  // The justifications the engine knows; any other word draws as "left".
  static const char* const kJustifications[3];

  EnginePreview();
  ~EnginePreview();
  EnginePreview(const EnginePreview&) = delete;
  EnginePreview& operator=(const EnginePreview&) = delete;

  // `text` is given to the engine as UTF-8, as a game would; characters
  // outside the sheet take no room and are named in the note. `scale` is
  // drawString's: 1 draws one pixel per sheet pixel; it must be positive.
  Picture draw(const Model& model, const QString& text, const std::string& justification,
               double scale = 1);

 private:
  // Makes font_ for `model` unless it is the one it was made for; false,
  // with `why` set, when there is no sheet to make it from. The context
  // must be current.
  bool prepareFont(const Model& model, QString* why);

  std::shared_ptr<PreviewContext> context_;
  std::unique_ptr<qel::Font> font_;
  // The model font_ was made for, as its description text.
  std::string fontSheet_;
};
