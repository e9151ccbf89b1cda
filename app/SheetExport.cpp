/*
 * Exports a sheet as PNG in horizontal bands, reusing one image as the buffer. Each round clears
 * the band, draws the model shifted up by the rows already done, and hands the rows to the writer.
 * The target file is replaced only by the final commit, so every earlier return leaves it
 * untouched.
 */
#include "SheetExport.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

#include "Model.h"
#include "PngWriter.h"
#include "SheetPainter.h"

namespace {

// About 4 MB of pixels per band: small next to any sheet worth waiting for,
// big enough that drawing the glyphs again for each band costs little.
constexpr qint64 kBandBytes = qint64(4) << 20;

}  // namespace

bool SheetExport::write(const Model& model, const QString& path, QString* error,
                        const Progress& progress) {
  error->clear();
  const int width = model.imageWidth.value;
  const int height = model.imageHeight.value;
  // A width of 1024 takes 4096 bytes a row, giving 1024 rows; a row larger than the band would
  // give 0, hence the minimum of 1.
  const int bandRows =
      width > 0 ? static_cast<int>(std::clamp<qint64>(kBandBytes / (qint64(width) * 4), 1,
                                                      std::max(height, 1)))
                : 1;
  QImage band;
  if (width > 0 && height > 0) band = QImage(width, bandRows, QImage::Format_ARGB32_Premultiplied);
  if (band.isNull()) {
    *error = QObject::tr("cannot make an image of %1 x %2 pixels").arg(width).arg(height);
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return false;
  }
  PngWriter writer(file);
  if (!writer.begin(width, height, error)) return false;
  for (int top = 0; top < height; top += bandRows) {
    if (progress && !progress(top, height)) return false;  // QSaveFile drops what was written
    // The last band is cut to the rows left: 452 for a height of 2500 in bands of 1024.
    if (height - top < bandRows) band = band.copy(0, 0, width, height - top);
    band.fill(Qt::transparent);
    QPainter painter(&band);
    painter.translate(0, -top);
    SheetPainter::paint(painter, model, false);
    painter.end();
    if (!writer.writeRows(band, error)) return false;
  }
  if (progress && !progress(height, height)) return false;
  if (!writer.finish(error)) return false;
  if (!file.commit()) {
    *error = file.errorString();
    return false;
  }
  return true;
}
