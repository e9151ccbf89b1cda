/*
 * Turns a sheet model into a PNG and, on request, font descriptions, and puts the finished files
 * in place together. The checks run first, then every output is opened in one FileSet, then the
 * calling thread draws and encodes the PNG in bands while a future may build the description texts
 * from the same model. Those texts are collected and written after the PNG, and commit comes last.
 * `error` carries the outcome through all steps: it is empty once the checks pass, so false with
 * it still empty means cancelled.
 */
#include "export/SheetExport.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <future>
#include <memory>

#include "export/BmFont.h"
#include "export/BmFontDescription.h"
#include "export/FileSet.h"
#include "sheet/CharacterSet.h"
#include "sheet/FileWrite.h"
#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"
#include "export/PngWriter.h"
#include "sheet/SheetCharacters.h"
#include "export/SheetFont.h"
#include "sheet/SheetPainter.h"
#include "qel/image/Bitmap.h"
#include "qel/sprites/Font.h"

namespace {

// About 4 MB of pixels per band: small next to any sheet worth waiting for,
// big enough that drawing the glyphs again for each band costs little.
constexpr qint64 kBandBytes = qint64(4) << 20;

bool writePng(const Model& model, QIODevice& device, QString* error,
              const SheetExport::Progress& progress) {
  const int width = model.imageWidth.value;
  const int height = model.imageHeight.value;
  // At 4 bytes a pixel, a width of 4096 gives 4194304 / 16384 = 256 rows a band. A row wider than
  // the whole budget divides to 0 and is raised to 1, and max(height, 1) keeps the clamp's upper
  // bound from falling below its lower one.
  const int bandRows = width > 0 ? static_cast<int>(std::clamp<qint64>(
                                       kBandBytes / (qint64(width) * 4), 1, std::max(height, 1)))
                                 : 1;
  QImage band;
  if (width > 0 && height > 0)
    band = QImage(width, bandRows, QImage::Format_ARGB32_Premultiplied);
  // Null both for a side below 1, where no image was made above, and when the memory could not be
  // had.
  if (band.isNull()) {
    *error = QObject::tr("cannot make an image of %1 x %2 pixels").arg(width).arg(height);
    return false;
  }
  PngWriter writer(device);
  if (!writer.begin(width, height, error)) return false;
  for (int top = 0; top < height; top += bandRows) {
    // Cancelling leaves `error` empty, which is how cannotWrite tells it from a failure.
    if (progress && !progress(top, height)) return false;
    // The writer takes exactly `height` rows, so the last band is cut: 1000 rows in bands of 256
    // leave 232 for the fourth.
    if (height - top < bandRows)
      band = band.copy(0, 0, width, height - top);
    // The band is reused and still holds the previous rows, which would show through transparent
    // parts.
    band.fill(Qt::transparent);
    QPainter painter(&band);
    // The whole sheet is painted for each band, shifted up so that its row `top` falls on the
    // band's row 0; the rest is clipped away.
    painter.translate(0, -top);
    SheetPainter::paint(painter, model, false);
    painter.end();
    if (!writer.writeRows(band, error)) return false;
  }
  // The last report can still cancel, before the PNG is finished.
  return (!progress || progress(height, height)) && writer.finish(error);
}

bool writeAll(QIODevice& device, const QByteArray& bytes, QString* error) {
  return FileWrite::all(device, bytes.constData(), bytes.size(), error);
}

// Names the file of the export that failed; a cancelled export has no error.
bool cannotWrite(const QString& path, QString* error) {
  if (!error->isEmpty())
    *error = QObject::tr("cannot write %1: %2").arg(QDir::toNativeSeparators(path), *error);
  return false;
}

// A description in /a/fonts naming /a/img/x.png gets ../img/x.png, so the files can move together.
QString relativeTo(const QString& description, const QString& target) {
  return QDir(QFileInfo(description).absolutePath())
      .relativeFilePath(QFileInfo(target).absoluteFilePath());
}

// Why the descriptions asked for cannot be written, or empty.
QString descriptionProblem(const Model& model, const SheetExport::Files& files) {
  // Paths are made absolute and cleaned first, so that two spellings such as x.png and
  // sub/../x.png count as one file.
  QSet<QString> names;
  for (const QString& path : files.paths()) {
    const QString name = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (names.contains(name))
      return QObject::tr("two files of the export are both named %1").arg(path);
    names.insert(name);
  }
  QString problem;
  if (!files.font.isEmpty()) problem = SheetFont::noGlyphs(model);
  if (problem.isEmpty() && !files.fnt.isEmpty())
    problem = BmFont::problem(model, relativeTo(files.fnt, files.png), files.fntForm);
  // The engine's size limit binds only an export with descriptions; a PNG alone may be larger.
  if (problem.isEmpty() && (!files.font.isEmpty() || !files.fnt.isEmpty()) &&
      std::max(model.imageWidth.value, model.imageHeight.value) > qel::Bitmap::maxDecodedSide) {
    problem = QObject::tr(
                  "the sheet of %1 x %2 pixels is larger than the engine reads "
                  "(%3 pixels a side)")
                  .arg(model.imageWidth.value)
                  .arg(model.imageHeight.value)
                  .arg(qel::Bitmap::maxDecodedSide);
  }
  return problem.isEmpty() ? problem : QObject::tr("cannot describe the sheet: %1").arg(problem);
}

struct Descriptions {
  QByteArray font;
  QByteArray fnt;
  QStringList fntNotes;
};

// The texts of the descriptions that `files` asks for.
Descriptions describe(const Model& model, const SheetExport::Files& files) {
  // Measured once and used for both descriptions, so that they agree on the layout.
  const SheetFont layout(model);
  Descriptions texts;
  if (!files.font.isEmpty()) {
    const std::unique_ptr<qel::Font> described =
        layout.font(QFileInfo(files.font).completeBaseName().toStdString(),
                    relativeTo(files.font, files.png).toStdString());
    texts.font = QByteArray::fromStdString(described->serialize(""));
  }
  if (!files.fnt.isEmpty()) {
    const BmFontDescription description =
        BmFontDescription::of(model, layout, relativeTo(files.fnt, files.png));
    texts.fnt = BmFont::write(files.fntForm, description);
    texts.fntNotes = BmFont::notes(description, files.fntForm);
  }
  return texts;
}

// The sheet with its glyphs white, for a game to tint; their opacity, and
// every other colour, as they were.
Model tintable(const Model& model) {
  // Changes a copy, since the caller's model is being read by the description thread.
  Model white = model;
  white.textColor = qel::Color(1, 1, 1, model.textColor.a);
  return white;
}

}  // namespace

SheetExport::Files SheetExport::Files::beside(const QString& png, bool font, bool fnt,
                                              BmFont::Form fntForm) {
  const QFileInfo info(png);
  // Only the last extension is dropped: /out/menu.big.png gives /out/menu.big.font.
  const QString stem = info.dir().filePath(info.completeBaseName());
  return {png, font ? stem + QStringLiteral(".font") : QString(),
          fnt ? stem + QLatin1Char('.') + BmFont::extension(fntForm) : QString(), fntForm};
}


QStringList SheetExport::Files::paths() const {
  QStringList all{png};
  if (!font.isEmpty()) all << font;
  if (!fnt.isEmpty()) all << fnt;
  return all;
}

bool SheetExport::write(const Model& model, const QString& path, QString* error,
                        const Progress& progress) {
  return write(model, Files{path, QString(), QString()}, error, progress);
}

bool SheetExport::write(const Model& model, const Files& files, QString* error,
                        const Progress& progress, QStringList* fntNotes) {
  *error = GlyphEffects::problem(model);
  if (error->isEmpty()) *error = descriptionProblem(model, files);
  if (!error->isEmpty()) return false;
  FileSet set;
  QIODevice* png = set.add(files.png, error);
  QIODevice* font = png && !files.font.isEmpty() ? set.add(files.font, error) : nullptr;
  QIODevice* fnt = png && !files.fnt.isEmpty() ? set.add(files.fnt, error) : nullptr;
  // A null device means either not asked for or not opened; the path tells which.
  if (!png || (!files.font.isEmpty() && !font) || (!files.fnt.isEmpty() && !fnt)) return false;
  // The descriptions take the typeface's layout, not the PNG's pixels, so
  // they are made on another core while the PNG is drawn and encoded. The
  // future waits for them on every way out, model still alive.
  std::future<Descriptions> described;
  // std::cref avoids copying the model and paths. The library may defer the call instead, and then
  // the texts are made inside get().
  if (font || fnt)
    described = std::async(std::launch::async | std::launch::deferred, describe,
                           std::cref(model), std::cref(files));
  // Only the drawing sees white glyphs; the descriptions are made from the model as given.
  if (!writePng(files.whiteGlyphs ? tintable(model) : model, *png, error, progress))
    return cannotWrite(files.png, error);
  // No future was started for a PNG alone, and `fntNotes` is then left untouched.
  if (!described.valid()) return set.commit(error);
  const Descriptions texts = described.get();
  // Filled before the remaining writes, so it may hold notes even when the export then fails.
  if (fntNotes) *fntNotes = texts.fntNotes;
  if (font && !writeAll(*font, texts.font, error)) return cannotWrite(files.font, error);
  if (fnt && !writeAll(*fnt, texts.fnt, error)) return cannotWrite(files.fnt, error);
  return set.commit(error);
}

QStringList SheetExport::notes(const Model& model) {
  QStringList notes;
  // Counted in code points, so a character outside the 16-bit range counts once, as it takes one
  // cell.
  const qsizetype text = QString::fromStdString(model.text.value).toUcs4().size();
  // Negative counts become 0 before multiplying: -2 rows by -5 columns is 0 cells, not 10. The
  // product is 64-bit, so large grids do not overflow.
  const qint64 cells = std::max(0, model.numberOfRows.value) *
                       static_cast<qint64>(std::max(0, model.numberOfColumns.value));
  if (text > cells) {
    const qint64 past = text - cells;
    // QString::arg fills the lowest marker left, so the final arg(cells) reaches %2 in both texts:
    // the singular has no %1, and the plural's is already filled.
    notes << (past == 1 ? QObject::tr("1 character of the text lies past the %2 cells of the "
                                      "grid and is not on the sheet")
                        : QObject::tr("%1 characters of the text lie past the %2 cells of the "
                                      "grid and are not on the sheet")
                              .arg(past))
                 .arg(cells);
  }
  const QFont font = SheetPainter::font(model);
  const QFontMetricsF metrics(font);
  for (const SheetCharacters::Character& drawn : SheetCharacters::distinct(model)) {
    const char32_t c = drawn.id;
    if (QChar::isSpace(c) || metrics.inFontUcs4(c)) continue;
    // QFontInfo names the family actually matched, which may differ from the one requested.
    notes << QObject::tr("%1 has no glyph for %2: the sheet shows another font's, or none")
                 .arg(QFontInfo(font).family(), CharacterSet::name(c));
  }
  return notes;
}
