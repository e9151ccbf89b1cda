#include "FieldTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include <QComboBox>
#include <QStatusBar>

#include "Window.h"
#include "export/SheetExport.h"
#include "window/PreviewStrip.h"
#include "sheet/DistanceField.h"
#include "sheet/GlyphEffects.h"
#include "sheet/GlyphPicture.h"
#include "sheet/Model.h"
#include "sheet/SheetPainter.h"
#include "sheet/SpillCheck.h"
#include "qel/sprites/Font.h"

namespace {

using Shape = std::function<bool(double x, double y)>;

// The coverage of `shape` (in sheet pixels) over columns x rows sheet
// pixels, `scale` samples a side each, every sample covered as 8 x 8 points
// find it, from 0 to 255.
std::vector<unsigned char> sampled(const Shape& shape, int columns, int rows, int scale) {
  const int w = columns * scale, h = rows * scale;
  std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int in = 0;
      for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) in += shape((x + (i + 0.5) / 8) / scale, (y + (j + 0.5) / 8) / scale);
      }
      coverage[static_cast<size_t>(y) * w + x] = static_cast<unsigned char>(qRound(in * 255 / 64.0));
    }
  }
  return coverage;
}

// A sheet of one cell that holds a full block, whose straight edges and
// square corners have distances anyone can work out.
Model block() {
  Model model;
  model.fontName = "DejaVu Sans";
  model.fontSize = 40;
  model.imageWidth = model.imageHeight = 128;
  model.numberOfRows = model.numberOfColumns = 1;
  model.deltaX = model.deltaY = 128;
  model.startX = 40.3;
  model.startY = 30.6;
  model.text = "\u2588";
  model.textColor = qel::Color(1, 0, 0, 1);
  return model;
}

QImage rendered(const Model& model) {
  return SheetPainter::render(model).convertToFormat(QImage::Format_ARGB32);
}

// The ink of the plain sheet's only glyph.
QRect inkOf(const Model& model) {
  QRect ink;
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) {
    ink = SpillCheck::ink(SheetPainter::font(model), glyph, QRect(0, 0, 128, 128));
  });
  return ink;
}

// Where the smoothed edge of a straight run of coverage lies: `length`
// pixels from `from` along (dx, dy), the run going from empty to full.
double edgeOf(const QImage& plain, QPoint from, int dx, int dy, int length) {
  double covered = 0;
  for (int k = 0; k < length; ++k) covered += qAlpha(plain.pixel(from + QPoint(dx, dy) * k)) / 255.0;
  const double along = length - covered;  // pixels before the edge
  return dx ? from.x() + along : from.y() + along;
}

SheetPainter::Glyph onlyGlyph(const Model& model) {
  SheetPainter::Glyph found{};
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) { found = glyph; });
  return found;
}

}  // namespace

void FieldTest::distancesFromAStraightEdgeAndACircle_data() {
  QTest::addColumn<int>("shape");
  QTest::addColumn<double>("shiftX");
  QTest::addColumn<double>("shiftY");
  QTest::addColumn<double>("within");
  // A fifth of a pixel or better: a blurred picture is off by a pixel or
  // more a few pixels from a corner or curve.
  // clang-format off
  QTest::newRow("edge")               << 0 << 0.0 << 0.0   << 0.02;
  QTest::newRow("circle")             << 1 << 0.0 << 0.0   << 0.15;
  QTest::newRow("circle moved")       << 1 << 2.4 << -1.2  << 0.15;
  QTest::newRow("square's corners")   << 2 << 0.0 << 0.0   << 0.15;
  // clang-format on
}

void FieldTest::distancesFromAStraightEdgeAndACircle() {
  QFETCH(int, shape);
  QFETCH(double, shiftX);
  QFETCH(double, shiftY);
  QFETCH(double, within);
  constexpr int kSide = 40, kScale = GlyphPicture::kScale;
  // Each shape with its true signed distance, positive outside.
  const std::function<double(double, double)> distances[] = {
      [](double x, double) { return x - 17.3; },
      [](double x, double y) { return std::hypot(x - 19.6, y - 20.2) - 9.35; },
      [](double x, double y) {
        const double dx = std::max(std::abs(x - 20.1) - 8.4, 0.0);
        const double dy = std::max(std::abs(y - 19.8) - 8.4, 0.0);
        const double outside = std::hypot(dx, dy);
        return outside > 0 ? outside
                           : std::max(std::abs(x - 20.1) - 8.4, std::abs(y - 19.8) - 8.4);
      }};
  const auto& truth = distances[shape];
  const std::vector<unsigned char> coverage =
      sampled([&](double x, double y) { return truth(x, y) < 0; }, kSide, kSide, kScale);
  const std::vector<float> measured = DistanceField::signedDistances(
      coverage.data(), kSide * kScale, kSide * kScale, kSide * kScale, kScale, shiftX, shiftY);
  QCOMPARE(measured.size(), size_t(kSide * kSide));
  double worst = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double expected = truth(x + 0.5 - shiftX, y + 0.5 - shiftY);
      // Points whose nearest edge lies beyond the samples see another one.
      if (std::abs(expected) > 8 || x + 0.5 - shiftX < 0 || y + 0.5 - shiftY < 0) continue;
      worst = std::max(worst, std::abs(measured[y * kSide + x] - expected));
    }
  }
  QVERIFY2(worst < within, qPrintable(QString::number(worst)));
}

void FieldTest::fieldSheetAlphaIsTheDistanceFromTheGlyphsEdge() {
  Model model = block();
  model.backgroundColor = qel::Color(1, 1, 1, 1);
  const QImage plain = [&] {
    Model clear = model;
    clear.backgroundColor = qel::Color(0, 0, 0, 0);
    return rendered(clear);
  }();
  const QRect ink = inkOf(model);
  QVERIFY(ink.width() > 10 && ink.height() > 10);
  const QPoint middle = ink.center();
  const double left = edgeOf(plain, QPoint(0, middle.y()), 1, 0, middle.x());
  const double top = edgeOf(plain, QPoint(middle.x(), 0), 0, 1, middle.y());

  constexpr double kSpread = 4;
  model.distanceField = kSpread;
  const QImage field = rendered(model);
  const auto expectedAlpha = [&](double distanceOutside) {
    return std::clamp(0.5 - distanceOutside / (2 * kSpread), 0.0, 1.0);
  };
  // Across the left edge, and diagonally off the top-left corner, where a
  // blur would fall off faster than the distance.
  double worst = 0;
  for (int x = 0; x < middle.x(); ++x) {
    const double alpha = qAlpha(field.pixel(x, middle.y())) / 255.0;
    worst = std::max(worst, std::abs(alpha - expectedAlpha(left - (x + 0.5))));
  }
  for (int k = 1; k < 6; ++k) {
    const QPoint p(static_cast<int>(left) - k, static_cast<int>(top) - k);
    const double d = std::hypot(left - (p.x() + 0.5), top - (p.y() + 0.5));
    const double alpha = qAlpha(field.pixel(p)) / 255.0;
    worst = std::max(worst, std::abs(alpha - expectedAlpha(d)));
  }
  // Half a pixel of distance: the sheet's glyph is hinted, the field's not.
  QVERIFY2(worst < 0.5 / (2 * kSpread), qPrintable(QString::number(worst)));
  // The colour is the text's wherever there is alpha; no background.
  const QRgb edge = field.pixel(static_cast<int>(left), middle.y());
  QVERIFY(qAlpha(edge) > 64);
  QCOMPARE(qRed(edge), 255);
  QCOMPARE(qGreen(edge), 0);
  QCOMPARE(field.pixel(0, 0), qRgba(0, 0, 0, 0));
}

void FieldTest::bakedOutlineIsItsWidthInPixels_data() {
  QTest::addColumn<double>("width");
  // clang-format off
  QTest::newRow("1")   << 1.0;
  QTest::newRow("2")   << 2.0;
  QTest::newRow("3.5") << 3.5;
  QTest::newRow("6")   << 6.0;
  // clang-format on
}

void FieldTest::bakedOutlineIsItsWidthInPixels() {
  QFETCH(double, width);
  Model model = block();
  model.textColor = qel::Color(0, 0, 0, 1);
  model.backgroundColor = qel::Color(1, 1, 1, 1);
  model.outlineWidth = width;
  model.outlineColor = qel::Color(1, 0, 0, 1);
  const QImage sheet = rendered(model);
  const QRect ink = inkOf(model);
  const QPoint middle = ink.center();
  // Along a row across the block, in fractions of pixels: black glyph
  // takes red away from the white, the red outline only green and blue.
  double glyphAndOutline = 0, glyph = 0;
  for (int x = 0; x < 128; ++x) {
    const QRgb p = sheet.pixel(x, middle.y());
    glyphAndOutline += 1 - qGreen(p) / 255.0;
    glyph += 1 - qRed(p) / 255.0;
  }
  const double eachSide = (glyphAndOutline - glyph) / 2;
  QVERIFY2(std::abs(eachSide - width) < 0.15, qPrintable(QString::number(eachSide)));
  // Under the glyph, which stays as the typeface draws it.
  QCOMPARE(sheet.pixel(middle), qRgb(0, 0, 0));
}

void FieldTest::bakedShadowLiesUnderTheGlyphAtItsOffset() {
  Model model = block();
  model.textColor = qel::Color(0, 0, 0, 1);
  model.shadowOffset = Vec2{3, 2};
  model.shadowColor = qel::Color(0, 0, 1, 1);
  const QImage sheet = rendered(model);
  const QRect ink = inkOf(model);
  QRect shadow;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      if (qBlue(sheet.pixel(x, y)) > 127) shadow |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY2(std::abs(shadow.right() - (ink.right() + 3)) <= 1, qPrintable(QString::number(shadow.right())));
  QVERIFY2(std::abs(shadow.bottom() - (ink.bottom() + 2)) <= 1, qPrintable(QString::number(shadow.bottom())));
  // The glyph covers the shadow where they meet.
  QCOMPARE(sheet.pixel(ink.center()), qRgb(0, 0, 0));
  QCOMPARE(sheet.pixel(ink.bottomRight() - QPoint(1, 1)), qRgb(0, 0, 0));
}

void FieldTest::fieldAndEffectsNeedTheirRoomInTheCell_data() {
  QTest::addColumn<double>("spread");
  QTest::addColumn<double>("outline");
  QTest::addColumn<double>("shadowX");
  QTest::addColumn<double>("blur");
  QTest::addColumn<int>("edges");
  const int leftTop = SpillCheck::Left | SpillCheck::Top;
  // The glyph's ink starts 6 pixels from the cell's left and top edges.
  // clang-format off
  QTest::newRow("plain")                 << 0.0 << 0.0 << 0.0  << 0.0 << 0;
  QTest::newRow("spread 5 fits")         << 5.0 << 0.0 << 0.0  << 0.0 << 0;
  QTest::newRow("spread 8 spills")       << 8.0 << 0.0 << 0.0  << 0.0 << leftTop;
  QTest::newRow("outline 5 fits")        << 0.0 << 5.0 << 0.0  << 0.0 << 0;
  QTest::newRow("outline 8 spills")      << 0.0 << 8.0 << 0.0  << 0.0 << leftTop;
  QTest::newRow("shadow right fits")     << 0.0 << 0.0 << 8.0  << 0.0 << 0;
  QTest::newRow("shadow left spills")    << 0.0 << 0.0 << -6.0 << 2.0 << int(SpillCheck::Left);
  QTest::newRow("field's effects count") << 3.0 << 8.0 << 0.0  << 0.0 << leftTop;
  // clang-format on
}

void FieldTest::fieldAndEffectsNeedTheirRoomInTheCell() {
  QFETCH(double, spread);
  QFETCH(double, outline);
  QFETCH(double, shadowX);
  QFETCH(double, blur);
  QFETCH(int, edges);
  Model model = block();
  const QRect ink = inkOf(model);
  model.startX = model.startX.value - ink.left() + 6;
  model.startY = model.startY.value - ink.top() + 6;
  QCOMPARE(inkOf(model).topLeft(), QPoint(6, 6));
  model.distanceField = spread;
  model.outlineWidth = outline;
  model.shadowOffset = Vec2{shadowX, 0};
  model.shadowBlur = blur;
  const QList<SpillCheck::Spill> spills = SpillCheck::check(model);
  QCOMPARE(spills.isEmpty() ? 0 : spills.front().edges, edges);
}

void FieldTest::badValuesAreRefusedNamingTheSetting_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<double>("value");
  QTest::addColumn<bool>("refused");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The default sheet's cells are 64 x 85.3 pixels.
  // clang-format off
  QTest::newRow("spread 4")           << "distanceField" << 4.0  << false;
  QTest::newRow("spread 32")          << "distanceField" << 32.0 << false;
  QTest::newRow("negative spread")    << "distanceField" << -1.0 << true;
  QTest::newRow("spread NaN")         << "distanceField" << nan  << true;
  QTest::newRow("spread beyond half") << "distanceField" << 32.5 << true;
  QTest::newRow("outline too wide")   << "outlineWidth"  << 40.0 << true;
  QTest::newRow("negative outline")   << "outlineWidth"  << -2.0 << true;
  QTest::newRow("blur NaN")           << "shadowBlur"    << nan  << true;
  QTest::newRow("negative blur")      << "shadowBlur"    << -1.0 << true;
  QTest::newRow("offset NaN")         << "shadowOffset"  << nan  << true;
  // clang-format on
}

void FieldTest::badValuesAreRefusedNamingTheSetting() {
  QFETCH(QString, key);
  QFETCH(double, value);
  QFETCH(bool, refused);
  Model model;
  if (key == "distanceField") model.distanceField = value;
  if (key == "outlineWidth") model.outlineWidth = value;
  if (key == "shadowBlur") model.shadowBlur = value;
  if (key == "shadowOffset") model.shadowOffset = Vec2{value, 1};
  const QString problem = GlyphEffects::problem(model);
  QCOMPARE(!problem.isEmpty(), refused);
  if (refused) QVERIFY2(problem.startsWith(key), qPrintable(problem));
  // Nothing is written, descriptions or not.
  QTemporaryDir dir;
  const SheetExport::Files files = SheetExport::Files::beside(dir.filePath("s.png"), true, true);
  QString error;
  QCOMPARE(SheetExport::write(model, files, &error), !refused);
  QCOMPARE(QFile::exists(files.png), !refused);
  if (refused) QCOMPARE(error, problem);
}

void FieldTest::antialiasingOffLosesToTheField() {
  Model model = block();
  model.antialias = false;
  QVERIFY(GlyphEffects::notes(model).isEmpty());
  model.distanceField = 4;
  const QStringList notes = GlyphEffects::notes(model);
  QCOMPARE(notes.size(), 1);
  QVERIFY2(notes.front().contains("the distance field wins"), qPrintable(notes.front()));
  // The field is smooth all the same.
  const QImage field = rendered(model);
  const QPoint middle = inkOf(model).center();
  QSet<int> levels;
  for (int x = 0; x < middle.x(); ++x) levels << qAlpha(field.pixel(x, middle.y()));
  QVERIFY2(levels.size() > 6, qPrintable(QString::number(levels.size())));
}

void FieldTest::descriptionsCarryTheFieldOrTheBakedOutline() {
  Model model = block();
  model.text = "AB";
  model.numberOfColumns = 2;
  model.imageWidth = 256;
  model.outlineWidth = 2;
  model.shadowOffset = Vec2{2, 3};
  QTemporaryDir dir;
  const auto exported = [&](const Model& sheet, const QString& name) {
    const SheetExport::Files files =
        SheetExport::Files::beside(dir.filePath(name + ".png"), true, true);
    QString error;
    if (!SheetExport::write(sheet, files, &error)) qWarning() << error;
    QFile font(files.font), fnt(files.fnt);
    font.open(QIODevice::ReadOnly);
    fnt.open(QIODevice::ReadOnly);
    return std::pair{QString::fromUtf8(font.readAll()), QString::fromUtf8(fnt.readAll())};
  };
  // Baked into the plain sheet: only the BMFont outline says so.
  const auto [plainFont, plainFnt] = exported(model, "plain");
  QVERIFY(plainFnt.startsWith("info "));
  QVERIFY2(plainFnt.section('\n', 0, 0).endsWith(" outline=2"), qPrintable(plainFnt));
  QVERIFY(!plainFnt.contains("distanceField"));
  for (const char* key : {"distanceField", "outline", "shadow"})
    QVERIFY2(!plainFont.contains(key), key);

  model.distanceField = 4;
  const auto [fieldFont, fieldFnt] = exported(model, "field");
  QVERIFY2(fieldFnt.section('\n', 0, 0).endsWith(" outline=0"), qPrintable(fieldFnt));
  QVERIFY2(fieldFnt.endsWith("\ndistanceField fieldType=sdf distanceRange=8\n"), qPrintable(fieldFnt));
  // As the engine reads it.
  qel::Font read;
  read.deserialize(fieldFont.toStdString());
  QCOMPARE(read.distanceField, 4.0);
  QCOMPARE(read.effects.outlineWidth.value_or(0), 2.0);
  QVERIFY(read.effects.outlineColor && read.effects.outlineColor->a == 1 &&
          read.effects.outlineColor->r == 0);
  QVERIFY(read.effects.shadowOffset && read.effects.shadowOffset->x == 2 &&
          read.effects.shadowOffset->y == 3);
  QVERIFY(read.effects.shadowColor && read.effects.shadowColor->a == 0.5);
  QVERIFY(!read.effects.shadowBlur);
  // The advances stay the typeface's.
  QCOMPARE(fieldFont.section("\"widths\"", 1).section(']', 0, 0),
           plainFont.section("\"widths\"", 1).section(']', 0, 0));
}

void FieldTest::picturesAreKeptAcrossWholePixelMoves() {
  Model model = block();
  model.distanceField = 3;
  const QFont font = SheetPainter::font(model);
  const GlyphPicture first = GlyphPicture::of(model, font, onlyGlyph(model));
  QVERIFY(!first.image.isNull());
  Model moved = model;
  moved.startX = model.startX.value + 7;
  moved.startY = model.startY.value - 2;
  const GlyphPicture again = GlyphPicture::of(moved, font, onlyGlyph(moved));
  QCOMPARE(again.image.cacheKey(), first.image.cacheKey());
  QCOMPARE(again.topLeft, first.topLeft + QPoint(7, -2));
  // Within a pixel, or in another colour, the glyph is measured again.
  moved.startX = model.startX.value + 0.5;
  QVERIFY(GlyphPicture::of(moved, font, onlyGlyph(moved)).image.cacheKey() != first.image.cacheKey());
  moved = model;
  moved.textColor = qel::Color(0, 0, 1, 1);
  const GlyphPicture blue = GlyphPicture::of(moved, font, onlyGlyph(moved));
  QVERIFY(blue.image.cacheKey() != first.image.cacheKey());
  QCOMPARE(blue.image.size(), first.image.size());
}

// Every glyph's picture holds all of its ink and the spread around it, or
// the field would be cut where the typeface's own box is too tight.
void FieldTest::pictureHoldsTheInkAndItsReach_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("size");
  // clang-format off
  QTest::newRow("sans 40")  << "DejaVu Sans"  << 40;
  QTest::newRow("serif 23") << "DejaVu Serif" << 23;
  QTest::newRow("Times 90") << "Times"        << 90;
  // clang-format on
}

void FieldTest::pictureHoldsTheInkAndItsReach() {
  QFETCH(QString, family);
  QFETCH(int, size);
  Model model;
  model.fontName = family.toStdString();
  model.fontSize = size;
  model.distanceField = 3;
  model.imageWidth = 2048;
  model.imageHeight = 1024;
  model.deltaX = 128;
  model.deltaY = 1024.0 / 6;
  model.startX = 20.4;
  model.startY = 20.7;
  const QFont font = SheetPainter::font(model);
  const QRect sheet(0, 0, 2048, 1024);
  int glyphs = 0;
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) {
    const QRect ink = SpillCheck::ink(font, glyph, sheet);
    if (ink.isEmpty()) return;
    ++glyphs;
    const GlyphPicture picture = GlyphPicture::of(model, font, glyph);
    const QRect area(picture.topLeft, picture.image.size());
    QVERIFY2(area.contains(ink.adjusted(-3, -3, 3, 3)), qPrintable(glyph.character));
  });
  QVERIFY(glyphs > 90);
}

// A document may hold any number; what no edit would give still draws and
// checks, without undefined arithmetic (the sanitizer build sees it).
void FieldTest::absurdLooksFromAFileStillDrawAndCheck() {
  Model model;
  model.distanceField = 1e300;
  model.outlineWidth = 1e300;
  model.shadowOffset = Vec2{1e300, -1e300};
  model.shadowBlur = 1e300;
  QVERIFY(!GlyphEffects::problem(model).isEmpty());
  QVERIFY(!SheetPainter::render(model).isNull());
  QVERIFY(SpillCheck::check(model).size() > 90);
  model.distanceField = 0;
  QVERIFY(!SheetPainter::render(model).isNull());
}

// The window: the Look group's render mode makes the field, which the view
// and the preview show; a spread beyond half a cell is refused naming the
// setting; anti-aliasing off is said to lose to the field.
void FieldTest::windowMakesAndRefusesFields() {
  Window w;
  auto* mode = w.doc->findChild<QComboBox*>("renderModeBox");
  QVERIFY(mode);
  const QImage plain = w.doc->textView()->grab().toImage();
  mode->setCurrentIndex(1);
  emit mode->activated(1);
  QVERIFY(GlyphEffects::isField(w.model()));
  QVERIFY(w.doc->textView()->grab().toImage() != plain);

  const double spread = w.model().distanceField.value;
  w.enter("distanceFieldField", "40");
  QCOMPARE(w.model().distanceField.value, spread);
  const QString message = w.doc->statusBar()->currentMessage();
  QVERIFY2(message.contains("distanceField 40 is more than half of a cell"), qPrintable(message));
  QCOMPARE(w.field("distanceFieldField")->text(), QString("%1 px").arg(spread));
  w.enter("distanceFieldField", "6");
  QCOMPARE(w.model().distanceField.value, 6.0);

  QCheckBox* antialias = w.box("antialiasButton");
  QVERIFY(antialias);
  antialias->click();
  QVERIFY(!w.model().antialias.value);
  auto* strip = w.doc->findChild<PreviewStrip*>();
  QVERIFY(strip);
  QVERIFY(QTest::qWaitFor([strip] { return !strip->isPending(); }, 10000));
  QVERIFY2(strip->picture().note.contains("the distance field wins"),
           qPrintable(strip->picture().note));
}
