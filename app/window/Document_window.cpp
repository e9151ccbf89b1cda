// The window around the settings: menus and their shortcuts, the status
// bar, zoom, and the window's size on the screen.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>

#include "window/Dialogs.h"
#include "window/IdleJob.h"
#include "window/Document.h"
#include "window/RecentFiles.h"
#include "sheet/CharacterSet.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "window/TextView.h"
#include "ui_Document.h"

// Builds the menus and the status bar, zooms and scrolls the sheet, reports glyphs that spill or
// are missing, and places the window on the screen. The zoom steps, fixed zooms and the sheet's
// own zoom requests meet in zoomAbout, which keeps one point of the sheet in place. The pointer's
// label follows mouse moves, and is also refreshed after a zoom or a scroll, when the sheet moves
// under a still pointer. checkSpills stores its findings in spills_ and missing_ and hands them to
// the status bar and the sheet view. The code here reads model_ but does not change it.
void Document::createActions() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&New"), QKeySequence::New, this, &Document::newDocument);
  file->addAction(tr("&Open..."), QKeySequence::Open, this, &Document::openDocument);
  recentMenu_ = file->addMenu(tr("Open &Recent"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &Document::fillRecentMenu);
  file->addSeparator();
  file->addAction(tr("&Save"), QKeySequence::Save, this, &Document::save);
  // Spelled out: the platform's SaveAs sequence is empty on some desktops.
  file->addAction(tr("Save &As..."), QKeySequence(tr("Ctrl+Shift+S")), this, &Document::saveAs);
  // setFilePath switches this action on and off, so the menus must exist before a path is first
  // set.
  revertAction_ = file->addAction(tr("Re&vert to Saved"), this, &Document::revert);
  exportAction_ = file->addAction(tr("&Export PNG..."), QKeySequence(tr("Ctrl+E")), this,
                                  &Document::exportSheet);
  file->addAction(tr("Expor&t Settings..."), this, &Document::exportSettings);
  file->addSeparator();
  file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);
  // Closing the windows, rather than quitting outright, sends each document through closeEvent,
  // where it can ask to save; one that refuses keeps the program running.
  file->addAction(tr("&Quit"), QKeySequence::Quit, qApp, &QApplication::closeAllWindows);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  // The undo stack enables and disables these two actions itself and adds the step's name to their
  // text, as in "Undo Fit the Grid".
  QAction* undo = undoStack_.createUndoAction(this, tr("&Undo"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undoStack_.createRedoAction(this, tr("&Redo"));
  redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
  edit->addAction(undo);
  edit->addAction(redo);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  TextView* sheet = ui_->textView;
  QAction* zoomIn = view->addAction(tr("Zoom &In"), this,
                                    [this, sheet] { zoomAbout(TextView::nextZoom(sheet->zoom(), 1)); });
  // On many keyboards + is Shift and =, so the second sequence lets the same key zoom in without
  // Shift.
  zoomIn->setShortcuts({QKeySequence(tr("Ctrl++")), QKeySequence(tr("Ctrl+="))});
  view->addAction(tr("Zoom &Out"), QKeySequence(tr("Ctrl+-")), this,
                  [this, sheet] { zoomAbout(TextView::nextZoom(sheet->zoom(), -1)); });
  view->addSeparator();
  view->addAction(tr("Zoom to &Fit"), QKeySequence(tr("Ctrl+0")), this, &Document::zoomToFit);
  view->addAction(tr("&Actual Size (100 %)"), QKeySequence(tr("Ctrl+1")), this,
                  [this] { zoomAbout(1); });
  view->addAction(tr("&200 %"), QKeySequence(tr("Ctrl+2")), this, [this] { zoomAbout(2); });
  createHelpMenu();
  // The position arrives in the sheet view's coordinates, while zoomAbout takes its anchor in
  // those of the scroll area's viewport.
  connect(sheet, &TextView::zoomRequested, this, [this](double zoom, QPointF at) {
    zoomAbout(zoom, ui_->textView->mapTo(ui_->scrollView->viewport(), at.toPoint()));
  });
  // The delta is subtracted so that the sheet moves with it: a delta of 10 to the right lowers the
  // scroll value by 10, which shifts the sheet 10 pixels right.
  connect(sheet, &TextView::panned, this, [this](QPoint delta) {
    QScrollArea* area = ui_->scrollView;
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - delta.x());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() - delta.y());
  });
  for (QScrollBar* bar : {ui_->scrollView->horizontalScrollBar(), ui_->scrollView->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &Document::showPointerAtCursor);
}

void Document::zoomAbout(double zoom) {
  // About the pointer when it is over the sheet's room, else its middle.
  QWidget* room = ui_->scrollView->viewport();
  const QPoint pointer = room->mapFromGlobal(QCursor::pos());
  zoomAbout(zoom, room->rect().contains(pointer) ? pointer : room->rect().center());
}

void Document::zoomAbout(double zoom, QPoint anchor) {
  TextView* view = ui_->textView;
  QScrollArea* area = ui_->scrollView;
  // Taken before setZoom, because the conversion depends on the zoom in force; afterwards the same
  // anchor would give another point of the sheet.
  const QPointF sheetPoint = view->toSheet(view->mapFrom(area->viewport(), anchor));
  view->setZoom(zoom);
  const QPointF shown = view->fromSheet(sheetPoint);
  // If the kept point now lies at x 600 in the view and the anchor at x 100 in the viewport,
  // scrolling to 500 puts one over the other. The scroll bars clamp to their range, so near the
  // sheet's edges the point can shift.
  area->horizontalScrollBar()->setValue(qRound(shown.x() - anchor.x()));
  area->verticalScrollBar()->setValue(qRound(shown.y() - anchor.y()));
  showPointerAtCursor();
}

void Document::showPointerAtCursor() {
  TextView* view = ui_->textView;
  const QPoint at = view->mapFromGlobal(QCursor::pos());
  // The view's rectangle also covers what is scrolled out of sight, so underMouse is needed to
  // tell that the pointer is really on the sheet.
  if (view->rect().contains(at) && view->underMouse()) showPointer(view->toSheet(at));
}

void Document::fillRecentMenu() {
  // Runs each time the menu is about to open, so the entries are rebuilt from the current list
  // instead of piling up.
  recentMenu_->clear();
  const QStringList files = RecentFiles::list();
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    // Numbered for the keyboard: &1 to &9, then 1&0.
    const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    // The lambda holds its own copy of the path, since the list ends with this function while the
    // action stays in the menu.
    QAction* action =
        recentMenu_->addAction(QStringLiteral("%1 %2").arg(number, QFileInfo(path).fileName()),
                               this, [path] { Document::open(path); });
    action->setToolTip(QDir::toNativeSeparators(path));
    // Entries show only the file name, which two sheets in different folders can share; the status
    // bar gives the whole path.
    action->setStatusTip(QDir::toNativeSeparators(path));
  }
  if (files.isEmpty()) recentMenu_->addAction(tr("No Recent Files"))->setEnabled(false);
  recentMenu_->addSeparator();
  QAction* clear = recentMenu_->addAction(tr("&Clear Menu"), [] { RecentFiles::clear(); });
  clear->setEnabled(!files.isEmpty());
}

void Document::createStatusBar() {
  pointerLabel_ = new QLabel(this);
  pointerLabel_->setObjectName(QStringLiteral("pointerLabel"));
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
  spillLabel_ = new QLabel(this);
  spillLabel_->setObjectName(QStringLiteral("spillLabel"));
  // A long list must not widen the window; the tip holds it all.
  spillLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  spillLabel_->setStyleSheet(QStringLiteral("color: %1").arg(TextView::kSpillColor.name()));
  missingLabel_ = new QLabel(this);
  missingLabel_->setObjectName(QStringLiteral("missingLabel"));
  missingLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  missingLabel_->setStyleSheet(
      QStringLiteral("color: %1").arg(TextView::kMissingColor.darker(130).name()));
  // Says what a click on the sheet gave it; its room is kept, so that the
  // other labels stay where they are.
  keyboardLabel_ = new QLabel(this);
  keyboardLabel_->setObjectName(QStringLiteral("keyboardLabel"));
  const QString keyboardText = tr("Arrow keys move the glyphs");
  keyboardLabel_->setMinimumWidth(keyboardLabel_->fontMetrics().horizontalAdvance(keyboardText) + 8);
  // Its room is kept whatever the pointer is over.
  pointerLabel_->setFixedWidth(pointerLabel_->fontMetrics().horizontalAdvance(
      tr("x 1023, y 511   row 6, column 16   character 96: \"~\" (U+007e)")));
  statusBar()->addWidget(pointerLabel_);
  // The stretch factors give this label three shares of the spare width to one for missingLabel_,
  // which takes none while it is hidden.
  statusBar()->addWidget(spillLabel_, 3);
  statusBar()->addWidget(missingLabel_, 1);
  statusBar()->addPermanentWidget(keyboardLabel_);
  statusBar()->addPermanentWidget(zoomLabel_);
  TextView* sheet = ui_->textView;
  connect(sheet, &TextView::pointerMoved, this, &Document::showPointer);
  connect(sheet, &TextView::pointerLeft, pointerLabel_, &QLabel::clear);
  connect(sheet, &TextView::keyboardTaken, this, [this, keyboardText](bool taken) {
    keyboardLabel_->setText(taken ? keyboardText : QString());
  });
  const auto showZoom = [this](double zoom) {
    zoomLabel_->setText(tr("%1 %").arg(qRound(zoom * 100)));
  };
  connect(sheet, &TextView::zoomChanged, this, showZoom);
  // zoomChanged reports later changes only, so the label is filled once by hand.
  showZoom(sheet->zoom());
}

void Document::showPointer(QPointF p) {
  // Floor rather than a cast: just left of the sheet, at -0.5, the pixel is -1, where a cast would
  // give 0 and name a pixel of the sheet.
  QString text = tr("x %1, y %2").arg(std::floor(p.x())).arg(std::floor(p.y()));
  if (const auto cell = SheetGrid::cellAt(model_, p)) {
    // Rows, columns and characters are counted from 0 in the code and from 1 for the user, so
    // index 95 is shown as character 96.
    text += tr("   row %1, column %2").arg(cell->row + 1).arg(cell->column + 1);
    const QList<char32_t> characters = SheetCharacters::onGrid(model_);
    // A grid can have more cells than the text fills; those past the last character have no entry
    // in the list.
    if (cell->index < characters.size()) {
      const char32_t c = characters.at(cell->index);
      text += tr("   character %1: %2").arg(cell->index + 1).arg(CharacterSet::name(c));
    } else {
      text += tr("   no character");
    }
  }
  pointerLabel_->setText(text);
}

bool Document::isChecking() const {
  return spillCheck_->isPending();
}

void Document::checkSpills() {
  // Must come before spillHint, which compares the number of spills_ with the number of glyphs.
  spills_ = SpillCheck::check(model_, &inkCache_);
  const QString hint = spillHint();
  const QString summary = SpillCheck::summary(spills_, 3);
  // The label has room for a short summary only, while the tip below lists each spill on a line of
  // its own.
  spillLabel_->setText(hint.isEmpty() ? summary : hint + QStringLiteral(" \u2014 ") + summary);
  QStringList all;
  if (!hint.isEmpty()) all << hint;
  for (const SpillCheck::Spill& spill : spills_) all << SpillCheck::describe(spill);
  spillLabel_->setToolTip(all.join(QLatin1Char('\n')));
  ui_->textView->setSpills(spills_);

  missing_ = MissingGlyphs::find(model_);
  missingLabel_->setText(MissingGlyphs::summary(model_, missing_, 3));
  // Only when there is something to say: the spills' line keeps its room.
  missingLabel_->setVisible(!missing_.isEmpty());
  missingLabel_->setToolTip(MissingGlyphs::summary(model_, missing_, missing_.size()));
  ui_->textView->setMissing(missing_);
}

// Gives a likely cause when more than half of the visible glyphs spill, and an empty string
// otherwise. The causes are tried in order, a Start outside the cell before a font too large for
// it, and the general advice is left for when neither holds.
QString Document::spillHint() const {
  qsizetype glyphs = 0;
  SheetPainter::forEachGlyph(model_, [&glyphs](const SheetPainter::Glyph& glyph) {
    // Blank characters are left out of the count, so a text with many spaces does not hide that
    // most of its visible glyphs spill.
    if (!glyph.character.trimmed().isEmpty()) ++glyphs;
  });
  // Doubling avoids a division: of 10 glyphs, 5 spills give 10 <= 10 and no hint, while 6 give 12
  // and a hint.
  if (glyphs == 0 || spills_.size() * 2 <= glyphs) return QString();
  const QString most = tr("Most glyphs spill");
  const double x = model_.startX.value, y = model_.startY.value;
  const double width = model_.deltaX.value, height = model_.deltaY.value;
  if (x < 0 || y < 0 || x >= width || y >= height) {
    // Cell sizes can be fractions and are shown with four significant digits: 512 / 12 pixels
    // reads 42.67.
    return tr("%1: Start (%2, %3 px) lies outside the %4 \u00d7 %5 px cells")
        .arg(most)
        .arg(x)
        .arg(y)
        .arg(width, 0, 'g', 4)
        .arg(height, 0, 'g', 4);
  }
  // These are measures of the whole font, not of the characters in the text, so the widest glyph
  // may be one the sheet does not use.
  const QFontMetricsF metrics(SheetPainter::font(model_));
  if (metrics.height() > height || metrics.maxWidth() > width) {
    return tr("%1: at %2 px the font is larger than the %3 \u00d7 %4 px cells")
        .arg(most)
        .arg(model_.fontSize.value)
        .arg(width, 0, 'g', 4)
        .arg(height, 0, 'g', 4);
  }
  return tr("%1: try a smaller Font size or another Start").arg(most);
}

void Document::zoomToFit() {
  const QSize room = ui_->scrollView->viewport()->size();
  ui_->textView->zoomToFit(room);
}

void Document::placeOnScreen() {
  // The settings keep their width and scroll when the window is short.
  QScrollArea* settings = ui_->controlsScroll;
  // The boxes' ranges and units came after the layouts first measured them.
  for (QWidget* control : ui_->controls->findChildren<QWidget*>()) control->updateGeometry();
  for (QLayout* layout : ui_->controls->findChildren<QLayout*>()) layout->invalidate();
  // The scroll bar's width is included even while the bar is hidden, so that its appearing does
  // not take room from the controls.
  settings->setFixedWidth(ui_->controls->sizeHint().width() +
                          settings->verticalScrollBar()->sizeHint().width());
  settings->setMinimumHeight(160);
  ui_->scrollView->setMinimumSize(160, 120);
  // Before any window has stored its geometry the value is empty, restoreGeometry returns false,
  // and the default placing below is used.
  if (restoreGeometry(QSettings().value(QStringLiteral("geometry")).toByteArray())) {
    // Every window restores the same stored geometry, so a second document would otherwise land
    // exactly on the first.
    placeApartFromOthers();
    return;
  }
  // Room for the default sheet beside the controls, within the screen the
  // window opens on.
  const QRect screen =
      (this->screen() ? this->screen() : QApplication::primaryScreen())->availableGeometry();
  const QSize wanted = sizeHint().expandedTo(QSize(1400, 760));
  const QSize room(screen.width() * 9 / 10, screen.height() * 9 / 10);
  // The minimum size is applied last and so wins over the screen limit. With 1366 by 768
  // available, the room is 1229 by 691 and the wanted 1400 by 760 is cut down to it.
  resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
  // rect() has its final size only after the resize, so centring has to follow it.
  move(screen.center() - rect().center());
  placeApartFromOthers();
}

void Document::placeApartFromOthers() {
  // A new window on top of the last one would look like no new window.
  const QPoint step(28, 28);
  // Only an exact match of positions counts, and only with other visible document windows; a
  // partial overlap is accepted.
  const auto taken = [this](QPoint at) {
    for (QWidget* other : QApplication::topLevelWidgets()) {
      if (other != this && qobject_cast<Document*>(other) && other->isVisible() &&
          other->pos() == at)
        return true;
    }
    return false;
  };
  QPoint at = pos();
  // With windows at (100, 100) and (128, 128), one that starts at (100, 100) ends at (156, 156).
  // The limit of 50 steps bounds the search, after which the last position is taken even if
  // another window is there.
  for (int i = 0; i < 50 && taken(at); ++i) at += step;
  move(at);
}
