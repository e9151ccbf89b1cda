#include "SheetTest.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "window/Document.h"
#include "FakeDialogs.h"
#include "sheet/Model.h"
#include "export/PngWriter.h"
#include "export/SheetExport.h"
#include "sheet/SheetPainter.h"
#include "window/TextView.h"

namespace {

// A 4 x 3 grid of 100-pixel cells; glyphs start 10 pixels into each cell.
Model gridModel(const QString& text, bool bottomUp) {
  Model model;
  model.imageWidth = 400;
  model.imageHeight = 300;
  model.numberOfColumns = 4;
  model.numberOfRows = 3;
  model.deltaX = 100;
  model.deltaY = 100;
  model.text = text.toStdString();
  model.bottomUp = bottomUp;
  return model;
}

bool hasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 128) return true;
    }
  }
  return false;
}

// Which cells of a 100-pixel grid hold ink, numbered row by row.
QList<int> inkedCells(const QImage& image, int columns, int rows) {
  QList<int> cells;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      if (hasInk(image.copy(j * 100, i * 100, 100, 100))) cells << i * columns + j;
    }
  }
  return cells;
}

QString withCharAt(int length, int index, QChar c) {
  QString text(length, QLatin1Char(' '));
  text[index] = c;
  return text;
}

}  // namespace

void SheetTest::glyphLandsInItsCell_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("bottomUp");
  QTest::addColumn<QList<int>>("cells");
  QTest::newRow("first, top-down") << withCharAt(12, 0, 'M') << false << QList<int>{0};
  QTest::newRow("sixth, top-down") << withCharAt(12, 5, 'M') << false << QList<int>{5};
  QTest::newRow("last, top-down") << withCharAt(12, 11, 'M') << false << QList<int>{11};
  QTest::newRow("first, bottom-up") << withCharAt(12, 0, 'M') << true << QList<int>{8};
  QTest::newRow("sixth, bottom-up") << withCharAt(12, 5, 'M') << true << QList<int>{5};
  QTest::newRow("last, bottom-up") << withCharAt(12, 11, 'M') << true << QList<int>{3};
  // Cells count code points, not UTF-8 bytes: M is the second glyph.
  QTest::newRow("utf-16 cells") << QString::fromUtf8("\u00e9M") << false << QList<int>{0, 1};
  QTest::newRow("short text, bottom-up") << QString("MM") << true << QList<int>{8, 9};
  // One code point, one cell: a character beyond the Basic Multilingual
  // Plane is one glyph, and M the second.
  QTest::newRow("one code point a cell")
      << QString::fromUtf8("\xf0\x9d\x90\x80M") << false << QList<int>{0, 1};
}

void SheetTest::glyphLandsInItsCell() {
  QFETCH(QString, text);
  QFETCH(bool, bottomUp);
  QFETCH(QList<int>, cells);
  const QImage image = SheetPainter::render(gridModel(text, bottomUp));
  QCOMPARE(image.size(), QSize(400, 300));
  QCOMPARE(inkedCells(image, 4, 3), cells);
}

void SheetTest::defaultSheetRows() {
  // In the default sheet the top row starts with the space and "!", the
  // second row with "0"; bottom-up puts the first row at the bottom. Each
  // such cell must look exactly as it does when the text holds nothing but
  // that character at that index.
  struct Cell {
    int index;  // in the default text
    int textRow;
    int column;
    bool inked;
  };
  const Cell cells[] = {{0, 0, 0, false}, {1, 0, 1, true}, {16, 1, 0, true}, {33, 2, 1, true}};
  for (bool bottomUp : {false, true}) {
    Model model;
    model.bottomUp = bottomUp;
    const QImage sheet = SheetPainter::render(model);
    for (const Cell& cell : cells) {
      const int row = bottomUp ? 5 - cell.textRow : cell.textRow;
      const QRect box(cell.column * 64, row * 512 / 6, 64, 512 / 6);
      Model alone = model;
      alone.text = std::string(cell.index, ' ') + model.text.value[cell.index];
      const QImage expected = SheetPainter::render(alone).copy(box);
      QCOMPARE(sheet.copy(box), expected);
      QCOMPARE(hasInk(expected), cell.inked);
    }
  }
}

// Off, glyphs are drawn without smoothing in the view, the export and the
// preview alike (one drawing), and the BMFont text says so.
void SheetTest::antialiasOffDrawsCrispGlyphs() {
  for (bool on : {true, false}) {
    Model model;
    model.antialias = on;
    const QImage sheet = SheetPainter::render(model);
    int partial = 0, opaque = 0;
    for (int y = 0; y < sheet.height(); ++y) {
      for (int x = 0; x < sheet.width(); ++x) {
        const int alpha = qAlpha(sheet.pixel(x, y));
        partial += alpha > 0 && alpha < 255;
        opaque += alpha == 255;
      }
    }
    QVERIFY(opaque > 1000);
    QCOMPARE(partial > 0, on);
    QTemporaryDir dir;
    const SheetExport::Files files =
        SheetExport::Files::beside(dir.filePath(QStringLiteral("s.png")), false, true);
    QString error;
    QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
    QFile fnt(files.fnt);
    QVERIFY(fnt.open(QIODevice::ReadOnly));
    QVERIFY(fnt.readAll().contains(on ? "smooth=1 aa=1" : "smooth=0 aa=0"));
  }
}

void SheetTest::viewShowsBackdropAndGrid() {
  Document* doc = new Document;
  doc->show();
  const QImage view = doc->textView()->grab().toImage();
  // The sheet sits in the margin that holds the focus mark; one more pixel
  // shows the closing grid lines.
  const int m = TextView::kMargin;
  QCOMPARE(view.size(), QSize(1024 + 1 + 2 * m, 512 + 1 + 2 * m));
  const auto at = [&](int x, int y) { return QColor(view.pixel(x + m, y + m)); };
  // The transparent background shows the grey backdrop; the first cell holds a space.
  QCOMPARE(at(40, 50), QColor(128, 128, 128));
  for (int y : {0, 85, 170, 256, 341, 426, 512}) QCOMPARE(at(5, y), QColor(Qt::red));
  for (int y : {84, 86, 255, 257}) QVERIFY(at(5, y) != QColor(Qt::red));
  for (int x : {0, 64, 128, 960, 1024}) QCOMPARE(at(x, 40), QColor(Qt::red));
  delete doc;
}

void SheetTest::exportIsUndecorated() {
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.png");
  QString error;
  QVERIFY2(SheetExport::write(Model(), path, &error), qPrintable(error));
  QImage image(path);
  QCOMPARE(image.size(), QSize(1024, 512));
  QVERIFY(image.hasAlphaChannel());
  image = image.convertToFormat(QImage::Format_ARGB32);
  int opaque = 0;
  int nonBlack = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) == 255) ++opaque;
      // Any grey backdrop or red grid would show as colour where there is ink.
      if (qAlpha(p) > 0 && (qRed(p) > 0 || qGreen(p) > 0 || qBlue(p) > 0)) ++nonBlack;
    }
  }
  QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  QCOMPARE(qAlpha(image.pixel(5, 85)), 0);
  QVERIFY(opaque > 1000);
  QCOMPARE(nonBlack, 0);
}

void SheetTest::exportFromWindowNamesTheFile_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("written");
  QTest::newRow("no extension") << "sheet"
                                << "sheet.png";
  QTest::newRow("png") << "sheet.png"
                       << "sheet.png";
  QTest::newRow("other extension") << "sheet.jpg"
                                   << "sheet.jpg";
}

void SheetTest::exportFromWindowNamesTheFile() {
  QFETCH(QString, chosen);
  QFETCH(QString, written);
  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath(chosen);
  Document* doc = new Document;
  doc->textView()->exportSheet();
  QCOMPARE(dialogs.proposedNames, QStringList{"untitled.png"});
  QVERIFY(doc->textView()->decorated);
  QFile file(dir.filePath(written));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.read(8) == QByteArray("\x89PNG\r\n\x1a\n"));
  QCOMPARE(QImage(dir.filePath(written), "png").size(), QSize(1024, 512));

  dialogs.fileName = dir.filePath("missing/sheet.png");  // unwritable: reported, not fatal
  doc->textView()->exportSheet();
  QCOMPARE(dialogs.errors.size(), 1);
  delete doc;
}

void SheetTest::oddSettingsDrawWithoutFailing_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("columns");
  QTest::addColumn<int>("fontSize");
  QTest::addColumn<QString>("font");
  QTest::addColumn<bool>("exports");
  QTest::newRow("no rows") << 64 << 0 << 4 << 40 << "Helvetica" << true;
  QTest::newRow("negative columns") << 64 << 3 << -2 << 40 << "Helvetica" << true;
  QTest::newRow("more rows than pixels") << 64 << 100000000 << 1 << 40 << "Helvetica" << true;
  QTest::newRow("unknown font") << 64 << 3 << 4 << 40 << "No Such Font" << true;
  QTest::newRow("zero font size") << 64 << 3 << 4 << 0 << "Helvetica" << true;
  QTest::newRow("no width") << 0 << 3 << 4 << 40 << "Helvetica" << false;
  QTest::newRow("negative width") << -5 << 3 << 4 << 40 << "Helvetica" << false;
}

void SheetTest::oddSettingsDrawWithoutFailing() {
  QFETCH(int, width);
  QFETCH(int, rows);
  QFETCH(int, columns);
  QFETCH(int, fontSize);
  QFETCH(QString, font);
  QFETCH(bool, exports);
  Model model;
  model.imageWidth = width;
  model.imageHeight = 64;
  model.numberOfRows = rows;
  model.numberOfColumns = columns;
  model.fontSize = fontSize;
  model.fontName = font.toStdString();
  QImage decorated(64, 64, QImage::Format_ARGB32_Premultiplied);
  decorated.fill(Qt::transparent);
  QPainter painter(&decorated);
  SheetPainter::paint(painter, model, true);
  painter.end();
  QTemporaryDir dir;
  QString error;
  QCOMPARE(SheetExport::write(model, dir.filePath("odd.png"), &error), exports);
  QCOMPARE(error.isEmpty(), exports);
}

void SheetTest::pngKeepsEveryPixelAndReportsWriteErrors() {
  // Every alpha from 0 to 255 over a few colours, premultiplied as drawn.
  QImage image(256, 4, QImage::Format_ARGB32);
  const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 90), qRgb(1, 128, 254)};
  for (int y = 0; y < 4; ++y) {
    for (int a = 0; a < 256; ++a) {
      const QRgb c = colours[y];
      image.setPixel(a, y, a == 0 ? 0 : qRgba(qRed(c), qGreen(c), qBlue(c), a));
    }
  }
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QString error;
  QVERIFY2(PngWriter::write(premultiplied, buffer, &error), qPrintable(error));
  // Straight alpha loses nothing that premultiplied pixels hold.
  const QImage read = QImage::fromData(buffer.data(), "png");
  QCOMPARE(read.convertToFormat(QImage::Format_ARGB32_Premultiplied), premultiplied);

  QFile full("/dev/full");
  if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    QSKIP("no /dev/full here to fail writes on");
  QVERIFY(!PngWriter::write(premultiplied, full, &error));
  QVERIFY(!error.isEmpty());
}
