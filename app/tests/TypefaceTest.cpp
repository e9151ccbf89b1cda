#include "TypefaceTest.h"

#include <hb.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "FakeDialogs.h"
#include "Window.h"

#include "export/SheetFont.h"
#include "sheet/FontFile.h"
#include "sheet/HarfBuzzFont.h"
#include "sheet/Model.h"
#include "sheet/ModelFile.h"
#include "sheet/SheetPainter.h"

Q_DECLARE_METATYPE(Model)

namespace {

// The smallest rectangle around the pixels with any alpha.
QRect inked(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

// A document in `dir` whose font file is the tests' kern-table face,
// copied to fonts/Game.ttf beside it, read back as the window reads it.
Model documentWithFontFile(const QTemporaryDir& dir) {
  QDir(dir.path()).mkpath("fonts");
  QFile::copy(QStringLiteral(KERN_TABLE_FONT), dir.filePath("fonts/Game.ttf"));
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.fontFile = std::string("fonts/Game.ttf");
  QString error;
  ModelFile::write(model, dir.filePath("doc.fontsheet"), &error);
  Model read;
  ModelFile::read(read, dir.filePath("doc.fontsheet"), &error);
  return read;
}

}  // namespace

void TypefaceTest::fontFileBesideTheDocumentDrawsTheSheet() {
  QTemporaryDir dir;
  const Model model = documentWithFontFile(dir);
  QCOMPARE(QString::fromStdString(model.documentFolder), QDir(dir.path()).absolutePath());
  const FontFile::Face face = FontFile::face(model);
  QVERIFY2(face.loaded(), qPrintable(face.error));
  QCOMPARE(face.path, dir.filePath("fonts/Game.ttf"));
  // No installed family has this name: the sheet is drawn from the file,
  // and its layout comes from the same file.
  QCOMPARE(QFontInfo(SheetPainter::font(model)).family(), QStringLiteral("Kern Table Sans"));
  QCOMPARE(SheetPainter::face(model).familyName(), QStringLiteral("Kern Table Sans"));
  QVERIFY(SheetPainter::face(model).fontTable("GPOS").isEmpty());
  QVERIFY(!SheetPainter::face(model).fontTable("kern").isEmpty());
  // The face is DejaVu Sans's glyphs: the sheet differs from the sheet of
  // another family, and is the sheet of its own family now that Qt knows it.
  Model installed = model;
  installed.fontFile = std::string();
  installed.fontName = std::string("Helvetica");
  QVERIFY(SheetPainter::render(model) != SheetPainter::render(installed));
  installed.fontName = std::string("Kern Table Sans");  // known to Qt now
  QCOMPARE(SheetPainter::render(model), SheetPainter::render(installed));
  // The descriptions' advances are the file's.
  const HarfBuzzFont harfBuzz(QRawFont(face.path, model.fontSize.value));
  hb_codepoint_t glyph = 0;
  QVERIFY(hb_font_get_nominal_glyph(harfBuzz.font(), 'W', &glyph));
  QCOMPARE(SheetFont(model).widths['W' - ' '],
           hb_font_get_glyph_h_advance(harfBuzz.font(), glyph) / double(HarfBuzzFont::kUnitsPerPixel));
}

void TypefaceTest::unusableFontFileFallsBackToTheFamily_data() {
  QTest::addColumn<QString>("fontFile");
  QTest::addColumn<QString>("message");
  // clang-format off
  QTest::newRow("missing")     << "fonts/Gone.ttf" << "the font file %1 does not exist";
  QTest::newRow("a folder")    << "fonts"          << "the font file %1 cannot be read";
  QTest::newRow("not a font")  << "notes.ttf"      << "the font file %1 is not a font";
  // clang-format on
}

void TypefaceTest::unusableFontFileFallsBackToTheFamily() {
  QFETCH(QString, fontFile);
  QFETCH(QString, message);
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("fonts");
  QFile notes(dir.filePath("notes.ttf"));
  QVERIFY(notes.open(QIODevice::WriteOnly));
  notes.write("not a font at all\n");
  notes.close();
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.fontFile = fontFile.toStdString();
  model.documentFolder = dir.path().toStdString();
  const FontFile::Face face = FontFile::face(model);
  QVERIFY(!face.loaded());
  QVERIFY2(face.error.startsWith(message.arg(dir.filePath(fontFile))), qPrintable(face.error));
  Model installed = model;
  installed.fontFile = std::string();
  QCOMPARE(QFontInfo(SheetPainter::font(model)).family(), QStringLiteral("DejaVu Sans"));
  QCOMPARE(SheetPainter::render(model), SheetPainter::render(installed));
}

void TypefaceTest::fontFileIsNamedRelativeToTheDocument() {
  Model model;
  model.documentFolder = "/games/tetra/fonts/sheets";
  model.fontFile = std::string("../Game.ttf");
  QCOMPARE(FontFile::path(model), QStringLiteral("/games/tetra/fonts/Game.ttf"));
  // clang-format off
  QCOMPARE(FontFile::relativeTo(model, "/games/tetra/fonts"),   QStringLiteral("Game.ttf"));
  QCOMPARE(FontFile::relativeTo(model, "/games/tetra/sheets"),  QStringLiteral("../fonts/Game.ttf"));
  // clang-format on
  model.fontFile = std::string("/usr/share/fonts/Other.otf");
  QCOMPARE(FontFile::path(model), QStringLiteral("/usr/share/fonts/Other.otf"));
  model.fontFile = std::string();
  QCOMPARE(FontFile::path(model), QString());
}

void TypefaceTest::colourGlyphsTakeHarfBuzzsSize_data() {
  QTest::addColumn<Model>("model");
  Model emoji;
  emoji.fontName = std::string("Noto Color Emoji");
  emoji.fontSize = 32;
  emoji.text = "\xF0\x9F\x8E\x89";  // party popper
  emoji.imageWidth = emoji.imageHeight = 64;
  emoji.numberOfColumns = emoji.numberOfRows = 1;
  Model fallback = emoji;  // DejaVu Sans lacks it: Qt falls back to the emoji font
  fallback.fontName = std::string("DejaVu Sans");
  Model large = emoji;
  large.fontSize = 96;
  large.imageWidth = large.imageHeight = 160;
  QTest::newRow("in the emoji font") << emoji;
  QTest::newRow("falling back from DejaVu Sans") << fallback;
  QTest::newRow("96 pixels") << large;
}

// The picture fills the glyph's extents in HarfBuzz's layout of the emoji
// font, at the pen on the baseline, and the described advance is
// HarfBuzz's: a game that lays out from the description finds the emoji
// where and as large as the sheet drew it.
void TypefaceTest::colourGlyphsTakeHarfBuzzsSize() {
  QFETCH(Model, model);
  QFont emojiFont(QStringLiteral("Noto Color Emoji"));
  emojiFont.setPixelSize(model.fontSize.value);
  QCOMPARE(QFontInfo(emojiFont).family(), QStringLiteral("Noto Color Emoji"));
  const HarfBuzzFont harfBuzz(QRawFont::fromFont(emojiFont));
  QVERIFY(harfBuzz.font());
  hb_codepoint_t glyph = 0;
  hb_glyph_extents_t extents{};
  QVERIFY(hb_font_get_nominal_glyph(harfBuzz.font(), 0x1F389, &glyph));
  QVERIFY(hb_font_get_glyph_extents(harfBuzz.font(), glyph, &extents));
  const double unit = HarfBuzzFont::kUnitsPerPixel;
  QPointF baseline;
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& g) { baseline = g.baseline; });
  const QRectF box(baseline.x() + extents.x_bearing / unit, baseline.y() - extents.y_bearing / unit,
                   extents.width / unit, -extents.height / unit);
  const QRect ink = inked(SheetPainter::render(model));
  const QString report = QStringLiteral("ink %1,%2 %3 x %4; HarfBuzz's box %5,%6 %7 x %8")
                             .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                             .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
  // The picture has a transparent border of its own, but its ink fills
  // most of it; Qt's own drawing was three quarters of the size and lower.
  QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(QRectF(ink)), qPrintable(report));
  QVERIFY2(ink.width() >= 0.8 * box.width() && ink.height() >= 0.8 * box.height(), qPrintable(report));
  const double advance = hb_font_get_glyph_h_advance(harfBuzz.font(), glyph) / unit;
  QCOMPARE(SheetFont(model).widths.at(0), advance);
}

// "Choose..." names the file relative to the document, as one undo step;
// a file that goes missing is named under the font box, and the sheet is
// drawn with the installed family meanwhile.
void TypefaceTest::windowChoosesTheFontFileAndNotesAMissingOne() {
  QTemporaryDir dir;
  const Model saved = documentWithFontFile(dir);
  Model untitled = saved;
  untitled.fontFile = std::string();
  QString error;
  QVERIFY(ModelFile::write(untitled, dir.filePath("doc.fontsheet"), &error));
  FakeDialogs dialogs;
  Window w(Document::open(dir.filePath("doc.fontsheet")));
  QVERIFY(w.doc);
  auto* label = w.doc->findChild<QLabel*>("fontFileLabel");
  auto* clear = w.doc->findChild<QToolButton*>("clearFontFileButton");
  QVERIFY(label && clear);
  QCOMPARE(label->text(), QStringLiteral("none"));
  QVERIFY(!clear->isEnabled());
  dialogs.chosenFiles = {dir.filePath("fonts/Game.ttf")};
  QTest::mouseClick(w.doc->findChild<QPushButton*>("fontFileButton"), Qt::LeftButton);
  QCOMPARE(w.model().fontFile.value, std::string("fonts/Game.ttf"));
  QCOMPARE(label->text(), QStringLiteral("Game.ttf"));
  QVERIFY(clear->isEnabled());
  QCOMPARE(w.doc->undoStack()->undoText(), QStringLiteral("Font File"));
  auto* note = w.doc->findChild<QLabel*>("fontUsedLabel");
  QCOMPARE(note->text(), QString());

  QVERIFY(QFile::rename(dir.filePath("fonts/Game.ttf"), dir.filePath("fonts/Gone.ttf")));
  w.doc->redraw();
  w.enter("fontSizeTextField", "41");  // any change shows the controls again
  QVERIFY2(note->text().startsWith(QStringLiteral("The font file %1 does not exist; drawn with")
                                       .arg(dir.filePath("fonts/Game.ttf"))),
           qPrintable(note->text()));
  QTest::mouseClick(clear, Qt::LeftButton);
  QCOMPARE(w.model().fontFile.value, std::string());
  w.doc->undoStack()->undo();
  QCOMPARE(w.model().fontFile.value, std::string("fonts/Game.ttf"));
}
