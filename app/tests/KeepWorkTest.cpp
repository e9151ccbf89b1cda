/*
 * Drives document windows as a user would, by tabbing, typing, clicking, saving and reverting, and
 * checks that work is neither altered unasked nor lost without a question. Most tests write a
 * scratch document, open it through OpenedFile, act on its Window and then compare the model's
 * values, the text in the fields and the bytes on disk. The dialogs are faked: a test sets the
 * answer before the action and afterwards counts the questions and errors that were recorded.
 * Methods ending in _data supply rows, and Qt Test runs the method of the matching name once for
 * each row.
 */
#include "KeepWorkTest.h"

#include <QComboBox>
#include <QTemporaryDir>

#include "window/ColorWell.h"
#include "FakeDialogs.h"
#include "Window.h"

namespace {

// Every text field of the window, in tab order.
const char* const kFields[] = {
    "fontSizeTextField",     "imageWidthField", "imageHeightField", "numberOfColumnsTextField",
    "numberOfRowsTextField", "startXTextField", "startYTextField",  "deltaXTextField",
    "deltaYTextField",       "textTextField",
};

// A document as another program might write it: values that single
// precision cannot hold, spacing that is not the default, a long text.
QByteArray documentText(const QByteArray& text) {
  // The text goes in between the quotes as it is, so a caller must pass nothing that needs
  // escaping, such as a quote or a backslash. Tests compare a saved file with this layout byte for
  // byte, so key order, spaces and the missing final newline all count.
  return "{\n"
         "  \"fontName\" : \"DejaVu Sans\",\n"
         "  \"fontSize\" : 33,\n"
         "  \"backgroundColor\" : [ 0.3, 0.3, 0.3, 0.5 ],\n"
         "  \"textColor\" : [ 0.1, 0.2, 0.7, 1 ],\n"
         "  \"imageWidth\" : 640,\n"
         "  \"imageHeight\" : 480,\n"
         "  \"numberOfColumns\" : 7,\n"
         "  \"numberOfRows\" : 5,\n"
         "  \"startX\" : 10.1,\n"
         "  \"startY\" : 0.3,\n"
         "  \"deltaX\" : 70.7,\n"
         "  \"deltaY\" : 90.9,\n"
         "  \"text\" : \"" +
         text +
         "\",\n"
         "  \"bottomUp\" : 1\n"
         "}";
}

// A document written into a scratch folder and opened in a window, as the
// tests of the user's own files begin; the dialogs are faked from before the
// file is opened.
struct OpenedFile {
  // Members are initialised in the order of their declaration, not of this list: the folder, the
  // path, the file's bytes, the dialogs, then the window. Moving the window up would open the
  // document before the file exists or before the dialogs are faked.
  OpenedFile(const char* name, const QByteArray& bytes)
      : path(dir.filePath(name)), written(writeBytes(path, bytes)), w(Document::open(path)) {}
  // The document is null when opening was refused, so tests check this before they touch the
  // window's fields.
  bool opened() const { return written && w.doc; }

  // Declared first and so destroyed last: the folder is removed only after the window that has the
  // file open is gone.
  QTemporaryDir dir;
  QString path;
  bool written;
  FakeDialogs dialogs;
  Window w;
};

}  // namespace

void KeepWorkTest::untouchedFieldsAreNeverRewritten() {
  const QByteArray original = documentText("abc");
  OpenedFile file("sheet.fontsheet", original);
  QVERIFY(file.opened());
  Window& w = file.w;
  // Checking after every field, with its name as the message, shows which one marked the document
  // as changed merely by being visited.
  for (const char* name : kFields) {
    w.tabThrough(name);
    QVERIFY2(!w.doc->isWindowModified(), name);
  }
  // The field shows a rounded value with its unit, so writing the shown text back would be a
  // change; the byte comparison below would catch it.
  QCOMPARE(w.field("startXTextField")->text(), "10.1 px");
  w.field("startXTextField")->setFocus();  // saving with the focus in a field
  QVERIFY(w.doc->save());
  QCOMPARE(readBytes(file.path), original);
  // With nothing modified, closing must succeed without the question about saving.
  QVERIFY(w.doc->close());
  QVERIFY(file.dialogs.askedToSave.isEmpty());
}

void KeepWorkTest::longTextIsNeverCut() {
  // 40000 characters is more than 32767, the default length limit of a QLineEdit, so a field with
  // that limit would cut the text.
  const QByteArray text(40000, 'x');
  OpenedFile file("long.fontsheet", documentText(text));
  QVERIFY(file.opened());
  Window& w = file.w;
  w.tabThrough("textTextField");
  QVERIFY(w.doc->save());
  QCOMPARE(readBytes(file.path), documentText(text));
  // Typing at its end keeps all of it.
  TextBox* field = w.text();
  field->setFocus();
  field->moveCursor(QTextCursor::End);
  QTest::keyClicks(field, "yz");
  // Return ends the edit and is not part of it: the model is expected to end in "yz", with no line
  // break after it.
  QTest::keyClick(field, Qt::Key_Return);
  QCOMPARE(w.model().text.value, text.toStdString() + "yz");
}

void KeepWorkTest::sheetOfNoSizeStillShowsItsSettings_data() {
  QTest::addColumn<QByteArray>("size");
  QTest::newRow("zero width") << QByteArray("\"imageWidth\" : 0, \"imageHeight\" : 50");
  QTest::newRow("negative height") << QByteArray("\"imageWidth\" : 50, \"imageHeight\" : -3");
}

void KeepWorkTest::sheetOfNoSizeStillShowsItsSettings() {
  QFETCH(QByteArray, size);
  // Only the size is unusable here. The font size and the text are valid and must still reach
  // their fields and survive a save.
  const QByteArray original = "{ " + size + ", \"fontSize\" : 12, \"text\" : \"kept\" }";
  OpenedFile file("empty.fontsheet", original);
  QVERIFY(file.opened());
  Window& w = file.w;
  QCOMPARE(w.shown("textTextField"), "kept");
  QCOMPARE(w.field("fontSizeTextField")->text(), "12 px");
  w.tabThrough("textTextField");
  QVERIFY(w.doc->save());
  QCOMPARE(w.model().text.value, std::string("kept"));
  QVERIFY(readBytes(file.path).contains("\"text\" : \"kept\""));
}

// Each key that cannot lead to a number in the box's range is refused as
// it is typed; what is left is taken on Return, or the box shows its value
// again.
void KeepWorkTest::numberBoxesRefuseWhatIsNotANumber_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("stored");
  QTest::addColumn<QString>("shown");
  // clang-format off
  QTest::newRow("width with unit")         << "imageWidthField" << "800px" << 800.0 << "800 px";
  // No letter is accepted, so nothing is left to take and the count keeps the 6 it had.
  QTest::newRow("letters in a count")      << "numberOfRowsTextField" << "abc" << 6.0 << "6";
  // Only the point is refused, so the digits around it join: 12.9 becomes 129.
  QTest::newRow("point in a whole number") << "fontSizeTextField" << "12.9" << 129.0 << "129 px";
  // The 7 is not taken without its sign either; the box goes back to the height it had, 512.
  QTest::newRow("negative height")         << "imageHeightField" << " -7 " << 512.0 << "512 px";
  // The first four digits give 2000; the last zero would make 20000, beyond the range, and is
  // refused.
  QTest::newRow("height beyond the range") << "imageHeightField" << "20000" << 2000.0 << "2000 px";
  // The "e" is refused and the 1 after it becomes a decimal, giving 2.51. The expected value
  // passes through float because the model holds the single precision number, which differs from
  // the double 2.51.
  QTest::newRow("start with exponent")     << "startYTextField" << "2.5e1" << double(2.51f) << "2.51 px";
  QTest::newRow("start rounded to single") << "startXTextField" << "0.1" << double(0.1f) << "0.1 px";
  // Digits after the sixth decimal are refused, so 0.123456 is stored, while the box shows two
  // places.
  QTest::newRow("start with many places")  << "startXTextField" << "0.12345678" << double(0.123456f) << "0.12 px";
  QTest::newRow("no number")               << "startXTextField" << "abc" << 10.0 << "10 px";
  // clang-format on
}

void KeepWorkTest::numberBoxesRefuseWhatIsNotANumber() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(double, stored);
  QFETCH(QString, shown);
  Window w;
  const QByteArray name = field.toLatin1();
  w.enter(name, typed);
  // Read after the typing, since the table copies the model's values. A row for a field not listed
  // here would have only its shown text checked, so add the field here too.
  const std::pair<const char*, double> values[] = {
      {"imageWidthField", w.model().imageWidth.value},
      {"imageHeightField", w.model().imageHeight.value},
      {"numberOfRowsTextField", w.model().numberOfRows.value},
      {"fontSizeTextField", w.model().fontSize.value},
      {"startXTextField", w.model().startX.value},
      {"startYTextField", w.model().startY.value},
  };
  for (const auto& [key, value] : values) {
    if (field == key) QCOMPARE(value, stored);
  }
  QCOMPARE(w.field(name)->text(), shown);
}

void KeepWorkTest::replacingAFileAsksFirst_data() {
  QTest::addColumn<bool>("exporting");
  QTest::addColumn<bool>("replace");
  QTest::newRow("save as, keep") << false << false;
  QTest::newRow("save as, replace") << false << true;
  QTest::newRow("export, keep") << true << false;
  QTest::newRow("export, replace") << true << true;
}

void KeepWorkTest::replacingAFileAsksFirst() {
  QFETCH(bool, exporting);
  QFETCH(bool, replace);
  QTemporaryDir dir;
  // The name is chosen without extension; the file that exists has it.
  const QString existing = dir.filePath(exporting ? "precious.png" : "keep.fontsheet");
  QVERIFY(writeBytes(existing, "precious bytes"));
  FakeDialogs dialogs;
  dialogs.fileName = dir.filePath(exporting ? "precious" : "keep");
  dialogs.confirmAnswer = replace;
  Window w;
  if (exporting) {
    w.doc->textView()->exportSheet();
  } else {
    // Declining the replacement makes saveAs return false, just as a save that did not happen.
    QCOMPARE(w.doc->saveAs(), replace);
  }
  QCOMPARE(dialogs.confirmations.size(), 1);
  QVERIFY(dialogs.confirmations[0].contains(QFileInfo(existing).fileName()));
  QCOMPARE(readBytes(existing) == "precious bytes", !replace);
  QVERIFY(dialogs.errors.isEmpty());
  // A declined save must not give the untitled document the path of the file it left alone.
  if (!exporting) QCOMPARE(w.doc->filePath().isEmpty(), !replace);
}

void KeepWorkTest::fileWithoutSettingsIsNotOpened_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("opens");
  // The length is given because the bytes contain zeros; without it the array would end at the
  // first one, after 8 of the 16 bytes.
  QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
  QTest::newRow("empty") << QByteArray() << false;
  QTest::newRow("other keys") << QByteArray("{ \"type\" : \"World\", \"size\" : 3 }") << false;
  QTest::newRow("one setting") << QByteArray("{ \"fontSize\" : 12 }") << true;
  // Opened, the blur would read as 0 and a save drop it.
  QTest::newRow("a blur in quotes") << QByteArray("{ \"fontSize\" : 12, \"shadowBlur\" : \"3\" }")
                                    << false;
  QTest::newRow("a pair of one") << QByteArray("{ \"fontSize\" : 12, \"shadowOffset\" : [ 2 ] }")
                                 << false;
}

void KeepWorkTest::fileWithoutSettingsIsNotOpened() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, opens);
  OpenedFile file("picture.png", bytes);
  // Only the writing is checked here, not opened(), because a refused document is the expected
  // result of most rows.
  QVERIFY(file.written);
  QCOMPARE(!file.w.doc.isNull(), opens);
  QCOMPARE(file.dialogs.errors.size(), opens ? 0 : 1);
  if (!opens) {
    QVERIFY(file.dialogs.errors[0].contains("picture.png"));
    QCOMPARE(readBytes(file.path), bytes);
  }
}

void KeepWorkTest::colorDialogWithoutChangeChangesNothing() {
  OpenedFile file("colors.fontsheet", documentText("abc"));
  QVERIFY(file.opened());
  Window& w = file.w;
  file.dialogs.keepColor = true;
  for (const char* well : {"backgroundColorWell", "textColorWell"}) {
    QTest::mouseClick(w.doc->findChild<ColorWell*>(well), Qt::LeftButton);
  }
  // The exact value matters: a trip through an eight-bit channel would turn 0.3 into 76/255 or
  // 77/255, about 0.298 or 0.302.
  QCOMPARE(w.model().backgroundColor.r, 0.3);
  QCOMPARE(w.model().textColor.g, 0.2);
  QVERIFY(!w.doc->isWindowModified());
}

void KeepWorkTest::revertAsksFirst_data() {
  QTest::addColumn<bool>("confirmed");
  QTest::newRow("keep the changes") << false;
  QTest::newRow("revert") << true;
}

void KeepWorkTest::revertAsksFirst() {
  QFETCH(bool, confirmed);
  OpenedFile file("sheet.fontsheet", documentText("abc"));
  QVERIFY(file.opened());
  Window& w = file.w;
  file.dialogs.confirmAnswer = confirmed;
  w.doc->revert();  // nothing to lose: no question
  QVERIFY(file.dialogs.confirmations.isEmpty());
  w.enter("textTextField", "changed");
  w.doc->revert();
  QCOMPARE(file.dialogs.confirmations.size(), 1);
  QCOMPARE(w.model().text.value, std::string(confirmed ? "abc" : "changed"));
  QCOMPARE(w.shown("textTextField"), confirmed ? "abc" : "changed");
  // Reverting leaves the document unmodified; declining keeps both the edit and its modified mark.
  QCOMPARE(w.doc->isWindowModified(), !confirmed);
}

void KeepWorkTest::saveAsksWhenAnotherProgramChangedTheFile_data() {
  QTest::addColumn<bool>("overwrite");
  QTest::newRow("cancel") << false;
  QTest::newRow("overwrite") << true;
}

void KeepWorkTest::saveAsksWhenAnotherProgramChangedTheFile() {
  QFETCH(bool, overwrite);
  OpenedFile file("sheet.fontsheet", documentText("abc"));
  QVERIFY(file.opened());
  Window& w = file.w;
  file.dialogs.confirmAnswer = overwrite;
  w.enter("textTextField", "mine");
  QVERIFY(w.doc->save());  // nothing changed outside yet: no question
  QVERIFY(file.dialogs.confirmations.isEmpty());
  w.enter("textTextField", "mine again");
  const QByteArray theirs = documentText("written by another program");
  QVERIFY(writeBytes(file.path, theirs));

  // Cancelling makes the save fail, leaves the other program's bytes in place and keeps the window
  // modified, so the work can still be saved later.
  QCOMPARE(w.doc->save(), overwrite);
  QCOMPARE(file.dialogs.confirmations.size(), 1);
  QVERIFY(file.dialogs.confirmations[0].contains("sheet.fontsheet"));
  QCOMPARE(readBytes(file.path).contains("mine again"), overwrite);
  if (!overwrite) QCOMPARE(readBytes(file.path), theirs);
  QCOMPARE(w.doc->isWindowModified(), !overwrite);
  QCOMPARE(w.model().text.value, std::string("mine again"));
  if (overwrite) {
    w.enter("textTextField", "and again");
    QVERIFY(w.doc->save());  // the file is the window's own again
    // Still the one question from before: overwriting settled the outside change, so the next save
    // asks nothing.
    QCOMPARE(file.dialogs.confirmations.size(), 1);
  }
}

void KeepWorkTest::activationOffersToReadAChangedFile_data() {
  QTest::addColumn<bool>("reload");
  QTest::newRow("keep the window's sheet") << false;
  QTest::newRow("read it again") << true;
}

void KeepWorkTest::activationOffersToReadAChangedFile() {
  QFETCH(bool, reload);
  OpenedFile file("sheet.fontsheet", documentText("abc"));
  QVERIFY(file.opened());
  Window& w = file.w;
  file.dialogs.confirmAnswer = reload;
  // A second window takes the activation away, so that activating the first one again is a real
  // change of window.
  Window other;
  const auto activate = [&w] {
    w.doc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.doc));
    QTest::qWait(20);  // the offer comes once the activation is over
  };
  activate();
  QVERIFY(file.dialogs.confirmations.isEmpty());  // unchanged on disk: no offer

  QVERIFY(writeBytes(file.path, documentText("written by another program")));
  other.doc->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(other.doc));
  activate();
  QCOMPARE(file.dialogs.confirmations.size(), 1);
  QVERIFY(file.dialogs.confirmations[0].contains("sheet.fontsheet"));
  QCOMPARE(w.model().text.value, std::string(reload ? "written by another program" : "abc"));
  QCOMPARE(w.shown("textTextField"), reload ? "written by another program" : "abc");
  // Neither answer counts as an edit, so the document stays unmodified even when the window's
  // sheet now differs from the file.
  QVERIFY(!w.doc->isWindowModified());

  // The same change is offered once.
  other.doc->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(other.doc));
  activate();
  // The file has not changed since the first offer, so coming back to the window asks nothing
  // more, even if that offer was declined.
  QCOMPARE(file.dialogs.confirmations.size(), 1);
}
