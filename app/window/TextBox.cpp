/*
 * Keeps a plain-text editor at a fixed height of three lines and gives it the confirming habits of
 * a line edit. Text set by the program is marked unedited, so the document's own modified flag
 * tells of later edits.
 */
#include "window/TextBox.h"

#include <QKeyEvent>
#include <QTextDocument>

namespace {

constexpr int kShownLines = 3;

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAnywhere);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TextBox::text() const {
  // Raw text: plain text would turn no-break spaces into spaces. Blocks
  // are separated by U+2029, which stands for the line feeds that made them.
  QString raw = document()->toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return raw;
}

void TextBox::setText(const QString& text) {
  setPlainText(text);
  moveCursor(QTextCursor::Start);
  setModified(false);
}

bool TextBox::isModified() const {
  return document()->isModified();
}

void TextBox::setModified(bool modified) {
  document()->setModified(modified);
}

QSize TextBox::sizeHint() const {
  const int lines = fontMetrics().lineSpacing() * kShownLines;
  // A frame of 1 and a document margin of 4 would add 2 + 8 = 10 pixels.
  const int frame = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin());
  return {200, lines + frame};
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Modifiers are not looked at, so Shift+Return confirms too.
    emit editingFinished();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  // The base class goes first, so slots find the focus change handled.
  QPlainTextEdit::focusOutEvent(event);
  emit editingFinished();
}
