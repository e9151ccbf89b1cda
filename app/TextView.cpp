/*
 * Shows a document's sheet and turns input into glyph moves. Mouse drags and arrow keys both end
 * in Document::nudge, while painting first lets the document sync and then draws straight from the
 * model. The handlers use the document and model pointers unchecked, so setDocument has to run
 * before any event reaches them.
 */
#include "TextView.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "Dialogs.h"
#include "Document.h"
#include "SheetPainter.h"

TextView::TextView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(1024, 512);
}

void TextView::setDocument(Document* document) {
  document_ = document;
  model_ = &document->model();
  decorated = true;
  fitToSheet();
}

void TextView::fitToSheet() {
  // Keeps the size within what a widget accepts: a width of -5 becomes 0.
  const auto clampSize = [](int v) { return std::clamp(v, 0, QWIDGETSIZE_MAX); };
  const QSize size(clampSize(model_->imageWidth.value), clampSize(model_->imageHeight.value));
  if (size != this->size()) setFixedSize(size);
}

void TextView::paintEvent(QPaintEvent*) {
  if (document_->mustSyncView()) document_->syncView();
  QPainter painter(this);
  SheetPainter::paint(painter, *model_, decorated);
}

void TextView::mousePressEvent(QMouseEvent* event) {
  lastMouseLoc_ = event->position();
  update();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF p = event->position();
  // The move is measured from the previous event, not from the press: a press at x 10 followed by
  // moves to 13 and 18 nudges by 3, then 5.
  document_->nudge(p.x() - lastMouseLoc_.x(), p.y() - lastMouseLoc_.y());
  lastMouseLoc_ = p;
  update();
}

void TextView::mouseReleaseEvent(QMouseEvent*) {
  update();
}

void TextView::keyPressEvent(QKeyEvent* event) {
  struct Arrow {
    int key;
    double dx, dy;
  };
  static constexpr Arrow kArrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}};
  const double step = event->modifiers() & Qt::ControlModifier ? 10 : 1;
  for (const Arrow& arrow : kArrows) {
    if (event->key() == arrow.key) {
      document_->nudge(arrow.dx * step, arrow.dy * step);
      return;
    }
  }
  // Other keys go to the base class, which ignores them so that a parent can handle them.
  QWidget::keyPressEvent(event);
}

void TextView::focusInEvent(QFocusEvent*) {
  update();
}

void TextView::focusOutEvent(QFocusEvent*) {
  update();
}

void TextView::exportSheet() {
  decorated = false;
  QString path =
      Dialogs::current().saveFileName(window(), tr("Export Sheet"), QStringLiteral("untitled.png"),
                                      tr("PNG images (*.png);;All files (*)"));
  if (!path.isEmpty()) {
    // "sheet" becomes "sheet.png", but "sheet.v2" stays, its suffix being "v2".
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    QString error;
    if (!SheetPainter::exportPng(*model_, path, &error)) {
      Dialogs::current().reportError(
          window(),
          tr("Cannot export the sheet to %1: %2").arg(QDir::toNativeSeparators(path), error));
    }
  }
  // Reached after a cancelled dialog or a failed export too, as nothing above returns early.
  decorated = true;
}
