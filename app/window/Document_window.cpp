// The window around the settings: menus and their shortcuts, the status
// bar, zoom, and the window's size on the screen.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>

#include "window/Dialogs.h"
#include "window/Document.h"
#include "window/RecentFiles.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetGrid.h"
#include "window/TextView.h"
#include "ui_Document.h"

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
  revertAction_ = file->addAction(tr("Re&vert to Saved"), this, &Document::revert);
  exportAction_ = file->addAction(tr("&Export PNG..."), QKeySequence(tr("Ctrl+E")), this,
                                  &Document::exportSheet);
  file->addAction(tr("Expor&t Settings..."), this, &Document::exportSettings);
  file->addSeparator();
  file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);
  file->addAction(tr("&Quit"), QKeySequence::Quit, qApp, &QApplication::closeAllWindows);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  QAction* undo = undoStack_.createUndoAction(this, tr("&Undo"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undoStack_.createRedoAction(this, tr("&Redo"));
  redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
  edit->addAction(undo);
  edit->addAction(redo);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  TextView* sheet = ui_->textView;
  QAction* zoomIn = view->addAction(tr("Zoom &In"), sheet, &TextView::zoomIn);
  zoomIn->setShortcuts({QKeySequence(tr("Ctrl++")), QKeySequence(tr("Ctrl+="))});
  view->addAction(tr("Zoom &Out"), QKeySequence(tr("Ctrl+-")), sheet, &TextView::zoomOut);
  view->addSeparator();
  view->addAction(tr("Zoom to &Fit"), QKeySequence(tr("Ctrl+0")), this, &Document::zoomToFit);
  view->addAction(tr("&Actual Size (100 %)"), QKeySequence(tr("Ctrl+1")), sheet,
                  [sheet] { sheet->setZoom(1); });
  view->addAction(tr("&200 %"), QKeySequence(tr("Ctrl+2")), sheet, [sheet] { sheet->setZoom(2); });
}

void Document::fillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles::list();
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    // Numbered for the keyboard: &1 to &9, then 1&0.
    const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QAction* action =
        recentMenu_->addAction(QStringLiteral("%1 %2").arg(number, QFileInfo(path).fileName()),
                               this, [path] { Document::open(path); });
    action->setToolTip(QDir::toNativeSeparators(path));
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
  statusBar()->addWidget(pointerLabel_, 1);
  statusBar()->addWidget(spillLabel_, 2);
  statusBar()->addPermanentWidget(zoomLabel_);
  TextView* sheet = ui_->textView;
  connect(sheet, &TextView::pointerMoved, this, &Document::showPointer);
  connect(sheet, &TextView::pointerLeft, pointerLabel_, &QLabel::clear);
  const auto showZoom = [this](double zoom) {
    zoomLabel_->setText(tr("%1 %").arg(qRound(zoom * 100)));
  };
  connect(sheet, &TextView::zoomChanged, this, showZoom);
  showZoom(sheet->zoom());
}

void Document::showPointer(QPointF p) {
  QString text = tr("x %1, y %2").arg(std::floor(p.x())).arg(std::floor(p.y()));
  if (const auto cell = SheetGrid::cellAt(model_, p)) {
    text += tr("   row %1, column %2").arg(cell->row + 1).arg(cell->column + 1);
    const QList<char32_t> characters = SheetCharacters::onGrid(model_);
    if (cell->index < characters.size()) {
      const char32_t c = characters.at(cell->index);
      text += tr("   character %1: \"%2\" (U+%3)")
                  .arg(cell->index + 1)
                  .arg(QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QString())
                  .arg(c, 4, 16, QLatin1Char('0'));
    } else {
      text += tr("   no character");
    }
  }
  pointerLabel_->setText(text);
}

void Document::checkSpills() {
  spills_ = SpillCheck::check(model_);
  spillLabel_->setText(SpillCheck::summary(spills_, 3));
  QStringList all;
  for (const SpillCheck::Spill& spill : spills_) all << SpillCheck::describe(spill);
  spillLabel_->setToolTip(all.join(QLatin1Char('\n')));
  ui_->textView->setSpills(spills_);
}

void Document::zoomToFit() {
  const QSize room = ui_->scrollView->viewport()->size();
  ui_->textView->zoomToFit(room);
}

void Document::placeOnScreen() {
  // The controls stay readable however small the window is made.
  ui_->controls->setMinimumSize(ui_->controls->minimumSizeHint());
  ui_->scrollView->setMinimumSize(160, 120);
  if (restoreGeometry(QSettings().value(QStringLiteral("geometry")).toByteArray())) return;
  // Room for the default sheet beside the controls, within the screen the
  // window opens on.
  const QRect screen =
      (this->screen() ? this->screen() : QApplication::primaryScreen())->availableGeometry();
  const QSize wanted = sizeHint().expandedTo(QSize(1400, 760));
  const QSize room(screen.width() * 9 / 10, screen.height() * 9 / 10);
  resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
  move(screen.center() - rect().center());
}
