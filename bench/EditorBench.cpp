// The editor's two costs that a user feels: one redraw of the live sheet
// (every drag step) and one export, of the PNG alone or with its
// descriptions.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "Model.h"
#include "SheetExport.h"
#include "SheetPainter.h"

namespace {

// The default sheet, decorated, into an image of its size, as the view's
// backing store receives it.
void BM_RedrawDefaultSheet(benchmark::State& state) {
  const Model model;
  QImage target(model.imageWidth.value, model.imageHeight.value,
                QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    SheetPainter::paint(painter, model, true);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RedrawDefaultSheet)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ExportDefaultSheet)->Unit(benchmark::kMillisecond);

// The same export with the engine font and BMFont descriptions beside the
// PNG, all three files written together: the sheet is encoded in memory,
// decoded as a game reads it, measured, and the three files moved into
// place. Compare with BM_ExportDefaultSheet.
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
BENCHMARK(BM_ExportDefaultSheetWithDescriptions)->Unit(benchmark::kMillisecond);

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
