/*
 * A spin box that keeps an exact value_ apart from the rounded text it shows. Typing sets typed_,
 * and validate() judges the text as it grows; commit() then either takes the number or puts the
 * old value back. Steps and confirmed text both go through emitEdited(), which shows the value and
 * then signals it. setValue() is the silent way in for the owner, and it clears typed_.
 */
#include "window/NumberBox.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Places after the point that a box with decimals takes: single precision
// holds about seven significant digits, so more would be lost anyway.
constexpr int kTypedPlaces = 6;

}  // namespace

NumberBox::NumberBox(QWidget* parent) : QAbstractSpinBox(parent) {
  // Takes focus by Tab or click but not by the wheel. If scrolling could give focus, the check in
  // wheelEvent() would no longer hold the value still.
  setFocusPolicy(Qt::StrongFocus);
  setAccelerated(true);
  // This signal also comes when the box is left without typing; commit() then returns at once
  // because typed_ is false.
  connect(this, &QAbstractSpinBox::editingFinished, this, &NumberBox::commit);
  // The spin box clears the field's own modified flag on Return.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  setValue(0);
}

// Leaves value_ alone even if it now lies outside the range; the limits act on typing and
// stepping.
void NumberBox::setRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  updateGeometry();
}

void NumberBox::setDecimals(int decimals) {
  decimals_ = decimals;
  // Writes the text anew in the new format. The exact value stays, so 85.333333 shown with 0
  // decimals reads "85" and can regain its places later. Text typed but not confirmed is dropped.
  setValue(value_);
  updateGeometry();
}

void NumberBox::setUnit(const QString& unit) {
  unit_ = unit;
  setValue(value_);
  updateGeometry();
}

QString NumberBox::shown(double value) const {
  QString text;
  if (!std::isfinite(value)) {
    text = QString::number(value);
  } else {
    text = QString::number(value, 'f', decimals_);
    // Zeros are cut only behind a point; without this test "100" in a whole-number box would
    // become "1".
    if (text.contains(QLatin1Char('.'))) {
      while (text.endsWith(QLatin1Char('0'))) text.chop(1);
      if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A small negative rounds to this: -0.001 with two decimals goes from "-0.00" to "-0".
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  }
  return unit_.isEmpty() ? text : text + QLatin1Char(' ') + unit_;
}

QSize NumberBox::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  int width = 0;
  for (double value : {minimum_, maximum_}) {
    QString widest = shown(value);
    // shown() drops trailing zeros, so a limit of 99 gives no room for "98.75". The point and all
    // decimals are added for measuring; their place in the string does not matter.
    if (decimals_ > 0) widest += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    width = std::max(width, metrics.horizontalAdvance(widest + QLatin1Char(' ')));
  }
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  const QSize content(width + 2, lineEdit()->sizeHint().height());
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

void NumberBox::setValue(double value) {
  value_ = value;
  const QString text = shown(value);
  // Left alone when it already shows the value, so that refilling keeps
  // the cursor of a box being worked in.
  if (lineEdit()->text() != text) lineEdit()->setText(text);
  lineEdit()->setModified(false);
  typed_ = false;
}

std::optional<double> NumberBox::read(const QString& text, const QString& unit) {
  QString number = text.trimmed();
  if (!unit.isEmpty() && number.endsWith(unit)) number = number.chopped(unit.size()).trimmed();
  // Wants at least one digit and takes no exponent or group separators, so "." and "1e3" give
  // nothing. The point is the decimal sign whatever the user's locale.
  static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!decimal.match(number).hasMatch()) return std::nullopt;
  return QLocale::c().toDouble(number);
}

QValidator::State NumberBox::validate(QString& input, int&) const {
  QString number = input.trimmed();
  if (!unit_.isEmpty() && number.endsWith(unit_)) number = number.chopped(unit_.size()).trimmed();
  // On the way to a number.
  if (number.isEmpty() || number == QStringLiteral("-") || number == QStringLiteral("+") ||
      number == QStringLiteral(".") || number == QStringLiteral("-.")) {
    return QValidator::Intermediate;
  }
  static const QRegularExpression partial(QStringLiteral("^[+-]?\\d*(\\.(\\d*))?$"));
  const QRegularExpressionMatch match = partial.match(number);
  if (!match.hasMatch()) return QValidator::Invalid;
  // Group 1 is the point with what follows it, group 2 the digits alone. A whole-number box thus
  // refuses the point itself.
  if (match.capturedLength(1) > 0 && (decimals_ == 0 || match.capturedLength(2) > kTypedPlaces)) {
    return QValidator::Invalid;
  }
  const double value = QLocale::c().toDouble(number.endsWith(QLatin1Char('.'))
                                                 ? number.chopped(1)
                                                 : number);
  if (value >= minimum_ && value <= maximum_) return QValidator::Acceptable;
  // More digits only move a number further from zero.
  const double reach = std::max(std::abs(minimum_), std::abs(maximum_));
  // In a range of 10 to 99, "5" stays possible because it may become "50", while "120" is refused
  // at once. A negative number is refused when the range has none.
  if (std::abs(value) > reach || (value < 0 && minimum_ >= 0)) return QValidator::Invalid;
  return QValidator::Intermediate;
}

void NumberBox::fixup(QString& input) const {
  input = shown(value_);
}

void NumberBox::commit() {
  if (!typed_) return;
  QString text = lineEdit()->text();
  int pos = 0;
  const std::optional<double> typed = read(text, unit_);
  // read() knows nothing of the range, so a number that is still on its way, such as 5 in 10 to
  // 99, is turned back by validate().
  if (!typed || validate(text, pos) != QValidator::Acceptable) {
    setValue(value_);
    return;
  }
  emitEdited(*typed);
}

void NumberBox::emitEdited(double value) {
  // Shown as taken until the owner shows what it holds now.
  setValue(value);
  // Comes last: typed_ is already cleared, so a commit() made by a receiver does not emit again,
  // and a setValue() from the owner has the final word.
  emit edited(value);
}

void NumberBox::stepBy(int steps) {
  int pos = 0;
  QString text = lineEdit()->text();
  const std::optional<double> typed = read(text, unit_);
  // Steps from acceptable unconfirmed text: with "40" typed over 12, one step up by 1 gives 41 in
  // a single edited signal.
  const double from =
      typed_ && typed && validate(text, pos) == QValidator::Acceptable
          ? *typed
          : value_;
  if (!std::isfinite(from)) return;
  // Brings an outside value back in: 150 in a range of 0 to 99 becomes 99 on one step down. The
  // minimum must not exceed the maximum.
  emitEdited(std::clamp(from + steps * step_, minimum_, maximum_));
  lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const {
  if (isReadOnly() || !std::isfinite(value_)) return StepNone;
  StepEnabled enabled = StepNone;
  if (value_ < maximum_) enabled |= StepUpEnabled;
  if (value_ > minimum_) enabled |= StepDownEnabled;
  return enabled;
}

void NumberBox::wheelEvent(QWheelEvent* event) {
  // Scrolling the settings past a box must not change it.
  if (!hasFocus()) {
    // Ignoring the event passes it on to the parent, so a surrounding scroll area can still
    // scroll.
    event->ignore();
    return;
  }
  QAbstractSpinBox::wheelEvent(event);
}
