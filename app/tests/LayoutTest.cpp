/*
 * Opens real editor windows and checks how their settings panel, notes, menus and keyboard
 * handling are arranged, reaching the widgets by object name. Each test builds its own windows and
 * works on the document widget inside. settings() gathers the panel's controls for the two tests
 * that hold them all to one rule; rowOf() and action() look up a layout and a menu entry. Where a
 * check depends on geometry or on the drawn preview, the event loop must run first, through
 * QTRY_VERIFY or processEvents, or stale values would be measured. Tests that open dialogs create
 * FakeDialogs before the window and read from it what was shown.
 */
#include "LayoutTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include "FakeDialogs.h"
#include "Window.h"
#include "window/ColorWell.h"
#include "window/PreviewStrip.h"
#include "sheet/SheetState.h"

namespace {

// The widgets a user sets the sheet with.
QList<QWidget*> settings(const Window& w) {
  // Works by type, not by name, so a control newly added to the panel comes under the checks
  // without being listed here.
  QList<QWidget*> found;
  for (QWidget* widget : w.doc->findChild<QWidget*>("controls")->findChildren<QWidget*>()) {
    // A number box or combo box may hold a line edit or button of its own. Those parts would match
    // the casts below, yet they are not settings and need no tooltip or mnemonic. Just the direct
    // parent is looked at.
    const bool inner = qobject_cast<NumberBox*>(widget->parentWidget()) ||
                       qobject_cast<QComboBox*>(widget->parentWidget());
    if (inner) continue;
    // Check boxes come in through QAbstractButton.
    if (qobject_cast<NumberBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QSlider*>(widget))
      found << widget;
  }
  return found;
}

// The layout that holds `widget` as an item, if any.
QLayout* rowOf(QWidget* widget) {
  // The search starts at the window because a widget does not own the layout that places it.
  // indexOf looks only at a layout's direct items, so the result is the innermost layout and not
  // one that merely encloses it.
  for (QLayout* layout : widget->window()->findChildren<QLayout*>()) {
    if (layout->indexOf(widget) >= 0) return layout;
  }
  return nullptr;
}

// The text must match exactly, '&' included: "&Help" is found, "Help" is not. Gives null when no
// action has that text.
QAction* action(Document* doc, const QString& text) {
  for (QAction* a : doc->findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

}  // namespace

void LayoutTest::settingsLieInTheirGroups() {
  Window w;
  // clang-format off
  const std::pair<const char*, QStringList> groups[] = {
      {"fontGroup",       {"fontComboBox", "fontSizeTextField", "fontSizeSlider", "antialiasButton",
                           "fontFileButton", "clearFontFileButton"}},
      {"charactersGroup", {"textTextField", "rangesField", "addCharactersButton"}},
      {"sheetGroup",      {"imageWidthField", "imageHeightField", "numberOfColumnsTextField", "numberOfRowsTextField",
                           "useDefaultSpacingButton", "deltaXTextField", "deltaYTextField", "bottomUpButton",
                           "wholePixelsButton", "fitGridButton"}},
      {"offsetGroup",     {"startXTextField", "startYTextField"}},
      {"lookGroup",       {"textColorWell", "backgroundColorWell", "outlineWidthField", "outlineColorWell",
                           "shadowOffsetXField", "shadowOffsetYField", "shadowBlurField", "shadowColorWell",
                           "renderModeBox", "distanceFieldField"}},
  };
  // clang-format on
  QStringList titles;
  // Starts below zero so that a first group at y 0 still passes.
  int lastTop = -1;
  for (const auto& [name, members] : groups) {
    auto* group = w.doc->findChild<QGroupBox*>(name);
    QVERIFY2(group, name);
    titles << group->title();
    // Top to bottom in the order a designer works.
    QVERIFY2(group->y() > lastTop, name);
    // y() counts from the parent widget, so this comparison means something only while the groups
    // share one parent.
    lastTop = group->y();
    for (const QString& member : members) {
      // Searching below the group, not the window, makes a control that moved to another group
      // fail here under its own name.
      auto* control = group->findChild<QWidget*>(member);
      QVERIFY2(control, qPrintable(member + " in " + name));
    }
  }
  QCOMPARE(titles, (QStringList{"Font", "Characters", "Sheet and grid", "Glyph offset", "Look"}));
  // Every setting is in one of them.
  for (QWidget* control : settings(w)) {
    // The reverse direction of the loop above: a setting in the panel that no list names fails
    // here, so a new control has to be entered in the table.
    bool grouped = false;
    for (const auto& [name, members] : groups) grouped |= members.contains(control->objectName());
    QVERIFY2(grouped || qobject_cast<QGroupBox*>(control), qPrintable(control->objectName()));
  }
}

void LayoutTest::foldedGroupKeepsItsSettings() {
  Window w;
  auto* group = w.doc->findChild<QGroupBox*>("sheetGroup");
  QWidget* width = w.control("imageWidthField");
  // Taken before folding, as the mark the next group has to rise above.
  const int lookTop = w.doc->findChild<QGroupBox*>("lookGroup")->y();
  group->setChecked(false);  // a click on its title
  QVERIFY(!width->isVisibleTo(w.doc));
  // The new layout arrives through the event loop, hence the wait. A rise of more than 100 pixels
  // shows that the group gave up its room and did not just blank its contents.
  QTRY_VERIFY(w.doc->findChild<QGroupBox*>("lookGroup")->y() < lookTop - 100);
  // Folding belongs to the view, so it must not mark the document as changed.
  QVERIFY(!w.doc->isWindowModified());
  // A checkable QGroupBox switches the enabled state of its children along with its check mark, so
  // unfolding can affect more than visibility.
  group->setChecked(true);
  QVERIFY(width->isVisibleTo(w.doc));
  // Unfolded, the distances stay as default spacing keeps them: off.
  QVERIFY(!w.control("deltaXTextField")->isEnabled());
  QCOMPARE(w.field("imageWidthField")->text(), "1024 px");
}

void LayoutTest::everySettingHasATooltipAndAMnemonic() {
  Window w;
  const QList<QWidget*> all = settings(w);
  // Without a lower bound, a panel that was not found by type would leave the loop below with
  // nothing to check, and the test would pass.
  QVERIFY(all.size() >= 25);
  // Holds the widgets that a label's Alt letter leads to. A label counts only if it has both a
  // buddy and an '&' letter in its text.
  QSet<QWidget*> buddies;
  for (QLabel* label : w.doc->findChildren<QLabel*>()) {
    if (label->buddy() && !QKeySequence::mnemonic(label->text()).isEmpty())
      buddies << label->buddy();
  }
  for (QWidget* control : all) {
    const QString name = control->objectName();
    QVERIFY2(!control->toolTip().isEmpty(), qPrintable(name));
    if (qobject_cast<QGroupBox*>(control)) continue;
    // A check box carries its letter in its own text, so it needs no label.
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      QVERIFY2(!QKeySequence::mnemonic(box->text()).isEmpty(), qPrintable(name));
      continue;
    }
    // Its own label's letter, or the letter of the row it shares (Tab
    // goes on along the row).
    bool reached = buddies.contains(control);
    // Only a horizontal row lends its letter to its neighbours; in any other layout the control
    // needs its own label. Spacers give a null widget here, which is never in buddies.
    if (QLayout* row = rowOf(control); row && qobject_cast<QHBoxLayout*>(row)) {
      for (int i = 0; i < row->count(); ++i) reached |= buddies.contains(row->itemAt(i)->widget());
    }
    QVERIFY2(reached, qPrintable(name));
  }
}

void LayoutTest::mnemonicTakesTheFocusToItsSetting() {
  Window w;
  // clang-format off
  const std::pair<Qt::Key, const char*> keys[] = {
      {Qt::Key_Z, "imageWidthField"},
      {Qt::Key_G, "numberOfColumnsTextField"},
      {Qt::Key_R, "startXTextField"},
      {Qt::Key_W, "shadowOffsetXField"},
      {Qt::Key_T, "textTextField"},
  };
  // clang-format on
  for (const auto& [key, name] : keys) {
    // The key goes to the window, not to the setting, and the same window takes all five keys.
    // From the second key on, the focus therefore starts in the setting reached before.
    QTest::keyClick(w.doc, key, Qt::AltModifier);
    QVERIFY2(QApplication::focusWidget() == w.control(name), name);
  }
}

void LayoutTest::windowFitsA1280By800Screen() {
  Window w;
  // Room for a title bar and a panel, as a desktop takes.
  const QSize screen(1280, 800 - 80);
  // The layout does not let the window shrink below this size, so it is checked before the resize,
  // against 1280 x 720.
  const QSize least = w.doc->minimumSizeHint();
  QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
           qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
  w.doc->resize(screen);
  // Lets the layout settle at the new size before the viewports are measured.
  QApplication::processEvents();
  auto* column = w.doc->findChild<QScrollArea*>("controlsScroll");
  // The settings are whole across; the sheet has most of the width.
  QVERIFY(column->viewport()->width() >= w.doc->findChild<QWidget*>("controls")->minimumSizeHint().width());
  // The viewport leaves out frame and scroll bars, so this is the room the sheet really gets: at
  // least 800 of the 1280 pixels across and 400 of the 720 down.
  const QSize sheetRoom = w.doc->findChild<QScrollArea*>("scrollView")->viewport()->size();
  QVERIFY2(sheetRoom.width() >= 800 && sheetRoom.height() >= 400,
           qPrintable(QStringLiteral("%1 x %2").arg(sheetRoom.width()).arg(sheetRoom.height())));
}

void LayoutTest::notesHaveFixedPlaces() {
  Window w;
  auto* strip = w.doc->findChild<PreviewStrip*>("previewStrip");
  auto* note = w.doc->findChild<QLabel*>("previewNoteLabel");
  // The note is judged only once the strip has finished its pending work, and processEvents then
  // applies any change of layout that followed.
  QTRY_VERIFY(!strip->isPending());
  QApplication::processEvents();
  QVERIFY(note->text().isEmpty());
  QWidget* sheet = w.doc->findChild<QScrollArea*>("scrollView");
  // Position is taken relative to the whole window, so a shift of any container around the sheet
  // shows up too.
  const QRect before(sheet->mapTo(w.doc, QPoint()), sheet->size());
  // A character the sheet has no glyph for: the note speaks up.
  w.field("previewTextField")->setText(QString::fromUtf8("A\u00e9B"));
  // é is U+00E9 and the characters of a new sheet are plain ASCII, so A and B are found and é is
  // not.
  QTRY_VERIFY(!strip->isPending());
  QApplication::processEvents();
  QVERIFY2(!note->text().isEmpty(), "no note");
  // The note went from empty to filled, yet the sheet neither moved nor changed size: the note's
  // room has to be there while it is empty.
  QCOMPARE(QRect(sheet->mapTo(w.doc, QPoint()), sheet->size()), before);
}

void LayoutTest::shortcutsWorkFromEveryField() {
  FakeDialogs dialogs;  // answers with no name: nothing is written
  Window w;
  for (const char* name : {"previewTextField", "startXTextField", "shadowBlurField"}) {
    // Emptied for each field, or the name proposed in the round before would satisfy the check.
    dialogs.proposedNames.clear();
    QWidget* field = w.control(name);
    field->setFocus();
    QVERIFY2(field->hasFocus(), name);
    // Sent to the focused field, which sees the key first and could swallow it as editing input.
    // Comparing the whole list also demands that the export asks exactly once.
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(dialogs.proposedNames == QStringList{"untitled.png"}, name);
  }
}

void LayoutTest::helpListsTheShortcutsFromTheMenus() {
  FakeDialogs dialogs;
  Window w;
  QStringList menus;
  for (QAction* menu : w.doc->menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus.last(), "&Help");
  action(w.doc, "&Keyboard Shortcuts")->trigger();
  QCOMPARE(dialogs.information.size(), 1);
  const QString shortcuts = dialogs.information.first();
  for (QAction* a : w.doc->findChildren<QAction*>()) {
    // Actions without a shortcut have nothing to be listed.
    if (a->shortcut().isEmpty()) continue;
    // The help text is HTML and shows keys as the platform writes them, so the expected text is
    // converted the same way; a '<' in a shortcut would appear as "&lt;".
    QVERIFY2(shortcuts.contains(a->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped()),
             qPrintable(a->text()));
  }
  QVERIFY(shortcuts.contains("Export PNG..."));
  QVERIFY(shortcuts.contains("Ctrl+Wheel"));
  action(w.doc, "&Using the Editor")->trigger();
  action(w.doc, "&About fontsheet")->trigger();
  // The messages are kept in the order they were triggered: shortcuts at 0, the guide at 1, About
  // at 2.
  QCOMPARE(dialogs.information.size(), 3);
  QVERIFY(dialogs.information[1].contains("Use default spacing"));
  QVERIFY(dialogs.information[2].startsWith("About fontsheet: "));
}

void LayoutTest::newWindowsOpenApart() {
  Window first;
  Window second;
  // A third window shows that places do not simply alternate between two positions. All three stay
  // open while they are compared.
  Window third;
  QVERIFY(second.doc->pos() != first.doc->pos());
  QVERIFY(third.doc->pos() != first.doc->pos() && third.doc->pos() != second.doc->pos());
}

void LayoutTest::sheetTakingTheKeysIsShown() {
  Window w;
  auto* label = w.doc->findChild<QLabel*>("keyboardLabel");
  QVERIFY(label->text().isEmpty());
  // Measured while the label is empty, to compare with its width once it has text.
  const int width = label->width();
  QTest::mouseClick(w.doc->textView(), Qt::LeftButton, {}, QPoint(200, 200));
  QVERIFY(w.doc->textView()->hasFocus());
  QCOMPARE(label->text(), "Arrow keys move the glyphs");
  QCOMPARE(label->width(), width);  // its room was kept
  w.control("startXTextField")->setFocus();
  QVERIFY(label->text().isEmpty());
}

void LayoutTest::lookSettingsShowTheDocumentAndKeepIt() {
  QTemporaryDir dir;
  const QString path = dir.filePath("look.fontsheet");
  const QByteArray original =
      "{ \"fontSize\" : 20, \"distanceField\" : 3.3333, \"outlineWidth\" : 1.25, "
      "\"shadowOffset\" : [ 2, -3 ], \"shadowBlur\" : 0.75, \"wholePixels\" : 1 }";
  QVERIFY(writeBytes(path, original));
  FakeDialogs dialogs;
  Window w(Document::open(path));
  // Opening can yield no document, and everything below would then use a null pointer.
  QVERIFY(w.doc);
  auto* mode = w.doc->findChild<QComboBox*>("renderModeBox");
  QCOMPARE(mode->currentText(), "Distance field");
  QVERIFY(w.control("distanceFieldField")->isVisibleTo(w.doc));
  // clang-format off
  const std::pair<const char*, const char*> shown[] = {
      {"distanceFieldField", "3.33 px"}, {"outlineWidthField", "1.25 px"}, {"shadowOffsetXField", "2 px"},
      {"shadowOffsetYField", "-3 px"},   {"shadowBlurField", "0.75 px"},
  };
  // clang-format on
  for (const auto& [name, text] : shown) QCOMPARE(w.field(name)->text(), text);
  QVERIFY(w.box("wholePixelsButton")->isChecked());
  // Passing through every box rewrites nothing: 3.3333 stays as written.
  for (const auto& [name, text] : shown) w.tabThrough(name);
  QVERIFY(!w.doc->isWindowModified());
  QCOMPARE(w.model().distanceField.value, 3.3333);

  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // signal is sent by hand to stand for that choice.
  mode->setCurrentIndex(0);
  emit mode->activated(0);
  QCOMPARE(w.model().distanceField.value, 0.0);
  QVERIFY(!w.control("distanceFieldField")->isVisibleTo(w.doc));
  w.doc->undoStack()->undo();
  // Undo has to bring back the stored 3.3333, not the 3.33 that the box displays.
  QCOMPARE(w.model().distanceField.value, 3.3333);
  QVERIFY(w.control("distanceFieldField")->isVisibleTo(w.doc));
}

void LayoutTest::textShowsEveryCharacterOverSeveralLines() {
  Window w;
  SheetState odd{w.model(), true};
  // A no-break space and a line feed are characters of the sheet too.
  const QString text = QString::fromUtf8("A\u00a0B\nC") + QString(120, QLatin1Char('x'));
  // Set in the state and restored, so the text reaches the box without being typed. The line feed
  // splits it into two blocks; the last is C and 120 x's with no space, so wrapping has to break
  // inside a word.
  odd.model.text = text.toStdString();
  w.doc->restore(odd);
  QCOMPARE(w.shown("textTextField"), text);
  // A, the no-break space, B, the line feed and C make 5, plus 120 x's is 125. The grid has 16 x 6
  // = 96 cells, which leaves 29.
  QCOMPARE(w.doc->findChild<QLabel*>("characterCountLabel")->text(), "125 characters in 96 cells; 29 past the grid");
  // Wrapped, not one long line.
  QVERIFY(w.text()->document()->lastBlock().layout()->lineCount() > 1);
  // Qt's plain text export turns a no-break space into an ordinary one, so a box that wrote back
  // what it reads that way would change the text here.
  w.tabThrough("textTextField");
  QVERIFY(!w.doc->isWindowModified());
  QCOMPARE(QString::fromStdString(w.model().text.value), text);
  // Return confirms; it types no line break.
  w.enter("textTextField", "xy");
  QCOMPARE(w.model().text.value, std::string("xy"));
  QCOMPARE(w.shown("textTextField"), "xy");
  // With 2 characters in 96 cells nothing is past the grid, and that part of the label is dropped.
  QCOMPARE(w.doc->findChild<QLabel*>("characterCountLabel")->text(), "2 characters in 96 cells");
}
