/*
 * Each test drives a live document window through the Window helper, which types into named
 * controls, clicks boxes and exposes the model behind them. A test changes a control, then checks
 * the model and the other controls that must follow it. FakeDialogs stands in for file, colour,
 * save and error dialogs: a test sets its answers before the action that asks and reads what it
 * recorded afterwards. Tests of files write into a temporary folder and reopen what was written.
 * The document pointer can become null once a window closes, so it is checked before use wherever
 * opening or closing may have left none.
 */
#include "DocumentTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "window/ColorWell.h"
#include "window/Document.h"
#include "FakeDialogs.h"
#include "sheet/ModelFile.h"
#include "window/TextView.h"
#include "Window.h"

namespace {

// A file that cannot be opened gives a null string, so a save that wrote nothing fails at the
// caller's comparison with the expected text.
QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// The distances shown are the size divided by the grid: 1024 / 16 = 64, and 512 / 6 = 85.33 when
// rounded to two decimals.
void DocumentTest::newDocumentShowsDefaults() {
  Window w;
  const std::pair<const char*, QString> shown[] = {
      {"fontSizeTextField", "40 px"},
      {"imageWidthField", "1024 px"},
      {"imageHeightField", "512 px"},
      {"numberOfRowsTextField", "6"},
      {"numberOfColumnsTextField", "16"},
      {"startXTextField", "10 px"},
      {"startYTextField", "10 px"},
      {"deltaXTextField", "64 px"},
      {"deltaYTextField", "85.33 px"},
  };
  for (const auto& [name, text] : shown) QCOMPARE(w.field(name)->text(), text);
  QCOMPARE(w.doc->findChild<QSlider*>("fontSizeSlider")->value(), 40);
  QCOMPARE(w.doc->findChild<QComboBox*>("fontComboBox")->currentText(), "Helvetica");
  // 96 characters fill the 6 by 16 grid exactly.
  QCOMPARE(w.shown("textTextField").size(), 96);
  QVERIFY(w.box("useDefaultSpacingButton")->isChecked());
  QVERIFY(!w.box("bottomUpButton")->isChecked());
  // While default spacing is on the distances are derived, so their fields are locked; the start
  // position is never derived and stays open.
  QVERIFY(!w.field("deltaXTextField")->isEnabled());
  QVERIFY(!w.field("deltaYTextField")->isEnabled());
  QVERIFY(w.field("startXTextField")->isEnabled());
  QCOMPARE(w.doc->findChild<ColorWell*>("textColorWell")->color(), QColor(0, 0, 0, 255));
  QCOMPARE(w.doc->findChild<ColorWell*>("backgroundColorWell")->color(), QColor(255, 255, 255, 0));
  QVERIFY(!w.doc->isWindowModified());
}

// With default spacing on, every accepted change of size or count recomputes the distance along
// its axis: 1000 / 16 = 62.5, 512 / 7, then 700 / 7 = 100.
void DocumentTest::sizeAndGridFollowDefaultSpacing() {
  Window w;
  w.enter("imageWidthField", "1000");
  QCOMPARE(w.model().imageWidth.value, 1000);
  QCOMPARE(w.model().deltaX.value, 62.5);
  QCOMPARE(w.field("deltaXTextField")->text(), "62.5 px");
  QVERIFY(w.doc->isWindowModified());
  w.enter("numberOfRowsTextField", "7");
  QCOMPARE(w.model().deltaY.value, 512.0 / 7);
  w.enter("imageHeightField", "700");
  QCOMPARE(w.model().deltaY.value, 100.0);
  // A zero count is refused where it is typed: the distance stays finite.
  w.enter("numberOfColumnsTextField", "0");
  QCOMPARE(w.model().numberOfColumns.value, 16);
  QCOMPARE(w.model().deltaX.value, 62.5);

  w.box("useDefaultSpacingButton")->click();
  QVERIFY(!w.doc->defaultSpacingOn());
  // Recomputing would now give 500 / 10 = 50, so an unchanged 62.5 shows that switching default
  // spacing off really freezes the distance.
  w.enter("numberOfColumnsTextField", "10");
  w.enter("imageWidthField", "500");
  QCOMPARE(w.model().deltaX.value, 62.5);
}

void DocumentTest::startAndDeltaNeverApplyDefaultSpacing() {
  Window w;
  QVERIFY(w.doc->defaultSpacingOn());
  // Distances of 7 and 9 do not fit the grid although default spacing is on. Any recomputation
  // would turn them into 64 and 85.33, so their survival proves that editing the start position
  // triggers none.
  SheetState odd{w.model(), true};
  odd.model.deltaX = 7;
  odd.model.deltaY = 9;
  w.doc->restore(odd);
  w.enter("startXTextField", "0.1");
  w.enter("startYTextField", "-3.7");
  // A typed distance passes through single precision before it is stored as a double, so 0.1
  // becomes 0.10000000149011612. Comparing with plain 0.1 would fail, since QCOMPARE tolerates
  // only a far smaller relative difference.
  QCOMPARE(w.model().startX.value, static_cast<double>(0.1f));
  QCOMPARE(w.model().startX.value, 0.10000000149011612);
  QCOMPARE(w.model().startY.value, static_cast<double>(-3.7f));
  QCOMPARE(w.model().deltaX.value, 7.0);
  QCOMPARE(w.model().deltaY.value, 9.0);

  w.box("useDefaultSpacingButton")->click();
  w.enter("deltaXTextField", "12.3");
  w.enter("deltaYTextField", "abc");  // refused key by key: nothing changes
  QCOMPARE(w.model().deltaX.value, static_cast<double>(12.3f));
  // The restored 9 has given way to 512 / 6 by now, and the refused letters must leave that value
  // alone.
  QCOMPARE(w.model().deltaY.value, 512.0 / 6);
}

void DocumentTest::defaultSpacingToggle() {
  Window w;
  QCheckBox* box = w.box("useDefaultSpacingButton");
  box->click();  // off: the distances stay, their fields open
  QVERIFY(!box->isChecked());
  QCOMPARE(w.model().deltaX.value, 64.0);
  QCOMPARE(w.model().deltaY.value, 512.0 / 6);
  QVERIFY(w.field("deltaXTextField")->isEnabled());
  QVERIFY(!w.field("deltaYTextField")->isReadOnly());
  w.enter("deltaXTextField", "50");
  w.enter("imageWidthField", "2048");
  // The width has doubled, yet the typed 50 holds until the box is ticked again; then 2048 / 16 =
  // 128 replaces it.
  QCOMPARE(w.model().deltaX.value, 50.0);
  box->click();  // on: back to the size divided by the grid
  QCOMPARE(w.model().deltaX.value, 128.0);
  QCOMPARE(w.field("deltaXTextField")->text(), "128 px");
  QVERIFY(!w.field("deltaXTextField")->isEnabled());
}

// Either control must update both the model and the other control, so the change is made once from
// each side.
void DocumentTest::fontSizeFieldAndSliderAgree() {
  Window w;
  auto* slider = w.doc->findChild<QSlider*>("fontSizeSlider");
  w.enter("fontSizeTextField", "55");
  QCOMPARE(w.model().fontSize.value, 55);
  QCOMPARE(slider->value(), 55);
  slider->setValue(30);
  QCOMPARE(w.model().fontSize.value, 30);
  QCOMPARE(w.field("fontSizeTextField")->text(), "30 px");
}

void DocumentTest::colorsFontAndFlags() {
  Window w;
  FakeDialogs dialogs;
  dialogs.chosenColor = QColor(51, 102, 204, 128);
  QTest::mouseClick(w.doc->findChild<ColorWell*>("backgroundColorWell"), Qt::LeftButton);
  const qel::Color& bg = w.model().backgroundColor;
  // Qt's colours carry single-precision components.
  const double expected[] = {0.2, 0.4, 0.8, 128 / 255.0};
  const double actual[] = {bg.r, bg.g, bg.b, bg.a};
  for (int i = 0; i < 4; ++i) QVERIFY(std::abs(actual[i] - expected[i]) < 1e-6);
  dialogs.chosenColor = QColor();  // cancelled: nothing changes
  QTest::mouseClick(w.doc->findChild<ColorWell*>("textColorWell"), Qt::LeftButton);
  QCOMPARE(w.model().textColor.a, 1.0);

  auto* fonts = w.doc->findChild<QComboBox*>("fontComboBox");
  QVERIFY(fonts->count() > 0);
  const QString listed = fonts->itemText(fonts->count() - 1);
  fonts->setCurrentIndex(fonts->count() - 1);
  // Qt emits activated only when the user picks an entry, not when the index is set from code, so
  // the test emits it itself.
  emit fonts->activated(fonts->count() - 1);
  QCOMPARE(w.model().fontName.value, listed.toStdString());
  // The font box is editable, and a name that is not in its list reaches the model as typed.
  fonts->lineEdit()->selectAll();
  QTest::keyClicks(fonts->lineEdit(), "No Such Font");
  QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
  QCOMPARE(w.model().fontName.value, std::string("No Such Font"));

  w.box("bottomUpButton")->click();
  QVERIFY(w.model().bottomUp.value);
  // Typed as an input method would, outside the keys QTest can press.
  TextBox* text = w.text();
  text->setFocus();
  text->selectAll();
  text->insertPlainText(QString::fromUtf8("é\"\\"));
  // Return confirms the text instead of adding a line break, so the model holds just the accented
  // letter, the quote and the backslash.
  QTest::keyClick(text, Qt::Key_Return);
  QCOMPARE(w.model().text.value, std::string("é\"\\"));
}

// Opening turns default spacing on when the stored distance lies within 1e-6 of the size divided
// by the grid, here 1024 / 16 = 64. A difference of 0.0000009 passes and 0.0000011 does not. With
// no columns there is no quotient to compare with, so it stays off.
void DocumentTest::openDecidesDefaultSpacing_data() {
  QTest::addColumn<double>("deltaX");
  QTest::addColumn<int>("columns");
  QTest::addColumn<bool>("on");
  QTest::newRow("exact") << 64.0 << 16 << true;
  QTest::newRow("just under 1e-6") << 64.0000009 << 16 << true;
  QTest::newRow("just over 1e-6") << 64.0000011 << 16 << false;
  QTest::newRow("far") << 60.0 << 16 << false;
  QTest::newRow("no columns") << 64.0 << 0 << false;
}

void DocumentTest::openDecidesDefaultSpacing() {
  QFETCH(double, deltaX);
  QFETCH(int, columns);
  QFETCH(bool, on);
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.fontsheet");
  Model model;
  model.deltaX = deltaX;
  model.numberOfColumns = columns;
  QString error;
  QVERIFY2(ModelFile::write(model, path, &error), qPrintable(error));

  Window w(Document::open(path));
  QVERIFY(w.doc);
  QCOMPARE(w.doc->defaultSpacingOn(), on);
  QCOMPARE(w.box("useDefaultSpacingButton")->isChecked(), on);
  QCOMPARE(w.field("deltaXTextField")->isEnabled(), !on);
  QCOMPARE(w.field("deltaYTextField")->isEnabled(), !on);
}

void DocumentTest::nudgesByDragAndKeys() {
  Window w;
  TextView* view = w.doc->textView();
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
  // The move event is built by hand so that it reports the left button as held, while its own
  // button is none, as Qt expects of a move.
  QMouseEvent drag(QEvent::MouseMove, QPointF(103, 98), view->mapToGlobal(QPointF(103, 98)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &drag);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(103, 98));
  // The start moves with the pointer: 10 + 3 = 13 across and 10 - 2 = 8 down.
  QCOMPARE(w.model().startX.value, 13.0);
  QCOMPARE(w.model().startY.value, 8.0);
  QCOMPARE(w.field("startXTextField")->text(), "13 px");
  QCOMPARE(w.field("startYTextField")->text(), "8 px");
  QVERIFY(w.doc->isWindowModified());

  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double dx, dy;
  };
  // An arrow moves the start by 1 and with Control by 10; up lowers y, and a letter key moves
  // nothing. The steps add up, so each is measured from the position before it.
  const Press presses[] = {
      {Qt::Key_Right, Qt::ControlModifier, 10, 0}, {Qt::Key_Up, Qt::NoModifier, 0, -1},
      {Qt::Key_Left, Qt::NoModifier, -1, 0},       {Qt::Key_Down, Qt::ControlModifier, 0, 10},
      {Qt::Key_A, Qt::NoModifier, 0, 0},
  };
  for (const Press& press : presses) {
    const double x = w.model().startX.value;
    const double y = w.model().startY.value;
    QTest::keyClick(view, press.key, press.modifiers);
    QCOMPARE(w.model().startX.value, x + press.dx);
    QCOMPARE(w.model().startY.value, y + press.dy);
  }
}

// Opening a path that is already open returns its existing window, as the last check shows. The
// blocks therefore end each Window before its file is reopened, so that the values really come
// from disk.
void DocumentTest::saveWritesModelTextAndReopenRestoresIt() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  const QString plain = dir.filePath("plain");
  {
    Window w;
    dialogs.fileName = plain;  // no extension: the document's is added
    QVERIFY(w.doc->save());
    QCOMPARE(dialogs.proposedNames, QStringList{"untitled.fontsheet"});
    QCOMPARE(w.doc->filePath(), plain + ".fontsheet");
    QVERIFY(w.doc->windowTitle().startsWith("plain.fontsheet"));
    QCOMPARE(readAll(plain + ".fontsheet"), QString::fromStdString(Model().serialize("")));
  }
  {
    // The default document comes back with default spacing, deltaY as written.
    Window w(Document::open(plain + ".fontsheet"));
    QVERIFY(w.doc);
    // The file holds nine decimals, so the exact 512 / 6 does not come back. The loss is far below
    // the 1e-6 tolerance, and default spacing is still recognised.
    QCOMPARE(w.model().deltaY.value, 85.333333333);
    QVERIFY(w.box("useDefaultSpacingButton")->isChecked());
  }

  const QString edited = dir.filePath("edited.fontsheet");
  std::string written;
  {
    Window w;
    w.enter("fontSizeTextField", "12");
    w.enter("imageWidthField", "300");
    w.enter("numberOfColumnsTextField", "5");
    // The click comes after the width and columns are set, so deltaX is fixed at 300 / 5 = 60
    // before deltaY gets a value of its own.
    w.box("useDefaultSpacingButton")->click();
    w.enter("deltaYTextField", "20.5");
    w.enter("startXTextField", "-4");
    w.enter("textTextField", "abc");
    w.box("bottomUpButton")->click();
    dialogs.fileName = edited;
    QVERIFY(w.doc->saveAs());
    // Typed but not confirmed with Return: saving still takes it.
    w.field("startYTextField")->setFocus();
    w.field("startYTextField")->selectAll();
    QTest::keyClicks(w.field("startYTextField"), "33");
    QVERIFY(w.doc->save());
    QVERIFY(!w.doc->isWindowModified());
    QCOMPARE(w.model().startY.value, 33.0);
    written = w.model().serialize("");
    QCOMPARE(readAll(edited).toStdString(), written);
  }
  Window w(Document::open(edited));
  QVERIFY(w.doc);
  QCOMPARE(w.model().serialize(""), written);
  QCOMPARE(w.field("fontSizeTextField")->text(), "12 px");
  QCOMPARE(w.field("deltaXTextField")->text(), "60 px");
  QCOMPARE(w.field("deltaYTextField")->text(), "20.5 px");
  QCOMPARE(w.shown("textTextField"), "abc");
  QVERIFY(w.box("bottomUpButton")->isChecked());
  // deltaX still equals 300 / 5, but 20.5 is not 512 / 6: both distances must fit the grid for
  // default spacing to come back on.
  QVERIFY(!w.box("useDefaultSpacingButton")->isChecked());
  QVERIFY(!w.doc->isWindowModified());
  QCOMPARE(Document::open(edited), w.doc.data());  // opening again raises the same window
}

void DocumentTest::closingAsksBeforeLosingChanges_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("writable");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<bool>("saved");
  QTest::newRow("cancel") << int(Dialogs::Answer::Cancel) << true << false << false;
  QTest::newRow("discard") << int(Dialogs::Answer::Discard) << true << true << false;
  QTest::newRow("save") << int(Dialogs::Answer::Save) << true << true << true;
  // A failed save must count as a refusal to close, or the changes would be lost with the window.
  QTest::newRow("save fails") << int(Dialogs::Answer::Save) << false << false << false;
}

void DocumentTest::closingAsksBeforeLosingChanges() {
  QFETCH(int, answer);
  QFETCH(bool, writable);
  QFETCH(bool, closes);
  QFETCH(bool, saved);
  QTemporaryDir dir;
  FakeDialogs dialogs;
  dialogs.answer = static_cast<Dialogs::Answer>(answer);
  // The folder "missing" is never created, so writing there fails.
  dialogs.fileName = dir.filePath(writable ? "kept.fontsheet" : "missing/kept.fontsheet");

  Window w;
  QVERIFY(w.doc->close());  // unchanged: closes without asking
  QVERIFY(dialogs.askedToSave.isEmpty());
  // The window may be deleted only once the event loop runs, so the check retries instead of
  // looking once.
  QTRY_VERIFY(w.doc.isNull());

  Window changed;
  changed.enter("textTextField", "xyz");
  // The title is taken before closing, because the document may be gone afterwards. The question
  // names the part before "[*]", Qt's placeholder for the modified mark.
  const QString title = changed.doc->windowTitle();
  QCOMPARE(changed.doc->close(), closes);
  QCOMPARE(dialogs.askedToSave, QStringList{title.section("[*]", 0, 0)});
  QCOMPARE(QFile::exists(dialogs.fileName), saved);
  QCOMPARE(dialogs.errors.size(), writable ? 0 : 1);
  if (closes) QTRY_VERIFY(changed.doc.isNull());
  if (!closes) {
    QVERIFY(changed.doc->isWindowModified());
    // Quitting passes through the same question.
    QApplication::closeAllWindows();
    QCOMPARE(dialogs.askedToSave.size(), 2);
    QVERIFY(changed.doc && changed.doc->isVisible());
  }
}

void DocumentTest::unreadableOrVanishedFilesAreReported() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  QVERIFY(!Document::open(dir.filePath("absent.fontsheet")));
  QVERIFY(!Document::open(dir.path()));  // a directory
  // Read past its missing comma, it would lose the size, and a save would
  // write the loss over the file.
  const QString broken = dir.filePath("broken.fontsheet");
  QFile brokenFile(broken);
  QVERIFY(brokenFile.open(QIODevice::WriteOnly));
  // The second line starts with two spaces, so the key found where a comma should be stands at
  // column 3, the position the error must report.
  brokenFile.write("{ \"fontSize\" : 24\n  \"text\" : \"AB\" }\n");
  brokenFile.close();
  QVERIFY(!Document::open(broken));
  // Each of the three failed opens reports exactly one error, in order, so index 2 belongs to the
  // broken file.
  QCOMPARE(dialogs.errors.size(), 3);
  QVERIFY(dialogs.errors[0].contains("absent.fontsheet"));
  QVERIFY2(dialogs.errors[2].contains("broken.fontsheet: line 2, column 3: missing ','"),
           qPrintable(dialogs.errors[2]));

  const QString path = dir.filePath("gone.fontsheet");
  QString error;
  QVERIFY(ModelFile::write(Model(), path, &error));
  Window w(Document::open(path));
  QVERIFY(w.doc);
  w.enter("textTextField", "kept");
  QVERIFY(QFile::remove(path));
  // Agreeing to the question lets revert go on to read the file, which is gone. The failed read
  // must leave the edited text, the window and its modified mark as they were.
  dialogs.confirmAnswer = true;
  w.doc->revert();
  QCOMPARE(dialogs.errors.size(), 4);
  QCOMPARE(w.model().text.value, std::string("kept"));
  QVERIFY(w.doc->isVisible());
  QVERIFY(w.doc->isWindowModified());
}
