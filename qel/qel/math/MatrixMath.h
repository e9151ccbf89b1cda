#pragma once

#include "qel/math/Mat3.h"
#include "qel/math/Mat4.h"
#include "qel/math/Vec3.h"
#include "qel/math/Vec4.h"

// Products, inverse and sub-block of the column-major matrices. Every
// operation returns a new value and leaves its operands alone.

// The usual product, a on the left: (a * b)[4j + i] = sum over k of
// a[4k + i] * b[4j + k]. A child's world matrix is parentWorld * child.
Mat4 operator*(const Mat4& a, const Mat4& b);

// m times v taken as a column.
Vec4 operator*(const Mat4& m, const Vec4& v);
Vec3 operator*(const Mat3& m, const Vec3& v);

// The adjugate divided by the determinant. A singular matrix is not
// detected: its inverse holds infinite or not-a-number elements.
Mat4 inverse(const Mat4& m);

// The upper-left 3 x 3 block.
Mat3 toMat3(const Mat4& m);
