#pragma once

#include <QPlainTextEdit>

// The sheet's text, wrapped over a few lines so that a long character set
// can be read, yet confirmed like a line edit: Return or Enter confirms,
// Tab moves on, and editingFinished comes on Return and when the focus
// leaves. isModified tells whether the user changed the text since setText.
// A line break in the text shows as one and stays a character of its own
// (it takes a cell); Return never types one.
class TextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // The text exactly as shown: no-break spaces stay what they are.
  QString text() const;
  // Shows `text` from its start and takes it as unedited.
  void setText(const QString& text);
  bool isModified() const;
  void setModified(bool modified);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void editingFinished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
