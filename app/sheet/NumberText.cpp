#include "sheet/NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// The decimal point is always ".", whatever the user's locale, as in the
// document files.
QString leadingNumber(const QString& text, const QRegularExpression& pattern) {
  return pattern.match(text).captured(1);
}

}  // namespace

int NumberText::toInt(const QString& text) {
  static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?\\d+)"));
  const QString number = leadingNumber(text, whole);
  if (number.isEmpty()) return 0;
  bool ok = false;
  const qlonglong value = number.toLongLong(&ok);
  if (!ok) return number.startsWith(QLatin1Char('-')) ? std::numeric_limits<int>::min()
                                                      : std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp<qlonglong>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

double NumberText::toFloat(const QString& text) {
  static const QRegularExpression decimal(
      QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
  const QString number = leadingNumber(text, decimal);
  if (number.isEmpty()) return 0;
  // Too big for a double reads as infinity, too small as 0.
  const double value = QLocale::c().toDouble(number);
  // Beyond single precision's range a float is infinite (converting a
  // finite double there would be undefined).
  if (std::abs(value) > std::numeric_limits<float>::max()) {
    return std::copysign(std::numeric_limits<double>::infinity(), value);
  }
  return static_cast<double>(static_cast<float>(value));
}

QString NumberText::fromInt(int value) {
  return QString::number(value);
}

QString NumberText::fromDouble(double value) {
  return QString::number(value, 'g', 15);
}
