#pragma once

#include <QAbstractSpinBox>
#include <QString>
#include <optional>

// A spin box for one number of the sheet, with its unit ("40 px"). It keeps
// the exact value it is given and shows it rounded to its decimals (trailing
// zeros dropped, so 85.333333 shows as "85.33 px" and 64 as "64 px"); a
// value outside the range, as a document may hold, shows as it is. Typing
// refuses what cannot become a number in range ("abc", a second point, a
// decimal in a whole-number box, digits beyond the range). The box emits
// edited only for a change the user made: text typed and confirmed (Return,
// or leaving the box), or a step of the arrow keys, the buttons or, while
// it has the focus, the wheel. Text that is left unconfirmed or not a
// number in range goes back to the value shown.
class NumberBox : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit NumberBox(QWidget* parent = nullptr);

  void setRange(double minimum, double maximum);
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }
  // Places after the point that are shown; 0 makes a whole-number box.
  // A box with decimals takes up to six typed places.
  void setDecimals(int decimals);
  // The unit shown after the number, such as "px"; none by default.
  void setUnit(const QString& unit);
  void setStep(double step) { step_ = step; }

  double value() const { return value_; }
  // Shows `value` and takes it as unedited; emits nothing.
  void setValue(double value);
  // The number the text reads as, without its unit, or nothing.
  static std::optional<double> read(const QString& text, const QString& unit);

  // Emits edited for typed text not yet confirmed; nothing when the text
  // was not changed. Saving and exporting call it through the document.
  void commit();
  QLineEdit* edit() const { return lineEdit(); }
  // Whether the text shown was typed and not yet taken.
  bool isTyped() const { return typed_; }

  // Room for the widest value of the range with its unit.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void edited(double value);

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  void stepBy(int steps) override;
  StepEnabled stepEnabled() const override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QString shown(double value) const;
  void emitEdited(double value);

  double value_ = 0;
  double minimum_ = 0;
  double maximum_ = 99;
  double step_ = 1;
  int decimals_ = 0;
  bool typed_ = false;
  QString unit_;
};
