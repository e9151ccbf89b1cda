/*
 * Drives a real document window with keys, clicks and mouse events and checks that the undo stack,
 * the model, the controls and the modified marker agree after each change. The helpers above the
 * tests turn the window into a list of strings for comparison, send the undo and redo shortcuts,
 * and produce drags and arrow presses. One test runs a table of edits through undo and redo. The
 * others cover merging of drags and key repeats, the marker around a save, and undo inside a field
 * that still holds uncommitted typing.
 */
#include "UndoTest.h"

#include <QComboBox>
#include <QSlider>
#include <QTemporaryDir>
#include <functional>

#include "window/ColorWell.h"
#include "FakeDialogs.h"
#include "Window.h"

namespace {

// What the window shows: every field, box, the slider and the wells.
QStringList shown(const Window& w) {
  QStringList controls;
  // The enabled state is part of the string, so an undo that restores a value but leaves its field
  // greyed out still fails the comparison.
  for (const QLineEdit* field : w.doc->findChildren<QLineEdit*>()) {
    controls << field->objectName() + "=" + field->text() + (field->isEnabled() ? "" : " (off)");
  }
  // The sheet's text sits in a TextBox, which Window::shown looks up before it tries a line edit.
  controls << "text=" + w.shown("textTextField");
  for (const QCheckBox* box : w.doc->findChildren<QCheckBox*>()) {
    controls << box->objectName() + (box->isChecked() ? " on" : " off");
  }
  for (const ColorWell* well : w.doc->findChildren<ColorWell*>()) {
    // HexArgb keeps the alpha: the test colour 10, 200, 30 with alpha 77 reads "#4d0ac81e", so a
    // lost alpha shows up as a difference.
    controls << well->objectName() + "=" + well->color().name(QColor::HexArgb);
  }
  controls << QString::number(w.doc->findChild<QSlider*>("fontSizeSlider")->value());
  controls << w.doc->findChild<QComboBox*>("renderModeBox")->currentText();
  // isVisibleTo asks whether the field would show inside the document, whatever the state of the
  // window on screen.
  controls << (w.doc->findChild<NumberBox*>("distanceFieldField")->isVisibleTo(w.doc) ? "spread shown"
                                                                                      : "no spread");
  return controls;
}

// The key goes to the widget that holds the focus, often the field just edited, so this also
// checks that a committed field lets the document undo. Some widget in the window must have the
// focus.
void pressUndo(const Window& w) {
  QTest::keyClick(w.doc->focusWidget(), Qt::Key_Z, Qt::ControlModifier);
}

void pressRedo(const Window& w, bool withY) {
  if (withY) {
    QTest::keyClick(w.doc->focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  } else {
    QTest::keyClick(w.doc->focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
}

// Drags the sheet from `from` through `to`, in view pixels, in one press.
void drag(TextView* view, QPoint from, const QList<QPoint>& to) {
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  for (QPoint p : to) {
    // Built by hand to control both button arguments: the move itself changes no button, but the
    // left one is held, which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, to.isEmpty() ? from : to.last());
}

void pressArrow(TextView* view, bool repeated) {
  // The last argument marks the press as auto-repeat, which is how a held key is told from a new
  // press. No release is sent.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeated);
  QApplication::sendEvent(view, &press);
}

// A sheet whose distances do not follow the default spacing, so that
// every field is open.
QString openSheet(const QTemporaryDir& dir) {
  const QString path = dir.filePath("sheet.fontsheet");
  writeBytes(path, "{ \"deltaX\" : 60, \"deltaY\" : 80 }");
  return path;
}

}  // namespace

void UndoTest::everySettingUndoesAndRedoes() {
  FakeDialogs dialogs;
  // Has to differ from the colour each clicked well starts with, or that edit would leave the
  // model as it was and fail the check for a change.
  dialogs.chosenColor = QColor(10, 200, 30, 77);
  const auto chooseFont = [](const Window& w) {
    auto* fonts = w.doc->findChild<QComboBox*>("fontComboBox");
    const int index = fonts->findText("DejaVu Sans");
    fonts->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself. DejaVu Sans must be installed, since findText gives -1 otherwise.
    emit fonts->activated(index);
  };
  const auto typeFont = [](const Window& w) {
    QLineEdit* name = w.doc->findChild<QComboBox*>("fontComboBox")->lineEdit();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Some Other Font");
    QTest::keyClick(name, Qt::Key_Return);
  };
  const auto click = [](const char* name) {
    return [name](const Window& w) { w.doc->findChild<QAbstractButton*>(name)->click(); };
  };
  const auto type = [](const char* name, const char* text) {
    return [name, text](const Window& w) { w.enter(name, text); };
  };
  // Each name doubles as the failure message, and each value must differ from what the opened
  // sheet holds. A new setting needs a row here to be covered.
  const std::pair<const char*, std::function<void(const Window&)>> edits[] = {
      {"font from the list", chooseFont},
      {"font typed", typeFont},
      {"font size field", type("fontSizeTextField", "17")},
      {"font size slider",
       [](const Window& w) { w.doc->findChild<QSlider*>("fontSizeSlider")->setValue(90); }},
      {"background colour", click("backgroundColorWell")},
      {"text colour", click("textColorWell")},
      {"image width", type("imageWidthField", "333")},
      {"image height", type("imageHeightField", "222")},
      {"columns", type("numberOfColumnsTextField", "3")},
      {"rows", type("numberOfRowsTextField", "2")},
      {"start x", type("startXTextField", "1.5")},
      {"start y", type("startYTextField", "-2")},
      {"delta x", type("deltaXTextField", "70")},
      {"delta y", type("deltaYTextField", "90")},
      {"text", type("textTextField", "ABC")},
      {"bottom up", click("bottomUpButton")},
      {"default spacing", click("useDefaultSpacingButton")},
      {"antialias", click("antialiasButton")},
      {"whole pixels", click("wholePixelsButton")},
      {"outline width", type("outlineWidthField", "1.5")},
      {"outline colour", click("outlineColorWell")},
      {"shadow x", type("shadowOffsetXField", "2")},
      {"shadow y", type("shadowOffsetYField", "-3")},
      {"shadow blur", type("shadowBlurField", "0.5")},
      {"shadow colour", click("shadowColorWell")},
      {"distance field",
       [](const Window& w) {
         auto* mode = w.doc->findChild<QComboBox*>("renderModeBox");
         mode->setCurrentIndex(1);
         emit mode->activated(1);
       }},
  };
  QTemporaryDir dir;
  const QString path = openSheet(dir);
  for (const auto& [name, edit] : edits) {
    // A new window on the same unsaved file gives each edit an empty stack and a clean marker, so
    // no row depends on the one before.
    Window w(Document::open(path));
    QVERIFY(w.doc);
    const std::string before = w.model().serialize("");
    const QStringList shownBefore = shown(w);
    edit(w);
    const std::string after = w.model().serialize("");
    const QStringList shownAfter = shown(w);
    QVERIFY2(after != before, name);
    QVERIFY2(w.doc->isWindowModified(), name);
    QVERIFY2(w.doc->undoStack()->count() == 1, name);
    // The first round redoes with Ctrl+Shift+Z and the second with Ctrl+Y; the second undo
    // therefore also proves that a redone step can be undone again.
    for (bool withY : {false, true}) {
      pressUndo(w);
      QVERIFY2(w.model().serialize("") == before, name);
      QVERIFY2(shown(w) == shownBefore, name);
      QVERIFY2(!w.doc->isWindowModified(), name);
      pressRedo(w, withY);
      QVERIFY2(w.model().serialize("") == after, name);
      QVERIFY2(shown(w) == shownAfter, name);
      QVERIFY2(w.doc->isWindowModified(), name);
    }
  }
}

void UndoTest::gestureIsOneStep() {
  Window w;
  TextView* view = w.doc->textView();
  QUndoStack* stack = w.doc->undoStack();
  drag(view, {100, 100}, {{101, 100}, {103, 99}, {107, 96}});
  // The start is 10, 10 and the drag ends 7 right and 4 up of the press, giving 17 and 6; the
  // moves between add nothing of their own.
  QCOMPARE(w.model().startX.value, 17.0);
  QCOMPARE(w.model().startY.value, 6.0);
  QCOMPARE(stack->count(), 1);
  drag(view, {50, 50}, {{52, 52}});
  QCOMPARE(stack->count(), 2);
  drag(view, {50, 50}, {{55, 50}, {50, 50}});  // back where it began: no step
  QCOMPARE(stack->count(), 2);
  // Takes back the second drag, from 19 to 17, which also shows that the drag that returned to its
  // start left nothing on the stack.
  stack->undo();
  QCOMPARE(w.model().startX.value, 17.0);
  stack->undo();
  QCOMPARE(w.model().startX.value, 10.0);
  QCOMPARE(w.model().startY.value, 10.0);

  view->setFocus();
  // Both drags are undone but still redoable here. A new step discards them, so the count below is
  // 1 and not 3; one press and five repeats move 10 to 16.
  pressArrow(view, false);
  for (int i = 0; i < 5; ++i) pressArrow(view, true);  // the key held down
  QCOMPARE(w.model().startX.value, 16.0);
  QCOMPARE(stack->count(), 1);
  pressArrow(view, false);  // pressed again
  QCOMPARE(stack->count(), 2);
  stack->undo();
  stack->undo();
  QCOMPARE(w.model().startX.value, 10.0);
  QCOMPARE(w.field("startXTextField")->text(), "10 px");
}

void UndoTest::markerFollowsCleanState() {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  Window w(Document::open(openSheet(dir)));
  QVERIFY(w.doc);
  QVERIFY(!w.doc->windowTitle().isEmpty());
  w.enter("textTextField", "one");
  QVERIFY(w.doc->isWindowModified());
  pressUndo(w);
  QVERIFY(!w.doc->isWindowModified());
  pressRedo(w, false);
  // Saving makes the current step the clean one, so afterwards the undone state counts as modified
  // and the redone state does not, the reverse of before.
  QVERIFY(w.doc->save());
  QVERIFY(!w.doc->isWindowModified());
  pressUndo(w);  // now differs from the file
  QVERIFY(w.doc->isWindowModified());
  pressRedo(w, false);
  QVERIFY(!w.doc->isWindowModified());
  // An edit that changes nothing is no step.
  w.enter("textTextField", "one");
  QCOMPARE(w.doc->undoStack()->count(), 1);
  QVERIFY(!w.doc->isWindowModified());
}

void UndoTest::fieldBeingEditedKeepsUndoForItself() {
  Window w;
  // Puts a committed step on the stack first, so that an undo reaching the document by mistake
  // would show as a changed startY.
  w.enter("startYTextField", "20");
  QLineEdit* field = w.field("startXTextField");
  field->setFocus();
  // Between "10" and " px", so the typed digit joins the number.
  field->setCursorPosition(2);
  QTest::keyClicks(field, "5");  // "105 px", not yet committed
  QCOMPARE(field->text(), "105 px");
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(field->text(), "10 px");
  QCOMPARE(w.model().startY.value, 20.0);
  QCOMPARE(w.doc->undoStack()->index(), 1);
}
