/*
 * Drives a real window with synthetic keys, mouse events and resizes, then checks the outcome in
 * the model, in the widgets found by object name and in grabbed images. Each test builds its own
 * Window and reaches the document through its doc member, so only the stored settings, such as the
 * recent files and the window size, pass from one window to the next. Where a step would open a
 * file dialog, FakeDialogs supplies the file name and records the proposed names and the errors,
 * which the test compares afterwards.
 */
#include "WindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "FakeDialogs.h"
#include "window/RecentFiles.h"
#include "Window.h"

namespace {

// Matches the text exactly, with its ampersand and dots, so a reworded menu entry gives nullptr
// here.
QAction* action(Document* doc, const QString& text) {
  for (QAction* a : doc->findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

}  // namespace

void WindowTest::fileShortcutsWorkFromAField() {
  FakeDialogs dialogs;  // answers with no name: nothing is written
  Window w;
  QAction* saveAs = action(w.doc, "Save &As...");
  QVERIFY(saveAs);
  QCOMPARE(saveAs->shortcut(), QKeySequence("Ctrl+Shift+S"));
  // The keys reach the window also while a field has the focus (a field
  // on X11 reads Ctrl+E as "end of line").
  QWidget* field = w.control("textTextField");
  field->setFocus();
  QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
  // The order shows which key did what: Ctrl+Shift+S asked for a sheet name first, then Ctrl+E for
  // a PNG name.
  QCOMPARE(dialogs.proposedNames, (QStringList{"untitled.fontsheet", "untitled.png"}));
}

void WindowTest::focusedSheetShowsAMark() {
  Window w;
  // Focus goes to a field first, so that the first image is sure to show the sheet without it.
  w.field("startXTextField")->setFocus();
  const QImage unfocused = w.doc->textView()->grab().toImage();
  w.doc->textView()->setFocus();
  // Checked before the second grab: if the focus never arrived, equal images would wrongly point
  // at the drawing.
  QVERIFY(w.doc->textView()->hasFocus());
  const QImage focused = w.doc->textView()->grab().toImage();
  QVERIFY(focused != unfocused);
  // The mark runs along the edge; the glyphs and the grid inside stay as they were.
  QCOMPARE(focused.copy(8, 8, 900, 400), unfocused.copy(8, 8, 900, 400));
}

void WindowTest::sizeSliderAndFieldAgree_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("size");
  QTest::newRow("in range") << "55" << 55;
  // The slider must follow the field here, since its value is compared too: a maximum left below
  // 300 would clamp it.
  QTest::newRow("above the slider's usual range") << "300" << 300;
  // Refused: the size stays.
  QTest::newRow("zero") << "0" << 40;
  // Both refused rows expect 40, the size a new window starts with.
  QTest::newRow("negative") << "-4" << 40;
}

void WindowTest::sizeSliderAndFieldAgree() {
  QFETCH(QString, typed);
  QFETCH(int, size);
  Window w;
  auto* slider = w.doc->findChild<QSlider*>("fontSizeSlider");
  w.enter("fontSizeTextField", typed);
  QCOMPARE(w.model().fontSize.value, size);
  QCOMPARE(slider->value(), size);
  // Now the other way, from slider to model and field. 30 differs from the size every row leaves
  // behind, which matters because setValue emits nothing for an unchanged value.
  slider->setValue(30);
  QCOMPARE(w.model().fontSize.value, 30);
  QCOMPARE(w.field("fontSizeTextField")->text(), "30 px");
}

void WindowTest::windowFitsTheScreenAndStaysReadable() {
  Window w;
  const QRect screen = w.doc->screen()->availableGeometry();
  // The frame is counted as well, since a title bar or border beyond the screen is out of reach.
  QVERIFY2(w.doc->frameGeometry().width() <= screen.width() &&
               w.doc->frameGeometry().height() <= screen.height(),
           qPrintable(QString("%1 x %2 on %3 x %4")
                          .arg(w.doc->width())
                          .arg(w.doc->height())
                          .arg(screen.width())
                          .arg(screen.height())));
  // Deliberately too small: resize() is bounded by the window's minimum size, so both sides must
  // end up larger than asked.
  w.doc->resize(250, 200);
  // Every setting keeps room for its label and field.
  const QWidget* controls = w.doc->findChild<QWidget*>("controls");
  QVERIFY(controls->width() >= controls->minimumSizeHint().width());
  QVERIFY(w.doc->width() > 250 && w.doc->height() > 200);
}

void WindowTest::fontActuallyUsedIsShown() {
  Window w;
  auto* used = w.doc->findChild<QLabel*>("fontUsedLabel");
  QVERIFY(used);
  QLineEdit* name = w.doc->findChild<QComboBox*>("fontComboBox")->lineEdit();
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "No Such Font");
  QTest::keyClick(name, Qt::Key_Return);
  QCOMPARE(w.model().fontName.value, std::string("No Such Font"));
  QFont asked(QStringLiteral("No Such Font"));
  // Which family stands in depends on the fonts installed, so Qt is asked for it instead of a name
  // being written here.
  const QString substitute = QFontInfo(asked).family();
  QVERIFY2(used->text().contains(substitute), qPrintable(used->text()));
  // The note has a fixed place: the settings under it do not move.
  QWidget* size = w.control("fontSizeTextField");
  // Both places are taken while the note has text and compared again once it is empty.
  const QPoint sizeAt = size->mapTo(w.doc, QPoint());
  const QPoint sheetAt = w.doc->textView()->mapTo(w.doc, QPoint());

  name->selectAll();
  QTest::keyClicks(name, substitute);
  QTest::keyClick(name, Qt::Key_Return);
  // The substitute, asked for by its own name, is the font really drawn, so there is nothing to
  // note.
  QVERIFY(used->text().isEmpty());
  // Layout changes are carried out through posted events. Without this the positions could be
  // compared before anything had the chance to move.
  QApplication::processEvents();
  QCOMPARE(size->mapTo(w.doc, QPoint()), sizeAt);
  QCOMPARE(w.doc->textView()->mapTo(w.doc, QPoint()), sheetAt);
}

void WindowTest::exportCanBeCancelled() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath("big.png");
  Window w;
  w.enter("imageWidthField", "4000");
  w.enter("imageHeightField", "6000");
  // Cancels as soon as the export lets events through.
  bool sawProgress = false;
  // exportSheet() blocks until it is done, so the cancelling has to be queued beforehand. The
  // document is the timer's context: if the callback has not run by then, it goes with the window
  // and cannot touch the captured locals later.
  QTimer::singleShot(0, w.doc, [&] {
    auto* progress = w.doc->findChild<QProgressDialog*>();
    sawProgress = progress != nullptr;
    if (progress) progress->cancel();
  });
  w.doc->textView()->exportSheet();
  QVERIFY(sawProgress);
  QVERIFY(!QFile::exists(dialogs.fileName));
  QVERIFY(dialogs.errors.isEmpty());
  // The live view must get its grid and marks back after a cancelled export too.
  QVERIFY(w.doc->textView()->decorated);
}

// Every Alt+letter of the window, the menu bar's included, belongs to one
// label's control, one button or one menu.
void WindowTest::mnemonicsReachOneControlEach() {
  Window w;
  QMap<QKeySequence, QStringList> owners;
  const auto add = [&owners](const QString& text) {
    // "&File" gives Alt+F; a text without a mnemonic gives an empty sequence and is left out.
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) owners[key] << text;
  };
  for (QLabel* label : w.doc->findChildren<QLabel*>()) {
    // A label takes no input itself: its mnemonic only works by passing the focus to its buddy.
    if (label->buddy()) add(label->text());
  }
  for (QAbstractButton* button : w.doc->findChildren<QAbstractButton*>()) add(button->text());
  for (QAction* menu : w.doc->menuBar()->actions()) add(menu->text());
  for (auto it = owners.cbegin(); it != owners.cend(); ++it)
    QVERIFY2(it.value().size() == 1, qPrintable(it.value().join(", ")));
  // The loop above would also pass on an empty map, so three known menus must be found as sole
  // owners of their keys.
  for (const char* menu : {"&File", "&Edit", "&View"})
    QCOMPARE(owners.value(QKeySequence::mnemonic(menu)), QStringList{menu});
}

// Beside the document at first, then in the folder of its last export.
void WindowTest::exportProposesTheDocumentsName() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkpath("fonts") && QDir(dir.path()).mkpath("out"));
  const QString path = dir.filePath("fonts/title.fontsheet");
  QVERIFY(writeBytes(path, "{ \"fontSize\" : 12 }"));
  FakeDialogs dialogs;
  Window w(Document::open(path));
  QVERIFY(w.doc);
  Window untitled;
  dialogs.fileName = dir.filePath("out/chosen.png");
  // Two rounds over two documents. In the first, the untitled one still proposes a bare name
  // although the other has just exported to "out", so the folder is kept per document. In the
  // second, both propose "out" but with their own names, not "chosen".
  for (Document* doc : {w.doc.data(), untitled.doc.data(), w.doc.data(), untitled.doc.data()})
    doc->exportSheet();
  QCOMPARE(dialogs.proposedNames,
           (QStringList{dir.filePath("fonts/title.png"), "untitled.png",
                        dir.filePath("out/title.png"), dir.filePath("out/untitled.png")}));
}

void WindowTest::openRecentListsTheLastTen() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  // The list lives in settings that all tests of a run share, so entries of earlier tests would
  // shift the numbers below.
  RecentFiles::clear();
  for (int i = 0; i < 12; ++i) {
    const QString path = dir.filePath(QString("sheet%1.fontsheet").arg(i));
    QVERIFY(writeBytes(path, "{ \"fontSize\" : 12 }"));
    // Open counts as use, so sheet11 ends up the newest. Each document is deleted at once; left
    // alive, it would be counted among the open windows further down.
    delete Document::open(path);
  }
  Window w;
  dialogs.fileName = dir.filePath("saved");
  QVERIFY(w.doc->saveAs());  // saving counts too
  QMenu* recent = nullptr;
  for (QMenu* menu : w.doc->findChildren<QMenu*>()) {
    if (menu->title() == "Open &Recent") recent = menu;
  }
  QVERIFY(recent);
  // The menu is not popped up here, so the signal that precedes its showing is sent by hand before
  // the entries are read.
  emit recent->aboutToShow();
  QStringList names;
  QAction* first = nullptr;
  for (QAction* action : recent->actions()) {
    if (action->isSeparator() || action->text() == "&Clear Menu") continue;
    if (!first) first = action;
    names << action->text();
  }
  // Thirteen files were used: the saved one and sheets 11 down to 3 make 1 + 9 = 10, and sheets 2,
  // 1 and 0 have dropped out.
  QCOMPARE(names.size(), 10);
  QCOMPARE(names.first(), "&1 saved.fontsheet");
  QCOMPARE(names[1], "&2 sheet11.fontsheet");
  // The tenth entry has 0 as its mnemonic, since 1 belongs to the first.
  QCOMPARE(names.last(), "1&0 sheet3.fontsheet");
  first->trigger();  // already open: its window, not a second one
  const QWidgetList windows = QApplication::topLevelWidgets();
  QCOMPARE(std::count_if(windows.begin(), windows.end(),
                         [](QWidget* widget) { return qobject_cast<Document*>(widget); }),
           1);

  // A file gone since is reported and leaves the list.
  QVERIFY(QFile::remove(dir.filePath("sheet11.fontsheet")));
  QVERIFY(!Document::open(dir.filePath("sheet11.fontsheet")));
  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY(!RecentFiles::list().contains(dir.filePath("sheet11.fontsheet")));
}

void WindowTest::windowGeometryIsRemembered() {
  {
    // The first window is closed and destroyed before the second is built, so the size can only
    // come from what was stored.
    Window w;
    w.doc->resize(720, 560);
    QVERIFY(w.doc->close());
  }
  Window w;
  QCOMPARE(w.doc->size(), QSize(720, 560));
}

void WindowTest::zoomDrawsAndNudgesInSheetPixels() {
  Window w;
  TextView* view = w.doc->textView();
  const int m = TextView::kMargin;
  QTest::keyClick(w.doc, Qt::Key_2, Qt::ControlModifier);
  QCOMPARE(view->zoom(), 2.0);
  // The 1024 x 512 sheet doubled, one more pixel for the closing grid line, and the margin on both
  // sides.
  QCOMPARE(view->size(), QSize(2048 + 1 + 2 * m, 1024 + 1 + 2 * m));
  const QImage image = view->grab().toImage();
  // The grid line at sheet y 85 lies at view y 170; the closing one at 1024.
  for (int y : {170, 1024}) QCOMPARE(QColor(image.pixel(11 + m, y + m)), QColor(Qt::red));
  // View y 85 is where the line would be if the grid were not scaled.
  QVERIFY(QColor(image.pixel(11 + m, 85 + m)) != QColor(Qt::red));

  // Six view pixels right and four up are three and two sheet pixels.
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
  // Built by hand so that the left button is given as held during the move, which makes it a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(106, 96), view->mapToGlobal(QPointF(106, 96)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(106, 96));
  // From a start of 10, 10: 10 + 6 / 2 = 13 and 10 - 4 / 2 = 8.
  QCOMPARE(w.model().startX.value, 13.0);
  QCOMPARE(w.model().startY.value, 8.0);
  // An arrow key moves by one sheet pixel whatever the zoom: 14, not 13.5.
  QTest::keyClick(view, Qt::Key_Right);
  QCOMPARE(w.model().startX.value, 14.0);

  QTest::keyClick(w.doc, Qt::Key_Minus, Qt::ControlModifier);
  QVERIFY(view->zoom() < 2.0);
  QTest::keyClick(w.doc, Qt::Key_Plus, Qt::ControlModifier);
  QCOMPARE(view->zoom(), 2.0);
  QTest::keyClick(w.doc, Qt::Key_1, Qt::ControlModifier);
  QCOMPARE(view->zoom(), 1.0);
  QTest::keyClick(w.doc, Qt::Key_0, Qt::ControlModifier);  // the whole sheet in sight
  const QSize room = w.doc->findChild<QScrollArea*>("scrollView")->viewport()->size();
  // At a zoom step: the next one up would not fit.
  QVERIFY(view->width() <= room.width() && view->height() <= room.height());
  const double next = TextView::nextZoom(view->zoom(), 1);
  const int spare = 1 + 2 * m;
  // One side that overflows is enough, as the whole sheet must be in sight.
  QVERIFY(1024 * next + spare > room.width() || 512 * next + spare > room.height());
  QCOMPARE(w.doc->findChild<QLabel*>("zoomLabel")->text(), QString("%1 %").arg(qRound(view->zoom() * 100)));
}

void WindowTest::statusBarShowsCellAndCharacter() {
  Window w;
  TextView* view = w.doc->textView();
  auto* pointer = w.doc->findChild<QLabel*>("pointerLabel");
  const int m = TextView::kMargin;
  // Sheet point (70, 90): second row, second column of the default text,
  // character 18, "1".
  for (double zoom : {1.0, 2.0}) {
    view->setZoom(zoom);
    // At zoom 2 the point lies at 140, 180 plus the margin, which is not scaled. The text must be
    // the same for both zooms.
    const QPointF p = QPointF(70, 90) * zoom + QPointF(m, m);
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QVERIFY2(pointer->text().contains("x 70, y 90"), qPrintable(pointer->text()));
    QVERIFY2(pointer->text().contains("row 2, column 2"), qPrintable(pointer->text()));
    // Characters count from 1 along the rows: 16 in the first row and 2 in the second make 18.
    QVERIFY2(pointer->text().contains("character 18: \"1\" (U+0031)"), qPrintable(pointer->text()));
  }
  // With the pointer gone from the sheet, no stale position may stay in the status bar.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  QCOMPARE(pointer->text(), QString());
}
