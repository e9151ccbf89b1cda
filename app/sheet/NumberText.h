#pragma once

#include <QString>

// How the settings' fields read and show numbers. Reading takes the number
// that the text begins with, as the platform's number reading does: leading
// spaces are skipped, "800px" is 800, "10,5" is 10, and a text that begins
// with no number is 0. Showing gives back text that reads as the value, so
// that a field shows what the model holds.
class NumberText {
 public:
  // The leading whole number; a decimal part is dropped, and a number
  // beyond the range of int gives the nearest int.
  static int toInt(const QString& text);
  // The leading decimal number (exponent allowed) rounded to single
  // precision and widened back, as the start and distance fields are read.
  static double toFloat(const QString& text);

  static QString fromInt(int value);
  // Up to 15 significant digits: enough to tell every typed value apart.
  static QString fromDouble(double value);
};
