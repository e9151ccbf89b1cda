// The export of the sheet from the window: the dialog and the export
// settings, the files, progress, export on save and what the user is told
// afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <algorithm>

#include "export/SheetExport.h"
#include "sheet/SpillCheck.h"
#include "window/Dialogs.h"
#include "window/Document.h"
#include "ui_Document.h"

namespace {

// The choices of the last export of any document, for a document that has
// none of its own yet.
const char* const kDefaults = "export";

// The settings group of the document at `path`: its absolute path, made
// safe as a key.
QString documentGroup(const QString& path) {
  return QStringLiteral("documents/") +
         QString::fromLatin1(QFileInfo(path).absoluteFilePath().toUtf8().toBase64(
             QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

void readChoice(QSettings& settings, Dialogs::ExportChoice* choice) {
  choice->font = settings.value(QStringLiteral("font"), choice->font).toBool();
  choice->fnt = settings.value(QStringLiteral("fnt"), choice->fnt).toBool();
  BmFont::fromName(settings.value(QStringLiteral("fntFormat")).toString(), &choice->fntForm);
  choice->whiteGlyphs = settings.value(QStringLiteral("whiteGlyphs"), choice->whiteGlyphs).toBool();
}

void writeChoice(QSettings& settings, const Dialogs::ExportChoice& choice) {
  settings.setValue(QStringLiteral("font"), choice.font);
  settings.setValue(QStringLiteral("fnt"), choice.fnt);
  settings.setValue(QStringLiteral("fntFormat"), BmFont::name(choice.fntForm));
  settings.setValue(QStringLiteral("whiteGlyphs"), choice.whiteGlyphs);
}

}  // namespace

QString Document::proposedExportPath() const {
  const QString name = filePath_.isEmpty()
                           ? QStringLiteral("untitled.png")
                           : QFileInfo(filePath_).completeBaseName() + QStringLiteral(".png");
  const QString folder = !lastExportFolder_.isEmpty() ? lastExportFolder_
                         : !filePath_.isEmpty()       ? QFileInfo(filePath_).absolutePath()
                                                      : QString();
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void Document::loadExportSettings() {
  QSettings settings;
  settings.beginGroup(QLatin1String(kDefaults));
  Dialogs::ExportChoice choice;
  readChoice(settings, &choice);
  settings.endGroup();
  if (!filePath_.isEmpty()) {
    settings.beginGroup(documentGroup(filePath_));
    readChoice(settings, &choice);
    choice.exportOnSave = settings.value(QStringLiteral("exportOnSave"), false).toBool();
    lastExportPng_ = settings.value(QStringLiteral("lastExport")).toString();
    if (!lastExportPng_.isEmpty()) lastExportFolder_ = QFileInfo(lastExportPng_).absolutePath();
  }
  exportChoice_ = choice;
}

void Document::storeExportSettings() const {
  QSettings settings;
  settings.beginGroup(QLatin1String(kDefaults));
  writeChoice(settings, exportChoice_);
  settings.endGroup();
  if (filePath_.isEmpty()) return;
  settings.beginGroup(documentGroup(filePath_));
  writeChoice(settings, exportChoice_);
  settings.setValue(QStringLiteral("exportOnSave"), exportChoice_.exportOnSave);
  settings.setValue(QStringLiteral("lastExport"), lastExportPng_);
}

void Document::applyExportChoice(const Dialogs::ExportChoice& choice) {
  exportChoice_ = choice;
  exportChoice_.wholePixels = exportChoice_.pixelFont = false;
  storeExportSettings();
  if (!choice.pixelFont && choice.wholePixels != model_.wholePixels.value) {
    SheetState next = state();
    next.model.wholePixels = choice.wholePixels;
    change(tr("Whole Pixels"), next);
  }
}

void Document::exportSettings() {
  commitTypedValue();
  Dialogs::ExportChoice choice = exportChoice_;
  choice.wholePixels = model_.wholePixels.value;
  choice.pixelFont = !model_.antialias.value;
  if (Dialogs::current().exportSettings(this, &choice)) applyExportChoice(choice);
}

void Document::exportSheet() {
  commitTypedValue();
  Dialogs::ExportChoice choice = exportChoice_;
  choice.wholePixels = model_.wholePixels.value;
  choice.pixelFont = !model_.antialias.value;
  QString path = Dialogs::current().exportFileName(
      this, proposedExportPath(), tr("PNG images (*.png);;All files (*)"), &choice);
  if (path.isEmpty()) return;
  lastExportFolder_ = QFileInfo(path).absolutePath();
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  applyExportChoice(choice);
  SheetExport::Files files =
      SheetExport::Files::beside(path, choice.font, choice.fnt, choice.fntForm);
  files.whiteGlyphs = choice.whiteGlyphs;
  if (!Dialogs::current().confirmReplace(this, files.paths())) return;
  if (!writeExport(files, true)) return;
  lastExportPng_ = path;
  storeExportSettings();
}

void Document::exportAgain() {
  if (!exportChoice_.exportOnSave || lastExportPng_.isEmpty()) return;
  SheetExport::Files files = SheetExport::Files::beside(lastExportPng_, exportChoice_.font,
                                                        exportChoice_.fnt, exportChoice_.fntForm);
  files.whiteGlyphs = exportChoice_.whiteGlyphs;
  // The user chose to replace these files at each save: no question, and
  // no progress dialog between the save and the game that watches them.
  writeExport(files, false);
}

bool Document::writeExport(const SheetExport::Files& files, bool showProgress) {
  // The window stays responsive but takes no input meanwhile (the dialog
  // is modal), and the sheet is exported as it was when asked for.
  const Model sheet = model_;
  const QString& path = files.png;
  QProgressDialog progress(tr("Exporting %1...").arg(QDir::toNativeSeparators(path)), tr("Cancel"),
                           0, std::max(sheet.imageHeight.value, 1), this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  if (!showProgress) progress.cancel();
  exporting_ = true;
  QString error;
  QStringList fntNotes;
  const SheetExport::Progress step = [&progress](int done, int) {
    progress.setValue(done);
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  };
  const bool written =
      SheetExport::write(sheet, files, &error, showProgress ? step : nullptr, &fntNotes);
  exporting_ = false;
  progress.reset();
  if (!written && !error.isEmpty()) {
    // The error names the file that failed.
    Dialogs::current().reportError(this, tr("Cannot export the sheet: %1").arg(error));
  }
  if (!written) return false;
  showExportSummary(sheet, files.paths(), fntNotes);
  return true;
}

void Document::showExportSummary(const Model& sheet, const QStringList& written,
                                 const QStringList& readerNotes) {
  // What a game gets, and what it will miss, stays in view until the user
  // dismisses it: files written, glyphs that a game cutting the sheet at
  // its grid would cut, characters drawn as nothing and what the
  // descriptions leave out or their readers would warn of.
  QStringList lines;
  QStringList names;
  for (const QString& path : written) names << QDir::toNativeSeparators(path).toHtmlEscaped();
  lines << tr("<b>Exported</b> %1").arg(names.join(tr(", ")));
  const QList<SpillCheck::Spill> spills = SpillCheck::check(sheet);
  if (!spills.isEmpty()) lines << SpillCheck::summary(spills, 8).toHtmlEscaped();
  for (const QString& note : SheetExport::notes(sheet) + readerNotes) lines << note.toHtmlEscaped();
  if (lines.size() == 1) lines << tr("No glyph spills out of its cell; every character has its glyph.");
  ui_->exportSummaryLabel->setText(lines.join(QStringLiteral("<br>")));
  ui_->exportSummary->show();
}
