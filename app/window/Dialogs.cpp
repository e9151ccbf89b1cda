/*
 * Answers the editor's modal questions with Qt's dialogs, and keeps the one pointer through which
 * callers reach whichever object is installed. The virtual methods each put one question.
 * savePath, confirmReplace and reportError are built on them, so a subclass that replaces only the
 * questions still runs the real rules for extensions, replacing and reporting. Saving goes from
 * the name asked for, through the added extension, to the question about replacing.
 */
#include "window/Dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "window/ExportOptions.h"

namespace {

Dialogs defaultDialogs;
// Never null, as install() turns nullptr into the default object; current() relies on this when it
// dereferences.
Dialogs* installed = &defaultDialogs;

}  // namespace

QString Dialogs::openFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QObject::tr("Open Font Sheet"), QString(), filter);
}

QStringList Dialogs::openFiles(QWidget* parent, const QString& caption, const QString& filter,
                               bool several) {
  if (several) return QFileDialog::getOpenFileNames(parent, caption, QString(), filter);
  const QString file = QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  // A cancelled dialog gives an empty name, which must become an empty list and not a list holding
  // one empty name.
  return file.isEmpty() ? QStringList() : QStringList{file};
}

QString Dialogs::folder(QWidget* parent, const QString& caption) {
  return QFileDialog::getExistingDirectory(parent, caption);
}

QString Dialogs::saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                              const QString& filter) {
  // Qt would ask about the name as typed, but savePath may still add an extension. For "title" the
  // file at risk is "title.fontsheet", so the question waits until then.
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString Dialogs::exportFileName(QWidget* parent, const QString& proposed, const QString& filter,
                                ExportChoice* choice) {
  // Qt's own dialog, since a platform dialog takes no extra controls.
  QFileDialog dialog(parent, QObject::tr("Export Sheet"), proposed, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Has to come before layout() is used below: the dialog has widgets and a layout of its own only
  // when Qt draws it.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  // `choice` must not be null. The widget has no parent yet; adding it to the layout hands it to
  // the dialog, which deletes it on return.
  auto* options = new ExportOptions(*choice);
  // In a grid the options take a new last row across all columns, below Qt's own controls.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
  else
    dialog.layout()->addWidget(options);
  // Returns before `choice` is written, so cancelling leaves the caller's options as they were.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  *choice = options->choice();
  return dialog.selectedFiles().constFirst();
}

bool Dialogs::exportSettings(QWidget* parent, ExportChoice* choice) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QObject::tr("Export Settings"));
  auto* options = new ExportOptions(*choice);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // The button box only emits signals; without these two connections neither button would close
  // the dialog.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(options);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  *choice = options->choice();
  return true;
}

QColor Dialogs::color(QWidget* parent, const QColor& initial, const QString& title) {
  return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

void Dialogs::showInformation(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  // Set explicitly instead of letting Qt guess from the text. Plain text given here is read as
  // markup too, so its line breaks collapse.
  box.setTextFormat(Qt::RichText);
  box.exec();
}

Dialogs::Answer Dialogs::askToSave(QWidget* parent, const QString& name) {
  const auto button = QMessageBox::warning(
      parent, QObject::tr("fontsheet"),
      QObject::tr("The font sheet \"%1\" has been modified.\nDo you want to save your changes?")
          .arg(name),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  switch (button) {
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    // Closing the box or pressing Escape counts as Cancel, so no changes are dropped by accident.
    default:
      return Answer::Cancel;
  }
}

bool Dialogs::confirm(QWidget* parent, const QString& question, const QString& action) {
  QMessageBox box(QMessageBox::Warning, QObject::tr("fontsheet"), question, QMessageBox::Cancel,
                  parent);
  // An added button has no standard button value, so the answer is found by comparing pointers
  // after exec().
  QPushButton* goOn = box.addButton(action, QMessageBox::AcceptRole);
  // Enter pressed without reading must not start something that cannot be taken back.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == goOn;
}

void Dialogs::showError(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QObject::tr("fontsheet"), message);
}

void Dialogs::reportError(QWidget* parent, const QString& message) {
  // Printed first, because showError may block until someone dismisses the dialog.
  std::fprintf(stderr, "fontsheet: %s\n", qUtf8Printable(message));
  showError(parent, message);
}

QString Dialogs::savePath(QWidget* parent, const QString& caption, const QString& proposed,
                          const QString& filter, const QString& extension) {
  QString path = saveFileName(parent, caption, proposed, filter);
  if (path.isEmpty()) return path;
  // `extension` comes without its dot. "title" becomes "title.png" for "png", while "title.v2"
  // already has a suffix and stays. This must precede confirmReplace, which has to check the final
  // name.
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;
  // A refused replacement looks like a cancelled dialog to the caller: an empty path, and no
  // second try.
  return confirmReplace(parent, {path}) ? path : QString();
}

bool Dialogs::confirmReplace(QWidget* parent, const QStringList& paths) {
  QStringList existing;
  for (const QString& path : paths) {
    if (QFileInfo::exists(path))
      existing << QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
  }
  if (existing.isEmpty()) return true;
  const QString question =
      existing.size() == 1
          ? QObject::tr("%1 already exists.\nDo you want to replace it?").arg(existing.first())
          : QObject::tr("%1 already exist.\nDo you want to replace them?")
                .arg(existing.join(QStringLiteral(", ")));
  // One question covers all the files, so the answer holds for all or none of them.
  return confirm(parent, question, QObject::tr("&Replace"));
}

Dialogs& Dialogs::current() {
  return *installed;
}

void Dialogs::install(Dialogs* dialogs) {
  installed = dialogs ? dialogs : &defaultDialogs;
}
