#include "ZoomTest.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "FakeDialogs.h"
#include "Window.h"
#include "sheet/SheetState.h"

namespace {

// An 8 px pixel font in 8 x 8 cells, as a retro game's sheet.
SheetState pixelSheet(const Model& from) {
  SheetState state{from, true};
  Model& m = state.model;
  m.fontSize = 8;
  m.antialias = false;
  m.imageWidth = 128;
  m.imageHeight = 48;
  m.numberOfColumns = 16;
  m.numberOfRows = 6;
  m.startX = 0.0;
  m.startY = 0.0;
  state.applyDefaultSpacing();
  return state;
}

QScrollArea* room(const Window& w) {
  return w.doc->findChild<QScrollArea*>("scrollView");
}

void sendMouse(QWidget* view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint inRoom) {
  // The pointer's place on the screen: it stays where it is while the view
  // moves under it.
  QWidget* viewport = view->parentWidget();
  QMouseEvent event(type, view->mapFrom(viewport, QPointF(inRoom)),
                    viewport->mapToGlobal(QPointF(inRoom)), button, held, Qt::NoModifier);
  QApplication::sendEvent(view, &event);
}

void sendWheel(QWidget* view, QPointF at, int steps) {
  QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &event);
}

}  // namespace

void ZoomTest::zoomedSheetShowsTheExportedPixels() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath("pixels.png");
  Window w;
  w.doc->restore(pixelSheet(w.model()));
  w.doc->exportSheet();
  const QImage exported(dialogs.fileName);
  QCOMPARE(exported.size(), QSize(128, 48));
  // What the view should show: the PNG over the grey backdrop.
  QImage expected(exported.size(), QImage::Format_RGB32);
  expected.fill(QColor::fromRgbF(0.5, 0.5, 0.5));
  QPainter(&expected).drawImage(0, 0, exported);

  TextView* view = w.doc->textView();
  view->setZoom(8);
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int m = TextView::kMargin;
  int inked = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 128; ++x) {
      // The grid and the outlines run along the cells' edges.
      if (x % 8 == 0 || x % 8 == 7 || y % 8 == 0 || y % 8 == 7) continue;
      const QRgb want = expected.pixel(x, y);
      if (want != expected.pixel(1, 1)) ++inked;
      // Each sheet pixel is an even 8 x 8 square of its own colour.
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          const QRgb got = shown.pixel(m + 8 * x + dx, m + 8 * y + dy);
          QVERIFY2(got == want, qPrintable(QStringLiteral("sheet pixel %1, %2: %3 not %4")
                                               .arg(x).arg(y).arg(got, 0, 16).arg(want, 0, 16)));
        }
      }
    }
  }
  QVERIFY(inked > 200);  // the glyphs were compared, not only the background
  // The grid is drawn over the pixels, one device pixel wide.
  QCOMPARE(QColor(shown.pixel(m + 64, m + 20)), QColor(Qt::red));
  QVERIFY(QColor(shown.pixel(m + 65, m + 20)) != QColor(Qt::red));
}

void ZoomTest::fitTakesAWholeStep_data() {
  QTest::addColumn<QSize>("sheet");
  QTest::addColumn<QSize>("room");
  QTest::addColumn<double>("zoom");
  // clang-format off
  QTest::newRow("pixel sheet, 7.76 would fit") << QSize(128, 48) << QSize(1000, 500) << 6.0;
  QTest::newRow("exactly 2")                   << QSize(100, 100) << QSize(207, 300) << 2.0;
  QTest::newRow("just under 2")                << QSize(100, 100) << QSize(206, 300) << 1.0;
  QTest::newRow("default sheet, 0.87 fits")    << QSize(1024, 512) << QSize(900, 600) << 0.5;
  QTest::newRow("tiny sheet, up to the top")   << QSize(8, 8) << QSize(2000, 2000) << 32.0;
  QTest::newRow("huge sheet, the least")       << QSize(16384, 16384) << QSize(300, 300) << 0.125;
  // clang-format on
}

void ZoomTest::fitTakesAWholeStep() {
  QFETCH(QSize, sheet);
  QFETCH(QSize, room);
  QFETCH(double, zoom);
  QCOMPARE(TextView::fitZoom(sheet, room), zoom);
}

void ZoomTest::ctrlWheelZoomsAboutThePointer() {
  Window w;
  TextView* view = w.doc->textView();
  QWidget* viewport = room(w)->viewport();
  auto* zoomLabel = w.doc->findChild<QLabel*>("zoomLabel");
  for (QPoint at : {QPoint(400, 300), QPoint(700, 120)}) {
    view->setZoom(1);
    const QPoint inRoom = view->mapTo(viewport, at);
    const QPointF sheetPoint = view->toSheet(at);
    for (int step : {1, 1, 1}) {
      sendWheel(view, view->mapFrom(viewport, QPointF(inRoom)), step);
      // The same sheet point stays under the pointer.
      const QPointF under = view->toSheet(view->mapFrom(viewport, QPointF(inRoom)));
      QVERIFY2((under - sheetPoint).manhattanLength() <= 2 / view->zoom(),
               qPrintable(QStringLiteral("%1, %2 at zoom %3").arg(under.x()).arg(under.y()).arg(view->zoom())));
    }
    QCOMPARE(view->zoom(), 4.0);
    QCOMPARE(zoomLabel->text(), "400 %");
    sendWheel(view, view->mapFrom(viewport, QPointF(inRoom)), -1);
    QCOMPARE(view->zoom(), 3.0);
  }
  // A wheel without Ctrl scrolls, as it did.
  const double zoom = view->zoom();
  QWheelEvent plain(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &plain);
  QCOMPARE(view->zoom(), zoom);
}

void ZoomTest::panMovesTheViewNotTheGlyphs() {
  Window w;
  TextView* view = w.doc->textView();
  view->setZoom(4);
  QScrollBar* across = room(w)->horizontalScrollBar();
  QScrollBar* down = room(w)->verticalScrollBar();
  across->setValue(400);
  down->setValue(300);
  const QString before = QString::fromStdString(w.model().serialize(""));

  // The middle button drags the sheet with the pointer.
  sendMouse(view, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, QPoint(300, 300));
  sendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, QPoint(250, 270));
  sendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, QPoint(240, 260));
  sendMouse(view, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, QPoint(240, 260));
  QCOMPARE(across->value(), 460);
  QCOMPARE(down->value(), 340);

  // So does the left button with Space held.
  view->setFocus();
  QTest::keyPress(view, Qt::Key_Space);
  sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(300, 300));
  sendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(320, 310));
  sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(320, 310));
  QTest::keyRelease(view, Qt::Key_Space);
  QCOMPARE(across->value(), 440);
  QCOMPARE(down->value(), 330);
  QCOMPARE(QString::fromStdString(w.model().serialize("")), before);
  QCOMPARE(w.doc->undoStack()->count(), 0);

  // Space released, a drag moves the glyphs again.
  sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(300, 300));
  sendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(308, 300));
  sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(308, 300));
  QCOMPARE(w.model().startX.value, 12.0);
}

void ZoomTest::statusFollowsThePointerAfterAZoom() {
  Window w;
  TextView* view = w.doc->textView();
  auto* pointer = w.doc->findChild<QLabel*>("pointerLabel");
  QWidget* viewport = room(w)->viewport();
  const QPoint inRoom(303, 203);  // sheet point (300, 200) at 100 %
  QCursor::setPos(viewport->mapToGlobal(inRoom));
  QTest::mouseMove(view, view->mapFrom(viewport, inRoom));
  QVERIFY2(pointer->text().startsWith("x 300, y 200"), qPrintable(pointer->text()));
  // Zoomed from the menu, about the pointer: the point under it stays.
  QTest::keyClick(w.doc, Qt::Key_2, Qt::ControlModifier);
  QCOMPARE(view->zoom(), 2.0);
  QVERIFY2(pointer->text().startsWith("x 300, y 200"), qPrintable(pointer->text()));
  // Scrolled under a still pointer, the status follows the sheet.
  room(w)->horizontalScrollBar()->setValue(room(w)->horizontalScrollBar()->value() + 100);
  QVERIFY2(pointer->text().startsWith("x 350, y 200"), qPrintable(pointer->text()));
}
