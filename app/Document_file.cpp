// The document's life as a file: menus, new, open, save, revert, close.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>

#include "Dialogs.h"
#include "Document.h"
#include "ModelFile.h"
#include "TextView.h"
#include "ui_Document.h"

namespace {

const char* const kExtension = "fontsheet";

QString documentFilter() {
  return QObject::tr("Font sheets (*.%1);;All files (*)").arg(QLatin1String(kExtension));
}

// Counts for the life of the process, starting at 1; the number of a closed window is not given
// out again.
int nextUntitledNumber() {
  static int count = 0;
  return ++count;
}

// Canonical paths resolve links and relative parts, so two spellings of one file find the same
// window. The cast skips other top-level widgets such as dialogs, and untitled documents have no
// file to compare.
Document* findDocument(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* document = qobject_cast<Document*>(widget);
    if (document && !document->filePath().isEmpty() &&
        QFileInfo(document->filePath()).canonicalFilePath() == canonical) {
      return document;
    }
  }
  return nullptr;
}

}  // namespace

void Document::createActions() {
  QMenu* menu = menuBar()->addMenu(tr("&File"));
  const auto add = [&](const QString& text, QKeySequence keys, auto slot) {
    return menu->addAction(text, keys, this, slot);
  };
  add(tr("&New"), QKeySequence::New, &Document::newDocument);
  add(tr("&Open..."), QKeySequence::Open, &Document::openDocument);
  menu->addSeparator();
  add(tr("&Save"), QKeySequence::Save, &Document::save);
  add(tr("Save &As..."), QKeySequence::SaveAs, &Document::saveAs);
  revertAction_ = add(tr("&Revert to Saved"), QKeySequence(), &Document::revert);
  add(tr("&Export PNG..."), QKeySequence(tr("Ctrl+E")), [this] {
    // The menu can be used while a field is still being edited, so its text is applied before the
    // sheet is drawn.
    commitTypedValue();
    ui_->textView->exportSheet();
  });
  menu->addSeparator();
  add(tr("&Close"), QKeySequence::Close, &QWidget::close);
  // closeAllWindows sends every window a close event and stops at the first that refuses, so
  // Cancel in one document's question keeps the program running.
  menu->addAction(tr("&Quit"), QKeySequence::Quit, qApp, &QApplication::closeAllWindows);
}

// Clears the modified mark, so after construction it may be called only once the model has reached
// the file, as writeTo does. The number is drawn the first time the document is untitled; one made
// for a file uses none up. The [*] in the title is where Qt shows the mark.
void Document::setFilePath(const QString& path) {
  filePath_ = path;
  if (path.isEmpty() && untitledNumber_ == 0) untitledNumber_ = nextUntitledNumber();
  revertAction_->setEnabled(!path.isEmpty());
  setWindowModified(false);
  setWindowTitle(tr("%1[*] - fontsheet").arg(shownName()));
}

QString Document::shownName() const {
  if (!filePath_.isEmpty()) return QFileInfo(filePath_).fileName();
  // The first untitled document carries no number; the second is "Untitled 2".
  return untitledNumber_ == 1 ? tr("Untitled") : tr("Untitled %1").arg(untitledNumber_);
}

Document* Document::open(const QString& path) {
  if (Document* existing = findDocument(path)) {
    existing->show();
    existing->raise();
    existing->activateWindow();
    return existing;
  }
  // The path is given to the constructor because syncToFile reads from filePath_. On failure the
  // window was never shown or closed, so delete-on-close does not apply and it is deleted by hand.
  auto* document = new Document(path);
  if (!document->syncToFile()) {
    delete document;
    return nullptr;
  }
  document->show();
  return document;
}

// Leaves the modified mark alone, so that revert clears it only after a successful read. The
// controls are not filled here: the flag asks for it, and the redraw brings on the drawing that
// does it.
bool Document::syncToFile() {
  QString error;
  if (!ModelFile::read(model_, filePath_, &error)) {
    Dialogs::current().reportError(
        this,
        tr("Cannot read the font sheet %1: %2").arg(QDir::toNativeSeparators(filePath_), error));
    return false;
  }
  mustSyncView_ = true;
  redraw();
  return true;
}

void Document::newDocument() {
  (new Document)->show();
}

void Document::openDocument() {
  const QString path = Dialogs::current().openFileName(this, documentFilter());
  if (!path.isEmpty()) open(path);
}

bool Document::save() {
  commitTypedValue();
  return filePath_.isEmpty() ? saveAs() : writeTo(filePath_);
}

bool Document::saveAs() {
  // Repeated from save because the menu also calls this directly.
  commitTypedValue();
  const QString proposed =
      filePath_.isEmpty() ? tr("untitled.%1").arg(QLatin1String(kExtension)) : filePath_;
  QString path =
      Dialogs::current().saveFileName(this, tr("Save Font Sheet"), proposed, documentFilter());
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QLatin1String(kExtension);
  return writeTo(path);
}

bool Document::writeTo(const QString& path) {
  QString error;
  if (!ModelFile::write(model_, path, &error)) {
    Dialogs::current().reportError(
        this, tr("Cannot save the font sheet %1: %2").arg(QDir::toNativeSeparators(path), error));
    return false;
  }
  // Reached only after a successful write, so a failed one keeps the old name and the modified
  // mark.
  setFilePath(path);
  return true;
}

void Document::revert() {
  if (filePath_.isEmpty()) return;
  if (syncToFile()) setWindowModified(false);
}

bool Document::maybeSave() {
  // Must come before the test below: the text being typed may be the only change.
  commitTypedValue();
  if (!isWindowModified()) return true;
  switch (Dialogs::current().askToSave(this, shownName())) {
    case Dialogs::Answer::Save:
      // A cancelled file dialog or a failed write returns false here, which keeps the window open.
      return save();
    case Dialogs::Answer::Discard:
      return true;
    case Dialogs::Answer::Cancel:
      return false;
  }
  return false;
}

// Accepting lets Qt close the window and, through WA_DeleteOnClose, delete the document; ignoring
// leaves both as they were.
void Document::closeEvent(QCloseEvent* event) {
  if (maybeSave()) {
    event->accept();
  } else {
    event->ignore();
  }
}
