#include "WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "FakeDialogs.h"
#include "Window.h"

namespace {

QAction* action(Document* doc, const QString& text) {
  for (QAction* a : doc->findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

}  // namespace

void WindowTest::saveAsHasItsShortcut() {
  FakeDialogs dialogs;  // answers with no name: nothing is saved
  Window w;
  QAction* saveAs = action(w.doc, "Save &As...");
  QVERIFY(saveAs);
  QCOMPARE(saveAs->shortcut(), QKeySequence("Ctrl+Shift+S"));
  QTest::keyClick(w.doc, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(dialogs.proposedNames, QStringList{"untitled.fontsheet"});
}

void WindowTest::focusedSheetShowsAMark() {
  Window w;
  w.field("startXTextField")->setFocus();
  const QImage unfocused = w.doc->textView()->grab().toImage();
  w.doc->textView()->setFocus();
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
  QTest::newRow("above the slider's usual range") << "300" << 300;
  QTest::newRow("zero") << "0" << 0;
  QTest::newRow("negative") << "-4" << -4;
}

void WindowTest::sizeSliderAndFieldAgree() {
  QFETCH(QString, typed);
  QFETCH(int, size);
  Window w;
  auto* slider = w.doc->findChild<QSlider*>("fontSizeSlider");
  w.enter("fontSizeTextField", typed);
  QCOMPARE(w.model().fontSize.value, size);
  QCOMPARE(slider->value(), size);
  slider->setValue(30);
  QCOMPARE(w.model().fontSize.value, 30);
  QCOMPARE(w.field("fontSizeTextField")->text(), "30");
}

void WindowTest::windowFitsTheScreenAndStaysReadable() {
  Window w;
  const QRect screen = w.doc->screen()->availableGeometry();
  QVERIFY2(w.doc->frameGeometry().width() <= screen.width() &&
               w.doc->frameGeometry().height() <= screen.height(),
           qPrintable(QString("%1 x %2 on %3 x %4")
                          .arg(w.doc->width())
                          .arg(w.doc->height())
                          .arg(screen.width())
                          .arg(screen.height())));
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
  const QString substitute = QFontInfo(asked).family();
  QVERIFY(!used->isHidden());
  QVERIFY2(used->text().contains(substitute), qPrintable(used->text()));

  name->selectAll();
  QTest::keyClicks(name, substitute);
  QTest::keyClick(name, Qt::Key_Return);
  QVERIFY(used->isHidden());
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
  QTimer::singleShot(0, w.doc, [&] {
    auto* progress = w.doc->findChild<QProgressDialog*>();
    sawProgress = progress != nullptr;
    if (progress) progress->cancel();
  });
  w.doc->textView()->exportSheet();
  QVERIFY(sawProgress);
  QVERIFY(!QFile::exists(dialogs.fileName));
  QVERIFY(dialogs.errors.isEmpty());
  QVERIFY(w.doc->textView()->decorated);
}
