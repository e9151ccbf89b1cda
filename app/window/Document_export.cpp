// The export of the sheet from the window: the dialog, the files, progress
// and what the user is told afterwards.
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

QString Document::proposedExportPath() const {
  const QString name = filePath_.isEmpty()
                           ? QStringLiteral("untitled.png")
                           : QFileInfo(filePath_).completeBaseName() + QStringLiteral(".png");
  const QString folder = !lastExportFolder_.isEmpty() ? lastExportFolder_
                         : !filePath_.isEmpty()       ? QFileInfo(filePath_).absolutePath()
                                                      : QString();
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void Document::exportSheet() {
  commitTypedValue();
  QSettings settings;
  Dialogs::ExportChoice choice{settings.value(QStringLiteral("export/font"), false).toBool(),
                               settings.value(QStringLiteral("export/fnt"), false).toBool()};
  QString path = Dialogs::current().exportFileName(
      this, proposedExportPath(), tr("PNG images (*.png);;All files (*)"), &choice);
  if (path.isEmpty()) return;
  lastExportFolder_ = QFileInfo(path).absolutePath();
  settings.setValue(QStringLiteral("export/font"), choice.font);
  settings.setValue(QStringLiteral("export/fnt"), choice.fnt);
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  const SheetExport::Files files = SheetExport::Files::beside(path, choice.font, choice.fnt);
  if (!Dialogs::current().confirmReplace(this, files.paths())) return;
  // The window stays responsive but takes no input meanwhile (the dialog
  // is modal), and the sheet is exported as it was when asked for.
  const Model sheet = model_;
  QProgressDialog progress(tr("Exporting %1...").arg(QDir::toNativeSeparators(path)), tr("Cancel"),
                           0, std::max(sheet.imageHeight.value, 1), this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  exporting_ = true;
  QString error;
  const bool written = SheetExport::write(sheet, files, &error, [&progress](int done, int) {
    progress.setValue(done);
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  });
  exporting_ = false;
  progress.reset();
  if (!written && !error.isEmpty()) {
    // The error names the file that failed.
    Dialogs::current().reportError(this, tr("Cannot export the sheet: %1").arg(error));
  }
  if (!written) return;
  showExportSummary(sheet, files.paths());
}

void Document::showExportSummary(const Model& sheet, const QStringList& written) {
  // What a game gets, and what it will miss, stays in view until the user
  // dismisses it: files written, glyphs that a game cutting the sheet at
  // its grid would cut, characters drawn as nothing and what the
  // descriptions leave out.
  QStringList lines;
  QStringList names;
  for (const QString& path : written) names << QDir::toNativeSeparators(path).toHtmlEscaped();
  lines << tr("<b>Exported</b> %1").arg(names.join(tr(", ")));
  const QList<SpillCheck::Spill> spills = SpillCheck::check(sheet);
  if (!spills.isEmpty()) lines << SpillCheck::summary(spills, 8).toHtmlEscaped();
  for (const QString& note : SheetExport::notes(sheet)) lines << note.toHtmlEscaped();
  if (lines.size() == 1) lines << tr("No glyph spills out of its cell; every character has its glyph.");
  ui_->exportSummaryLabel->setText(lines.join(QStringLiteral("<br>")));
  ui_->exportSummary->show();
}
