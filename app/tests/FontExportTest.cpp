#include "FontExportTest.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <hb.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

#include "window/Document.h"
#include "FakeDialogs.h"
#include "export/BmFont.h"
#include "export/BmFontDescription.h"
#include "export/FileSet.h"
#include "sheet/Model.h"
#include "export/SheetExport.h"
#include "sheet/HarfBuzzFont.h"
#include "export/SheetFont.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "sheet/SpillCheck.h"
#include "window/TextView.h"
#include "Window.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/World.h"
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
int lowestInkRow(const qel::GLContext& gl) {
  const std::vector<std::uint8_t> pixels = gl.readPixels();
  for (int y = 0; y < gl.height(); ++y) {
    for (int x = 0; x < gl.width(); ++x) {
      if (pixels[(static_cast<size_t>(y) * gl.width() + x) * 4 + 3] > 127) return y;
    }
  }
  return -1;
}

// The three files of an export named `name` in `dir`.
SheetExport::Files exportAll(const QTemporaryDir& dir,
                             const QString& name = QStringLiteral("sheet")) {
  return SheetExport::Files::beside(dir.filePath(name + QStringLiteral(".png")), true, true);
}

// The engine font of an export, read as a game's bank reads it.
void readDescribed(const SheetExport::Files& files, qel::Font* described) {
  qel::MacFileSystemBank bank;
  bank.loadSerializableFile(described, files.font.toUtf8().constData());
}

// One line of BMFont text: its tag and its key=value pairs, quotes taken
// off quoted values.
struct BmLine {
  QString tag;
  QMap<QString, QString> values;
  int operator[](const char* key) const { return values.value(QLatin1String(key)).toInt(); }
};

QList<BmLine> readBmFont(const QByteArray& text) {
  static const QRegularExpression pair(QStringLiteral("(\\w+)=(\"[^\"]*\"|\\S+)"));
  QList<BmLine> lines;
  for (const QByteArray& raw : text.split('\n')) {
    const QString line = QString::fromUtf8(raw);
    if (line.trimmed().isEmpty()) continue;
    BmLine parsed{line.section(QLatin1Char(' '), 0, 0), {}};
    for (auto it = pair.globalMatch(line); it.hasNext();) {
      const auto match = it.next();
      QString value = match.captured(2);
      if (value.startsWith(QLatin1Char('"'))) value = value.mid(1, value.size() - 2);
      parsed.values.insert(match.captured(1), value);
    }
    lines << parsed;
  }
  return lines;
}

QList<BmLine> withTag(const QList<BmLine>& lines, const QString& tag) {
  QList<BmLine> found;
  for (const BmLine& line : lines) {
    if (line.tag == tag) found << line;
  }
  return found;
}

// The alpha of pixel column x summed over the rows from `bottom` up to
// below `top` (framebuffer rows, from the bottom).
int columnInk(const std::vector<std::uint8_t>& pixels, int width, int x, int bottom, int top) {
  int sum = 0;
  for (int y = bottom; y < top; ++y) sum += pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
  return sum;
}

// Keeps where drawString hands each glyph's cell to the renderer.
class CellRecorder : public qel::Renderer {
 public:
  void init() override {}
  void draw(qel::Mesh*, const Mat4& matrix, const Mat3&, const qel::Color&,
            qel::Texture2D*) override {
    lefts.push_back(matrix[12]);
  }
  std::vector<double> lefts;
};

// Where the ink of c starts right of its pen in the sheet's face, in pixels.
double inkBearing(const Model& model, char32_t c) {
  const HarfBuzzFont font(SheetPainter::face(model));
  hb_codepoint_t glyph = 0;
  hb_glyph_extents_t extents{};
  if (!font.font() || !hb_font_get_nominal_glyph(font.font(), c, &glyph) ||
      !hb_font_get_glyph_extents(font.font(), glyph, &extents))
    return 0;
  return double(extents.x_bearing) / HarfBuzzFont::kUnitsPerPixel;
}

// Each glyph's pen position in HarfBuzz's layout of text in the sheet's
// face and size, from 0, with or without the face's kerning.
std::vector<double> harfBuzzPens(const Model& model, const QString& text, bool kern) {
  const HarfBuzzFont font(SheetPainter::face(model));
  if (!font.font()) return {};
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()),
                      static_cast<int>(text.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_feature_t noKerning;
  hb_feature_from_string("-kern", -1, &noKerning);
  hb_shape(font.font(), buffer, kern ? nullptr : &noKerning, kern ? 0 : 1);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<double> pens;
  hb_position_t pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    pens.push_back(double(pen + positions[i].x_offset) / HarfBuzzFont::kUnitsPerPixel);
    pen += positions[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  return pens;
}

// A sheet drawn with the tests' typeface whose only kerning is a legacy
// kern table, named as a document's font file.
Model kernTableModel() {
  Model model;
  model.fontFile = std::string(KERN_TABLE_FONT);
  return model;
}

}  // namespace

void FontExportTest::sheetIsWhatTheEngineReads_data() {
  QTest::addColumn<bool>("bottomUp");
  QTest::addColumn<bool>("translucent");
  QTest::newRow("top-down") << false << false;
  QTest::newRow("bottom-up") << true << false;
  QTest::newRow("bottom-up, partly transparent ink") << true << true;
}

// A game reads the PNG through its bank; the editor's measurements must be
// of exactly those pixels, numbered as the game's font numbers its glyphs.
void FontExportTest::sheetIsWhatTheEngineReads() {
  QFETCH(bool, bottomUp);
  QFETCH(bool, translucent);
  Model model = sheetModel(bottomUp);
  // Colour that is neither transparent nor opaque only survives the
  // round trip if the kept pixels are premultiplied as the decoder does.
  if (translucent) model.textColor = qel::Color(0.9, 0.5, 0.2, 0.6);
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

  const SheetFont facts(model);
  QCOMPARE(facts.columns, 16);
  QCOMPARE(facts.rows, 6);
  QCOMPARE(facts.flipRows, !bottomUp);
  QCOMPARE(facts.baseChar, ' ');
  QCOMPARE(facts.characters, std::string());
  // The typeface's own advances by glyph number, in both orders: a space is
  // as wide as the face says (not half a cell), 'i' is narrower than 'W'.
  QCOMPARE(facts.widths.size(), size_t(96));
  const QFontMetricsF metrics(SheetPainter::font(model));
  QVERIFY(std::abs(facts.widths[0] - metrics.horizontalAdvance(QLatin1Char(' '))) < 0.5);
  QVERIFY(facts.widths['i' - ' '] < facts.widths['W' - ' ']);
  // Pen origins where the sheet draws them: startX into each cell.
  QCOMPARE(facts.lefts, std::vector<double>(96, 10));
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
  qel::GLContext gl(128, 128);
  QVERIFY2(gl.ok(), gl.error().c_str());
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = ortho(0, gl.width(), 0, gl.height(), -1, 1);
  qel::Bitmap sheet;
  QString error;
  QVERIFY2(SheetFont::sheetPixels(model, &sheet, &error), qPrintable(error));
  const SheetFont facts(model);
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
  QVERIFY2(
      std::abs(row - baseline) <= 1.0,
      qPrintable(
          QStringLiteral("ink starts at row %1, the baseline is at %2").arg(row).arg(baseline)));
}

void FontExportTest::charactersAreListedUnlessConsecutive_data() {
  QTest::addColumn<Model>("model");
  QTest::addColumn<QString>("characters");  // written; empty for baseChar alone
  QTest::addColumn<char>("baseChar");
  const auto with = [](auto setting, auto value) {
    Model model;
    model.*setting = value;
    return model;
  };
  QTest::newRow("default") << Model() << QString() << ' ';
  QTest::newRow("consecutive from A") << with(&Model::text, std::string("ABCDEF")) << QString()
                                      << 'A';
  QTest::newRow("a space in the place of C")
      << with(&Model::text, std::string("AB D")) << QStringLiteral("AB D") << ' ';
  QTest::newRow("not consecutive")
      << with(&Model::text, std::string("Hello")) << QStringLiteral("Hello") << ' ';
  QTest::newRow("any language, an emoji in one cell")
      << with(&Model::text, std::string("Hello, W\xc3\xb6rld! \xce\xa9\xc3\xa9\xc2\xbf? "
                                        "\xf0\x9f\x98\x80"))
      << QString::fromUtf8("Hello, W\xc3\xb6rld! \xce\xa9\xc3\xa9\xc2\xbf? \xf0\x9f\x98\x80")
      << ' ';
  QTest::newRow("only as far as the grid")
      << with(&Model::text, std::string("\xc3\xa9") + std::string(96, 'x'))
      << QString::fromUtf8("\xc3\xa9") + QString(95, QLatin1Char('x')) << ' ';
}

// No text is refused for its characters: a text the baseChar rule cannot
// number gets its characters listed, one code point per glyph, and a game
// draws each of them from the description.
void FontExportTest::charactersAreListedUnlessConsecutive() {
  QFETCH(Model, model);
  QFETCH(QString, characters);
  QFETCH(char, baseChar);
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir);
  QString error;
  QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
  qel::Font described;
  readDescribed(files, &described);
  QCOMPARE(QString::fromStdString(described.characters()), characters);
  QCOMPARE(described.baseChar, baseChar);
  const QList<char32_t> cells = SheetCharacters::onGrid(model);
  QCOMPARE(described.widths.size(), size_t(cells.size()));
  for (qsizetype k = 0; k < cells.size(); ++k) {
    QVERIFY2(described.hasGlyph(int(cells[k])), qPrintable(QString::number(cells[k], 16)));
    QVERIFY(described.widths[k] > 0);
  }
}

void FontExportTest::descriptionReadBackGivesTheTypefaceLayout_data() {
  QTest::addColumn<bool>("bottomUp");
  QTest::addColumn<int>("imageHeight");
  QTest::newRow("top-down") << false << 512;
  QTest::newRow("bottom-up") << true << 512;
  QTest::newRow("bottom-up, taller") << true << 900;
}

// What a game reads from the description is the typeface's own layout, the
// default font's kerning pairs included.
void FontExportTest::descriptionReadBackGivesTheTypefaceLayout() {
  QFETCH(bool, bottomUp);
  QFETCH(int, imageHeight);
  Model model = sheetModel(bottomUp, 10, imageHeight / 6.0);
  model.imageHeight = imageHeight;
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir);
  QString error;
  QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
  qel::Font described;
  readDescribed(files, &described);
  QCOMPARE(described.type, std::string("Font"));
  QCOMPARE(described.name, std::string("sheet"));
  QCOMPARE(described.file.get(), std::string("sheet.png"));
  QCOMPARE(int(described.numberOfColumns), 16);
  QCOMPARE(int(described.numberOfRows), 6);
  QCOMPARE(bool(described.flipRows), !bottomUp);
  QCOMPARE(described.baseChar, ' ');

  // The typeface's layout: its advances, the pen origins, no spacing, and
  // its kerning pairs, which a game then applies.
  const SheetFont facts(model);
  QCOMPARE(described.widths, facts.widths);
  QCOMPARE(described.lefts, facts.lefts);
  QCOMPARE(described.spacing, 0.0);
  QCOMPARE(described.kernings(), facts.kernings);
  const struct {
    char first, second;
    double amount;
  } pairs[] = {{'A', 'V', -2.8}, {'A', 'T', -3.7}, {'L', 'T', -4.2}};
  for (const auto& pair : pairs) {
    const double amount = described.kerning(pair.first, pair.second);
    QVERIFY2(std::abs(amount - pair.amount) < 0.1,
             qPrintable(QStringLiteral("%1%2 kerns by %3").arg(pair.first).arg(pair.second).arg(amount)));
  }
}

// A world that lists the description under "sprites", unchanged, links a
// text to it by the description's name and draws every glyph where the
// typeface puts it: its ink as far from the pen as the sheet drew it from
// the glyph's origin, each pen a typeface advance (kerned) further.
void FontExportTest::worldDrawsHelloWithTheTypefacesAdvances() {
  constexpr int kX = 16, kY = 20;
  const std::string hello = "Hello";
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir, QStringLiteral("editor"));
  QString error;
  QVERIFY2(SheetExport::write(Model(), files, &error), qPrintable(error));
  const QString world = dir.filePath(QStringLiteral("world.txt"));
  QVERIFY(writeBytes(world, "{ \"type\" : \"World\", \"sprites\" : [\n" + readBytes(files.font) +
                                "\n], \"children\" : [ { \"type\" : \"Text\", \"name\" : "
                                "\"greeting\", \"fontName\" : \"editor\", \"s\" : \"" +
                                QByteArray::fromStdString(hello) +
                                "\", \"position\" : [ 16, 20 ] } ] }"));
  // Where the ink of each cell starts and ends within the cell, measured
  // on the PNG as the engine reads it.
  qel::MacFileSystemBank bank;
  qel::Bitmap png;
  bank.initBitmapWithPath(&png, files.png.toUtf8().constData());
  qel::Font ink;
  ink.numberOfColumns = 16;
  ink.numberOfRows = 6;
  ink.flipRows = true;
  ink.generateWidths(png);

  qel::GLContext gl(512, 128);
  QVERIFY2(gl.ok(), gl.error().c_str());
  qel::RendererGL2 renderer;
  renderer.init();
  qel::currentRenderer = &renderer;
  std::vector<std::uint8_t> pixels;
  std::vector<double> inkStarts, inkEnds, typefaceInk;
  {
    qel::World scene;
    scene.bank = &bank;
    scene.initialize(world.toUtf8().constData());
    auto* font = dynamic_cast<qel::Font*>(scene.findSprite("editor"));
    QVERIFY(font);
    double pen = kX;
    char previous = 0;
    for (char c : hello) {
      pen += font->kerning(previous, c);
      previous = c;
      const size_t glyph = static_cast<size_t>(c - ' ');
      inkStarts.push_back(pen - font->charLeft(c) + ink.lefts[glyph]);
      typefaceInk.push_back(pen + inkBearing(Model(), char32_t(c)));
      inkEnds.push_back(inkStarts.back() + ink.widths[glyph]);
      pen += font->charWidth(c);
    }
    scene.resize(gl.width(), gl.height());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    scene.draw();
    pixels = gl.readPixels();
  }
  qel::currentRenderer = nullptr;
  for (size_t i = 0; i < hello.size(); ++i) {
    if (hello[i] == ' ') continue;
    QList<int> inked;
    for (int x = int(inkStarts[i]) - 1; x <= int(inkEnds[i]) + 1; ++x) {
      if (columnInk(pixels, gl.width(), x, kY, kY + 85) > 255) inked << x;
    }
    const QString where = QStringLiteral("'%1' expected from %2 to %3, drawn from %4 to %5")
                              .arg(hello[i])
                              .arg(inkStarts[i])
                              .arg(inkEnds[i])
                              .arg(inked.value(0))
                              .arg(inked.value(inked.size() - 1));
    QVERIFY2(!inked.isEmpty(), qPrintable(where));
    QVERIFY2(std::abs(inked.front() - inkStarts[i]) <= 1, qPrintable(where));
    QVERIFY2(std::abs(inked.back() - inkEnds[i]) <= 1, qPrintable(where));
    // Where the typeface itself puts the ink: its bearing from the pen.
    QVERIFY2(std::abs(inked.front() - typefaceInk[i]) <= 1,
             qPrintable(where + QStringLiteral(", the typeface's from %1").arg(typefaceInk[i])));
  }
}

// Read back by a reader of its own: one char per distinct code point drawn,
// each rectangle inside its cell and covering all of its ink, kerning
// pairs between those characters, and the page naming the PNG.
void FontExportTest::bmFontDescribesEveryCharacter() {
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.imageWidth = 256;
  model.imageHeight = 192;
  model.numberOfColumns = 4;
  model.numberOfRows = 3;
  model.deltaX = 64;
  model.deltaY = 64;
  // A repeat, a character beyond the Basic Multilingual Plane (one cell),
  // a kerning pair, and a character past the end of the grid.
  const QString text = QString::fromUtf8(
      "AVTo\xe2\x82\xac"
      "A"
      "\xf0\x9d\x84\x9e"
      "g.yW"
      "Z!");
  model.text = text.toStdString();
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("fonts")));
  SheetExport::Files files{dir.filePath(QStringLiteral("sheet.png")), QString(),
                           dir.filePath(QStringLiteral("fonts/sheet.fnt"))};
  QString error;
  QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
  const QList<BmLine> lines = readBmFont(readBytes(files.fnt));

  QCOMPARE(withTag(lines, "page").size(), 1);
  QCOMPARE(withTag(lines, "page")[0].values.value("file"), QStringLiteral("../sheet.png"));
  QCOMPARE(withTag(lines, "common")[0]["scaleW"], 256);
  QCOMPARE(withTag(lines, "common")[0]["pages"], 1);
  QCOMPARE(withTag(lines, "info")[0].values.value("face"), QStringLiteral("DejaVu Sans"));

  const QList<BmLine> chars = withTag(lines, "char");
  QCOMPARE(withTag(lines, "chars")[0]["count"], chars.size());
  const QList<uint> ids{'A', 'V', 'T', 'o', 0x20AC, 0x1D11E, 'g', '.', 'y', 'W', 'Z'};
  QList<uint> written;
  for (const BmLine& c : chars) written << c.values.value("id").toUInt();
  QCOMPARE(written, ids);

  const QImage sheet = QImage(files.png).convertToFormat(QImage::Format_ARGB32);
  const QList<int> cellOf{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11};  // one code point a cell
  const SheetFont layout(model);
  for (qsizetype n = 0; n < chars.size(); ++n) {
    const BmLine& c = chars[n];
    const QRect cell(QPoint(int(SheetGrid::line(256, 4, cellOf[n] % 4)),
                            int(SheetGrid::line(192, 3, cellOf[n] / 4))),
                     QPoint(int(SheetGrid::line(256, 4, cellOf[n] % 4 + 1)) - 1,
                            int(SheetGrid::line(192, 3, cellOf[n] / 4 + 1)) - 1));
    const QRect rect(c["x"], c["y"], c["width"], c["height"]);
    const QString where = QStringLiteral("char %1").arg(c.values.value("id"));
    QVERIFY2(cell.contains(rect.topLeft()), qPrintable(where));
    if (!rect.isEmpty()) QVERIFY2(cell.contains(rect), qPrintable(where));
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        if (qAlpha(sheet.pixel(x, y)) > 0)
          QVERIFY2(rect.contains(x, y), qPrintable(where + QStringLiteral(" misses ink")));
      }
    }
    // The engine font's advance, and its pen origin: the ink's offset from
    // the origin the sheet drew the glyph at.
    QCOMPARE(c["xadvance"], BmFontDescription::whole(layout.widths[size_t(cellOf[n])]));
    const QPointF origin = SheetPainter::glyphOrigin(model, cellOf[n] / 4, cellOf[n] % 4);
    if (!rect.isEmpty()) QCOMPARE(c["xoffset"], rect.x() - BmFontDescription::whole(origin.x()));
  }

  const QList<BmLine> kernings = withTag(lines, "kerning");
  QCOMPARE(withTag(lines, "kernings")[0]["count"], kernings.size());
  QCOMPARE(kernings.size(), qsizetype(layout.kernings.size()));
  bool av = false;
  for (qsizetype n = 0; n < kernings.size(); ++n) {
    const BmLine& k = kernings[n];
    QVERIFY(written.contains(k.values.value("first").toUInt()));
    QVERIFY(written.contains(k.values.value("second").toUInt()));
    QCOMPARE(k.values.value("first").toUInt(), uint(layout.kernings[size_t(n)].first));
    QCOMPARE(k["amount"], BmFontDescription::whole(layout.kernings[size_t(n)].amount));
    QVERIFY(k["amount"] != 0);
    av = av || (k["first"] == 'A' && k["second"] == 'V' && k["amount"] < 0);
  }
  QVERIFY2(av, "DejaVu Sans kerns A and V");
  const QString notes = SheetExport::notes(model).join(QLatin1Char('\n'));
  QVERIFY2(!notes.contains(QStringLiteral("two cells")), qPrintable(notes));
  QVERIFY2(notes.contains(QStringLiteral("1 character of the text lies past")), qPrintable(notes));
}

// Glyphs that spill into a neighbour's cell and off the sheet: each
// rectangle holds exactly the ink of its glyph drawn alone on the sheet.
void FontExportTest::bmFontRectanglesAreEachGlyphsOwnInk() {
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.fontSize = 100;
  model.imageWidth = 240;
  model.imageHeight = 200;
  model.numberOfColumns = 3;
  model.numberOfRows = 2;
  model.startX = -15;
  model.startY = 0;
  model.deltaX = 80;
  model.deltaY = 100;
  // "W" spills into the blank's cell and off the left and right edges, "j"
  // off the bottom.
  const std::string text = "W Wj.M";
  model.text = text;
  QVERIFY(!SpillCheck::check(model).isEmpty());
  const QList<BmLine> chars =
      withTag(readBmFont(BmFont::write(BmFont::Form::Text,
                                       BmFontDescription::of(model, SheetFont(model), "sheet.png"))),
              "char");
  QCOMPARE(chars.size(), 5);
  for (const BmLine& c : chars) {
    const char id = static_cast<char>(c["id"]);
    Model alone = model;
    std::string only(text.size(), ' ');
    only[text.find(id)] = id;
    alone.text = only;
    const QImage image = SheetPainter::render(alone);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
      }
    }
    const QString where = QStringLiteral("char %1").arg(QChar(id));
    QVERIFY2(QSize(c["width"], c["height"]) == ink.size(), qPrintable(where));
    if (!ink.isEmpty()) QVERIFY2(QPoint(c["x"], c["y"]) == ink.topLeft(), qPrintable(where));
  }
}

void FontExportTest::bmFontPageNamesAreQuoted_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("written");
  QTest::newRow("space") << "a b c.png" << true;
  QTest::newRow("equals sign") << "a=b.png" << false;
  QTest::newRow("double quote") << "say \"hi\".png" << false;
  QTest::newRow("line feed") << "two\nlines.png" << false;
  QTest::newRow("carriage return") << "odd\r.png" << false;
}

void FontExportTest::bmFontPageNamesAreQuoted() {
  QFETCH(QString, name);
  QFETCH(bool, written);
  QTemporaryDir dir;
  const SheetExport::Files files{dir.filePath(name), QString(), dir.filePath("sheet.fnt")};
  QString error;
  QCOMPARE(SheetExport::write(Model(), files, &error), written);
  QCOMPARE(QFile::exists(files.fnt), written);
  if (!written) {
    QVERIFY2(error.contains("cannot describe the sheet"), qPrintable(error));
    return;
  }
  const QByteArray text = readBytes(files.fnt);
  QVERIFY(text.contains("\npage id=0 file=\"" + name.toUtf8() + "\"\n"));
  QCOMPARE(withTag(readBmFont(text), "page")[0].values.value("file"), name);
}

void FontExportTest::enginePensFollowHarfBuzz_data() {
  QTest::addColumn<Model>("model");
  QTest::newRow("default sheet") << Model();
  QTest::newRow("bottom-up sheet") << sheetModel(true);
  Model dejaVu;
  dejaVu.fontName = std::string("DejaVu Sans");
  dejaVu.fontSize = 24;
  QTest::newRow("24-pixel DejaVu Sans sheet") << dejaVu;
  QTest::newRow("font with a kern table only") << kernTableModel();
}

// A game drawing from the engine font description puts every glyph's pen
// within a pixel of where HarfBuzz lays the same string out in the same
// face, over the whole line, with kerning and without.
void FontExportTest::enginePensFollowHarfBuzz() {
  QFETCH(Model, model);
  QTemporaryDir dir;
  const SheetExport::Files files = SheetExport::Files::beside(dir.filePath("sheet.png"), true, false);
  QString error;
  QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
  qel::Font described;
  readDescribed(files, &described);
  const std::vector<qel::Font::Kerning> kernings = described.kernings();
  QVERIFY(!kernings.empty());
  CellRecorder renderer;
  for (const char* text : {"Hello, World!", "AVATAR", "AVATAR Type WAVE Yo"}) {
    for (bool kern : {false, true}) {
      described.setKernings(kern ? kernings : std::vector<qel::Font::Kerning>());
      renderer.lefts.clear();
      qel::currentRenderer = &renderer;
      described.drawString(Mat4(), qel::Color(1, 1, 1, 1), text, "left", 0, 0, 1);
      qel::currentRenderer = nullptr;
      const std::vector<double> expected = harfBuzzPens(model, QString::fromUtf8(text), kern);
      const std::string drawn(text);
      QCOMPARE(renderer.lefts.size(), drawn.size());
      QCOMPARE(expected.size(), drawn.size());
      QStringList positions;
      double worst = 0;
      for (size_t i = 0; i < drawn.size(); ++i) {
        const double pen = renderer.lefts[i] + described.charLeft(drawn[i]);
        worst = std::max(worst, std::abs(pen - expected[i]));
        positions << QStringLiteral("%1 %2/%3").arg(drawn[i]).arg(pen, 0, 'f', 2).arg(expected[i], 0, 'f', 2);
      }
      const QString report = QStringLiteral("%1, kerning %2: worst %3 px; engine/HarfBuzz pens: %4")
                                 .arg(text, kern ? "on" : "off")
                                 .arg(worst, 0, 'f', 3)
                                 .arg(positions.join(QStringLiteral(", ")));
      qInfo("%s", qPrintable(report));
      QVERIFY2(worst <= 1, qPrintable(report));
    }
  }
}

void FontExportTest::kerningIsEachPairsOwnAmount_data() {
  QTest::addColumn<Model>("model");
  QTest::newRow("GPOS (default sheet)") << Model();
  QTest::newRow("legacy kern table") << kernTableModel();
}

// Each described pair moves its second glyph as far as HarfBuzz moves it
// in the pair alone, and a pair HarfBuzz does not move is not described:
// neither form of kerning may spread one pair's amount over its
// neighbours.
void FontExportTest::kerningIsEachPairsOwnAmount() {
  QFETCH(Model, model);
  model.text = "AVRTWYaeo.";
  const SheetFont facts(model);
  const std::unique_ptr<qel::Font> described = facts.font("sheet", "sheet.png");
  QVERIFY2(!facts.kernings.empty(), "the face kerns some of these pairs");
  const QString characters = QString::fromStdString(model.text.value);
  for (QChar first : characters) {
    for (QChar second : characters) {
      const QString pair = QString(first) + second;
      const double amount = harfBuzzPens(model, pair, true)[1] - harfBuzzPens(model, pair, false)[1];
      const double expected = std::abs(amount) < 0.5 ? 0 : amount;
      const double got = described->kerning(first.unicode(), second.unicode());
      QVERIFY2(std::abs(got - expected) < 0.01,
               qPrintable(QStringLiteral("%1: HarfBuzz %2, described %3").arg(pair).arg(amount).arg(got)));
    }
  }
}

void FontExportTest::badInputHasADefinedResult_data() {
  QTest::addColumn<Model>("model");
  QTest::addColumn<bool>("written");
  QTest::addColumn<QString>("message");  // the error, or a note when written
  const auto with = [](auto setting, auto value) {
    Model model;
    model.*setting = value;
    return model;
  };
  QTest::newRow("empty text") << with(&Model::text, std::string()) << false << "text is empty";
  QTest::newRow("no rows") << with(&Model::numberOfRows, 0) << false << "has no cells";
  QTest::newRow("no columns") << with(&Model::numberOfColumns, 0) << false << "has no cells";
  QTest::newRow("font size 0") << with(&Model::fontSize, 0) << false << "draws no glyphs";
  QTest::newRow("image width 0") << with(&Model::imageWidth, 0) << false << "has no pixels";
  QTest::newRow("negative image height")
      << with(&Model::imageHeight, -384) << false << "image of 1024 x -384 pixels has no pixels";
  QTest::newRow("more rows than pixels")
      << with(&Model::numberOfRows, Model().imageHeight.value + 1) << false
      << "smaller than a pixel";
  QTest::newRow("wider than the engine reads")
      << with(&Model::imageWidth, 20000) << false << "larger than the engine reads";
  QTest::newRow("text longer than the grid")
      << with(&Model::text, Model().text.value + "abc") << true
      << "3 characters of the text lie past the 96 cells";
  std::string lacking = Model().text.value;
  lacking.back() = '\x7f';  // where the engine font numbers it
  QTest::newRow("a character the font lacks")
      << with(&Model::text, lacking) << true << "has no glyph for U+007F";
}

// Each is refused with a message before anything is written, or written
// with a note saying what the descriptions leave out.
void FontExportTest::badInputHasADefinedResult() {
  QFETCH(Model, model);
  QFETCH(bool, written);
  QFETCH(QString, message);
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir);
  QString error;
  QCOMPARE(SheetExport::write(model, files, &error), written);
  for (const QString& path : files.paths()) QCOMPARE(QFile::exists(path), written);
  const QString said = written ? SheetExport::notes(model).join(QLatin1Char('\n')) : error;
  QVERIFY2(said.contains(message), qPrintable(said));
}

// A move that fails after others succeeded puts the replaced files back
// and takes the new ones away.
void FontExportTest::failedMovePutsOldFilesBack() {
  QTemporaryDir dir;
  const QString old = dir.filePath(QStringLiteral("sheet.png"));
  const QString fresh = dir.filePath(QStringLiteral("sheet.font"));
  const QString late = dir.filePath(QStringLiteral("sheet.fnt"));
  QVERIFY(writeBytes(old, "old picture"));
  QVERIFY(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  QString error;
  {
    FileSet set;
    for (const QString& path : {old, fresh, late}) {
      QIODevice* device = set.add(path, &error);
      QVERIFY2(device, qPrintable(error));
      device->write("new");
    }
    // The last file's temporary vanishes before it is moved.
    const QStringList temporaries =
        QDir(dir.path()).entryList({".sheet.fnt.*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(temporaries.size(), 1);
    QVERIFY(QFile::remove(dir.filePath(temporaries.front())));
    QVERIFY(!set.commit(&error));
    QVERIFY2(error.contains(QStringLiteral("sheet.fnt")), qPrintable(error));
  }
  QCOMPARE(readBytes(old), QByteArray("old picture"));
  QVERIFY(!QFile::exists(fresh));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sheet.png"});

  // Committed, a replaced file keeps its permissions.
  FileSet set;
  QVERIFY(set.add(old, &error)->write("new") == 3);
  QVERIFY2(set.commit(&error), qPrintable(error));
  QCOMPARE(readBytes(old), QByteArray("new"));
  const auto user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;  // Qt's, not the mode's
  QCOMPARE(QFile::permissions(old) & ~user,
           QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// Every file of the set replaces the file its link leads to; the links stay.
void FontExportTest::exportWritesThroughSymbolicLinks() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
  const SheetExport::Files files = exportAll(dir);
  const QStringList paths = files.paths();
  QStringList targets;
  for (const QString& path : paths) {
    targets << dir.filePath(QStringLiteral("real/") + QFileInfo(path).fileName());
    QVERIFY(writeBytes(targets.back(), "old"));
    QVERIFY(QFile::link(QStringLiteral("real/") + QFileInfo(path).fileName(), path));
  }
  QString error;
  QVERIFY2(SheetExport::write(Model(), files, &error), qPrintable(error));
  for (qsizetype i = 0; i < paths.size(); ++i) {
    QVERIFY2(QFileInfo(paths[i]).isSymLink(), qPrintable(paths[i]));
    QVERIFY(readBytes(targets[i]).size() > 3);
  }
  QCOMPARE(readBytes(targets[0]).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
  QVERIFY(readBytes(targets[2]).contains("file=\"sheet.png\""));
  QCOMPARE(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void FontExportTest::cancelledExportWritesNothing() {
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir);
  QVERIFY(writeBytes(files.font, "old description"));
  QString error;
  int calls = 0;
  QVERIFY(!SheetExport::write(Model(), files, &error, [&calls](int, int) { return ++calls < 2; }));
  QVERIFY(error.isEmpty());
  QVERIFY(!QFile::exists(files.png));
  QVERIFY(!QFile::exists(files.fnt));
  QCOMPARE(readBytes(files.font), QByteArray("old description"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sheet.font"});
}

// The dialog's check boxes choose the files, the choice is offered again
// next time, and replacing asks once, naming every file that exists.
void FontExportTest::windowExportWritesTheChosenSet() {
  QSettings().remove(QStringLiteral("export"));
  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath(QStringLiteral("chosen"));
  dialogs.exportChoice = Dialogs::ExportChoice{true, true};
  Window w;
  w.doc->textView()->exportSheet();
  for (const char* name : {"chosen.png", "chosen.font", "chosen.fnt"})
    QVERIFY2(QFile::exists(dir.filePath(name)), name);
  QVERIFY(dialogs.errors.isEmpty());
  QVERIFY(readBytes(dir.filePath("chosen.fnt")).contains("file=\"chosen.png\""));

  dialogs.exportChoice.reset();
  QVERIFY(writeBytes(dir.filePath("chosen.font"), "kept"));
  dialogs.confirmAnswer = false;
  w.doc->textView()->exportSheet();
  QCOMPARE(dialogs.offeredChoices.size(), 2);
  QVERIFY(dialogs.offeredChoices[0].font == false && dialogs.offeredChoices[0].fnt == false);
  QVERIFY(dialogs.offeredChoices[1].font && dialogs.offeredChoices[1].fnt);
  QCOMPARE(dialogs.confirmations.size(), 1);
  for (const char* name : {"chosen.png", "chosen.font", "chosen.fnt"})
    QVERIFY(dialogs.confirmations[0].contains(name));
  QCOMPARE(readBytes(dir.filePath("chosen.font")), QByteArray("kept"));
  QSettings().remove(QStringLiteral("export"));
}
