// The document's life as a file: new, open, save, revert, close.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "window/Dialogs.h"
#include "window/Document.h"
#include "sheet/ModelFile.h"
#include "window/RecentFiles.h"

namespace {

// Carries a document between its file and its window, and notices when another program rewrites
// the file. Opening, reloading and reverting end in syncToFile, which reads the model and then
// brings the stamps, export settings, view and undo stack into line with it. Saving ends in
// writeTo, which names the font file for the target folder, writes, and then adopts the path.
// diskStamp_ and offeredStamp_ are set together after a successful read or write, and later checks
// compare the file with them.
const char* const kExtension = "fontsheet";

QString documentFilter() {
  return QObject::tr("Font sheets (*.%1);;All files (*)").arg(QLatin1String(kExtension));
}

// The count runs for the whole process and no number is given out twice: after windows 1 and 2 the
// next is 3, even if both are closed by then.
int nextUntitledNumber() {
  static int count = 0;
  return ++count;
}

Document* findDocument(const QString& path) {
  // Canonical paths are compared, so a symbolic link or a path with ".." in it still finds the
  // window that shows the file.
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

void Document::setFilePath(const QString& path) {
  filePath_ = path;
  // A relative font file is named from this folder, and an empty folder marks an untitled
  // document, so it must change together with filePath_.
  model_.documentFolder = path.isEmpty() ? std::string() : QFileInfo(path).absolutePath().toStdString();
  if (path.isEmpty() && untitledNumber_ == 0) untitledNumber_ = nextUntitledNumber();
  revertAction_->setEnabled(!path.isEmpty());
  setWindowTitle(tr("%1[*] - fontsheet").arg(shownName()));
}

QString Document::shownName() const {
  if (!filePath_.isEmpty()) return QFileInfo(filePath_).fileName();
  return untitledNumber_ == 1 ? tr("Untitled") : tr("Untitled %1").arg(untitledNumber_);
}

Document* Document::open(const QString& path) {
  if (Document* existing = findDocument(path)) {
    existing->show();
    existing->raise();
    existing->activateWindow();
    RecentFiles::add(path);
    return existing;
  }
  auto* document = new Document(path);
  // The window is shown only after the file was read, so a failure leaves none behind; syncToFile
  // has reported the error by then, and the caller gets null.
  if (!document->syncToFile()) {
    delete document;
    RecentFiles::remove(path);
    return nullptr;
  }
  RecentFiles::add(path);
  document->show();
  return document;
}

bool Document::syncToFile() {
  QString error;
  if (!ModelFile::read(model_, filePath_, &error)) {
    Dialogs::current().reportError(
        this,
        tr("Cannot read the font sheet %1: %2").arg(QDir::toNativeSeparators(filePath_), error));
    return false;
  }
  diskStamp_ = offeredStamp_ = stampOf(filePath_);
  loadExportSettings();
  syncView();
  redraw();
  // What was undone before the file was read would not apply to it.
  undoStack_.clear();
  setWindowModified(false);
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
  commitTypedValue();
  const QString proposed =
      filePath_.isEmpty() ? tr("untitled.%1").arg(QLatin1String(kExtension)) : filePath_;
  const QString path = Dialogs::current().savePath(this, tr("Save Font Sheet"), proposed,
                                                   documentFilter(), QLatin1String(kExtension));
  return !path.isEmpty() && writeTo(path);
}

Document::DiskStamp Document::stampOf(const QString& path) {
  QFileInfo info(path);
  // A missing file gives the default stamp; changedOnDisk tells it from a real one by its size,
  // since a file that is there has a size of 0 or more.
  info.setCaching(false);
  if (!info.exists()) return {};
  return {info.lastModified(), info.size()};
}

bool Document::changedOnDisk() const {
  if (filePath_.isEmpty()) return false;
  const DiskStamp now = stampOf(filePath_);
  // A file removed meanwhile is simply written again.
  return now.size >= 0 && !(now == diskStamp_);
}

void Document::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Asked once the activation is over, so that the question's own window
  // does not count as another activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QMetaObject::invokeMethod(this, &Document::offerToReload, Qt::QueuedConnection);
}

void Document::offerToReload() {
  // offeredStamp_ makes one outside change raise one question: after a refusal the file still
  // equals that stamp, while a further change gives a new one and asks again. diskStamp_ stays as
  // it was, so a later save still asks before overwriting.
  if (offering_ || exporting_ || !changedOnDisk() || stampOf(filePath_) == offeredStamp_) return;
  offering_ = true;
  offeredStamp_ = stampOf(filePath_);
  const QString question =
      isWindowModified()
          ? tr("\"%1\" has been changed by another program.\nRead it again and lose your "
               "unsaved changes?")
          : tr("\"%1\" has been changed by another program.\nRead it again?");
  if (Dialogs::current().confirm(this, question.arg(shownName()), tr("&Reload"))) syncToFile();
  offering_ = false;
}

bool Document::writeTo(const QString& path) {
  if (path == filePath_ && changedOnDisk() &&
      !Dialogs::current().confirm(
          this,
          tr("\"%1\" has been changed by another program since it was opened or saved.\n"
             "Do you want to replace it with this window's sheet?")
              .arg(shownName()),
          tr("&Overwrite"))) {
    return false;
  }
  QString error;
  // The renaming is done in a copy, so a failed write leaves the model with its old font name. For
  // a sheet moved from /a to /a/b, "x.ttf" becomes "../x.ttf".
  const Model written = fontFileNamedFrom(QFileInfo(path).absolutePath());
  if (!ModelFile::write(written, path, &error)) {
    Dialogs::current().reportError(
        this, tr("Cannot save the font sheet %1: %2").arg(QDir::toNativeSeparators(path), error));
    return false;
  }
  // The new folder comes first, because the font name set next is relative to it. setClean follows
  // both, so that the renaming counts as part of the saved state.
  setFilePath(path);
  if (written.fontFile.value != model_.fontFile.value)
    setFontFile(QString::fromStdString(written.fontFile.value));
  diskStamp_ = offeredStamp_ = stampOf(path);
  undoStack_.setClean();
  RecentFiles::add(path);
  // The settings are keyed by filePath_, so they are stored after setFilePath; after Save As they
  // go to the new file's group.
  storeExportSettings();
  // The result of this export does not touch the return value: the sheet is saved even if its
  // export fails.
  exportAgain();
  return true;
}

void Document::revert() {
  if (filePath_.isEmpty()) return;
  commitTypedValue();
  if (isWindowModified() &&
      !Dialogs::current().confirm(
          this,
          tr("Discard your changes to \"%1\" and go back to the saved file?").arg(shownName()),
          tr("&Revert"))) {
    return;
  }
  syncToFile();
}

bool Document::maybeSave() {
  // A value still being typed is committed first, so that it counts as a change in the test below.
  commitTypedValue();
  if (!isWindowModified()) return true;
  switch (Dialogs::current().askToSave(this, shownName())) {
    case Dialogs::Answer::Save:
      // A cancelled file dialog or a failed write returns false here, and closeEvent then keeps
      // the window open.
      return save();
    case Dialogs::Answer::Discard:
      return true;
    case Dialogs::Answer::Cancel:
      return false;
  }
  return false;
}

void Document::closeEvent(QCloseEvent* event) {
  // An export under way holds the sheet; it ends (or is cancelled) first.
  if (exporting_ || !maybeSave()) {
    event->ignore();
    return;
  }
  QSettings().setValue(QStringLiteral("geometry"), saveGeometry());
  event->accept();
}
