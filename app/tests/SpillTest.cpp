#include "SpillTest.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "FakeDialogs.h"
#include "Window.h"
#include "sheet/GlyphInkCache.h"
#include "sheet/Model.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "sheet/SpillCheck.h"
#include "sheet/MissingGlyphs.h"
#include <QDir>

using Spill = SpillCheck::Spill;

namespace {

// A sheet that holds nothing but "W", in the first cell.
Model oneGlyph() {
  Model model;
  model.numberOfRows = 1;
  model.numberOfColumns = 1;
  model.text = std::string(1, 'W');
  return model;
}

QRect inkOf(const Model& model) {
  QRect ink;
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) {
    // Wherever the glyph lies around the sheet.
    ink = SpillCheck::ink(SheetPainter::font(model), glyph, QRect(-1000, -1000, 3000, 3000));
  });
  return ink;
}

// Types `text` into the sheet's text as a user does, for characters that
// QTest cannot type.
void enterText(const Window& w, const QString& text) {
  TextBox* field = w.text();
  field->setFocus();
  field->setPlainText(text);
  field->setModified(true);
  emit field->editingFinished();
}

int outlinePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += image.pixel(x, y) == TextView::kSpillColor.rgb();
  }
  return count;
}

}  // namespace

void SpillTest::defaultSheetFitsAndLargeFontSpills() {
  QCOMPARE(SpillCheck::check(Model()), QList<Spill>{});
  // 120-pixel glyphs in 64 x 85 cells: "W" is the 56th character, row 4,
  // column 8 of the default text, or the third row from the top bottom-up.
  for (bool bottomUp : {false, true}) {
    Model large;
    large.fontSize = 120;
    large.bottomUp = bottomUp;
    const QList<Spill> spills = SpillCheck::check(large);
    QVERIFY(spills.size() > 50);
    const auto w = std::find_if(spills.begin(), spills.end(),
                                [](const Spill& s) { return s.character == QLatin1Char('W'); });
    QVERIFY(w != spills.end());
    QCOMPARE(w->row, bottomUp ? 2 : 3);
    QCOMPARE(w->column, 7);
    QVERIFY(w->edges & SpillCheck::Right);
    QVERIFY(!(w->edges & SpillCheck::Left));
    QVERIFY(SpillCheck::describe(*w).startsWith(
        QStringLiteral("\"W\" row %1, column 8: right").arg(bottomUp ? 3 : 4)));
  }
}

void SpillTest::inkOnTheEdgeFitsOnePixelBeyondSpills_data() {
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("dy");
  QTest::addColumn<int>("edges");
  QTest::newRow("filling the cell") << 0 << 0 << 0;
  QTest::newRow("one pixel right") << 1 << 0 << int(SpillCheck::Right);
  QTest::newRow("one pixel left") << -1 << 0 << int(SpillCheck::Left);
  QTest::newRow("one pixel down") << 0 << 1 << int(SpillCheck::Bottom);
  QTest::newRow("one pixel up") << 0 << -1 << int(SpillCheck::Top);
  QTest::newRow("down and right") << 3 << 2 << (SpillCheck::Right | SpillCheck::Bottom);
}

void SpillTest::inkOnTheEdgeFitsOnePixelBeyondSpills() {
  QFETCH(int, dx);
  QFETCH(int, dy);
  QFETCH(int, edges);
  // The cell is made exactly as large as the glyph's ink, and startX and
  // startY put the ink on it; whole-pixel moves keep the ink's shape.
  Model model = oneGlyph();
  const QRect ink = inkOf(model);
  QVERIFY(!ink.isEmpty());
  model.imageWidth = ink.width();
  model.imageHeight = ink.height();
  model.startX = model.startX.value - ink.left() + dx;
  model.startY = model.startY.value - ink.top() + dy;
  QCOMPARE(inkOf(model), QRect(QPoint(dx, dy), ink.size()));
  const QList<Spill> expected =
      edges ? QList<Spill>{Spill{0, 0, QStringLiteral("W"), edges}} : QList<Spill>{};
  QCOMPARE(SpillCheck::check(model), expected);
}

void SpillTest::glyphsOffTheSheetSpillThere_data() {
  QTest::addColumn<int>("fontSize");
  QTest::addColumn<float>("startX");
  QTest::addColumn<float>("startY");
  QTest::addColumn<int>("edges");
  QTest::newRow("below the sheet") << 40 << 10.0f << 1000.0f << int(SpillCheck::Bottom);
  QTest::newRow("left of the sheet") << 40 << -300.0f << 10.0f << int(SpillCheck::Left);
  // A glyph larger than any image could hold, nearly all of it off the
  // sheet: the check looks where the sheet is, in the time the sheet takes,
  // and still sees the glyph cross its cell.
  QTest::newRow("a font far larger than the sheet")
      << 60000 << 10.0f << 10.0f << (SpillCheck::Right | SpillCheck::Bottom);
}

void SpillTest::glyphsOffTheSheetSpillThere() {
  QFETCH(int, fontSize);
  QFETCH(float, startX);
  QFETCH(float, startY);
  QFETCH(int, edges);
  Model model = oneGlyph();
  model.fontSize = fontSize;
  model.startX = startX;
  model.startY = startY;
  QCOMPARE(SpillCheck::check(model), (QList<Spill>{Spill{0, 0, QStringLiteral("W"), edges}}));
}

void SpillTest::sheetsWithoutGlyphsHaveNoSpills_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("columns");
  QTest::addColumn<int>("fontSize");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("imageWidth");
  // clang-format off
  QTest::newRow("no rows")                   << 0 << 16 << 200 << "WWW"  << 1024;
  QTest::newRow("negative columns")          << 6 << -3 << 200 << "WWW"  << 1024;
  QTest::newRow("font size 0")               << 6 << 16 << 0   << "WWW"  << 1024;
  QTest::newRow("empty text")                << 6 << 16 << 200 << ""     << 1024;
  QTest::newRow("spaces only")               << 6 << 16 << 200 << "    " << 1024;
  // Its cells are as wide, so every glyph seemed to cross their right edge.
  QTest::newRow("an image of negative width") << 6 << 16 << 40 << "WWW"  << -512;
  // clang-format on
}

void SpillTest::sheetsWithoutGlyphsHaveNoSpills() {
  QFETCH(int, rows);
  QFETCH(int, columns);
  QFETCH(int, fontSize);
  QFETCH(QString, text);
  QFETCH(int, imageWidth);
  Model model;
  model.numberOfRows = rows;
  model.numberOfColumns = columns;
  model.fontSize = fontSize;
  model.text = text.toStdString();
  model.imageWidth = imageWidth;
  QCOMPARE(SpillCheck::check(model), QList<Spill>{});
  GlyphInkCache cache;
  QCOMPARE(SpillCheck::check(model, &cache), QList<Spill>{});
}

void SpillTest::viewOutlinesSpillsAndExportDoesNot() {
  Window w;
  QLabel* status = w.doc->findChild<QLabel*>("spillLabel");
  QVERIFY(status);
  QTRY_VERIFY(w.doc->spills().isEmpty());
  QCOMPARE(outlinePixels(w.doc->textView()->grab().toImage()), 0);
  QCOMPARE(status->text(), QString());

  w.enter("fontSizeTextField", "120");
  QTRY_VERIFY(!w.doc->spills().isEmpty());
  const qsizetype count = w.doc->spills().size();
  QVERIFY(status->text().contains(QStringLiteral("%1 glyphs spill").arg(count)));
  // Most do: the status names the likely setting first.
  QVERIFY2(status->text().startsWith("Most glyphs spill: at 120 px the font is larger than"),
           qPrintable(status->text()));
  QVERIFY(status->text().contains(SpillCheck::describe(w.doc->spills().first())));
  // Each outline runs inside its cell, two pixels wide.
  const QImage view = w.doc->textView()->grab().toImage();
  const Spill& first = w.doc->spills().first();
  const QRect cell = SheetGrid::cellRect(w.model(), first.row, first.column)
                         .translated(TextView::kMargin, TextView::kMargin);
  QCOMPARE(QColor(view.pixel(cell.center().x(), cell.top() + 1)), TextView::kSpillColor);
  QVERIFY(outlinePixels(view) > 4 * 2 * 50 * count);

  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath("sheet.png");
  w.doc->textView()->exportSheet();
  const QImage exported =
      QImage(dialogs.fileName).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QCOMPARE(exported, SheetPainter::render(w.model()));
  QCOMPARE(outlinePixels(exported), 0);
  // The export tells of the glyphs that a game would cut.
  const QString told = w.doc->findChild<QLabel*>("exportSummaryLabel")->text();
  QVERIFY2(told.contains(SpillCheck::describe(first).toHtmlEscaped()), qPrintable(told));

  // Undone, the sheet fits again, and the outlines and the list go.
  w.doc->undoStack()->undo();
  QTRY_VERIFY(w.doc->spills().isEmpty());
  QCOMPARE(outlinePixels(w.doc->textView()->grab().toImage()), 0);
  QCOMPARE(status->text(), QString());
}

void SpillTest::missingGlyphsAreMarkedLive() {
  Window w;
  auto* label = w.doc->findChild<QLabel*>("missingLabel");
  QTRY_VERIFY(!w.doc->isChecking());
  QVERIFY(w.doc->missing().isEmpty());
  QVERIFY(label->text().isEmpty());
  // U+0378 is no character at all: no font has a glyph for it.
  const QString lacking = QString(QChar(0x0378));
  enterText(w, "AB" + lacking + "C " + lacking);
  QTRY_VERIFY(!w.doc->isChecking());
  const QList<MissingGlyphs::Cell> expected{{0, 2, lacking}, {0, 5, lacking}};
  QCOMPARE(w.doc->missing(), expected);
  QVERIFY2(label->text().startsWith("2 characters not in "), qPrintable(label->text()));
  QVERIFY(label->text().contains("\"" + lacking + "\" row 1, column 3"));
  // Its cell is outlined on the sheet, no other.
  const QImage view = w.doc->textView()->grab().toImage();
  const auto marked = [&](int column) {
    const QRect cell = SheetGrid::cellRect(w.model(), 0, column)
                           .translated(TextView::kMargin, TextView::kMargin);
    int count = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
      count += QColor(view.pixel(x, cell.top() + 2)) == TextView::kMissingColor;
    return count;
  };
  QVERIFY(marked(2) > 10);
  QCOMPARE(marked(1), 0);
  QCOMPARE(marked(3), 0);
  w.doc->undoStack()->undo();
  QTRY_VERIFY(!w.doc->isChecking());
  QVERIFY(w.doc->missing().isEmpty());
  QVERIFY(label->text().isEmpty());
}

void SpillTest::exportSummaryStaysUntilDismissed() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath("clean.png");
  Window w;
  auto* summary = w.doc->findChild<QWidget*>("exportSummary");
  auto* text = w.doc->findChild<QLabel*>("exportSummaryLabel");
  QVERIFY(!summary->isVisibleTo(w.doc));
  // Without problems it still names what it wrote.
  w.doc->exportSheet();
  QVERIFY(summary->isVisibleTo(w.doc));
  QVERIFY2(text->text().contains(QDir::toNativeSeparators(dialogs.fileName)), qPrintable(text->text()));
  QVERIFY(text->text().contains("No glyph spills"));
  // The files' paths get the strip's width, not half of it beside a wide button.
  auto* dismiss = w.doc->findChild<QPushButton*>("exportSummaryDismiss");
  QTRY_VERIFY2(dismiss->width() <= dismiss->sizeHint().width(),
               qPrintable(QStringLiteral("text %1, button %2 of %3 px")
                              .arg(text->width())
                              .arg(dismiss->width())
                              .arg(summary->width())));
  QVERIFY(text->width() + dismiss->width() + 40 >= summary->width());

  const QString lacking = QString(QChar(0x0378));
  enterText(w, "AB" + lacking);
  w.enter("fontSizeTextField", "120");
  dialogs.fileName = dir.filePath("troubled.png");
  dialogs.exportChoice = Dialogs::ExportChoice{false, true};
  w.doc->exportSheet();
  const QString told = text->text();
  for (const char* file : {"troubled.png", "troubled.fnt"})
    QVERIFY2(told.contains(QDir::toNativeSeparators(dir.filePath(file))), qPrintable(told));
  QVERIFY2(told.contains("spill out of their cells"), qPrintable(told));
  QVERIFY2(told.contains("U+0378"), qPrintable(told));
  // Later edits leave it; only Dismiss takes it away.
  w.enter("fontSizeTextField", "20");
  QVERIFY(summary->isVisibleTo(w.doc));
  w.doc->findChild<QPushButton*>("exportSummaryDismiss")->click();
  QVERIFY(!summary->isVisibleTo(w.doc));
}

// The window's cache keeps each glyph's ink between checks; whatever the
// edits, each check through it gives what a fresh check gives.
void SpillTest::checksThroughTheCacheAgreeAfterEveryEdit() {
  Model model;
  // clang-format off
  const std::vector<std::pair<const char*, std::function<void(Model&)>>> edits = {
      {"nothing",              [](Model&) {}},
      {"twelve pixels right",  [](Model& m) { m.startX = m.startX.value + 12; }},
      {"a pixel right",        [](Model& m) { m.startX = m.startX.value + 1; }},
      {"three pixels right",   [](Model& m) { m.startX = m.startX.value + 3; }},
      {"two pixels up",        [](Model& m) { m.startY = m.startY.value - 2; }},
      {"half a pixel left",    [](Model& m) { m.startX = m.startX.value - 0.5f; }},
      {"a pixel down",         [](Model& m) { m.startY = m.startY.value + 1; }},
      {"past the sheet's left", [](Model& m) { m.startX = -40; }},
      {"back on the sheet",    [](Model& m) { m.startX = 10; }},
      {"over the bottom edge", [](Model& m) { m.startY = 470; m.numberOfRows = 1; }},
      {"an outline",           [](Model& m) { m.outlineWidth = 4; }},
      {"a nudge with it",      [](Model& m) { m.startX = m.startX.value + 1; }},
      {"a larger font",        [](Model& m) { m.fontSize = 60; }},
      {"without smoothing",    [](Model& m) { m.antialias = false; }},
      {"another family",       [](Model& m) { m.fontName = std::string("DejaVu Serif"); }},
      {"other characters",     [](Model& m) { m.text = std::string("WWW  @@@ ggg"); }},
      {"a pixel left",         [](Model& m) { m.startX = m.startX.value - 1; }},
  };
  // clang-format on
  GlyphInkCache cache;
  QList<Spill> last;
  int changes = 0;
  for (const auto& [what, edit] : edits) {
    edit(model);
    const QList<Spill> fresh = SpillCheck::check(model);
    QCOMPARE(SpillCheck::check(model, &cache), fresh);
    QCOMPARE(SpillCheck::check(model, &cache), fresh);
    changes += fresh != last;
    last = fresh;
    if (QTest::currentTestFailed()) qWarning() << "after" << what;
  }
  QVERIFY2(changes > 6, "the edits change which glyphs spill");
}

void SpillTest::cachedInkMovesWithWholePixelsForOneFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(40);
  GlyphInkCache cache;
  cache.useFont(font);
  const QString w = QStringLiteral("W");
  cache.store(w, QPointF(10.25, 20.5), {QRect(8, 2, 30, 18), QRectF(-1, -17, 31, 18)});
  // Moved by whole pixels: the same ink, moved; the font's box stays relative.
  const std::optional<GlyphInkCache::Entry> moved = cache.find(w, QPointF(13.25, 19.5));
  QVERIFY(moved.has_value());
  QCOMPARE(moved->ink, QRect(11, 1, 30, 18));
  QCOMPARE(moved->tightBox, QRectF(-1, -17, 31, 18));
  // Elsewhere within a pixel, or another character: drawn afresh.
  QVERIFY(!cache.find(w, QPointF(13.5, 19.5)).has_value());
  QVERIFY(!cache.find(QStringLiteral("V"), QPointF(10.25, 20.5)).has_value());
  cache.useFont(font);
  QVERIFY(cache.find(w, QPointF(10.25, 20.5)).has_value());
  QFont sharp = font;
  sharp.setStyleStrategy(QFont::NoAntialias);
  cache.useFont(sharp);
  QVERIFY(!cache.find(w, QPointF(10.25, 20.5)).has_value());
}
