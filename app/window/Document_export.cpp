// The export of the sheet from the window: the dialog, the files, progress
// and what the user is told afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>

#include "export/SheetExport.h"
#include "window/Dialogs.h"
#include "window/Document.h"

void Document::exportSheet() {
  commitTypedValue();
  QSettings settings;
  Dialogs::ExportChoice choice{settings.value(QStringLiteral("export/font"), false).toBool(),
                               settings.value(QStringLiteral("export/fnt"), false).toBool()};
  QString path = Dialogs::current().exportFileName(
      this, QStringLiteral("untitled.png"), tr("PNG images (*.png);;All files (*)"), &choice);
  if (path.isEmpty()) return;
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
  // What the descriptions leave out stays in view a while after the export.
  if (written && files.paths().size() > 1) {
    const QStringList notes = SheetExport::notes(sheet);
    statusBar()->showMessage(notes.isEmpty() ? tr("Exported the sheet and its descriptions.")
                                             : tr("Exported; %1.").arg(notes.join(tr("; "))),
                             20000);
  }
}
