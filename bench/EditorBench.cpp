// The editor's costs that a user feels: one redraw of the live sheet (every
// drag step), the spill check and the engine's preview that follow every
// change, and one export, of the PNG alone or with its descriptions.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "export/EnginePreview.h"
#include "sheet/Model.h"
#include "export/SheetExport.h"
#include "sheet/SheetPainter.h"
#include "sheet/GlyphInkCache.h"
#include "sheet/SpillCheck.h"

namespace {

// A place within a pixel, as (x, y), that none of the last 4,095 calls of
// the program gave, so that no distance field kept from an earlier drawing
// serves (the store keeps the last few dozen sheets' fields, and measures a
// glyph at its place to a 64th of a pixel).
QPointF unseenPhase() {
  static int calls = 0;
  ++calls;
  return QPointF((calls % 64) / 64.0, (calls / 64 % 64) / 64.0);
}

void BM_RedrawDefaultSheet(benchmark::State& state) {
  Model model;
  if (state.range(0) > 0) model.distanceField = 4;
  const QPointF start(model.startX.value, model.startY.value);
  QImage target(model.imageWidth.value, model.imageHeight.value,
                QImage::Format_ARGB32_Premultiplied);
  if (state.range(0) == 1) SheetPainter::render(model);
  for (auto _ : state) {
    if (state.range(0) == 1) model.startX = model.startX.value + 1;
    if (state.range(0) == 2) {
      const QPointF at = start + unseenPhase();
      model.startX = at.x();
      model.startY = at.y();
    }
    QPainter painter(&target);
    SheetPainter::paint(painter, model, true);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RedrawDefaultSheet)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Every glyph drawn alone and its ink compared with its cell, as the
// window does after each change. The argument is the number of cells a
// side: 0 is the default sheet (16 x 6), n a square sheet of n x n cells of
// the default size, filled with the default text over and over.
void BM_SpillCheck(benchmark::State& state) {
  Model model;
  if (const int n = static_cast<int>(state.range(0))) {
    model.numberOfColumns = model.numberOfRows = n;
    model.imageWidth = n * 64;
    model.imageHeight = n * 85;
    model.deltaY = 85;
    std::string text;
    while (text.size() < static_cast<size_t>(n) * n) text += Model().text.value;
    model.text = text;
  }
  qsizetype spills = 0;
  for (auto _ : state) spills = SpillCheck::check(model).size();
  state.counters["spills"] = static_cast<double>(spills);
}
BENCHMARK(BM_SpillCheck)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);

// The check after a nudge (startX one pixel right, then back) of a 4096 x
// 4096 sheet of 2,000 glyphs in 50 x 40 cells, as the window makes it with
// its cache (cached:1, warmed by the check before) and afresh (cached:0).
void BM_SpillCheckAfterNudge(benchmark::State& state) {
  Model model;
  model.imageWidth = model.imageHeight = 4096;
  model.numberOfColumns = 50;
  model.numberOfRows = 40;
  model.deltaX = 4096.0 / 50;
  model.deltaY = 4096.0 / 40;
  model.fontSize = 60;
  std::string text;
  while (text.size() < 2000) text += Model().text.value;
  model.text = text.substr(0, 2000);
  GlyphInkCache cache;
  GlyphInkCache* used = state.range(0) ? &cache : nullptr;
  SpillCheck::check(model, used);
  qsizetype spills = 0;
  float step = 1;
  for (auto _ : state) {
    model.startX = model.startX.value + step;
    step = -step;
    spills = SpillCheck::check(model, used).size();
  }
  state.counters["spills"] = static_cast<double>(spills);
}
BENCHMARK(BM_SpillCheckAfterNudge)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 40-character sample drawn by the engine over the default sheet and read
// back, as the preview strip does while the user types: the font is made
// once. With the argument 1, every drawing follows a change of the sheet
// (startX moving by a pixel, as in a drag), so the font is made again each
// time: the sheet drawn, encoded and decoded as the export's PNG, measured
// and uploaded.
void BM_PreviewRedraw(benchmark::State& state) {
  const bool sheetChanges = state.range(0) != 0;
  Model model;
  EnginePreview preview;
  const QString text = QStringLiteral("Pack my box with five dozen liquor jugs!");
  if (preview.draw(model, text, "left").image.isNull()) {
    state.SkipWithError("no preview: no headless OpenGL context");
    return;
  }
  for (auto _ : state) {
    if (sheetChanges) model.startX = model.startX.value == 10 ? 11 : 10;
    const EnginePreview::Picture picture = preview.draw(model, text, "left");
    benchmark::DoNotOptimize(picture.image.constBits());
  }
}
BENCHMARK(BM_PreviewRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the editor and the headless command do: render and write the file.
void BM_ExportDefaultSheet(benchmark::State& state) {
  const Model model;
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.png");
  QString error;
  for (auto _ : state) {
    if (!SheetExport::write(model, path, &error)) state.SkipWithError("export failed");
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
// Processor time of every thread, since the descriptions are made on one of
// their own beside the PNG.
BENCHMARK(BM_ExportDefaultSheet)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same export with the engine font and BMFont descriptions beside the
// PNG, all three files written together: the descriptions are made from the
// typeface while the PNG is drawn, and the three files moved into place.
// Compare with BM_ExportDefaultSheet.
void BM_ExportDefaultSheetWithDescriptions(benchmark::State& state) {
  const Model model;
  QTemporaryDir dir;
  const SheetExport::Files files =
      SheetExport::Files::beside(dir.filePath("sheet.png"), true, true);
  QString error;
  for (auto _ : state) {
    if (!SheetExport::write(model, files, &error)) state.SkipWithError("export failed");
  }
  state.counters["fnt bytes"] = static_cast<double>(QFileInfo(files.fnt).size());
}
BENCHMARK(BM_ExportDefaultSheetWithDescriptions)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The default sheet exported as a distance field of spread 4, every glyph's
// field measured anew: each export places the glyphs elsewhere within a
// pixel further, so that no field kept from an earlier one serves. Compare
// with BM_ExportDefaultSheet; the argument 1 adds an outline and a shadow,
// baked into a plain sheet, and 2 the same described beside a field.
void BM_ExportDefaultSheetAsField(benchmark::State& state) {
  Model model;
  model.distanceField = state.range(0) == 1 ? 0 : 4;
  if (state.range(0) > 0) {
    model.outlineWidth = 2;
    model.shadowOffset = Vec2{2, 2};
  }
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.png");
  QString error;
  for (auto _ : state) {
    const QPointF at = QPointF(10, 10) + unseenPhase();
    model.startX = at.x();
    model.startY = at.y();
    if (!SheetExport::write(model, path, &error)) state.SkipWithError("export failed");
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ExportDefaultSheetAsField)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A sheet of 3,000 characters: the first 3,000 code points from the space
// that DejaVu Sans draws (Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic,
// symbols...), 16 pixels in cells of 24, 60 columns by 50 rows.
Model sheetOf3000Characters() {
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.fontSize = 16;
  model.numberOfColumns = 60;
  model.numberOfRows = 50;
  model.imageWidth = 60 * 24;
  model.imageHeight = 50 * 24;
  model.deltaX = model.deltaY = 24;
  model.startX = model.startY = 2;
  const QFontMetricsF metrics(SheetPainter::font(model));
  QString text;
  for (char32_t c = 0x20; text.toUcs4().size() < 3000; ++c) {
    const QChar::Category kind = QChar::category(c);
    if (c == ' ' || (metrics.inFontUcs4(c) && !QChar::isSpace(c) &&
                     kind != QChar::Mark_NonSpacing && kind != QChar::Other_Control))
      text += QString::fromUcs4(&c, 1);
  }
  model.text = text.toStdString();
  return model;
}

// The 3,000-character sheet exported with its engine font and BMFont
// descriptions (the argument: the BMFont form, 0 text to 3 JSON).
void BM_Export3000Characters(benchmark::State& state) {
  const Model model = sheetOf3000Characters();
  QTemporaryDir dir;
  const SheetExport::Files files = SheetExport::Files::beside(
      dir.filePath("sheet.png"), true, true, static_cast<BmFont::Form>(state.range(0)));
  QString error;
  for (auto _ : state) {
    if (!SheetExport::write(model, files, &error)) state.SkipWithError(qPrintable(error));
  }
  state.counters["fnt bytes"] = static_cast<double>(QFileInfo(files.fnt).size());
}
BENCHMARK(BM_Export3000Characters)
    ->DenseRange(0, 3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The engine's first drawing of a line with the 3,000-character font, as a
// game's first frame after loading it: the sheet drawn, encoded and
// decoded as the exported PNG, its font described, uploaded and a line
// drawn and read back (the sheet moves a pixel each time, so nothing is
// kept from the last).
void BM_FirstDraw3000Characters(benchmark::State& state) {
  Model model = sheetOf3000Characters();
  EnginePreview preview;
  // Characters far into the sheet, from Cyrillic, Greek and Hebrew.
  const char32_t far[] = {0x416, 0x3A9, 0x5D0};
  const QString text =
      QStringLiteral("Pack my box with five dozen ") + QString::fromUcs4(far, 3);
  if (preview.draw(model, text, "left").image.isNull()) {
    state.SkipWithError("no preview: no headless OpenGL context");
    return;
  }
  for (auto _ : state) {
    model.startX = model.startX.value == 2 ? 3 : 2;
    const EnginePreview::Picture picture = preview.draw(model, text, "left");
    benchmark::DoNotOptimize(picture.image.constBits());
  }
}
BENCHMARK(BM_FirstDraw3000Characters)->Unit(benchmark::kMillisecond);

// A big sheet, drawn and encoded band by band as the window's export does
// between two looks at its Cancel button.
void BM_ExportLargeSheet(benchmark::State& state) {
  Model model;
  model.imageWidth = model.imageHeight = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.png");
  QString error;
  int bands = 0;
  for (auto _ : state) {
    bands = 0;
    const auto count = [&bands](int, int) { return ++bands > 0; };
    if (!SheetExport::write(model, path, &error, count)) state.SkipWithError("export failed");
  }
  state.counters["bands"] = bands - 1;
}
BENCHMARK(BM_ExportLargeSheet)->Arg(4096)->Unit(benchmark::kMillisecond);

// For comparison: the same image through Qt's PNG writer, which uses
// libpng's default deflate level and adaptive row filters. The counter is
// the file size.
void BM_QImageWriterDefault(benchmark::State& state) {
  const QImage image = SheetPainter::render(Model());
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.png");
  for (auto _ : state) {
    if (!QImageWriter(path, "png").write(image)) state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_QImageWriterDefault)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Fonts and painting need a GUI application, but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
