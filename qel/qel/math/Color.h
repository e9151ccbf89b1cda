#pragma once

#include "qel/math/Vec4.h"

namespace qel {

// A Vec4 read and written by its colour names. r, g, b and a always refer
// to this object's own x, y, z and w: copying or assigning a Color copies
// the four numbers, never the references.
struct Color : Vec4 {
  double& r = x;
  double& g = y;
  double& b = z;
  double& a = w;

  Color() = default;
  Color(double red, double green, double blue, double alpha) : Vec4{red, green, blue, alpha} {}
  explicit Color(const Vec4& v) : Vec4(v) {}
  Color(const Color& other) : Vec4(other) {}
  Color& operator=(const Color& other) {
    Vec4::operator=(other);
    return *this;
  }
};

}  // namespace qel
