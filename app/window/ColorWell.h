#pragma once

#include <QColor>
#include <QPushButton>

// A button showing a colour, opacity included (over a checkerboard). A click
// asks for a new colour through Dialogs; choosing one that differs sets it
// and emits colorChanged. setColor alone emits nothing.
class ColorWell : public QPushButton {
  Q_OBJECT

 public:
  explicit ColorWell(QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);

 signals:
  void colorChanged(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose();

  QColor color_ = Qt::black;
};
