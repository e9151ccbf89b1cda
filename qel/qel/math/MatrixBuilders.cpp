/*
 * Builds transform and projection matrices by setting single elements of a fresh Mat4, column by
 * column. Transforms start from the identity and overwrite only what differs from it; projections
 * start from zero(), so an element they don't name is 0. Callers must keep opposite planes apart,
 * because their differences are divisors. lookAt fills in the camera's frame and leaves the rest
 * to inverse.
 */
#include "qel/math/MatrixBuilders.h"

#include <cmath>

#include "qel/math/MatrixMath.h"

namespace {

// A matrix with every element 0, to be filled by the builders that set only
// the elements they name.
Mat4 zero() {
  Mat4 r;
  for (double& e : r.m) e = 0;
  return r;
}

Vec3 minus(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector gives 0 / 0, so its components come out not-a-number.
Vec3 normalized(const Vec3& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

Mat4 translation(const Vec3& v) {
  Mat4 r;
  r[12] = v.x;
  r[13] = v.y;
  r[14] = v.z;
  return r;
}

Mat4 scaling(const Vec3& v) {
  Mat4 r;
  r[0] = v.x;
  r[5] = v.y;
  r[10] = v.z;
  return r;
}

Mat4 rotationX(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r[5] = c;
  r[6] = s;
  r[9] = -s;
  r[10] = c;
  return r;
}

Mat4 rotationY(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  // Column 2 becomes (s, 0, c): a positive angle turns z towards x, which puts the minus sign in
  // column 0.
  r[0] = c;
  r[2] = -s;
  r[8] = s;
  r[10] = c;
  return r;
}

Mat4 rotationZ(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r[0] = c;
  r[1] = s;
  r[4] = -s;
  r[5] = c;
  return r;
}

Mat4 rotation(const Vec3& axis, double angle) {
  const Vec3 a = normalized(axis);
  const double x = a.x, y = a.y, z = a.z;
  const double c = std::cos(angle), s = std::sin(angle), f = 1 - c;
  Mat4 r;
  r[0] = x * x * f + c;
  r[1] = x * y * f + z * s;
  r[2] = x * z * f - y * s;
  r[4] = x * y * f - z * s;
  r[5] = y * y * f + c;
  r[6] = y * z * f + x * s;
  r[8] = x * z * f + y * s;
  r[9] = y * z * f - x * s;
  r[10] = z * z * f + c;
  return r;
}

Mat4 perspective(double fovy, double aspect, double near, double far) {
  // The cotangent of half the angle: a fovy of pi / 2 gives tan(pi / 4) = 1.
  const double e = std::tan((3.141592653589793 - fovy) * 0.5);
  Mat4 r = zero();
  r[0] = e / aspect;
  r[5] = e;
  r[10] = (near + far) / (near - far);
  // Makes the resulting w equal to -z, the distance in front of the camera; r[15] must stay 0 for
  // that.
  r[11] = -1;
  r[14] = 2 * near * far / (near - far);
  return r;
}

Mat4 ortho(double left, double right, double bottom, double top, double near, double far) {
  Mat4 r = zero();
  r[0] = 2 / (right - left);
  r[5] = 2 / (top - bottom);
  r[10] = 2 / (far - near);
  // Centres the range on 0: left 0 and right 800 give scale 0.0025 and offset -1, so x = 800 lands
  // at 1.
  r[12] = (left + right) / (left - right);
  r[13] = (bottom + top) / (bottom - top);
  r[14] = (near + far) / (far - near);
  r[15] = 1;
  return r;
}

Mat4 frustum(double left, double right, double bottom, double top, double near, double far) {
  Mat4 r = zero();
  r[0] = 2 * near / (right - left);
  r[5] = 2 * near / (top - bottom);
  r[8] = (left + right) / (right - left);
  r[9] = (bottom + top) / (top - bottom);
  r[10] = far / (near - far);
  r[11] = -1;
  r[14] = near * far / (near - far);
  return r;
}

Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  // Points from target back to eye, so the camera looks down its own negative z axis. Its length
  // doesn't matter to the cross products, whose results are normalized.
  Vec3 d = minus(eye, target);
  const Vec3 s = normalized(cross(up, d));
  const Vec3 u = normalized(cross(d, s));
  d = normalized(d);
  Mat4 frame;
  frame[0] = s.x;
  frame[1] = s.y;
  frame[2] = s.z;
  frame[4] = u.x;
  frame[5] = u.y;
  frame[6] = u.z;
  frame[8] = d.x;
  frame[9] = d.y;
  frame[10] = d.z;
  frame[12] = eye.x;
  frame[13] = eye.y;
  frame[14] = eye.z;
  return inverse(frame);
}
