#include "FontExportTest.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

#include "Model.h"
#include "SheetExport.h"
#include "SheetFont.h"
#include "SheetPainter.h"
#include "qel/MatrixBuilders.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"

Q_DECLARE_METATYPE(Model)

namespace {

Model sheetModel(bool bottomUp, double startY = 10, double deltaY = 512.0 / 6) {
  Model model;
  model.bottomUp = bottomUp;
  model.startY = startY;
  model.deltaY = deltaY;
  return model;
}

// The lowest framebuffer row (from the bottom) whose pixel in any column
// is more than half covered; -1 when nothing is drawn.
int lowestInkRow(const qel::test::GLContext& gl) {
  const std::vector<std::uint8_t> pixels = gl.readPixels();
  for (int y = 0; y < gl.height(); ++y) {
    for (int x = 0; x < gl.width(); ++x) {
      if (pixels[(static_cast<size_t>(y) * gl.width() + x) * 4 + 3] > 127) return y;
    }
  }
  return -1;
}

}  // namespace

void FontExportTest::sheetIsWhatTheEngineReads_data() {
  QTest::addColumn<bool>("bottomUp");
  QTest::newRow("top-down") << false;
  QTest::newRow("bottom-up") << true;
}

// A game reads the PNG through its bank; the editor's measurements must be
// of exactly those pixels, numbered as the game's font numbers its glyphs.
void FontExportTest::sheetIsWhatTheEngineReads() {
  QFETCH(bool, bottomUp);
  const Model model = sheetModel(bottomUp);
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("sheet.png"));
  QString error;
  QVERIFY2(SheetExport::write(model, png, &error), qPrintable(error));
  qel::MacFileSystemBank bank;
  qel::Bitmap read;
  bank.initBitmapWithPath(&read, png.toUtf8().constData());

  qel::Bitmap sheet;
  QVERIFY2(SheetFont::sheetPixels(model, &sheet, &error), qPrintable(error));
  QCOMPARE(sheet.getWidth(), read.getWidth());
  QCOMPARE(sheet.getHeight(), read.getHeight());
  QVERIFY(std::memcmp(sheet.getPixels(), read.getPixels(), read.getByteCount()) == 0);

  const SheetFont facts(model, sheet);
  QCOMPARE(facts.columns, 16);
  QCOMPARE(facts.rows, 6);
  QCOMPARE(facts.flipRows, !bottomUp);
  QCOMPARE(facts.baseChar, ' ');
  qel::Font game;
  game.numberOfColumns = 16;
  game.numberOfRows = 6;
  game.flipRows = !bottomUp;
  game.generateWidths(read);
  QCOMPARE(facts.widths, game.widths);
  QCOMPARE(facts.lefts, game.lefts);
  QCOMPARE(facts.spacing, game.spacing);
  // Glyph numbers follow the text in both orders: 'i' is narrower than 'W'.
  QVERIFY(facts.widths['i' - ' '] < facts.widths['W' - ' ']);
}

void FontExportTest::lineMetricsPlaceTheBaseline_data() {
  QTest::addColumn<Model>("model");
  QTest::newRow("top-down") << sheetModel(false);
  QTest::newRow("bottom-up") << sheetModel(true);
  QTest::newRow("top-down, lower start") << sheetModel(false, 24);
  // Rows 80 apart in cells of 85.33: the first character's row, the
  // bottom one, sits 26.67 pixels higher in its cell than the top row; the
  // metrics follow that row.
  Model closer = sheetModel(true, 40, 80);
  closer.text = std::string("HIJ");
  QTest::newRow("bottom-up, rows closer than cells") << closer;
}

// Drawn by the engine at an anchor, a glyph that sits on the baseline
// ("H") ends one descent above lineBottom.
void FontExportTest::lineMetricsPlaceTheBaseline() {
  QFETCH(Model, model);
  qel::test::GLContext gl(128, 128);
  QVERIFY2(gl.ok(), gl.error().c_str());
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = ortho(0, gl.width(), 0, gl.height(), -1, 1);
  qel::Bitmap sheet;
  QString error;
  QVERIFY2(SheetFont::sheetPixels(model, &sheet, &error), qPrintable(error));
  const SheetFont facts(model, sheet);
  const QFontMetricsF metrics(SheetPainter::font(model));
  QCOMPARE(facts.lineHeight, metrics.lineSpacing());

  std::unique_ptr<qel::Font> font = facts.texturedFont(sheet);
  qel::currentRenderer = &renderer;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  constexpr double anchor = 20;
  font->drawString(Mat4(), qel::Color(1, 1, 1, 1), "H", "left", 10, anchor, 1);
  qel::currentRenderer = nullptr;
  const double baseline = anchor + facts.lineBottom + metrics.descent();
  const int row = lowestInkRow(gl);
  QVERIFY2(std::abs(row - baseline) <= 1.0,
           qPrintable(QStringLiteral("ink starts at row %1, the baseline is at %2")
                          .arg(row)
                          .arg(baseline)));
}

void FontExportTest::unsuitableTextsAreNamed_data() {
  QTest::addColumn<Model>("model");
  QTest::addColumn<QString>("problem");
  const auto with = [](auto setting, auto value) {
    Model model;
    model.*setting = value;
    return model;
  };
  QTest::newRow("default") << Model() << QString();
  QTest::newRow("consecutive from A") << with(&Model::text, std::string("ABCDEF")) << QString();
  QTest::newRow("spaces fill places") << with(&Model::text, std::string("AB D  G")) << QString();
  QTest::newRow("beyond the grid is not drawn")
      << with(&Model::text, std::string(96, ' ') + "\xc3\xa9") << QString();
  QTest::newRow("empty text") << with(&Model::text, std::string()) << QStringLiteral("text is empty");
  QTest::newRow("not consecutive") << with(&Model::text, std::string("Hello"))
                                   << QStringLiteral("character 2 of the text, \"e\"");
  QTest::newRow("code above 127") << with(&Model::text, std::string("\xc3\xa9"))
                                  << QString::fromUtf8("\"\xc3\xa9\", whose code is above 127");
  QTest::newRow("no rows") << with(&Model::numberOfRows, 0) << QStringLiteral("has no cells");
  QTest::newRow("no columns") << with(&Model::numberOfColumns, 0)
                              << QStringLiteral("has no cells");
  QTest::newRow("font size 0") << with(&Model::fontSize, 0) << QStringLiteral("draws no glyphs");
}

void FontExportTest::unsuitableTextsAreNamed() {
  QFETCH(Model, model);
  QFETCH(QString, problem);
  const QString found = SheetFont::problem(model);
  if (problem.isEmpty()) {
    QVERIFY2(found.isEmpty(), qPrintable(found));
  } else {
    QVERIFY2(found.contains(problem), qPrintable(found));
  }
}
