#include "FontExportTest.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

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
#include "export/FileSet.h"
#include "sheet/Model.h"
#include "export/SheetExport.h"
#include "export/SheetFont.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "window/TextView.h"
#include "Window.h"
#include "qel/MatrixBuilders.h"
#include "qel/macbank/MacFileSystemBank.h"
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
int lowestInkRow(const qel::test::GLContext& gl) {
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
  QVERIFY2(
      std::abs(row - baseline) <= 1.0,
      qPrintable(
          QStringLiteral("ink starts at row %1, the baseline is at %2").arg(row).arg(baseline)));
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
  QTest::newRow("empty text") << with(&Model::text, std::string())
                              << QStringLiteral("text is empty");
  QTest::newRow("not consecutive") << with(&Model::text, std::string("Hello"))
                                   << QStringLiteral("character 2 of the text, \"e\"");
  QTest::newRow("code above 127") << with(&Model::text, std::string("\xc3\xa9"))
                                  << QString::fromUtf8("\"\xc3\xa9\", whose code is above 127");
  QTest::newRow("no rows") << with(&Model::numberOfRows, 0) << QStringLiteral("has no cells");
  QTest::newRow("no columns") << with(&Model::numberOfColumns, 0) << QStringLiteral("has no cells");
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

void FontExportTest::descriptionReadBackGivesThePngsWidths_data() {
  QTest::addColumn<bool>("bottomUp");
  QTest::addColumn<int>("imageHeight");
  QTest::newRow("top-down") << false << 512;
  QTest::newRow("bottom-up") << true << 512;
  // Drawn and kept in three bands of the export.
  QTest::newRow("bottom-up, several bands") << true << 2600;
}

// What a game reads from the description is what it would measure itself
// on the PNG the description names.
void FontExportTest::descriptionReadBackGivesThePngsWidths() {
  QFETCH(bool, bottomUp);
  QFETCH(int, imageHeight);
  Model model = sheetModel(bottomUp, 10, imageHeight / 6.0);
  model.imageHeight = imageHeight;
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir);
  QString error;
  QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
  qel::MacFileSystemBank bank;
  qel::Font described;
  bank.loadSerializableFile(&described, files.font.toUtf8().constData());
  QCOMPARE(described.type, std::string("Font"));
  QCOMPARE(described.name, std::string("sheet"));
  QCOMPARE(described.file.get(), std::string("sheet.png"));
  QCOMPARE(int(described.numberOfColumns), 16);
  QCOMPARE(int(described.numberOfRows), 6);
  QCOMPARE(bool(described.flipRows), !bottomUp);
  QCOMPARE(described.baseChar, ' ');

  qel::Bitmap png;
  bank.initBitmapWithPath(
      &png, dir.filePath(QString::fromStdString(described.file.get())).toUtf8().constData());
  qel::Font measured;
  measured.numberOfColumns = described.numberOfColumns;
  measured.numberOfRows = described.numberOfRows;
  measured.flipRows = described.flipRows;
  measured.generateWidths(png);
  QCOMPARE(described.widths, measured.widths);
  QCOMPARE(described.lefts, measured.lefts);
  QCOMPARE(described.spacing, measured.spacing);
}

// A world that lists the description under "sprites", unchanged, links a
// text to it by the description's name and draws every glyph with its ink
// at the pen, each advanced by its measured width.
void FontExportTest::worldDrawsHelloAtMeasuredAdvances() {
  constexpr int kX = 16, kY = 20;
  QTemporaryDir dir;
  const SheetExport::Files files = exportAll(dir, QStringLiteral("editor"));
  QString error;
  QVERIFY2(SheetExport::write(Model(), files, &error), qPrintable(error));
  const QString world = dir.filePath(QStringLiteral("world.txt"));
  QVERIFY(writeBytes(world, "{ \"type\" : \"World\", \"sprites\" : [\n" + readBytes(files.font) +
                                "\n], \"children\" : [ { \"type\" : \"Text\", \"name\" : "
                                "\"greeting\", \"fontName\" : \"editor\", \"s\" : \"Hello\", "
                                "\"position\" : [ 16, 20 ] } ] }"));

  qel::test::GLContext gl(256, 128);
  QVERIFY2(gl.ok(), gl.error().c_str());
  qel::RendererGL2 renderer;
  renderer.init();
  qel::currentRenderer = &renderer;
  std::vector<std::uint8_t> pixels;
  std::vector<double> pens, widths;
  {
    qel::MacFileSystemBank bank;
    qel::World scene;
    scene.bank = &bank;
    scene.initialize(world.toUtf8().constData());
    auto* font = dynamic_cast<qel::Font*>(scene.findSprite("editor"));
    QVERIFY(font);
    double pen = kX;
    for (char c : std::string("Hello")) {
      pens.push_back(pen);
      widths.push_back(font->widths[static_cast<size_t>(c - font->baseChar)]);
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
  for (size_t i = 0; i < pens.size(); ++i) {
    const int pen = static_cast<int>(pens[i]), width = static_cast<int>(widths[i]);
    QList<int> ink;
    for (int x = pen - 1; x <= pen + width + 1; ++x) {
      if (columnInk(pixels, gl.width(), x, kY, kY + 85) > 255) ink << x;
    }
    QVERIFY2(!ink.isEmpty(), qPrintable(QStringLiteral("no ink for glyph %1").arg(i)));
    QCOMPARE(ink.front(), pen);
    QCOMPARE(ink.back(), pen + width);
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
  // A repeat, a character beyond the Basic Multilingual Plane (two cells),
  // a kerning pair, and a character past the end of the grid.
  const QString text = QString::fromUtf8(
      "AVTo\xe2\x82\xac"
      "A"
      "\xf0\x9d\x84\x9e"
      "g.yW"
      "Z");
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
  const QList<uint> ids{'A', 'V', 'T', 'o', 0x20AC, 0x1D11E, 'g', '.', 'y', 'W'};
  QList<uint> written;
  for (const BmLine& c : chars) written << c.values.value("id").toUInt();
  QCOMPARE(written, ids);

  const QImage sheet = QImage(files.png).convertToFormat(QImage::Format_ARGB32);
  const QList<int> cellOf{0, 1, 2, 3, 4, 6, 8, 9, 10, 11};  // UTF-16 index of each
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
    QVERIFY2(c["xadvance"] > 0, qPrintable(where));
  }

  const QList<BmLine> kernings = withTag(lines, "kerning");
  QCOMPARE(withTag(lines, "kernings")[0]["count"], kernings.size());
  bool av = false;
  for (const BmLine& k : kernings) {
    QVERIFY(written.contains(k.values.value("first").toUInt()));
    QVERIFY(written.contains(k.values.value("second").toUInt()));
    QVERIFY(k["amount"] != 0);
    av = av || (k["first"] == 'A' && k["second"] == 'V' && k["amount"] < 0);
  }
  QVERIFY2(av, "DejaVu Sans kerns A and V");
  const QString notes = SheetExport::notes(model).join(QLatin1Char('\n'));
  QVERIFY2(notes.contains(QStringLiteral("(U+1d11e) takes two cells")), qPrintable(notes));
  QVERIFY2(notes.contains(QStringLiteral("1 character of the text lies past")), qPrintable(notes));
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
  QTest::newRow("image width 0") << with(&Model::imageWidth, 0) << false << "cannot make an image";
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
  QTest::newRow("beyond the Basic Multilingual Plane")
      << with(&Model::text, std::string("AB\xf0\x9d\x84\x9e")) << false << "code is above 127";
  QTest::newRow("a character the font lacks")
      << with(&Model::text, lacking) << true << "has no glyph for \"\x7f\" (U+007f)";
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
