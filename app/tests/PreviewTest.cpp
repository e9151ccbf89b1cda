/*
 * Checks the preview strip against the engine itself. Each drawing test sets up a Model, lets
 * EnginePreview draw it, then has gameDrawing export the same sheet, load it as a game would and
 * draw it at the size and anchor the preview chose, so that the two images can be compared pixel
 * by pixel. The tests on a Window instead edit its controls and wait with drawn() before they read
 * the strip's picture. Methods ending in _data supply the rows that the test of the same name
 * fetches by column.
 */
#include "PreviewTest.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <QComboBox>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "export/EnginePreview.h"
#include "sheet/Model.h"
#include "window/PreviewStrip.h"
#include "export/SheetExport.h"
#include "Window.h"
#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"

namespace {

// `text` drawn as a game draws it, from the exported sheet and engine font
// description read through a bank, in a context of its own, at the anchor
// the preview chose, into a picture of the preview's size.
QImage gameDrawing(const Model& model, const QString& text, const char* justification,
                   QSize size, QPointF anchor, double scale = 1) {
  QTemporaryDir dir;
  // The flags ask for the engine's font description, read below as files.font, and not for the
  // BMFont text.
  const SheetExport::Files files =
      SheetExport::Files::beside(dir.filePath(QStringLiteral("game.png")), true, false);
  QString error;
  // A failed export or a missing context gives a null image and a logged reason, so callers must
  // test for null before they compare.
  if (!SheetExport::write(model, files, &error)) {
    qWarning("cannot export: %s", qPrintable(error));
    return QImage();
  }
  qel::GLContext gl(size.width(), size.height());
  if (!gl.ok()) {
    qWarning("no headless OpenGL context: %s", gl.error().c_str());
    return QImage();
  }
  QImage drawn;
  {
    qel::MacFileSystemBank bank;
    auto font = std::make_unique<qel::Font>();
    bank.loadSerializableFile(font.get(), files.font.toUtf8().constData());
    qel::Bitmap sheet;
    bank.initBitmapWithPath(&sheet, files.png.toUtf8().constData());
    font->initWithBitmap(sheet);
    qel::RendererGL2 renderer;
    renderer.init();
    // One unit is one pixel, with y growing upwards from the bottom edge.
    renderer.projection = ortho(0, size.width(), 0, size.height(), -1, 1);
    qel::currentRenderer = &renderer;
    glEnable(GL_BLEND);
    // Blending for premultiplied colours, which is also how the pixels are wrapped as an image
    // below.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // White leaves the sheet's own colours as they are. The anchor counts y from the top and the
    // projection from the bottom: in a picture 50 high, an anchor at y 40 is drawn at 10.
    font->drawString(Mat4(), qel::Color(1, 1, 1, 1), text.toUtf8().constData(), justification,
                     anchor.x(), size.height() - anchor.y(), scale);
    // The global pointer must not outlive the renderer, which ends with this block.
    qel::currentRenderer = nullptr;
    const std::vector<std::uint8_t> pixels = gl.readPixels();
    // OpenGL hands over the bottom row first, so the image is flipped. The flip also gives `drawn`
    // pixels of its own, which it needs because the vector ends with this block.
    drawn = QImage(pixels.data(), size.width(), size.height(), size.width() * 4,
                   QImage::Format_RGBA8888_Premultiplied)
                .mirrored();
  }
  return drawn;
}

// The first and last pixel columns with any ink; (-1, -1) for none.
std::pair<int, int> inkColumns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qAlpha(image.pixel(x, y)) > 0) {
        // Columns run left to right, so `first` is set once while `last` moves on with each inked
        // column.
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

// Whether the strip has drawn all that was asked of it.
bool drawn(const PreviewStrip* strip) {
  // Waiting runs the event loop, which lets a delayed drawing happen. After ten seconds it gives
  // up and returns false, so callers must check the result.
  return QTest::qWaitFor([strip] { return !strip->isPending(); }, 10000);
}

}  // namespace

void PreviewTest::previewIsTheEnginesDrawing_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("justification");
  QTest::addColumn<QString>("sheetText");  // empty: the default
  // The number is an index into EnginePreview::kJustifications and into the expected ink
  // positions: 0 left, 1 center, 2 right.
  QTest::newRow("left") << "Hello, World!" << 0 << QString();
  QTest::newRow("center") << "Hello, World!" << 1 << QString();
  QTest::newRow("right") << "Hello, World!" << 2 << QString();
  QTest::newRow("two lines") << "Hello,\nWorld!" << 1 << QString();
  QTest::newRow("lacked characters") << QString::fromUtf8("na\u00efve \u2713") << 0
                                     << QString();
  QTest::newRow("kerned pairs") << "AVATAR, LT" << 0 << QString();
  // The sheet's text holds every character of the sample, but in another order and with others
  // between.
  QTest::newRow("any characters")
      << QString::fromUtf8("W\u00f6rld \u03a9\u00bf!") << 1
      << QString::fromUtf8("Hello, W\u00f6rld! \u03a9\u00e9\u00bf?");
}

// The preview is what a game gets from the exported description: the
// typeface's layout, its kerning and its characters.
void PreviewTest::previewIsTheEnginesDrawing() {
  QFETCH(QString, text);
  QFETCH(int, justification);
  QFETCH(QString, sheetText);
  Model model;
  // Three unequal channels, so a drawing that swapped red and blue would not match.
  model.textColor = qel::Color(0.9, 0.3, 0.1, 1);
  if (!sheetText.isEmpty()) model.text = sheetText.toStdString();
  EnginePreview preview;
  const char* how = EnginePreview::kJustifications[justification];
  const EnginePreview::Picture picture = preview.draw(model, text, how);
  QVERIFY2(!picture.image.isNull(), qPrintable(picture.note));
  const QImage expected = gameDrawing(model, text, how, picture.image.size(), picture.anchor);
  QVERIFY(!expected.isNull());
  QCOMPARE(picture.image, expected);

  // The anchor is where the engine justifies the lines: the ink starts,
  // ends or centres there, give or take the smoothing the measurement
  // leaves out.
  const auto [first, last] = inkColumns(picture.image);
  QVERIFY(first >= 0);
  const double at[] = {double(first), (first + last) / 2.0, double(last)};
  // With ink in columns 4 to 20, the anchor is expected within 4 pixels of 4, 12 or 20 for left,
  // center and right.
  QVERIFY2(std::abs(at[justification] - picture.anchor.x()) <= 4,
           qPrintable(QStringLiteral("ink %1 to %2, anchor %3")
                          .arg(first)
                          .arg(last)
                          .arg(picture.anchor.x())));
}

void PreviewTest::previewFollowsTheSheetAndTheText() {
  Window w;
  auto* strip = w.doc->findChild<PreviewStrip*>();
  QVERIFY(strip && drawn(strip));
  // A copy, since later edits replace the strip's picture.
  const EnginePreview::Picture first = strip->picture();
  QVERIFY2(!first.image.isNull(), qPrintable(first.note));

  // Larger glyphs: the same text takes more room.
  w.enter("fontSizeTextField", "60");
  // The strip has to be pending as soon as an edit is made; otherwise this wait would end at once
  // and the old picture would be tested.
  QVERIFY(drawn(strip));
  QVERIFY(strip->picture().image.width() > first.image.width() + 40);
  EnginePreview fresh;
  // A preview with no earlier drawings must give the same image, so nothing of the former font
  // size may linger in the strip's.
  QCOMPARE(strip->picture().image,
           fresh.draw(w.model(), QStringLiteral("Hello, World!"), "left").image);

  // Typing and choosing a justification draw again.
  QLineEdit* sample = w.doc->findChild<QLineEdit*>("previewTextField");
  QVERIFY(sample);
  sample->clear();
  QTest::keyClicks(sample, "Hi");
  QVERIFY(drawn(strip));
  QVERIFY(strip->picture().image.width() < first.image.width());
  const QPointF leftAnchor = strip->picture().anchor;
  auto* justification = w.doc->findChild<QComboBox*>("previewJustificationBox");
  QVERIFY(justification);
  justification->setCurrentIndex(2);
  QVERIFY(drawn(strip));
  // The left anchor lies at the start of the line and the right one at its end, so it moves by
  // about the width of "Hi".
  QVERIFY(strip->picture().anchor.x() > leftAnchor.x() + 20);
}

void PreviewTest::badInputGivesANote_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("fontSize");
  QTest::addColumn<int>("imageWidth");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("drawn");
  QTest::addColumn<QString>("note");
  // Each row changes one value of a set that draws: 6 rows, 40 pixels, width 1024 and "Hi".
  QTest::newRow("empty text") << 6 << 40 << 1024 << "" << false << "Type a text";
  QTest::newRow("no rows") << 0 << 40 << 1024 << "Hi" << false << "has no cells";
  QTest::newRow("font size 0") << 6 << 0 << 1024 << "Hi" << false << "draws no glyphs";
  // One more than the largest size the note allows.
  QTest::newRow("font size beyond any font") << 6 << 65536 << 1024 << "Hi" << false
                                             << "larger than fonts are drawn (65535 pixels)";
  QTest::newRow("no width") << 6 << 40 << 0 << "Hi" << false << "has no pixels";
  QTest::newRow("more rows than pixels") << 100000000 << 40 << 1024 << "Hi" << false
                                         << "smaller than a pixel";
  QTest::newRow("huge sheet") << 6 << 40 << 5000 << "Hi" << false << "larger than 4096 pixels";
  // A picture and a note can come together: "H" is drawn and the other two are named.
  QTest::newRow("lacked characters") << 6 << 40 << 1024 << QString::fromUtf8("H\u00e9\u2713")
                                     << true << QString::fromUtf8("no glyph for \"\u00e9\", \"\u2713\":");
}

void PreviewTest::badInputGivesANote() {
  QFETCH(int, rows);
  QFETCH(int, fontSize);
  QFETCH(int, imageWidth);
  QFETCH(QString, text);
  // This local hides the helper drawn() for the rest of the method.
  QFETCH(bool, drawn);
  QFETCH(QString, note);
  Model model;
  model.numberOfRows = rows;
  model.fontSize = fontSize;
  model.imageWidth = imageWidth;
  EnginePreview preview;
  const EnginePreview::Picture picture = preview.draw(model, text, "left");
  QCOMPARE(!picture.image.isNull(), drawn);
  QVERIFY2(picture.note.contains(note), qPrintable(picture.note));
}

void PreviewTest::noteNamesWhatAGameDrawsAsNothing_data() {
  QTest::addColumn<QString>("sheet");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("named");  // empty: no note
  QTest::newRow("cells past the sheet's text") << "ABC" << "ABCDEF" << "\"D\", \"E\", \"F\"";
  QTest::newRow("a blank cell") << "A C" << "CAB" << "\"B\"";
  // The character takes two UTF-16 units in a QString, yet must be named once and whole.
  QTest::newRow("beyond the Basic Multilingual Plane")
      << "ABC" << QString::fromUtf8("A\U0001F600B") << QString::fromUtf8("\"\U0001F600\"");
  QTest::newRow("spaces are meant as nothing") << "ABC" << "A B" << "";
}

void PreviewTest::noteNamesWhatAGameDrawsAsNothing() {
  QFETCH(QString, sheet);
  QFETCH(QString, text);
  QFETCH(QString, named);
  Model model;
  model.text = sheet.toStdString();
  EnginePreview preview;
  const EnginePreview::Picture picture = preview.draw(model, text, "left");
  QVERIFY2(!picture.image.isNull(), qPrintable(picture.note));
  if (named.isEmpty()) {
    QCOMPARE(picture.note, QString());
  } else {
    // The colon closes the list, so a note that names further characters after the expected ones
    // fails.
    QVERIFY2(picture.note.contains("no glyph for " + named + ":"), qPrintable(picture.note));
  }
}

void PreviewTest::scaleDrawsAsAGameDrawsLarger_data() {
  QTest::addColumn<double>("spread");
  QTest::addColumn<double>("scale");
  // clang-format off
  QTest::newRow("plain 2x") << 0.0 << 2.0;
  QTest::newRow("plain 8x") << 0.0 << 8.0;
  // At scale 1 both pictures have the same size, so this row tests the distance field's drawing
  // alone.
  QTest::newRow("field 1x") << 4.0 << 1.0;
  QTest::newRow("field 4x") << 4.0 << 4.0;
  // clang-format on
}

void PreviewTest::scaleDrawsAsAGameDrawsLarger() {
  QFETCH(double, spread);
  QFETCH(double, scale);
  Model model;
  model.distanceField = spread;
  EnginePreview preview;
  const QString text = QStringLiteral("Hamburgefonstiv");
  const EnginePreview::Picture once = preview.draw(model, text, "left", 1);
  const EnginePreview::Picture larger = preview.draw(model, text, "left", scale);
  QVERIFY2(!larger.image.isNull(), qPrintable(larger.note));
  // The padding around the text stays; the rest grows with the scale.
  const auto grown = [&](int size) { return (size - 8) * scale + 8; };
  // A picture 108 pixels wide at scale 1 should be (108 - 8) * 4 + 8 = 408 wide at scale 4. A
  // rounding of up to one pixel at scale 1 grows with the scale, hence the tolerance.
  QVERIFY(std::abs(larger.image.width() - grown(once.image.width())) <= scale);
  QVERIFY(std::abs(larger.image.height() - grown(once.image.height())) <= scale);
  const QImage expected =
      gameDrawing(model, text, "left", larger.image.size(), larger.anchor, scale);
  QVERIFY(!expected.isNull());
  QCOMPARE(larger.image, expected);
}

void PreviewTest::scaleControlChoosesTheScale() {
  Window w;
  auto* strip = w.doc->findChild<PreviewStrip*>();
  auto* box = w.doc->findChild<QComboBox*>("previewScaleBox");
  QVERIFY(strip && box && drawn(strip));
  QCOMPARE(box->count(), 5);
  const int once = strip->picture().image.width();
  box->setCurrentIndex(box->findText("4x"));
  QVERIFY(drawn(strip));
  QCOMPARE(strip->scale(), 4.0);
  // Not quite four times, as the padding does not grow: 208 pixels become 808.
  QVERIFY(strip->picture().image.width() > 3 * once);
  // Fit: the largest scale whose drawing fits the strip's width.
  box->setCurrentIndex(box->findText("Fit"));
  QVERIFY(drawn(strip));
  const int room = strip->findChild<QScrollArea*>()->viewport()->width();
  QVERIFY(strip->picture().image.width() <= room);
  // Below the top scale of 8, the next one up must not fit. Twice the width slightly overstates
  // that drawing because it doubles the padding too: a picture of 300 pixels would become 592, not
  // 600.
  QVERIFY2(strip->scale() == 8 || strip->picture().image.width() * 2 > room,
           qPrintable(QString::number(strip->scale())));
}
