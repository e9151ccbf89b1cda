/*
 * Asks the user for files, colours and decisions through Qt's modal dialogs, reached through one
 * replaceable object. Callers take that object from current(), which hands out the built-in
 * instance until install puts another in its place. savePath is built from two of the other calls:
 * it asks for a name, completes the extension, and asks again before an existing file is replaced.
 */
#include "Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {

Dialogs defaultDialogs;
Dialogs* installed = &defaultDialogs;

}  // namespace

QString Dialogs::openFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QObject::tr("Open Font Sheet"), QString(), filter);
}

QString Dialogs::saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                              const QString& filter) {
  // The file dialog's own overwrite question is off because it would test the name before savePath
  // adds an extension: typing "sheet" would not reveal an existing "sheet.png".
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QColor Dialogs::color(QWidget* parent, const QColor& initial, const QString& title) {
  return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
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
    // Escape and the window's close button also report Cancel, so dismissing the question never
    // discards anything.
    default:
      return Answer::Cancel;
  }
}

bool Dialogs::confirm(QWidget* parent, const QString& question, const QString& action) {
  QMessageBox box(QMessageBox::Warning, QObject::tr("fontsheet"), question, QMessageBox::Cancel,
                  parent);
  QPushButton* goOn = box.addButton(action, QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  // The added button has no standard code, so the answer is found by comparing pointers; Escape
  // selects Cancel and gives false.
  return box.clickedButton() == goOn;
}

void Dialogs::showError(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QObject::tr("fontsheet"), message);
}

void Dialogs::reportError(QWidget* parent, const QString& message) {
  std::fprintf(stderr, "fontsheet: %s\n", qUtf8Printable(message));
  showError(parent, message);
}

QString Dialogs::savePath(QWidget* parent, const QString& caption, const QString& proposed,
                          const QString& filter, const QString& extension) {
  QString path = saveFileName(parent, caption, proposed, filter);
  if (path.isEmpty()) return path;
  // The extension must be complete before the existence test, which has to look at the final name.
  // A name like "v1.2" already has the suffix "2" and stays as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;
  if (QFileInfo::exists(path) &&
      !confirm(parent,
               QObject::tr("\"%1\" already exists.\nDo you want to replace it?")
                   .arg(QFileInfo(path).fileName()),
               QObject::tr("&Replace"))) {
    return QString();
  }
  return path;
}

Dialogs& Dialogs::current() {
  return *installed;
}

// Only the pointer is kept and nothing is deleted here, so the object must outlive its
// installation. Null brings the built-in dialogs back.
void Dialogs::install(Dialogs* dialogs) {
  installed = dialogs ? dialogs : &defaultDialogs;
}
