// The characters of the sheet and what holds them: presets, ranges and the
// characters of a game's files added to the text, the grid fitted to the
// text, the repeated characters named, and the font file beside the
// document.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "sheet/CharacterScan.h"
#include "sheet/CharacterSet.h"
#include "sheet/FontFile.h"
#include "sheet/GridFit.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetPainter.h"
#include "ui_Document.h"
#include "window/Dialogs.h"
#include "window/Document.h"

namespace {

// Names the first `shown` characters of `set`, and how many more there are.
QString names(const QList<char32_t>& set, qsizetype shown) {
  QStringList items;
  for (qsizetype i = 0; i < std::min(shown, set.size()); ++i) items << CharacterSet::name(set[i]);
  if (set.size() > shown) items << QObject::tr("and %1 more").arg(set.size() - shown);
  return items.join(QStringLiteral(", "));
}

}  // namespace

void Document::createCharacterControls() {
  Ui::Document& ui = *ui_;
  // Font: the file beside the document.
  fontFileLabel_ = new QLabel;
  fontFileLabel_->setObjectName(QStringLiteral("fontFileLabel"));
  // A long name must not widen the column; its tip gives the whole path.
  fontFileLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* chooseFile = new QPushButton(tr("Choose..."));
  chooseFile->setObjectName(QStringLiteral("fontFileButton"));
  chooseFile->setToolTip(
      tr("Draw with a .ttf, .otf or .ttc file, named relative to the "
         "document, so that the sheet is made the same on every machine"));
  clearFontFileButton_ = new QToolButton;
  clearFontFileButton_->setObjectName(QStringLiteral("clearFontFileButton"));
  clearFontFileButton_->setText(tr("Installed"));
  clearFontFileButton_->setToolTip(tr("Draw with the installed family again"));
  auto* fileLabel = new QLabel(tr("Pic&k file:"));
  fileLabel->setBuddy(chooseFile);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fontFileLabel_, 1);
  fileRow->addWidget(chooseFile);
  fileRow->addWidget(clearFontFileButton_);
  ui.fontGroupForm->addRow(fileLabel, fileRow);
  connect(chooseFile, &QPushButton::clicked, this, &Document::chooseFontFile);
  connect(clearFontFileButton_, &QToolButton::clicked, this, [this] { setFontFile(QString()); });

  // Characters: ranges typed, presets and the characters of files.
  rangesField_ = new QLineEdit;
  rangesField_->setObjectName(QStringLiteral("rangesField"));
  rangesField_->setPlaceholderText(QStringLiteral("U+0400-U+04FF"));
  // It takes the room its row has, and does not widen the column.
  rangesField_->setSizePolicy(QSizePolicy::Ignored, rangesField_->sizePolicy().verticalPolicy());
  rangesField_->setToolTip(
      tr("Unicode ranges and code points to add to the text, such as "
         "U+0400-U+04FF, U+20AC; press Return to add them"));
  // A push button keeps room for its menu's arrow beside the text, where a
  // tool button draws the arrow over it.
  auto* add = new QPushButton(tr("Sets and files"));
  add->setObjectName(QStringLiteral("addCharactersButton"));
  add->setToolTip(
      tr("Add the characters a script needs (add several for their union), or "
         "every character that a game's files use, once, in code-point order"));
  auto* menu = new QMenu(add);
  for (const QString& name : CharacterSet::presetNames()) {
    menu->addAction(name, this, [this, name] {
      addCharacters(CharacterSet::preset(name), tr("Add %1").arg(name));
    });
  }
  menu->addSeparator();
  menu->addAction(tr("Characters of Files..."), this, [this] { addFromFiles(false); });
  menu->addAction(tr("Characters of a Folder..."), this, [this] { addFromFiles(true); });
  add->setMenu(menu);
  auto* addLabel = new QLabel(tr("Add e&xtra:"));
  addLabel->setBuddy(rangesField_);
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(rangesField_, 1);
  addRow->addWidget(add);
  ui.charactersGroupForm->addRow(addLabel, addRow);
  connect(rangesField_, &QLineEdit::returnPressed, this, &Document::addRanges);

  // Sheet and grid: fit the grid to the text, beside the grid it sets.
  auto* fit = new QToolButton;
  fit->setObjectName(QStringLiteral("fitGridButton"));
  fit->setToolTip(
      tr("Fit the grid: choose the columns, rows, image size and spacing that hold "
         "the text at the font size without a glyph spilling out of its cell"));
  fit->setPopupMode(QToolButton::MenuButtonPopup);
  auto* fitAction = new QAction(tr("Fit"), fit);
  connect(fitAction, &QAction::triggered, this, &Document::fitGrid);
  fit->setDefaultAction(fitAction);
  auto* fitMenu = new QMenu(fit);
  powersOfTwoAction_ = fitMenu->addAction(tr("Image Sides in Powers of Two"));
  powersOfTwoAction_->setCheckable(true);
  keepImageSizeAction_ = fitMenu->addAction(tr("Keep the Image Size"));
  keepImageSizeAction_->setCheckable(true);
  fit->setMenu(fitMenu);
  ui.gridLayout->addWidget(fit);

  duplicatesLabel_ = new QLabel(this);
  duplicatesLabel_->setObjectName(QStringLiteral("duplicatesLabel"));
  // A long list must not widen the window; the tip holds it all.
  duplicatesLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(duplicatesLabel_, 1);
}

void Document::addCharacters(const QList<char32_t>& set, const QString& what) {
  commitTypedValue();
  const QString before = QString::fromStdString(model_.text.value);
  SheetState next = state();
  next.model.text = CharacterSet::added(before, set).toStdString();
  const qsizetype added =
      QString::fromStdString(next.model.text.value).toUcs4().size() - before.toUcs4().size();
  change(what, next);
  QString message = added == 1 ? tr("Added 1 character") : tr("Added %1 characters").arg(added);
  // What the typeface cannot draw stays in the text, named, for the user
  // to choose another font or take it out.
  const QList<char32_t> lacking = SheetCharacters::lacking(model_);
  if (!lacking.isEmpty()) {
    message += tr("; %1 lacks %2: %3")
                   .arg(QFontInfo(SheetPainter::font(model_)).family())
                   .arg(lacking.size())
                   .arg(names(lacking, 8));
  }
  statusBar()->showMessage(message + QLatin1Char('.'), 20000);
}

void Document::addRanges() {
  QList<char32_t> set;
  QString error;
  if (!CharacterSet::parseRanges(rangesField_->text(), &set, &error)) {
    Dialogs::current().showError(this, tr("Cannot add the ranges: %1.").arg(error));
    return;
  }
  addCharacters(set, tr("Add %1").arg(rangesField_->text().trimmed()));
}

void Document::addFromFiles(bool folder) {
  QStringList paths;
  if (folder) {
    const QString chosen = Dialogs::current().folder(this, tr("Characters of a Folder"));
    if (!chosen.isEmpty()) paths << chosen;
  } else {
    paths =
        Dialogs::current().openFiles(this, tr("Characters of Files"), tr("All files (*)"), true);
  }
  if (paths.isEmpty()) return;
  // A game's folder may hold a hundred thousand files: the scan shows how
  // far it got and can be cancelled, keeping what it found so far.
  // Its total is not known before the end, so it shows what was read, from
  // half a second on.
  QProgressDialog progress(tr("Reading the characters of the files..."), tr("Cancel"), 0, 0, this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  progress.reset();  // hidden until shown below
  QElapsedTimer running, shown;
  running.start();
  shown.start();
  const CharacterScan::Result scan = CharacterScan::scan(paths, [&](qint64 files, qint64 bytes) {
    if (shown.elapsed() < 100) return !progress.wasCanceled();
    shown.restart();
    if (running.elapsed() >= 500 && !progress.isVisible()) progress.show();
    progress.setLabelText(tr("Reading the characters of the files: %1 files, %2 MB...")
                              .arg(files)
                              .arg(bytes / (1024.0 * 1024.0), 0, 'f', 1));
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  });
  progress.reset();
  const QString what = paths.size() == 1
                           ? tr("Add the characters of %1").arg(QFileInfo(paths.first()).fileName())
                           : tr("Add the characters of %1 files").arg(paths.size());
  addCharacters(scan.characters, what);
  QStringList problems;
  if (scan.cancelled)
    problems << tr("The reading was cancelled; the characters found so far were added.");
  if (!scan.capped.isEmpty()) problems << scan.capped + QLatin1Char('.');
  if (!scan.skipped.isEmpty()) {
    problems << (scan.skipped.size() == 1 ? tr("1 file gave nothing:")
                                          : tr("%1 files gave nothing:").arg(scan.skipped.size()));
    problems << scan.skipped.mid(0, 10);
    if (scan.skipped.size() > 10) problems << tr("and %1 more.").arg(scan.skipped.size() - 10);
  }
  if (!problems.isEmpty()) Dialogs::current().showError(this, problems.join(QLatin1Char('\n')));
}

void Document::fitGrid() {
  commitTypedValue();
  const GridFit::Result fit =
      GridFit::fit(model_, {powersOfTwoAction_->isChecked(), keepImageSizeAction_->isChecked()});
  if (!fit.fits) {
    Dialogs::current().showError(this, tr("Cannot fit the grid: %1.").arg(fit.error));
    return;
  }
  change(tr("Fit the Grid"), fit.state);
}

void Document::chooseFontFile() {
  const QStringList chosen = Dialogs::current().openFiles(
      this, tr("Font File"), tr("Fonts (*.ttf *.otf *.ttc);;All files (*)"), false);
  if (chosen.isEmpty()) return;
  // Named relative to the document, so that a repository carries its font
  // beside its sheets; an untitled document keeps the whole path.
  setFontFile(
      model_.documentFolder.empty()
          ? chosen.first()
          : QDir(QString::fromStdString(model_.documentFolder)).relativeFilePath(chosen.first()));
}

void Document::setFontFile(const QString& file) {
  SheetState next = state();
  next.model.fontFile = file.toStdString();
  change(file.isEmpty() ? tr("Installed Font") : tr("Font File"), next);
}

Model Document::fontFileNamedFrom(const QString& folder) const {
  Model named = model_;
  const QString file = QString::fromStdString(model_.fontFile.value);
  // The same file, named from where the document is to lie; an untitled
  // document's whole path becomes relative to it, a whole path typed into a
  // saved one stays.
  if (!file.isEmpty() && (QDir::isRelativePath(file) || model_.documentFolder.empty()))
    named.fontFile = FontFile::relativeTo(model_, folder).toStdString();
  return named;
}

void Document::showFontFile() {
  const QString file = QString::fromStdString(model_.fontFile.value);
  fontFileLabel_->setText(file.isEmpty() ? tr("none") : QFileInfo(file).fileName());
  fontFileLabel_->setToolTip(file.isEmpty() ? tr("Drawn with the installed family")
                                            : QDir::toNativeSeparators(FontFile::path(model_)));
  clearFontFileButton_->setEnabled(!file.isEmpty());
}

void Document::showDuplicates() {
  const QList<char32_t> repeated =
      CharacterSet::duplicates(QString::fromStdString(model_.text.value));
  // Short, so that it fits beside the other notes; the tip names them all.
  QStringList shown;
  for (char32_t c : repeated.first(std::min<qsizetype>(repeated.size(), 8)))
    shown << QString::fromUcs4(&c, 1);
  if (repeated.size() > 8) shown << QStringLiteral("\u2026");
  duplicatesLabel_->setText(
      repeated.isEmpty() ? QString() : tr("Repeated: %1").arg(shown.join(QLatin1Char(' '))));
  duplicatesLabel_->setToolTip(
      repeated.isEmpty() ? QString()
                         : tr("Each of these stands more than once in the text; a description "
                              "describes it once, from its first cell: %1")
                               .arg(names(repeated, repeated.size())));
}
