#pragma once

#include <QImage>
#include <QString>

class Model;
class QPainter;

// The one drawing of a font sheet, shared by the live view, the export from
// the window and the headless export: one pixel per unit, origin top left.
class SheetPainter {
 public:
  // Draws the sheet of `model` into `painter`, which must cover at least
  // imageWidth x imageHeight units. Decorated adds the grey backdrop under
  // the background and the red grid over the glyphs.
  static void paint(QPainter& painter, const Model& model, bool decorated);

  // The undecorated sheet as an image of imageWidth x imageHeight pixels.
  // A null image when no such image can be made (a size below 1 or too big
  // for memory).
  static QImage render(const Model& model);

  // Writes `image` as PNG to `path`, replacing the file only when the whole
  // image was written. On failure returns false and sets `error`.
  static bool savePng(const QImage& image, const QString& path, QString* error);

  // Renders and saves in one step; the error names what went wrong.
  static bool exportPng(const Model& model, const QString& path, QString* error);
};
