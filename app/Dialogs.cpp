#include "Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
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
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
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
    default:
      return Answer::Cancel;
  }
}

void Dialogs::showError(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QObject::tr("fontsheet"), message);
}

void Dialogs::reportError(QWidget* parent, const QString& message) {
  std::fprintf(stderr, "fontsheet: %s\n", qUtf8Printable(message));
  showError(parent, message);
}

Dialogs& Dialogs::current() {
  return *installed;
}

void Dialogs::install(Dialogs* dialogs) {
  installed = dialogs ? dialogs : &defaultDialogs;
}
